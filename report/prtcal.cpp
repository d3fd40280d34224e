// Normalisation of the final tableau into the list of stable phases.
//
// In this order: stable pure endmembers become one-endmember solution entries;
// the basis is ordered (solution entries by solution number, then pure phases
// by phase number); entries of negligible amount are dropped and twin entries
// of one solution merged (`mulchk`); entries are named (`namestph`) and the
// entries of one solution ordered by their dominant endmember; and the system
// Gibbs energy is formed. Every column move goes through `colchg`, so each
// column keeps all its members. Then the table row, the volumes and the
// report follow (report/eqreport.cpp), each under its switches.
#include "report/prtcal.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "env/text.h"
#include "minimizer/driver.h"
#include "minimizer/gmini.h"
#include "report/eqreport.h"
#include "report/results.h"
#include "state/fstr.h"
#include "state/phase.h"
#include "state/results.h"

namespace {

constexpr double AMOUNTMIN = 1e-10;  // smallest |nn| / totbulk of a stable entry
constexpr double TIEMARGIN = 1e-6;   // fractions closer than this tie in the naming
// The driver stops once every endmember activity is within DAMAXOK of its
// target, so two columns of one solution may stand up to twice that apart in
// each fraction and still be one phase: such twins are merged.
constexpr double TWINX = 2 * DAMAXOK;

// Columns i and j of solution s are twins: their fractions are closer than
// EQUALX in sum, or within TWINX in every endmember.
bool twins(int i, int j, int s) {
  double d = 0.0;
  double dmax = 0.0;
  for (int e = 1; e <= plin.nend[s]; ++e) {
    const double de = std::fabs(plre.xem[i][e] - plre.xem[j][e]);
    d += de;
    dmax = std::max(dmax, de);
  }
  return d < plre.EQUALX || dmax <= TWINX;
}

// Moves column i to place `last` by neighbour exchanges; the columns behind it
// move up one place each and keep their order.
void move_behind(int i, int last) {
  for (int k = i; k < last; ++k) colchg(k, k + 1);
}

// Stable exchange sort of neighbours over columns 1..n: `ahead(i)` says that
// column i+1 belongs before column i, `swap(i)` exchanges them.
template <class Ahead, class Swap>
void neighbour_sort(int n, Ahead ahead, Swap swap) {
  int i = 1;
  while (i < n) {
    if (ahead(i)) {
      swap(i);
      i = i > 1 ? i - 1 : i + 1;
    } else {
      ++i;
    }
  }
}

// A stable pure phase that is an endmember of a solution becomes a
// one-endmember column of that solution, which takes its place and amount.
// `newph` may refuse the composition (its spread test rejects pure endmembers
// at high temperature); the pure-phase column then stays as it is.
void endmember_entries() {
  for (int i = 1; i <= plin.nc; ++i) {
    if (plin.emcode[i] != 0) continue;
    const int p = plin.nummer[i];
    const int s = p > 0 ? plin.emsol[p] : 0;
    if (s <= 0) continue;
    for (int e = 1; e <= plin.nend[s]; ++e) tore.xxem[e] = 0.0;
    tore.xxem[plin.fixsol[p]] = 1.0;
    const int before = plin.NMAX;
    newph(s);
    if (plin.NMAX == before) continue;
    colchg(i, plin.NMAX);
    plre.nn[i] = plre.nn[plin.NMAX];
    plre.nn[plin.NMAX] = 0.0;
  }
}

// Writes a + b + c into `out`, cut or blank-padded to its length.
template <int N>
void join(Fstr<N>& out, std::string_view a, std::string_view b, std::string_view c) {
  char buf[N];
  int k = 0;
  for (std::string_view part : {a, b, c})
    for (char ch : part)
      if (k < N) buf[k++] = ch;
  out.assign(std::string_view(buf, static_cast<size_t>(k)));
}

// Endmember of the largest fraction of column col; a later one wins only when
// larger by more than TIEMARGIN.
int dominant(int col, int n) {
  int best = 1;
  for (int e = 2; e <= n; ++e)
    if (plre.xem[col][e] > plre.xem[col][best] + TIEMARGIN) best = e;
  return best;
}

void name_entry(int col, int s, int e) {
  const Fstr<8>& ab = plch.abk[plin.em[s][e]];
  join(plch.stphnam[col], plch.solnam[s].trim(), "_", ab.view());
  join(plch.shortnam[col], "[", ab.trim(), "]");
  plin.stsolcod[col] = e;
}

// Gives each of the m entries of solution s from entry r on a distinct
// dominant endmember by a greedy choice on the table of their fractions.
void name_run(int s, int r, int m) {
  const int n = plin.nend[s];
  double a[STABMAX + 1][EMAX + 1];
  int ent[STABMAX + 1];
  int emx[EMAX + 1];
  for (int j = 1; j <= m; ++j) {
    ent[j] = r + j - 1;
    for (int e = 1; e <= n; ++e) a[j][e] = plre.xem[ent[j]][e];
  }
  for (int e = 1; e <= n; ++e) emx[e] = e;
  for (int q = 1; q <= m; ++q) {
    if (q > n) {
      // More entries than endmembers: no distinct endmember is left, so the
      // entry is named after its own largest fraction.
      name_entry(ent[q], s, dominant(ent[q], n));
      continue;
    }
    int bj = q;
    int be = q;
    double best = a[q][q];
    for (int j = q; j <= m; ++j)
      for (int e = q; e <= n; ++e)
        if (a[j][e] > best + TIEMARGIN) {
          best = a[j][e];
          bj = j;
          be = e;
        }
    if (bj != q) {
      std::swap(ent[q], ent[bj]);
      for (int e = 1; e <= n; ++e) std::swap(a[q][e], a[bj][e]);
    }
    if (be != q) {
      std::swap(emx[q], emx[be]);
      for (int j = 1; j <= m; ++j) std::swap(a[j][q], a[j][be]);
    }
    name_entry(ent[q], s, emx[q]);
  }
}

// Each blank before the last non-blank character becomes "_".
template <int N>
void underscore(Fstr<N>& t) {
  const int last = labla(t);
  for (int k = 1; k < last; ++k)
    if (t.at(k) == ' ') t.at(k) = '_';
}

}  // namespace

