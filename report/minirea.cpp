// Buffering test of an excluded phase: is its composition a combination of
// the compositions of the stable phases? The matrix of the stable phases'
// compositions (one column per distinct phase or endmember) and the phase's
// own composition as a last column is reduced; the phase is buffered when the
// reduced last column has nothing left below the rank.
//
// The matrix is this file's one fixed work table, sized for every distinct
// phase an assemblage can name.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "env/text.h"
#include "report/eqreport.h"
#include "state/phase.h"

namespace {

constexpr double ZERO = 1e-10;  // entries at most this large count as 0
constexpr int TESTCOL = 90;     // blanks before the verdict

Bufmat mat;

void swapcols(Bufmat& m, int nrow, int a, int b) {
  for (int r = 1; r <= nrow; ++r) std::swap(m.a[r][a], m.a[r][b]);
  std::swap(m.colnr[a], m.colnr[b]);
  std::swap(m.head[a], m.head[b]);
}

// Adds the composition of phase p as a column unless a column of the same
// name is there already.
void addphase(int p, int entry, int& ncol) {
  for (int c = 1; c <= ncol; ++c)
    if (mat.head[c] == plch.name[p]) return;
  ++ncol;
  mat.head[ncol] = plch.name[p];
  mat.colnr[ncol] = entry;
  for (int k = 1; k <= plin.nc; ++k) mat.a[k][ncol] = plre.xx[p][k];
}

}  // namespace

void minimat2(Bufmat& m, int ncol, int nrow, int& rank) {
  rank = 0;
  double scale[BUFCOLS + 1];
  for (int j = 1; j <= std::min(ncol - 1, nrow); ++j) {
    for (int k = j; k <= ncol - 1; ++k) {
      double s = 0.0;
      for (int r = 1; r <= nrow; ++r) s += std::fabs(m.a[r][k]);
      scale[k] = s;
    }
    int pr = 0;
    int pc = 0;
    for (int r = j; r <= nrow && pr == 0; ++r) {
      double best = 0.0;
      int bc = 0;
      for (int k = j; k <= ncol - 1; ++k) {
        if (!(scale[k] > 0.0)) continue;
        const double v = std::fabs(m.a[r][k]) / scale[k];
        if (v > best) {
          best = v;
          bc = k;
        }
      }
      if (best > 0.0) {
        pr = r;
        pc = bc;
      }
    }
    if (pr == 0) return;
    swapcols(m, nrow, j, pc);
    if (pr != j)
      for (int c = 1; c <= ncol; ++c) std::swap(m.a[j][c], m.a[pr][c]);
    const double piv = m.a[j][j];
    for (int c = 1; c <= ncol; ++c) m.a[j][c] /= piv;
    for (int r = 1; r <= nrow; ++r) {
      if (r == j) continue;
      const double f = m.a[r][j];
      for (int c = 1; c <= ncol; ++c) {
        const double v = m.a[r][c] - f * m.a[j][c];
        m.a[r][c] = std::fabs(v) <= ZERO ? 0.0 : v;
      }
    }
    rank = j;
  }
}

// Reads plin nstable, nummer, emcode, nend, em, nc; plch name; plre xx, x.
void minirea(int i) {
  int ncol = 0;
  for (int s = 1; s <= plin.nstable; ++s) {
    const int is = plin.emcode[s];
    if (is == 0)
      addphase(plin.nummer[s], s, ncol);
    else
      for (int e = 1; e <= plin.nend[is]; ++e) addphase(plin.em[is][e], s, ncol);
  }
  ++ncol;
  mat.head[ncol] = "PHASE_X";
  mat.colnr[ncol] = 0;
  for (int k = 1; k <= plin.nc; ++k) mat.a[k][ncol] = plre.x[k][i];
  int rank = 0;
  minimat2(mat, ncol, plin.nc, rank);
  bool ok = rank + 1 > plin.nc;
  if (!ok) {
    ok = true;
    for (int r = rank + 1; r <= plin.nc; ++r)
      if (std::fabs(mat.a[r][ncol]) > ZERO) ok = false;
  }
  pust2(RESULTS, std::string(TESTCOL, ' ') + (ok ? "check: OK" : "check: may not be buffered"));
}
