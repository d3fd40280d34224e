// One pass of the solution-composition search, once per outer loop of the
// driver from loop 2 on. Trial compositions, each handed to `newph`:
//   - the midpoint of every pair of basis columns of one solution ("avrg");
//   - for an ideal solution without excess terms, the ideal-mixing estimate;
//   - for every other solution, composition minimizations from its starts.
#include <algorithm>
#include <cmath>
#include <string>

#include "env/fw.h"
#include "env/text.h"
#include "minimizer/driver.h"
#include "minimizer/gmini.h"
#include "state/phase.h"
#include "state/results.h"
#include "state/sure.h"

namespace {

constexpr double MIDSTEP = 0.1;    // start step of a midpoint column
constexpr double GNONE = 1e30;     // empty trace slot
constexpr double EXPCAP = 150.0;   // cap of the exponents of the ideal-mixing start
constexpr int SCANMODE2 = 4;       // parameters of the second scan after a restart
constexpr double SCANSTEP2 = 0.25;
const Fstr<16> LAB_AVRG("avrg");

bool ideal(int is) { return plin.nmarg[is] <= 0 && plin.nsmarg[is] <= 0 && plch.modell[is].at(1) == 'I'; }

void midpoints() {
  const int nc = plin.nc;
  for (int i = 1; i < nc; ++i)
    for (int j = i + 1; j <= nc; ++j) {
      const int is = plin.emcode[i];
      if (is <= 0 || plin.emcode[j] != is) continue;
      for (int e = 1; e <= plin.nend[is]; ++e) tore.xxem[e] = (plre.xem[i][e] + plre.xem[j][e]) * 0.5;
      tore.colre0 = MIDSTEP;
      plch.sugcod[0] = LAB_AVRG;
      newph(is);
    }
}

// Starts of the composition minimization of a solution that is not ideal:
// traced minima, endmembers and scans in early loops, seeds up to loop 4,
// previous minima, and the ideal-mixing composition when a refinement of
// this pass needed Newton steps.
void minimize(int is, bool trace) {
  const int n = plin.nend[is];
  double x[EMAX + 1] = {};

  // Trace restarts: the slots filled when this step begins, each read at its turn.
  double gtrac0[EMAX + 1];
  for (int k = 1; k <= n; ++k) gtrac0[k] = plre.gtrac[is][k];
  for (int k = 1; k <= n; ++k) {
    if (!(gtrac0[k] < GNONE)) continue;
    for (int e = 1; e <= n; ++e) x[e] = plre.trac[is][k][e];
    if (trace) {
      pust2(RESULTS, "");
      pust2(RESULTS, " TRAC: " + fw::i(plin.sefl[is][k], 6) + "  " + fw::a(plch.solnam[is].view(), 16) + "  " +
                         plch.name[plin.em[is][k]].str());
    }
    marmin(is, start::TRACE, k, x);
  }

  const int LOO1 = plin.LOO1;
  const bool early = LOO1 <= 3 || LOO1 % 10 == 0 || plin.nloop == 1;
  if (early)
    for (int code = -n; code <= -1; ++code) marmin(is, code, 0, x);

  if ((plre.DELXSCAN < 1.0 || plin.minmode > 0) && early) marmin(is, start::SCAN, 0, x);
  if (toin.TRY == 2 && plin.nloop <= 2) {
    // The calculation parameters are given back also when a fluid without a
    // volume ends the evaluation (Novolume): they hold for the whole run.
    struct Keep {
      double delxscan = plre.DELXSCAN;
      int minmode = plin.minmode;
      ~Keep() {
        plre.DELXSCAN = delxscan;
        plin.minmode = minmode;
      }
    } keep;
    plin.minmode = SCANMODE2;
    plre.DELXSCAN = SCANSTEP2;
    marmin(is, start::SCAN, 0, x);
  }

  if (plin.nsed > 0 && LOO1 <= 4)
    for (int s = 1; s <= plin.nsed; ++s) {
      if (plin.sis[s] != is) continue;
      for (int e = 1; e <= n; ++e) x[e] = plre.sxx[s][e];
      marmin(is, start::SEED, 0, x);
    }

  for (int k = 1; k <= plin.solmark[is]; ++k) {
    for (int e = 1; e <= n; ++e) x[e] = plre.prev[is][k][e];
    if (trace) {
      pust2(RESULTS, "");
      pust2(RESULTS, " PREV: " + fw::a(plch.solnam[is].view(), 16) + "  " + "nr. " + fw::i(k, 4));
    }
    marmin(is, start::PREV, 0, x);
  }

  if (trace) {
    pust2(RESULTS, "");
    pust2(RESULTS, " MINCOUNT =" + fw::i(toin.MINCOUNT, 4) + " MINCHECK =" + fw::i(toin.MINCHECK, 4));
  }
  if (toin.MINCOUNT != toin.MINCHECK) {
    // x(e) proportional to exp(-gg(e) / (alpha RT)), relative to the lowest.
    const double s = plre.alpha[is] * sure.RT;
    double gmin = plre.gg[plin.em[is][1]];
    for (int e = 2; e <= n; ++e) gmin = std::min(gmin, plre.gg[plin.em[is][e]]);
    double W = 0.0;
    for (int e = 1; e <= n; ++e) {
      x[e] = std::exp(-std::min((plre.gg[plin.em[is][e]] - gmin) / s, EXPCAP));
      W += x[e];
    }
    for (int e = 1; e <= n; ++e) x[e] /= W;
    marmin(is, start::IDEAL, 0, x);
  }
}

}  // namespace