void prtcal() {
  if (pllo.mapout) pllo.prtres = false;

  endmember_entries();

  neighbour_sort(
      plin.nc,
      [](int i) {
        const int a = plin.nummer[i];
        const int b = plin.nummer[i + 1];
        return b < a || (a == 0 && b == 0 && plin.emcode[i + 1] < plin.emcode[i]);
      },
      [](int i) { colchg(i, i + 1); });

  mulchk();
  namestph();

  neighbour_sort(
      plin.nstable,
      [](int i) {
        return plin.emcode[i + 1] == plin.emcode[i] && plin.stsolcod[i + 1] < plin.stsolcod[i];
      },
      [](int i) {
        colchg(i, i + 1);
        std::swap(plin.stsolcod[i], plin.stsolcod[i + 1]);
        std::swap(plch.stphnam[i], plch.stphnam[i + 1]);
        std::swap(plch.shortnam[i], plch.shortnam[i + 1]);
      });

  // Gibbs energy of the system: minus the component pseudo-phases' energies
  // weighted with the amount of each component held in the stable phases.
  double tot = 0.0;
  for (int k = 1; k <= plin.nc; ++k) {
    double held = 0.0;
    for (int i = 1; i <= plin.nstable; ++i) held += plre.nn[i] * plre.x[k][i];
    tot += plre.gg[k] * held;
  }
  plre.totwt = -tot;
  tabrow();
  volcalc();
  prtrep();
}

// Reads plre nn, xem, EQUALX; plin emcode, nend; tore totbulk.
// Writes plin nstable; plre nn, xem, x of merged columns; the column order.
void mulchk() {
  plin.nstable = plin.nc;
  int i = 1;
  while (i <= plin.nstable) {
    if (std::fabs(plre.nn[i] / tore.totbulk) < AMOUNTMIN) {
      move_behind(i, plin.nstable);
      --plin.nstable;
      continue;
    }
    const int s = plin.emcode[i];
    if (s > 0) {
      int j = i + 1;
      while (j <= plin.nstable) {
        if (plin.emcode[j] != s) {
          ++j;
          continue;
        }
        if (!twins(i, j, s)) {
          ++j;
          continue;
        }
        // Twin: amount-weighted mean fractions, summed amounts.
        const double ni = plre.nn[i];
        const double nj = plre.nn[j];
        for (int e = 1; e <= plin.nend[s]; ++e)
          plre.xem[i][e] = (plre.xem[j][e] * nj + plre.xem[i][e] * ni) / (ni + nj);
        plre.nn[i] = ni + nj;
        plre.nn[j] = 0.0;
        xsol(i);
        move_behind(j, plin.nstable);
        --plin.nstable;
        j = i + 1;
      }
    }
    ++i;
  }
}

// Reads plin nstable, emcode, nummer, nend, em; plch name, abk, solnam;
// plre xem. Writes plin stphcod, stsolcod; plch stphnam, shortnam.
void namestph() {
  const int ns = plin.nstable;
  // Run lengths: every entry of a run of one solution holds the run's length.
  for (int i = 1; i <= ns; ++i) {
    if (plin.emcode[i] == 0) {
      plin.stphcod[i] = 0;
      plin.stsolcod[i] = 0;
      continue;
    }
    plin.stphcod[i] = 1;
    int r = i;
    while (r > 1 && plin.emcode[r - 1] == plin.emcode[i]) --r;
    for (int j = r; j <= i; ++j) plin.stphcod[j] = i - r + 1;
  }

  int i = 1;
  while (i <= ns) {
    if (plin.emcode[i] == 0) {
      const int p = plin.nummer[i];
      plch.stphnam[i] = plch.name[p];
      plch.shortnam[i] = plch.abk[p];
      ++i;
      continue;
    }
    const int m = plin.stphcod[i];
    name_run(plin.emcode[i], i, m);
    i += m;
  }

  for (int k = 1; k <= ns; ++k) {
    underscore(plch.stphnam[k]);
    underscore(plch.shortnam[k]);
  }
}
