// Small builders of test databases shared by the test folders.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>

namespace testdb {

/// Writes `text` to a file of the test's scratch folder; returns its path.
inline std::string tmpfile(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

/// Database header for the given component names (molecular weights and
/// oxygen numbers 1, gas constant 8.3143).
inline std::string header(std::initializer_list<const char*> comps) {
  std::string names, ones;
  for (const char* c : comps) {
    std::string f(c);
    f.resize(10, ' ');
    names += f;
    ones += "1.0       ";
  }
  return "   " + std::to_string(comps.size()) + "   8.3143\n" + names + "\n" + ones + "\n" + ones + "\n";
}

}  // namespace testdb
