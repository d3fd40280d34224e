// Text and line utilities: significant lengths, words, case-insensitive
// comparison, blank removal, the two-stream line writers and the fatal banners.
// Stateless; working copies are fixed-size local buffers (no heap use).
#pragma once

#include <string>
#include <string_view>

#include "state/fstr.h"

/// Stream number of the screen.
inline constexpr int SCREEN = 6;
/// Stream number of the keyboard.
inline constexpr int KEYBOARD = 5;
/// Stream number of the results file (file kind 10).
inline constexpr int RESULTS = 10;

/// Significant length: position of the last non-blank character, 0 when all blank.
int labla(std::string_view ch);
/// The same as `labla` (kept with the start-up routines).
int lastchar(std::string_view ch);
/// Position of the first non-blank character, 0 when all blank.
int fibla(std::string_view ch);
/// Splits the first word (ended by two consecutive blanks) off `rec` into `word`.
void taxi(TextRef rec, TextRef word);
/// Like `taxi`, but a word ends at a single blank.
void taxi1(TextRef rec, TextRef word);
/// Letters a..z to A..Z in place over the first 250 characters; positions
/// beyond 250 become blank.
void lowup(TextRef ch);
/// Letters A..Z to a..z in place over the first 250 characters; positions
/// beyond 250 become blank.
void uplow2(TextRef ch);
/// Equal ignoring letter case and trailing blanks, over the first 250 characters.
bool vergl(std::string_view a, std::string_view b);
/// Turns every tab of `line` into two blanks: in the lines the interpreter
/// takes apart, a tab separates words as blanks do, also where a word ends
/// only at two blanks (`taxi`).
void untab(std::string& line);
/// Reads the next line of stream `unit` into `line` with its tabs as `untab`
/// writes them. Returns what `io::read` returns.
int readwords(int unit, TextRef line);
/// Removes every blank from `ch` (at most 200 characters kept); returns the new length.
int collaps(TextRef ch);
/// Writes the text, trailing blanks cut, as one line (an all-blank text as one blank).
void pust(int unit, std::string_view text);
/// The same line first to the screen, then to stream `unit`.
void pust2(int unit, std::string_view text);
/// Writes n items, `perline` to a line, to the screen and the results file:
/// the first line starts with `head`, continuation lines with `cont` blanks.
/// `item(k)` gives the text of item k (1..n).
template <class Item>
void pustlist(const std::string& head, int cont, int perline, int n, Item item) {
  std::string line = head;
  for (int k = 1; k <= n; ++k) {
    if (k > 1 && (k - 1) % perline == 0) {
      pust2(RESULTS, line);
      line.assign(static_cast<size_t>(cont), ' ');
    }
    line += item(k);
  }
  pust2(RESULTS, line);
}
/// Writes a long text as lines filling columns c1..c2: (c1-1) blanks, then
/// c2-c1+1 characters of the text per line, up to one past its significant
/// length (so the last line ends in a blank). Columns with c1 < 1 or c2 < c1
/// stop the program.
void pustcol(int unit, std::string_view text, int c1, int c2);
/// An empty line and n hyphens (132 to a line), to the screen and then the results file.
void trenne(int n);
/// FATAL ERROR banner to the screen.
void shoutf();
/// DATABASE ERROR banner to the screen.
void shoutd();
/// INPUT ERROR banner to the screen.
void shouti();
/// WARNING banner to the screen.
void shoutw();
