// Shape matching for output that varies from run to run (dates, CPU times):
// a pattern of literal characters where '9' stands for one digit, '#' for one
// or more digits and '_' for one or more blanks.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace textmask {

/// Length of the match of `pattern` at the start of `s`, or npos.
inline size_t match(std::string_view s, std::string_view pattern) {
  const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  size_t i = 0;
  for (const char p : pattern) {
    const size_t from = i;
    if (p == '9') {
      if (i < s.size() && digit(s[i])) ++i;
    } else if (p == '#') {
      while (i < s.size() && digit(s[i])) ++i;
    } else if (p == '_') {
      while (i < s.size() && s[i] == ' ') ++i;
    } else if (i < s.size() && s[i] == p) {
      ++i;
    }
    if (i == from) return std::string_view::npos;
  }
  return i;
}

/// Whether the whole of `s` has the shape `pattern`.
inline bool whole(std::string_view s, std::string_view pattern) { return match(s, pattern) == s.size(); }

/// `s` with every match of `pattern` replaced by `by`.
inline std::string replace(std::string_view s, std::string_view pattern, std::string_view by) {
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    const size_t n = s[i] == pattern.front() ? match(s.substr(i), pattern) : std::string_view::npos;
    if (n == std::string_view::npos) {
      out += s[i++];
    } else {
      out += by;
      i += n;
    }
  }
  return out;
}

}  // namespace textmask
