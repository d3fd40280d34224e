#include "consistency/checktable.h"

#include <cmath>

#include "env/fw.h"
#include "env/text.h"
#include "state/experiment.h"

namespace {

constexpr int BARLEN = 80;
constexpr int OBSMARK = 19;  // first column of "x--|--x"
/// Deviations below this (percent, the single-precision value of 0.001) put
/// the calculated marker on the observed mid mark.
constexpr double DEVZERO = static_cast<double>(0.001f);

double mid(const Tabin& in) { return (in.vmin + in.vmax) / 2.0; }

/// (v - m)/m in percent; not finite when m is 0, which the 7-character
/// fields then show as asterisks.
double pct(double v, double m) { return (v - m) / m * 100.0; }

bool overlap(const Tabin& in) { return in.vmax >= in.smallest && in.largest >= in.vmin; }

bool inside(const Tabin& in) { return in.vmin <= in.c && in.c <= in.vmax; }

/// The centre lies on the observed mid: a deviation below DEVZERO percent,
/// or, for a bracket centred on zero, a centre of exactly zero.
bool oncentre(const Tabin& in) {
  const double m = mid(in);
  if (m == 0.0) return in.c == 0.0;
  return std::fabs(pct(in.c, m)) < DEVZERO;
}

std::string num12(double v, bool expo) { return expo ? fw::e(v, 12, 4) : fw::f(v, 12, 5); }

void put(std::string& s, int col, std::string_view t) {
  for (size_t i = 0; i < t.size() && col - 1 + static_cast<int>(i) < static_cast<int>(s.size()); ++i)
    s[static_cast<size_t>(col - 1) + i] = t[i];
}

std::string trimmed(const std::string& s) { return s.substr(0, static_cast<size_t>(labla(s))); }

}  // namespace

std::string devtext(double v, double m) { return "( " + fw::fl(pct(v, m), 7, 2) + " % )"; }

namespace {

/// The verdict text and the status it implies.
std::string verdict(const Tabin& in, int& status) {
  std::string v(static_cast<size_t>(in.kind.len), ' ');
  const std::string t = devtext(in.c, mid(in));
  put(v, 2, t);
  const int end = 1 + static_cast<int>(t.size());
  status = 0;
  if (overlap(in)) return v;
  status = 1;
  const bool below = in.kind.anyfill ? in.c <= in.vmin : in.c < in.vmin;
  const bool above = in.c > in.vmax;
  if ((below && in.appdir > 0.0) || (above && in.appdir < 0.0)) {
    put(v, end + 2, below ? "upper limit OK" : "lower limit OK");
    status = 0;
  } else if (below || above || in.kind.anyfill) {
    for (int col = end + 1; col <= in.kind.fillend; ++col) v[static_cast<size_t>(col - 1)] = '+';
    if (below || above) put(v, in.kind.verdcol, below ? in.kind.small : in.kind.large);
  }
  return v;
}

}  // namespace

std::string_view kindword(double appdir) {
  if (appdir < 0.0) return "lower limit";
  if (appdir > 0.0) return "upper limit";
  return "bracket";
}

std::string obsbar(double appdir) {
  std::string b(BARLEN, ' ');
  b[0] = '|';
  put(b, OBSMARK, "x--|--x");
  if (appdir < 0.0) put(b, 26, "---------");
  if (appdir > 0.0) put(b, 10, "---------");
  return b;
}

int calbarpos(const Tabin& in) {
  const double m = mid(in);
  int p = in.c > in.vmax ? 28 : (in.c < in.vmin ? 10 : 19);
  if (overlap(in)) {
    if (in.c <= in.vmin) p = 14;
    if (in.c > in.vmax) p = 24;
  }
  if (inside(in)) p = in.c <= m ? 17 : 21;
  if (oncentre(in)) p = 19;
  return p;
}

std::string calbar(int p) {
  std::string b(BARLEN, ' ');
  b[0] = '|';
  put(b, p, "x--0--x");
  return b;
}

Tabres chktable(const Tabin& in) {
  Tabres t;
  const double m = mid(in);
  const double cmid = (in.smallest + in.largest) / 2.0;

  t.header = fw::x(9) + fw::a(in.tlabel, 4) + fw::x(4) + "P[Bar]" + fw::x(7) + fw::a(in.vlabel, 8) + fw::x(4) +
             "min" + fw::x(9) + "max" + fw::x(10) + "+/-";
  t.observed = fw::x(5) + fw::f(in.texp, 8, 2) + fw::f(in.pexp, 10, 1) + " " + num12(m, in.expo) +
               num12(in.vmin, in.expo) + num12(in.vmax, in.expo) + fw::x(4) + fw::f(pct(in.vmax, m), 7, 2) + " %" +
               trimmed(obsbar(in.appdir));
  t.calculated = fw::x(24) + num12(in.c, in.expo) + fw::x(28) + fw::f(pct(in.largest, cmid), 7, 2) + " %" +
                 trimmed(calbar(calbarpos(in)));
  t.smallest = fw::x(5) + fw::f(in.tsmall, 8, 2) + fw::f(in.psmall, 10, 1) + fw::x(13) + num12(in.smallest, in.expo);
  t.verdict = trimmed(verdict(in, t.status));
  // A centre that is not a number is never consistent with the bracket.
  if (std::isnan(in.c)) t.status = 1;
  t.largest = fw::x(5) + fw::f(in.tlarge, 8, 2) + fw::f(in.plarge, 10, 1) + fw::x(25) + num12(in.largest, in.expo) +
              fw::x(3) + t.verdict;
  return t;
}

void prttable(const Tabres& t, std::string_view title, std::string_view before) {
  pust2(UNIT_CHECK, fw::x(5) + std::string(55, '-'));
  if (!before.empty()) pust2(UNIT_CHECK, before);
  pust2(UNIT_CHECK, title);
  for (const std::string* l : {&t.header, &t.observed, &t.calculated, &t.smallest, &t.largest}) pust2(UNIT_CHECK, *l);
}
