// Tableau start and pivoting: the start tableau of an equilibrium, column
// exchange, recomputation of columns from the phase data, the Gauss-Jordan
// pivot, the full reduction on the basis and the small dense solver.
//
// The tableau x is stored row by row (plre.x[r][c], column index innermost),
// so the row operations of `reduce` and the row exchanges of `fullred` run
// over contiguous memory. Nothing here allocates outside the trace lines.
#include <algorithm>
#include <cmath>
#include <string>

#include "env/fw.h"
#include "env/text.h"
#include "minimizer/gmini.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/results.h"
#include "thermo/activity.h"

namespace {

const Fstr<16> LAB_ELEM("elem");
const Fstr<16> LAB_PHAS("phas");
const Fstr<16> LAB_NULL("null");

bool tracing() { return plre.TEST < 0.0; }

// Copies the whole entry of column `from` (all eleven members) into `to`; of
// the composition only the rows 1..nc in use (each row is a separate stretch
// of memory).
void copycol(int to, int from) {
  for (int r = 1; r <= plin.nc; ++r) plre.x[r][to] = plre.x[r][from];
  plre.g[to] = plre.g[from];
  plre.nn[to] = plre.nn[from];
  for (int e = 1; e <= EMAX; ++e) plre.xem[to][e] = plre.xem[from][e];
  plin.emcode[to] = plin.emcode[from];
  plin.nummer[to] = plin.nummer[from];
  plin.sugg[to] = plin.sugg[from];
  plch.sugcod[to] = plch.sugcod[from];
  plin.istab[to] = plin.istab[from];
  plin.suguse[to] = plin.suguse[from];
  tore.colre[to] = tore.colre[from];
}

}  // namespace

// Reads plin npha, nc; plre xx; inre ggk, bulk; inlo null.
// Writes columns 1..npha, plre gg, plin nsugg, tore totbulk.
void calstr() {
  const int nc = plin.nc;
  for (int i = 1; i <= plin.npha; ++i) {
    for (int r = 1; r <= nc; ++r) plre.x[r][i] = plre.xx[i][r];
    plre.nn[i] = 0.0;
    plin.nummer[i] = i;
    plin.emcode[i] = 0;
    plin.istab[i] = 0;
    plin.suguse[i] = 10;
    for (int e = 1; e <= EMAX; ++e) plre.xem[i][e] = 0.0;
    plre.g[i] = inre.ggk[i];
    plre.gg[i] = inre.ggk[i];
    if (inlo.null[i]) {
      plin.sugg[i] = -i;
      plch.sugcod[i] = LAB_NULL;
    } else {
      plin.sugg[i] = i;
      plch.sugcod[i] = LAB_PHAS;
    }
  }
  // The first nc phases are the component pseudo-phases: the start basis is
  // the bulk itself, each component holding its own amount.
  double tot = 0.0;
  for (int k = 1; k <= nc; ++k) {
    plch.sugcod[k] = LAB_ELEM;
    plin.sugg[k] = -k;
    plre.nn[k] = inre.bulk[k];
    tot += inre.bulk[k];
  }
  tore.totbulk = tot;
  plin.nsugg = plin.npha;
}

void colchg(int i, int j) {
  copycol(0, i);
  copycol(i, j);
  copycol(j, 0);
}

// Reads plin emcode, nend, em, nc; plre xem, xx. Writes plre x (column i).
void xsol(int i) {
  const int is = plin.emcode[i];
  const int n = plin.nend[is];
  for (int r = 1; r <= plin.nc; ++r) {
    double s = 0.0;
    for (int e = 1; e <= n; ++e) s += plre.xem[i][e] * plre.xx[plin.em[is][e]][r];
    plre.x[r][i] = s;
  }
}

// Reads plin NMAX, emcode, nummer; plre xem, xx, gg. Writes plre x, g.
void fullres() {
  for (int j = 1; j <= plin.NMAX; ++j) {
    const int is = plin.emcode[j];
    if (is > 0) {
      xsol(j);
      gnonid(is, plre.xem[j], plre.g[j]);
    } else {
      const int p = plin.nummer[j];
      for (int r = 1; r <= plin.nc; ++r) plre.x[r][j] = plre.xx[p][r];
      plre.g[j] = plre.gg[p];
    }
  }
}

