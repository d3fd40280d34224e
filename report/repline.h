// Line text of the report sections: a blank text laid out by 1-based column,
// written as its first 133 characters with the trailing blanks cut, to the
// screen and then to the results file.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "env/text.h"

/// Printed width of a report line.
inline constexpr int REPWIDTH = 133;

template <int N>
struct Repline {
  char c[N];
  Repline() { blank(); }
  void blank() { std::memset(c, ' ', N); }
  /// Places s from column pos on; what falls beyond the text is cut.
  void put(int pos, std::string_view s) {
    if (pos < 1 || pos > N) return;
    const size_t k = std::min(s.size(), static_cast<size_t>(N - pos + 1));
    std::memcpy(c + pos - 1, s.data(), k);
  }
  /// Last non-blank column, 0 for a blank text.
  int last() const { return labla(view()); }
  std::string_view view() const { return {c, static_cast<size_t>(N)}; }
  /// The first REPWIDTH characters to the screen and the results file, then blank.
  void emit() {
    pust2(RESULTS, view().substr(0, static_cast<size_t>(std::min(N, REPWIDTH))));
    blank();
  }
  /// The whole text (trailing blanks cut) to the screen and the results file, then blank.
  void emitwhole() {
    pust2(RESULTS, view());
    blank();
  }
};

/// The first REPWIDTH characters of s to the screen and the results file.
inline void repout(std::string_view s) { pust2(RESULTS, s.substr(0, std::min(s.size(), static_cast<size_t>(REPWIDTH)))); }
