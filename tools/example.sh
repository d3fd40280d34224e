#!/usr/bin/env bash
# Builds the program and runs it in batch on the bundled example, in a fresh
# working directory under run/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEL_TESTS=OFF >/dev/null
cmake --build "$top/build" -j"$(nproc)" --target pelorin3
work="$top/run/example-$(date +%Y%m%d-%H%M%S)"
mkdir -p "$work"
cp -r "$top/examples/." "$work/"
cd "$work"
"$top/build/consistency/pelorin3" answers.txt
echo
echo "working directory: $work"
echo "run folder and its reports: $work/_all/"
ls "$work/_all"
echo
echo "plot files, scripts and jobs:"
(cd "$work/_all" && ls -- *_0exp *_exn *_exn2 *.txt *_job 2>/dev/null | grep -v -e '^check' -e '^reatable' || true)