// Reads and writes plre x over rows 1..nc and columns 1..NMAX.
void reduce(int k) {
  const int nc = plin.nc;
  const int nmax = plin.NMAX;
  double* const rowk = plre.x[k];
  const double p = rowk[k];
  if (p == 0.0) {
    // No pivot: column k becomes the unit vector k, which changes the
    // composition it represents; the full reduction relies on this.
    if (tracing()) mapri();
    std::fill(rowk + 1, rowk + nmax + 1, 0.0);
    for (int r = 1; r <= nc; ++r) plre.x[r][k] = 0.0;
    rowk[k] = 1.0;
    return;
  }
  for (int c = 1; c <= nmax; ++c) rowk[c] /= p;
  double v[COMAX + 1];
  for (int r = 1; r <= nc; ++r) v[r] = plre.x[r][k];
  for (int r = 1; r <= nc; ++r) {
    if (r == k || v[r] == 0.0) continue;
    double* const row = plre.x[r];
    const double f = v[r];
    for (int c = 1; c <= nmax; ++c) row[c] -= f * rowk[c];
  }
  // Exact unit vector, without the residue of the arithmetic.
  for (int r = 1; r <= nc; ++r) plre.x[r][k] = 0.0;
  rowk[k] = 1.0;
}

// Pivot choice: over rows k..nc (outer) and basis columns k..nc (inner) the
// largest |x(c, r)| / colsum(c); only a strictly greater ratio replaces the
// best, so the first of equal ratios wins and a zero or NaN ratio never does.
void fullred() {
  const int nc = plin.nc;
  const int nmax = plin.NMAX;
  for (int k = 1; k <= nc; ++k) {
    double colsum[COMAX + 1];
    for (int c = k; c <= nc; ++c) {
      double s = 0.0;
      for (int r = 1; r <= nc; ++r) s += std::fabs(plre.x[r][c]);
      colsum[c] = s;
    }
    int R = 0;
    int C = 0;  // no winner: colchg(k, 0) leaves column k in place
    double best = 0.0;
    for (int r = k; r <= nc; ++r)
      for (int c = k; c <= nc; ++c) {
        const double q = std::fabs(plre.x[r][c] / colsum[c]);
        if (q > best) {
          best = q;
          R = r;
          C = c;
        }
      }
    // A row exchange reorders the component equations of every column, which
    // leaves the represented compositions unchanged.
    if (R != 0 && R != k) std::swap_ranges(plre.x[R] + 1, plre.x[R] + nmax + 1, plre.x[k] + 1);
    if (C != k) colchg(k, C);
    reduce(k);
  }
}

void mapri() {
  const int nc = plin.nc;
  pust2(RESULTS, "");
  pust2(RESULTS, " MAPRI");
  std::string line(6, ' ');
  for (int i = 1; i <= nc; ++i) line += "  " + fw::i(plin.sugg[i], 6) + fw::i(plin.emcode[i], 6);
  pust2(RESULTS, line);
  for (int r = 1; r <= nc; ++r) {
    line = fw::a(plch.name[r].view(), 6);
    for (int c = 1; c <= nc; ++c) line += "  " + fw::e(plre.x[r][c], 12, 5);
    pust2(RESULTS, line);
  }
}

void lincomp(int n, const Mat45& a, const double* b, double* dx0, double tol, int& ierr) {
  ierr = 0;
  double arr[COMAX + 1][COMAX + 1];
  double rhs[COMAX + 1];
  int perm[COMAX + 1];
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) arr[r][c] = a[r][c];
    rhs[r] = b[r];
    perm[r] = r;
  }
  for (int k = 1; k <= n; ++k) {
    double colsum[COMAX + 1];
    for (int c = k; c <= n; ++c) {
      double s = 0.0;
      for (int r = 1; r <= n; ++r) s += std::fabs(arr[r][c]);
      colsum[c] = s;
    }
    int R = 0;
    int C = 0;
    double best = 0.0;
    for (int r = k; r <= n; ++r)
      for (int c = k; c <= n; ++c) {
        if (!(colsum[c] > 0.0)) continue;
        const double q = std::fabs(arr[r][c]) / colsum[c];
        if (q > best) {
          best = q;
          R = r;
          C = c;
        }
      }
    if (R == 0) {
      if (tracing())
        pust2(RESULTS, " LINCOMP : rank =" + fw::i(k - 1, 4) + "  N =" + fw::i(n, 4));
      ierr = 1;
      return;
    }
    if (R != k) {
      std::swap_ranges(arr[R] + 1, arr[R] + n + 1, arr[k] + 1);
      std::swap(rhs[R], rhs[k]);
    }
    if (C != k) {
      for (int r = 1; r <= n; ++r) std::swap(arr[r][C], arr[r][k]);
      std::swap(perm[C], perm[k]);
    }
    const double piv = arr[k][k];
    for (int c = 1; c <= n; ++c) arr[k][c] /= piv;
    rhs[k] /= piv;
    for (int r = 1; r <= n; ++r) {
      if (r == k) continue;
      const double f = arr[r][k];
      rhs[r] -= f * rhs[k];
      for (int c = 1; c <= n; ++c) {
        arr[r][c] -= f * arr[k][c];
        if (tol != 0.0 && std::fabs(arr[r][c]) <= tol) arr[r][c] = 0.0;
      }
    }
  }
  for (int i = 1; i <= n; ++i) dx0[perm[i]] = rhs[i];
}
