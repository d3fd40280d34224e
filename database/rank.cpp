/*
 * Counts the independent rows of a matrix by reducing it in place, so the caller's values are
 * overwritten. Both entry points check the sizes first, because the shared reduction keeps its
 * column sums in a fixed array; komplex then passes null label arrays and lets every column hold a
 * pivot.
 */
#include "database/rank.h"

#include <cmath>
#include <string>
#include <utility>

#include "env/fatal.h"

namespace {

// Entries this small after an elimination step are stored as exactly 0.
constexpr double ZERO = 1e-10;

void check_sizes(const char* who, int n, int m2, int m) {
  if (n > RANKMAX || m2 > RANKMAX || m > m2)
    fatal(Banner::Fatal, {" " + std::string(who) + ": a matrix of " + std::to_string(n) + " rows and " +
                              std::to_string(m2) + " columns, pivots in " + std::to_string(m) +
                              " columns;",
                          " at most " + std::to_string(RANKMAX) +
                              " rows and columns are possible (limit RANKMAX), and the pivot columns lie among them"});
}

// The reduction shared by both routines; colnr and rownr may be null.
void reduce(int n, int m2, Rankmat& mat, int& rank, int* colnr, int* rownr, int m) {
  double sum[RANKMAX + 1];
  rank = 0;
  for (int i = 1; i <= n; ++i) {
    for (int c = i; c <= m; ++c) {
      sum[c] = 0.0;
      // Finished rows above i count too: a column whose only entries are 3 in a finished row and 1
      // in row i scales that 1 to 0.25.
      for (int r = 1; r <= n; ++r) sum[c] += std::fabs(mat[r][c]);
    }
    int pr = 0, pc = 0;
    for (int r = i; r <= n && pr == 0; ++r) {
      double best = 0.0;
      for (int c = i; c <= m; ++c) {
        if (sum[c] <= 0.0) continue;
        const double v = std::fabs(mat[r][c]) / sum[c];
        if (v > best) {
          best = v;
          pc = c;
        }
      }
      if (best > 0.0) pr = r;
    }
    // No usable entry is left, so rank keeps the value i - 1; a matrix of zeros gives 0.
    if (pr == 0) return;

    if (pc != i) {
      // Finished rows are exchanged too, which keeps each column's coefficients together.
      for (int r = 1; r <= n; ++r) std::swap(mat[r][i], mat[r][pc]);
      if (colnr) std::swap(colnr[i], colnr[pc]);
    }
    if (pr != i) {
      for (int c = 1; c <= m2; ++c) std::swap(mat[i][c], mat[pr][c]);
      if (rownr) std::swap(rownr[i], rownr[pr]);
    }
    rank = i;
    // Copied first because the division overwrites mat[i][i] at c = i.
    const double piv = mat[i][i];
    for (int c = 1; c <= m2; ++c) mat[i][c] /= piv;
    for (int rr = 1; rr <= n; ++rr) {
      if (rr == i) continue;
      const double f = mat[rr][i];
      for (int c = 1; c <= m2; ++c) {
        const double v = mat[rr][c] - f * mat[i][c];
        // Any positive value can become a pivot, so rounding residue kept here could raise the
        // rank.
        mat[rr][c] = std::fabs(v) <= ZERO ? 0.0 : v;
      }
    }
  }
}

}  // namespace

void depsites(int n, int m2, Rankmat& mat, int& rank, int colnr[], int rownr[], int m) {
  check_sizes("depsites", n, m2, m);
  reduce(n, m2, mat, rank, colnr, rownr, m);
}

void komplex(int n, int m, Rankmat& mat, int& rank) {
  check_sizes("komplex", n, m, m);
  reduce(n, m, mat, rank, nullptr, nullptr, m);
}
