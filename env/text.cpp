/*
 * Takes input lines apart into words and writes report text, dashed rules and block-letter banners
 * to numbered streams. A line read by readwords has its tabs widened to blanks and can then be cut
 * up by repeated taxi or taxi1 calls, which leave the rest in the line they were given. Positions
 * count from 1, so 0 from labla or fibla means a blank text, and an index is the position less
 * one. Output ends in io::write: pust trims a line, pust2 sends it to two streams and pustcol
 * wraps it into columns.
 */
#include "env/text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "env/fatal.h"
#include "env/streams.h"

namespace {

// Window shared by word splitting, case conversion and comparison, so a change here alters the
// limit of all three.
constexpr int WORKLEN = 250;

// Copies s into a blank-padded working buffer of `len` characters.
void work_copy(char* buf, int len, std::string_view s) {
  // Longer text is cut here, which keeps the fill count below from going negative. The buffer gets
  // no terminating null and must be used with its length.
  const int k = std::min(static_cast<int>(s.size()), len);
  if (k > 0) std::memcpy(buf, s.data(), static_cast<size_t>(k));
  std::memset(buf + k, ' ', static_cast<size_t>(len - k));
}

// Plain comparisons keep the result independent of the locale; characters outside a..z pass
// unchanged.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Shared body of taxi and taxi1: the word ends at `sep` (two blanks or one).
void split_word(TextRef rec, TextRef word, bool pair) {
  // With rec "AB C  D", taxi finds its pair at k = 5, giving the word "AB C" and leaving "  D";
  // taxi1 stops at k = 3, giving "AB" and leaving " C  D".
  const int i = fibla(rec);
  if (i == 0) {
    word.blank();
    return;
  }
  char w[WORKLEN];
  // rec is overwritten with its own tail below, so both pieces come from a copy. Text more than
  // 250 characters from the word's start is dropped.
  work_copy(w, WORKLEN, std::string_view(rec).substr(static_cast<size_t>(i - 1)));
  int k = WORKLEN + 1;  // no separator: the whole window is the word
  for (int j = 1; j <= WORKLEN; ++j) {
    // Both blanks must lie inside the window: at j = 250 the bound keeps w[j] from being read past
    // the buffer.
    if (w[j - 1] == ' ' && (!pair || (j < WORKLEN && w[j] == ' '))) {
      k = j;
      break;
    }
  }
  word.set(std::string_view(w, static_cast<size_t>(k - 1)));
  // The rest keeps its leading separator, which fibla skips on the next call.
  if (k > WORKLEN)
    rec.blank();
  else
    rec.set(std::string_view(w + k - 1, static_cast<size_t>(WORKLEN - k + 1)));
}

void banner_rows(const char* const rows[6]) {
  for (int i = 0; i < 6; ++i) io::write(SCREEN, rows[i]);
}

const char* const ERROR_ROWS[6] = {
    " ######  #####   #####    ####   #####",  " #       #    #  #    #  #    #  #    #",
    " #####   #    #  #    #  #    #  #    #", " #       #####   #####   #    #  #####",
    " #       #   #   #   #   #    #  #   #",  " ######  #    #  #    #   ####   #    #"};

// Adds the word ERROR below the given rows, so callers pass only the first word.
void banner(const char* const first[6]) {
  io::write(SCREEN, "");
  io::write(SCREEN, "");
  banner_rows(first);
  io::write(SCREEN, "");
  banner_rows(ERROR_ROWS);
}

}  // namespace

int labla(std::string_view ch) {
  // Only ' ' counts as blank; a trailing tab is significant.
  int j = static_cast<int>(ch.size());
  while (j > 0 && ch[static_cast<size_t>(j - 1)] == ' ') --j;
  return j;
}

int lastchar(std::string_view ch) { return labla(ch); }

int fibla(std::string_view ch) {
  for (size_t i = 0; i < ch.size(); ++i)
    if (ch[i] != ' ') return static_cast<int>(i) + 1;
  return 0;
}

void taxi(TextRef rec, TextRef word) { split_word(rec, word, true); }
void taxi1(TextRef rec, TextRef word) { split_word(rec, word, false); }

namespace {

// Converts the first WORKLEN characters; the text is written back through a
// working copy of WORKLEN characters, so positions beyond it become blank.
void convert_case(TextRef ch, char (*conv)(char)) {
  const int j = std::min(labla(ch), WORKLEN);
  for (int i = 0; i < j; ++i) ch.p[i] = conv(ch.p[i]);
  if (ch.n > WORKLEN) std::memset(ch.p + WORKLEN, ' ', static_cast<size_t>(ch.n - WORKLEN));
}

}  // namespace

void lowup(TextRef ch) { convert_case(ch, upper); }

void uplow2(TextRef ch) { convert_case(ch, lower); }

bool vergl(std::string_view a, std::string_view b) {
  // Positions past either end read as blanks, so "Fe" equals "FE  ". Differences after position
  // 250 go unnoticed.
  for (size_t i = 0; i < static_cast<size_t>(WORKLEN); ++i) {
    const char ca = i < a.size() ? a[i] : ' ';
    const char cb = i < b.size() ? b[i] : ' ';
    if (upper(ca) != upper(cb)) return false;
  }
  return true;
}

