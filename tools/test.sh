#!/usr/bin/env bash
# Builds the program and its tests, then runs every test.
# With PEL_SANITIZE=1 the build (in build-sanitize/) checks memory errors,
# undefined behaviour, out-of-range conversions of floating-point values to
# integers (not part of "undefined" in g++) and the standard library's bounds
# and precondition assertions as the tests run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/deps.sh"
build="$top/build"
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEL_TESTS=ON)
if [ "${PEL_SANITIZE:-0}" = 1 ]; then
  build="$top/build-sanitize"
  flags=(-DCMAKE_BUILD_TYPE=Debug -DPEL_TESTS=ON "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS")
  export ASAN_OPTIONS=detect_leaks=0
fi
cmake -S "$top" -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure --no-tests=error -j"$(nproc)"
