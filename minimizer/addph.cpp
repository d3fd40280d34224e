// One pass of the solution-composition search, once per outer loop of the
// driver from loop 2 on. Trial compositions, each handed to `newph`:
//   - the midpoint of every pair of basis columns of one solution ("avrg");
//   - for an ideal solution without excess terms, the ideal-mixing estimate;
//   - for every other solution, composition minimizations from its starts.
#include <string>

#include "env/fatal.h"
#include "env/fw.h"
#include "env/text.h"
#include "minimizer/driver.h"
#include "minimizer/gmini.h"
#include "state/phase.h"
#include "state/results.h"

namespace {

constexpr double MIDSTEP = 0.1;  // start step of a midpoint column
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

[[noreturn]] void unsupported(int is) {
  fatal(Banner::Fatal, {"", " The solution model of " + plch.solnam[is].str() +
                                " is not yet supported by the minimizer:",
                        " only ideal solutions without Margules or site-Margules terms can be minimized."});
}

}  // namespace

// Reads plin nc, nsol, nend, emcode, nsugg, NMAX, sugg, fixpha, nmarg, nsmarg;
// plch modell, solnam; plre xem; toin sojump, locmin, lomin1, stem, minisug.
// Writes plre gnewmin, stepsize; toin newsug, MINCOUNT, MINCHECK, nideal;
// plin suguse; and through newph the new columns.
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
        unsupported(is);
      }
    }
    // Mark the column that holds the solution's current minimum.
    if (plin.NMAX > 0)
      for (int col = 1; col <= plin.NMAX; ++col)
        if (plin.sugg[col] == toin.minisug[is]) plin.suguse[col] = 2;
    if (trace) pust2(RESULTS, " minisug = " + fw::i(toin.minisug[is], 7));
  }
}
