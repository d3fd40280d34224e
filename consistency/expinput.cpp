/*
 * Cuts words and numbers off a directives line, turning them into phase names, divisors and
 * observed ranges, and looks up elements and chosen phases in the database lists. The readers take
 * words off the front of the text they are given, so calls must follow the order of the words on
 * the line. A ratio line is parsed from a copy, and the caller's line is rewritten with the
 * translated phase name.
 */
#include "consistency/expinput.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "env/numbers.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/experiment.h"

namespace {

bool safe_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

void transl(TextRef name) {
  // The loop goes on after a match, so a later pair is compared with the name as already renamed.
  for (int i = 1; i <= conin.ntransl; ++i)
    if (vergl(name, conch.trans[i][TR_OLD])) name.set(conch.trans[i][TR_NEW]);
}

void funtaxi(TextRef line, TextRef name, double& divis, TextRef word) {
  Fstr<32> tok;
  taxi(line, tok);
  const std::string_view t = tok.trim();
  const size_t slash = t.find('/');
  if (slash != std::string_view::npos && t != "V/V0") {
    name.set(t.substr(0, slash));
    Fstr<32> den(t.substr(slash + 1));
    geli(den, divis);
  } else {
    name.set(t);
    divis = 1.0;
  }
  word.set(t);
}

// With x = 200, "+5" gives 195..205, "5%" gives 190..210 and "205" gives 200..205. The sign
// characters are blanked in the caller's token so that geli meets the number alone.
void minmax(double x, TextRef second, double& vmin, double& vmax) {
  bool plus = false;
  if (second.n > 0 && second.p[0] == '+') {
    second.p[0] = ' ';
    plus = true;
  }
  const int l = labla(second);
  // The percent form is tested before the plus form is used, so "+5%" is read as 5 percent of x.
  if (l > 0 && second.p[l - 1] == '%') {
    second.p[l - 1] = ' ';
    double p = 0.0;
    geli(second, p);
    vmin = x - x * p / 100.0;
    vmax = x + x * p / 100.0;
    return;
  }
  double u = 0.0;
  geli(second, u);
  if (plus) {
    vmin = x - u;
    vmax = x + u;
  } else {
    vmin = x;
    vmax = u;
  }
}

std::string readrange(TextRef line, std::string_view what, double& x, double& vmin, double& vmax,
                      bool& upperend) {
  const std::string name(what);
  if (fibla(line) == 0) return "The " + name + " is missing";
  geli(line, x);
  Fstr<32> second;
  taxi(line, second);
  const std::string_view w = std::string_view(second).substr(static_cast<size_t>(std::max(fibla(second), 1) - 1));
  const std::string_view word = w.substr(0, static_cast<size_t>(labla(w)));
  if (word.empty())
    return "The " + name + " " + numshown(x) + " needs its range after it: +u, p% or the upper end";
  if (word == "+" || word == "+%") return "The \"+\" after the " + name + " needs its uncertainty (+u)";
  if (word == "%") return "The \"%\" after the " + name + " needs its percentage (p%)";
  // The form of the word must be settled before minmax runs: word is a view into second, whose "+"
  // or "%" minmax overwrites with a blank.
  upperend = word.front() != '+' && word.back() != '%';
  const bool percent = word.back() == '%';
  minmax(x, second, vmin, vmax);
  // This test comes before the order test because a comparison with NaN is false and would let the
  // range through.
  if (!std::isfinite(vmin) || !std::isfinite(vmax))
    return "The range of the " + name + " " + numshown(x) + " lies beyond the range of a real number";
  if (vmin > vmax) {
    std::string why = "The range of the " + name + " runs from " + numshown(vmin) + " to " + numshown(vmax) +
                      ": its minimum lies above its maximum";
    // minmax takes p% of x itself: for a negative x the ends come reversed.
    if (percent && x < 0.0) why += " (p% of a negative value: write its range as +u)";
    return why;
  }
  return {};
}

namespace {

// Shared body of getratx and getrat: leaves in `work` what follows the two
// variable words.
void ratline(TextRef line, Fstr<250>& work, TextRef phase, TextRef name1, double& div1,
             TextRef word1, TextRef name2, double& div2, TextRef word2) {
  work = std::string_view(line);
  Fstr<32> key;
  taxi(work, key);
  taxi(work, phase);
  transl(phase);
  std::string rebuilt(key.trim());
  rebuilt += "   ";
  rebuilt += std::string_view(phase).substr(0, static_cast<size_t>(labla(phase)));
  rebuilt += "   ";
  const int f = fibla(work);
  if (f > 0) rebuilt += work.sub(f, labla(work));
  // The line is rewritten before the variable words are cut from work, so it still holds them and
  // any numbers after them. Three blanks separate the parts because a single blank would not end a
  // word for taxi.
  line.set(rebuilt);
  funtaxi(work, name1, div1, word1);
  funtaxi(work, name2, div2, word2);
}

}  // namespace

void getratx(TextRef line, TextRef phase, TextRef name1, double& div1, TextRef word1,
             TextRef name2, double& div2, TextRef word2) {
  Fstr<250> work;
  ratline(line, work, phase, name1, div1, word1, name2, div2, word2);
}

void getrat(TextRef line, TextRef phase, TextRef name1, double& div1, TextRef word1,
            TextRef name2, double& div2, TextRef word2, double& a, double& b, double& c) {
  Fstr<250> work;
  ratline(line, work, phase, name1, div1, word1, name2, div2, word2);
  geli(work, a);
  geli(work, b);
  geli(work, c);
}

void eleindb(TextRef formula, int& ierr) {
  ierr = 0;
  int depth = 0;
  for (int i = 0; i < formula.n; ++i) {
    const char c = formula.p[i];
    if (c == '(') ++depth;
    if (depth > 0) formula.p[i] = ' ';
    // The depth drops after the blanking, so the closing parenthesis is blanked too. "SI(1)AL(2)"
    // becomes SI and AL with three blanks after each, enough for taxi to split them.
    if (c == ')' && depth > 0) --depth;
  }
  Fstr<500> work{std::string_view(formula)};
  Fstr<16> word;
  for (;;) {
    taxi(work, word);
    if (word.isblank()) return;
    bool found = false;
    for (int k = 1; k <= conin.nele && !found; ++k) found = word == conch.eledb[k];
    if (!found) {
      std::string msg = "element not found: ";
      msg += word.view();
      pust(SCREEN, msg);
      pust(UNIT_CHECK, msg);
      pust(UNIT_SUMMARY, msg);
      ierr = 1;
      return;
    }
  }
}

void phaindb(int& ierr) {
  ierr = 0;
  for (int i = 1; i <= conin.nchoose; ++i) {
    bool found = false;
    for (int j = 1; j <= conin.nphadb && !found; ++j) found = vergl(conch.choose[i], conch.phadb[j]);
    if (found) continue;
    std::string msg = " phase not found: ";
    msg += conch.choose[i].trim();
    const std::string_view rule = " ==============================";
    pust(SCREEN, msg);
    pust(UNIT_SUMMARY, rule);
    pust(UNIT_SUMMARY, msg);
    pust(UNIT_SUMMARY, rule);
    pust(UNIT_MISSING, msg);
    ierr = 1;
    return;
  }
}

void checkname1(std::string_view name1, TextRef name2) {
  const Fstr<100> work(name1);
  char out[100];
  int k = 0;
  // The 100-character copy bounds the loop, so k cannot run past the end of out.
  for (int i = 1; i <= labla(work); ++i)
    if (safe_char(work.at(i))) out[k++] = work.at(i);
  name2.set(std::string_view(out, static_cast<size_t>(k)));
}
