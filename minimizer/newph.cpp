// Column insertion: the only way a new column enters the tableau, and the small
// operations of the composition space that go with it.
//
// A composition is inserted only when its fractions sum to 1 within 1e-12, it
// lies inside the allowed space, no endmember chemical potential is below
// -1e21 J/mol, and the potentials spread on average by at most 1e5 J/mol
// around the composition's tangent value. Every test is written so that a NaN
// fails it.
#include <cmath>
#include <string>

#include "env/fatal.h"
#include "env/fw.h"
#include "env/text.h"
#include "minimizer/gmini.h"
#include "report/prtcal.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/results.h"
#include "thermo/activity.h"

namespace {

constexpr double SUMTOL = 1e-12;    // largest |sum of fractions - 1|
constexpr double MUEMIN = -1e21;    // lowest admissible chemical potential (J/mol)
constexpr double SPREADMAX = 1e5;   // largest mean |mue(e) - G0| (J/mol)

[[noreturn]] void calmax_stop() {
  fatal(Banner::Fatal,
        {"", "",
         " The maximum number of phases considered for minimization is set to: " + fw::i(CALMAX, 5),
         " The addition of a phase in NEWPH results in a larger number", " possible actions:",
         "   a) Increase the value of CALMAX in the parameter statements",
         "   b) Check the stabilities in smaller subsystems and then",
         "      exclude (or delete) the unstable phases.",
         "   c) Keep fewer solution phases in memory. Change program in",
         "      subroutine CLEAN, line:",
         "      ...... (ISTAB(K).EQ.0.OR.ISTAB(K).LT.(LOO1-5))) .... ",
         "   d) Add fewer solution phases in each loop. Change program",
         "      in subroutines MING and MARMIN: skip some of the",
         "      CALL NEWPH(IS), but not the first in each subroutine"});
}

std::string numbers(const char* head, int n, const double* v, double shift) {
  std::string line = head;
  for (int e = 1; e <= n; ++e) line += "  " + fw::e(v[e] - shift, 15, 8);
  return line;
}

}  // namespace

// Reads tore xxem, colre0, minig; plch sugcod(0), solnam; plin nend, em, NMAX,
// nsugg; inlo exsol; plre TEST. Writes the new column entry, plin NMAX, nsugg;
// tore gmin and possibly minig, minix; toin minisug, nridic; plre gnewmin.
void newph(int is) {
  const int n = plin.nend[is];
  const bool trace = plre.TEST < 0.0;
  double xxsc[EMAX + 1] = {};
  double sum = 0.0;
  for (int e = 1; e <= n; ++e) {
    xxsc[e] = tore.xxem[e];
    sum += xxsc[e];
  }

  // The sum and space tests only mark the composition; the potentials are
  // tested before it is refused.
  bool error = false;
  if (!(std::fabs(sum - 1.0) <= SUMTOL)) {
    error = true;
    if (trace) pust2(RESULTS, " sum not 1: " + fw::i(plin.nsugg + 1, 6) + "  " + fw::e(sum - 1.0, 12, 5));
  }
  bool ok = true;
  spacetest(is, xxsc, ok);
  if (!ok) {
    error = true;
    if (trace)
      pust2(RESULTS, " spacetest failed: " + fw::i(plin.nsugg + 1, 6) + "  " +
                         fw::a(plch.solnam[is].view(), 16) + "  " + fw::a(plch.sugcod[0].view(), 16));
  }

  double mue[EMAX + 1];
  muecal(is, xxsc, mue);
  for (int e = 1; e <= n; ++e) {
    if (!(mue[e] >= MUEMIN)) {
      if (trace)
        pust2(RESULTS, " muetest failed: " + fw::i(plin.nsugg + 1, 6) + "  " + fw::a(plch.solnam[is].view(), 16));
      return;
    }
  }
  if (error) return;

  double g0 = 0.0;
  gofmue(is, xxsc, mue, g0);
  double spread = 0.0;
  for (int e = 1; e <= n; ++e) spread += std::fabs(mue[e] - g0);
  spread /= n;
  if (!(spread <= SPREADMAX)) {
    ++toin.nridic;
    if (trace) {
      pust2(RESULTS, "  this is ridiculous");
      pust2(RESULTS, numbers("  X(i)      :", n, xxsc, 0.0));
      pust2(RESULTS, numbers("  MUE(i)-GG :", n, mue, g0));
    }
    return;
  }

  double G = 0.0;
  gnonid(is, xxsc, G);
  tore.gmin = G;
  if (plin.NMAX >= CALMAX) calmax_stop();
  const int j = ++plin.NMAX;
  ++plin.nsugg;

  if (G < plre.gnewmin) plre.gnewmin = G;
  plre.nn[j] = 0.0;
  plre.g[j] = G;
  tore.colre[j] = tore.colre0;
  plin.nummer[j] = 0;
  plin.emcode[j] = is;
  for (int e = 1; e <= n; ++e) plre.xem[j][e] = tore.xxem[e];
  // An excluded solution's column exists but can never enter the assemblage.
  plin.sugg[j] = inlo.exsol[is] ? -plin.nsugg : plin.nsugg;
  plch.sugcod[j] = plch.sugcod[0];
  plin.istab[j] = 0;
  plin.suguse[j] = 1;
  xsol(j);

  if (tore.minig[is] > G) {
    tore.minig[is] = G;
    toin.minisug[is] = plin.sugg[j];
    for (int e = 1; e <= n; ++e) tore.minix[is][e] = tore.xxem[e];
  }
  if (trace) {
    prtstr(j, j);
    prtaaa(j, j);
  }
}

// Reads plin nend, nnegem, nsiel, nemqq, emqq; plre emxx.
void spacetest(int is, const double* x1, bool& ok) {
  if (plin.nnegem[is] == 0) {
    for (int e = 1; e <= plin.nend[is]; ++e)
      if (!(x1[e] >= 0.0 && x1[e] <= 1.0)) ok = false;
    return;
  }
  // Endmember fractions may be negative: the site fractions must lie in 0..1.
  for (int j = 1; j <= plin.nsiel[is]; ++j) {
    double s = 0.0;
    for (int k = 1; k <= plin.nemqq[is][j]; ++k) {
      const int e = plin.emqq[is][j][k];
      s += plre.emxx[is][j][e] * x1[e];
    }
    if (!(s >= 0.0 && s <= 1.0)) ok = false;
  }
}

void distan(int is, const double* x1, const double* x2) {
  double s = 0.0;
  for (int e = 1; e <= plin.nend[is]; ++e) s += (x1[e] - x2[e]) * (x1[e] - x2[e]);
  tore.DISTA = std::sqrt(s);
}

void gofmue(int is, const double* xx0, const double* mue, double& g) {
  g = 0.0;
  for (int e = 1; e <= plin.nend[is]; ++e) g += xx0[e] * mue[e];
}