void untab(std::string& line) {
  for (size_t at = 0; (at = line.find('\t', at)) != std::string::npos; at += 2) line.replace(at, 1, "  ");
}

int readwords(int unit, TextRef line) {
  std::string s;
  const int st = io::read(unit, s);
  // Tabs are widened while the line is still whole in s, since each one lengthens it by a
  // character.
  untab(s);
  line.set(s);
  return st;
}

int collaps(TextRef ch) {
  constexpr int LEN = 200;
  char w[LEN];
  int j = 0;
  // Packs through w because ch is both source and target; the loop stops once 200 characters are
  // kept.
  for (int i = 0; i < ch.n && j < LEN; ++i)
    if (ch.p[i] != ' ') w[j++] = ch.p[i];
  ch.set(std::string_view(w, static_cast<size_t>(j)));
  return std::min(j, ch.n);
}

void pust(int unit, std::string_view text) {
  // The minimum of 1 keeps one blank of an all-blank text. An empty text has no character to keep,
  // hence its own branch.
  const int j = std::max(labla(text), 1);
  if (text.empty())
    io::write(unit, " ");
  else
    io::write(unit, text.substr(0, static_cast<size_t>(j)));
}

void pust2(int unit, std::string_view text) {
  pust(SCREEN, text);
  pust(unit, text);
}

void pustcol(int unit, std::string_view text, int c1, int c2) {
  // The width is checked before it divides L below: c2 = c1 - 1 would make it zero.
  const int w = c2 - c1 + 1;
  if (w < 1 || c1 < 1)
    fatal(Banner::Fatal, {" pustcol: columns " + std::to_string(c1) + " to " + std::to_string(c2) +
                          " hold no text (the first column must be 1 or more and not after the last)"});
  const int L = labla(text);
  std::string line;
  // With c1 = 5, c2 = 14 and L = 20, w is 10 and 20 / 10 + 1 = 3 lines appear: characters 1 to 10,
  // 11 to 20, then position 21 alone. A blank text gives one line.
  for (int m = 1; m <= L / w + 1; ++m) {
    const int from = (m - 1) * w + 1;
    const int to = std::min(m * w, L + 1);
    line.assign(static_cast<size_t>(c1 - 1), ' ');
    // Position L+1 is a blank, also when L is the declared length.
    for (int p = from; p <= to; ++p) line.push_back(p <= L ? text[static_cast<size_t>(p - 1)] : ' ');
    io::write(unit, line);
  }
}

void trenne(int n) {
  constexpr int LINELEN = 132;
  char dashes[LINELEN];
  std::memset(dashes, '-', LINELEN);
  for (int u : {SCREEN, RESULTS}) {
    io::write(u, "");
    int left = std::max(n, 0);
    // n = 300 gives lines of 132, 132 and 36. The body runs at least once, so zero or a negative n
    // writes an empty line.
    do {
      const int k = std::min(left, LINELEN);
      io::write(u, std::string_view(dashes, static_cast<size_t>(k)));
      left -= k;
    } while (left > 0);
  }
}

void shoutf() {
  static const char* const rows[6] = {
      " ######    ##     #####    ##    #",  " #        #  #      #     #  #   #",
      " #####   #    #     #    #    #  #",  " #       ######     #    ######  #",
      " #       #    #     #    #    #  #",  " #       #    #     #    #    #  ######"};
  banner(rows);
}

void shoutd() {
  // Adjacent literals without a comma join into one string, so these are still six rows.
  static const char* const rows[6] = {
      " #####     ##     #####    ##    #####     ##     #### "  "  ######",
      " #    #   #  #      #     #  #   #    #   #  #   #     "  "  #",
      " #    #  #    #     #    #    #  #####   #    #   #### "  "  #####",
      " #    #  ######     #    ######  #    #  ######       #"  "  #",
      " #    #  #    #     #    #    #  #    #  #    #  #    #"  "  #",
      " #####   #    #     #    #    #  #####   #    #   #### "  "  ######"};
  banner(rows);
}

void shouti() {
  static const char* const rows[6] = {
      " #  #    #  #####   #    #  #####", " #  ##   #  #    #  #    #    #",
      " #  # #  #  #    #  #    #    #",   " #  #  # #  #####   #    #    #",
      " #  #   ##  #       #    #    #",   " #  #    #  #        ####     #"};
  banner(rows);
}

void shoutw() {
  static const char* const rows[6] = {
      " #    #    ##    #####   #    #  #  #    #   ####",
      " #    #   #  #   #    #  ##   #  #  ##   #  #    #",
      " #    #  #    #  #    #  # #  #  #  # #  #  #",
      " # ## #  ######  #####   #  # #  #  #  # #  #  ###",
      " ##  ##  #    #  #   #   #   ##  #  #   ##  #    #",
      " #    #  #    #  #    #  #    #  #  #    #   ####"};
  // Bypasses banner, which would put ERROR under the word.
  io::write(SCREEN, "");
  io::write(SCREEN, "");
  banner_rows(rows);
}
