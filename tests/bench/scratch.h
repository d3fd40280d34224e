// The benchmark process's scratch folder: the one tests/common/tmpdir.cpp
// makes for the process (TEST_TMPDIR), so that benchmark runs started at the
// same time never share their generated files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

/// Path of file `name` in the process's scratch folder.
inline std::string scratch(const std::string& name) {
  const char* dir = std::getenv("TEST_TMPDIR");
  const std::filesystem::path top = dir != nullptr ? dir : std::filesystem::temp_directory_path().string();
  return (top / name).string();
}

}  // namespace bench