// Reads plin nc, nsol, nend, em, emcode, nsugg, NMAX, sugg, fixpha, nmarg,
// nsmarg, LOO1, nloop, minmode, nsed, sis, solmark, sefl; plch modell, solnam,
// name; plre xem, gg, alpha, DELXSCAN, sxx, prev, trac, gtrac; toin sojump,
// TRY, locmin, lomin1, stem, minisug; sure RT. Writes plre gnewmin, stepsize;
// toin newsug, MINCOUNT, MINCHECK, nideal; plin suguse; DELXSCAN and minmode
// for the second scan (restored); and through ming, marmin and newph the new
// columns.
void addph(int ADDCOD) {
  const bool trace = plre.TEST < 0.0;
  plre.gnewmin = 0.0;
  if (trace) pust2(RESULTS, " add average");
  midpoints();
  plre.stepsize = 0.0;
  toin.newsug = plin.nsugg + 1;
  if (plin.nsol == 0) return;

  for (int is = 1; is <= plin.nsol; ++is) {
    toin.MINCOUNT = 0;
    toin.MINCHECK = 0;
    if (toin.sojump[is] != 1 && plin.fixpha[is] == 0) {
      if (trace) {
        pust2(RESULTS, std::string(80, '-'));
        pust2(RESULTS, " " + fw::a(plch.solnam[is].view(), 12) + "  " + " locmin =" + fw::i(toin.locmin[is], 3) +
                           fw::x(4) + "lomin1 =" + fw::i(toin.lomin1[is], 3) + fw::x(4) + "stem =" +
                           fw::i(toin.stem[is], 3) + fw::x(8) + "ADDCOD =" + fw::i(ADDCOD, 3));
      }
      if (ideal(is)) {
        ++toin.nideal;
        ming(is);
      } else {
        minimize(is, trace);
      }
    }
    // Mark the column that holds the solution's current minimum.
    if (plin.NMAX > 0)
      for (int col = 1; col <= plin.NMAX; ++col)
        if (plin.sugg[col] == toin.minisug[is]) plin.suguse[col] = 2;
    if (trace) pust2(RESULTS, " minisug = " + fw::i(toin.minisug[is], 7));
  }
}
