// Assemblage cleaning, once per outer loop after the exchange scan.
//
// 1. Rebase every Gibbs energy on the tangent plane through the basis columns:
//    on the reduced tableau the height of column c above the plane is
//    g(c) - sum over r of x(c, r) g(r); the basis gets 0 and the phase
//    energies gg follow their columns. A solution's G is linear in its
//    endmember energies, so energies later computed from the rebased gg are
//    rebased the same way.
// 2. Record the basis compositions of each solution as its stored minima
//    (mincom, dxlast) and in its short history (prev).
// 3. Drop stale solution columns outside the basis (a trial composition that
//    never entered the basis, or left it more than 20 loops ago, unless it
//    holds its solution's current minimum).
// 4. Restore the unreduced compositions and recompute the energies.
#include <algorithm>
#include <cmath>
#include <string>

#include "env/fatal.h"
#include "env/fw.h"
#include "env/text.h"
#include "minimizer/gmini.h"
#include "report/prtcal.h"
#include "state/phase.h"
#include "state/results.h"
#include "thermo/activity.h"

namespace {

constexpr int KEEPLOOPS = 20;    // a column last in the basis this many loops ago stays
constexpr int ISTAB_FOREVER = 1; // in the basis at the end of loop 1: kept for ever
constexpr double GDIFF = 1e-10;  // trace: largest |g - G| of a solution column

bool tracing() { return plre.TEST < 0.0; }

void trace_nmax() {
  pust(SCREEN, " NMAX = " + fw::i(plin.NMAX, 9));
  pust(RESULTS, " NMAX =" + fw::i(plin.NMAX, 9));
}

// The stored minima of a solution are limited to EMAX per solution.
int next_minimum(int s) {
  if (toin.locmin[s] >= EMAX)
    fatal(Banner::Fatal,
          {"", "", " The maximum number of stored local minima per solution is set to: " + fw::i(EMAX, 5),
           " The assemblage holds more compositions of solution " + std::string(plch.solnam[s].trim()),
           " possible actions:", "   a) Increase the number of stored local minima per solution",
           "   b) Check the stabilities in smaller subsystems"});
  return ++toin.locmin[s];
}

// Solution column outside the basis in an ordinary loop: kept, or stale.
bool keep(int i) {
  const int is = plin.emcode[i];
  const int st = plin.istab[i];
  if (st == ISTAB_FOREVER) return true;
  if (plin.sugg[i] == toin.minisug[is]) return true;
  return st != 0 && st >= plin.LOO1 - KEEPLOOPS;
}

void record_basis_solution(int i) {
  const int is = plin.emcode[i];
  const int n = plin.nend[is];
  const int k = next_minimum(is);
  // History of the last PREVMAX basis compositions, oldest first.
  if (plin.solmark[is] < PREVMAX) {
    ++plin.solmark[is];
  } else {
    for (int j = 1; j < PREVMAX; ++j)
      for (int e = 1; e <= EMAX; ++e) plre.prev[is][j][e] = plre.prev[is][j + 1][e];
  }
  for (int e = 1; e <= n; ++e) plre.prev[is][plin.solmark[is]][e] = plre.xem[i][e];
  tore.dxlast[is][k] = plin.sugg[i] >= toin.newsug ? tore.colre[i] : plre.DELXMIN;
  for (int e = 1; e <= n; ++e) tore.mincom[is][k][e] = plre.xem[i][e];
}

}  // namespace

