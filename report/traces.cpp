// Tableau trace lines: one line per column (more for solutions of more than
// five endmembers), each written as exactly 133 characters, to the screen and
// then to the results file.
//
// Positions of the first line of a column:
//   1-2 " S" (identifier above npha) or " P"; 3-8 identifier; 11-26 name;
//   prtstr: 29-40 amount, 43-54 G, 57-68 activity (12.5 exponent form);
//   prtaaa: "mue(i) - G:" from 29;
//   71-81, 83-93, 95-105, 107-117, 119-129: endmember values 1-5 (11.4).
// Values 6-10 and 11-15 go to the same places of continuation lines. While
// TEST <= 0 the last line of a column carries 5 blanks and its label.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "env/fw.h"
#include "env/streams.h"
#include "env/text.h"
#include "report/prtcal.h"
#include "state/phase.h"
#include "state/sure.h"
#include "thermo/activity.h"

namespace {

constexpr int LINELEN = 133;
constexpr int LABELGAP = 5;
constexpr int PERLINE = 5;              // endmember values per line
constexpr int VALPOS = 71;              // position of the first endmember value
constexpr int VALSTEP = 12;             // 11 characters and one blank
constexpr double EXPMAX = 150.0;        // cap of the exponent of the activity

struct Line {
  char c[LINELEN + LABELGAP + 16];
  Line() { blank(); }
  void blank() { std::memset(c, ' ', sizeof c); }
  // Places s from 1-based position pos on.
  void put(int pos, std::string_view s) { std::memcpy(c + pos - 1, s.data(), s.size()); }
};

// Name of column i: the phase name, or the solution name joined by "_" to the
// abbreviation of the endmember with the largest fraction (the lowest on ties).
std::string colname(int i) {
  const int p = plin.nummer[i];
  const int is = plin.emcode[i];
  const std::string_view base = p > 0 ? plch.name[p].view() : plch.solnam[is].view();
  if (is <= 0) return fw::a(base, 16);
  int main = 1;
  for (int e = 2; e <= plin.nend[is]; ++e)
    if (plre.xem[i][e] > plre.xem[i][main]) main = e;
  return fw::a(std::string(base.substr(0, static_cast<size_t>(labla(base)))) + "_" +
                   std::string(plch.abk[plin.em[is][main]].view()),
               16);
}

void head(Line& l, int i) {
  l.put(1, plin.sugg[i] > plin.npha ? " S" : " P");
  l.put(3, fw::i(plin.sugg[i], 6));
  l.put(11, colname(i));
}

void emit(Line& l, int i, bool last) {
  int len = LINELEN;
  if (last && plre.TEST <= 0.0) {
    l.put(LINELEN + LABELGAP + 1, plch.sugcod[i].view());
    len = LINELEN + LABELGAP + 16;
  }
  const std::string_view s(l.c, static_cast<size_t>(len));
  io::write(SCREEN, s);
  io::write(RESULTS, s);
  l.blank();
}

// Writes the column's lines with its endmember values v(1..n) (n = 0 for a
// pure-phase column), the head already in l.
void values(Line& l, int i, int n, const double* v) {
  if (n == 0) {
    emit(l, i, true);
    return;
  }
  for (int e = 1; e <= n; ++e) {
    const int slot = (e - 1) % PERLINE;
    l.put(VALPOS + VALSTEP * slot, fw::e(v[e], 11, 4));
    if (slot == PERLINE - 1 || e == n) emit(l, i, e == n);
  }
}

}  // namespace

// Reads the tableau (sugg, nummer, emcode, nn, g, xem, sugcod), plin npha,
// nend, em; plch name, abk, solnam; sure RT; plre TEST.
void prtstr(int i1, int i2) {
  Line l;
  for (int i = i1; i <= i2; ++i) {
    head(l, i);
    const double g = plre.g[i];
    const double q = g / sure.RT;
    const double a = q > EXPMAX ? 0.0 : std::exp(std::min(-q, EXPMAX));
    l.put(29, fw::e(plre.nn[i], 12, 5));
    l.put(43, fw::e(g, 12, 5));
    l.put(57, fw::e(a, 12, 5));
    const int is = plin.emcode[i];
    values(l, i, is > 0 ? plin.nend[is] : 0, plre.xem[i]);
  }
}

// Reads as prtstr, and the solution state muecal reads.
void prtaaa(int i1, int i2) {
  Line l;
  for (int i = i1; i <= i2; ++i) {
    head(l, i);
    l.put(29, "mue(i) - G:");
    const int is = plin.emcode[i];
    if (is <= 0) {
      values(l, i, 0, nullptr);
      continue;
    }
    double mue[EMAX + 1];
    muecal(is, plre.xem[i], mue);
    for (int e = 1; e <= plin.nend[is]; ++e) mue[e] -= plre.g[i];
    values(l, i, plin.nend[is], mue);
  }
}
