// Fixed-length, blank-padded texts.
//
// Every text of the program has a declared length and is blank-padded on the
// right: assigning a shorter text pads with blanks, a longer one is cut. A blank
// is the space character only. `Fstr<N>` owns N characters; `TextRef` is a
// mutable view of a text with its declared length, so routines that change a
// text in place (`taxi`, `geli`, `collaps`, ...) take any text of any length.
// Read-only texts are passed as std::string_view over all declared characters.
// Positions are counted from 1, as the routines describe them.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

/// Mutable view of a fixed-length text: `n` characters at `p`.
struct TextRef {
  char* p;
  int n;
  operator std::string_view() const { return {p, static_cast<size_t>(n)}; }
  /// Assign with blank padding or cutting to the declared length.
  void set(std::string_view s) const {
    const size_t k = std::min(s.size(), static_cast<size_t>(n));
    if (k > 0) std::memmove(p, s.data(), k);
    std::memset(p + k, ' ', static_cast<size_t>(n) - k);
  }
  void blank() const { std::memset(p, ' ', static_cast<size_t>(n)); }
};

template <int N>
struct Fstr {
  static_assert(N > 0);
  char c[N];

  Fstr() { std::memset(c, ' ', N); }
  Fstr(std::string_view s) { assign(s); }  // NOLINT: texts convert freely
  Fstr(const char* s) { assign(s); }       // NOLINT
  template <int M>
  Fstr(const Fstr<M>& o) { assign(o.view()); }  // NOLINT
  Fstr(const Fstr&) = default;
  Fstr& operator=(const Fstr&) = default;
  Fstr& operator=(std::string_view s) { assign(s); return *this; }
  Fstr& operator=(const char* s) { assign(s); return *this; }
  template <int M>
  Fstr& operator=(const Fstr<M>& o) { assign(o.view()); return *this; }

  void assign(std::string_view s) {
    const size_t k = std::min(s.size(), static_cast<size_t>(N));
    if (k > 0) std::memmove(c, s.data(), k);
    std::memset(c + k, ' ', N - k);
  }
  void blank() { std::memset(c, ' ', N); }

  static constexpr int size() { return N; }
  /// All N declared characters.
  std::string_view view() const { return {c, static_cast<size_t>(N)}; }
  operator std::string_view() const { return view(); }  // NOLINT
  TextRef ref() { return {c, N}; }
  operator TextRef() { return ref(); }  // NOLINT

  /// The text up to its last non-blank character.
  std::string_view trim() const {
    int j = N;
    while (j > 0 && c[j - 1] == ' ') --j;
    return {c, static_cast<size_t>(j)};
  }
  std::string str() const { return std::string(trim()); }
  bool isblank() const { return trim().empty(); }

  /// Character at 1-based position i.
  char& at(int i) { return c[i - 1]; }
  char at(int i) const { return c[i - 1]; }
  /// Positions i..j (1-based, inclusive), clamped to the declared length.
  std::string_view sub(int i, int j) const {
    i = std::max(i, 1);
    j = std::min(j, N);
    if (j < i) return {};
    return {c + i - 1, static_cast<size_t>(j - i + 1)};
  }

  friend bool operator==(const Fstr& a, const Fstr& b) { return std::memcmp(a.c, b.c, N) == 0; }
};

/// Positions i..j (1-based, inclusive) of any text, clamped to its length.
inline std::string_view substr1(std::string_view s, int i, int j) {
  i = std::max(i, 1);
  j = std::min(j, static_cast<int>(s.size()));
  if (j < i) return {};
  return s.substr(static_cast<size_t>(i - 1), static_cast<size_t>(j - i + 1));
}