// Reads plin nc, nsol, nend, em, emsol, isofix, emcode, nummer, sugg, LOO1;
// plre xx, xemfix, xem, DELXMIN, TEST; tore colre; toin minisug, newsug.
// Writes plre g, x, gg, prev; plin istab, NMAX, nmaxhi, solmark; toin stem,
// locmin, lomin1; tore GTOT (loop 1), mincom, dxlast.
void clean(Clean clcod) {
  const int nc = plin.nc;
  const bool trace = tracing();

  plin.nmaxhi = std::max(plin.nmaxhi, plin.NMAX);
  if (trace) {
    trace_nmax();
    prtstr(1, nc);
  }

  // Loop 1 gave the component columns 1e20; the plane passes through them at 0.
  if (plin.LOO1 == 1) {
    for (int c = 1; c <= plin.NMAX; ++c)
      if (plin.sugg[c] >= -nc && plin.sugg[c] <= -1) plre.g[c] = 0.0;
    tore.GTOT = 100.0;
  }

  if (trace) {
    for (int i = 1; i <= plin.NMAX; ++i) {
      const int is = plin.emcode[i];
      if (is <= 0) continue;
      double G = 0.0;
      gnonid(is, plre.xem[i], G);
      if (std::fabs(plre.g[i] - G) > GDIFF) {
        pust2(RESULTS, "");
        pust2(RESULTS, " before clean: DABS(G-GSC) > 1D-10 SUGG/ph:" + fw::i(plin.sugg[i], 6) + fw::i(i, 6) +
                           "  " + fw::a(plch.solnam[is].view(), 16));
      }
    }
  }

  // Rebase on the tangent plane of the basis (the tableau is reduced here).
  for (int c = nc + 1; c <= plin.NMAX; ++c) {
    double t = 0.0;
    for (int r = 1; r <= nc; ++r) t += plre.x[r][c] * plre.g[r];
    plre.g[c] -= t;
  }
  for (int c = 1; c <= nc; ++c) {
    if (plin.istab[c] != ISTAB_FOREVER) plin.istab[c] = plin.LOO1;
    plre.g[c] = 0.0;
  }

  for (int is = 1; is <= plin.nsol; ++is) {
    toin.stem[is] = 0;
    toin.lomin1[is] = toin.locmin[is];
    toin.locmin[is] = 0;
  }

  int i = 1;
  while (i <= plin.NMAX) {
    const int p = plin.nummer[i];
    if (p > 0) {  // pure-phase or component column: never removed
      if (i <= nc && plin.emsol[p] > 0) ++toin.stem[plin.emsol[p]];
      for (int r = 1; r <= nc; ++r) plre.x[r][i] = plre.xx[p][r];
      plre.gg[p] = plre.g[i];
      const int s = plin.isofix[p];
      if (i <= nc && s != 0) {
        const int k = next_minimum(s);
        for (int e = 1; e <= plin.nend[s]; ++e) tore.mincom[s][k][e] = plre.xemfix[p][e];
      }
    } else if (i > nc) {
      if (clcod == Clean::DropStale && !keep(i)) {
        // The last column takes the freed place and is examined there.
        colchg(i, plin.NMAX);
        --plin.NMAX;
        continue;
      }
      xsol(i);
    } else {
      xsol(i);
      record_basis_solution(i);
    }
    ++i;
  }

  if (trace) trace_nmax();

  for (int c = 1; c <= plin.NMAX; ++c) {
    const int is = plin.emcode[c];
    if (is > 0) {
      double G = 0.0;
      gnonid(is, plre.xem[c], G);
      if (trace && std::fabs(plre.g[c] - G) > GDIFF) {
        pust2(RESULTS, "");
        pust2(RESULTS, " after clean: DABS(G-GSC) > 1D-10 SUGG/ph:" + fw::i(plin.sugg[c], 6) + fw::i(c, 6) + "  " +
                           fw::a(plch.solnam[is].view(), 16) + "  " + fw::e(plre.g[c] - G, 15, 8));
      }
      plre.g[c] = G;
    } else {
      plre.g[c] = plre.gg[plin.nummer[c]];
    }
  }
}

// Reads plin nc, NMAX, LOO1. Writes plin istab (basis), nmaxhi.
void clean_settled() {
  plin.nmaxhi = std::max(plin.nmaxhi, plin.NMAX);
  for (int c = 1; c <= plin.nc; ++c)
    if (plin.istab[c] != ISTAB_FOREVER) plin.istab[c] = plin.LOO1;
}
