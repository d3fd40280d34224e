// Start tableau, column exchange, full reduction and the dense solver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <limits>
#include <random>
#include <vector>

#include "minimizer/gmini.h"
#include "tests/minimizer/fixture.h"

namespace {

TEST(Calstr, BuildsTheStartTableauFromGgkAndTheBulk) {
  fx::reset(1000.0);
  fx::components({"A", "B"});
  const int p = fx::phase("Phase", "ph", {1.0, 2.0}, -100.0);
  const int q = fx::phase("Nullph", "nu", {2.0, 0.0}, 50.0);
  inlo.null[q] = true;
  fx::bulk({1.5, 2.5});
  plre.gg[p] = 999.0;          // gg must be reset from ggk
  plre.xem[p][3] = 0.7;        // stale fractions must be cleared
  plin.NMAX = 77;              // left to the driver
  calstr();

  EXPECT_EQ(plin.NMAX, 77);
  EXPECT_EQ(plin.nsugg, 4);
  EXPECT_DOUBLE_EQ(tore.totbulk, 4.0);
  struct Row { int col, sugg; const char* label; double nn, g; };
  const Row rows[] = {{1, -1, "elem", 1.5, 0.0}, {2, -2, "elem", 2.5, 0.0},
                      {p, p, "phas", 0.0, -100.0}, {q, -q, "null", 0.0, 50.0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.col);
    EXPECT_EQ(plin.sugg[r.col], r.sugg);
    EXPECT_EQ(plch.sugcod[r.col].str(), r.label);
    EXPECT_EQ(plre.nn[r.col], r.nn);
    EXPECT_EQ(plre.g[r.col], r.g);
    EXPECT_EQ(plre.gg[r.col], r.g);
    EXPECT_EQ(plin.nummer[r.col], r.col);
    EXPECT_EQ(plin.emcode[r.col], 0);
    EXPECT_EQ(plin.suguse[r.col], 10);
    EXPECT_EQ(plre.xem[r.col][3], 0.0);
    EXPECT_EQ(plre.x[1][r.col], plre.xx[r.col][1]);
    EXPECT_EQ(plre.x[2][r.col], plre.xx[r.col][2]);
  }
}

// Fills every member of column c with values derived from v.
void fill(int c, double v) {
  for (int r = 1; r <= COMAX; ++r) plre.x[r][c] = v + r;
  plre.g[c] = v + 0.1;
  plre.nn[c] = v + 0.2;
  for (int e = 1; e <= EMAX; ++e) plre.xem[c][e] = v + 0.01 * e;
  plin.emcode[c] = static_cast<int>(v) + 1;
  plin.nummer[c] = static_cast<int>(v) + 2;
  plin.sugg[c] = static_cast<int>(v) + 3;
  plch.sugcod[c] = std::to_string(v);
  plin.istab[c] = static_cast<int>(v) + 4;
  plin.suguse[c] = static_cast<int>(v) + 5;
  tore.colre[c] = v + 0.3;
}

void expect_filled(int c, double v) {
  SCOPED_TRACE(c);
  EXPECT_EQ(plre.x[1][c], v + 1);
  EXPECT_EQ(plre.x[plin.nc][c], v + plin.nc);
  EXPECT_EQ(plre.g[c], v + 0.1);
  EXPECT_EQ(plre.nn[c], v + 0.2);
  EXPECT_EQ(plre.xem[c][1], v + 0.01);
  EXPECT_EQ(plre.xem[c][EMAX], v + 0.01 * EMAX);
  EXPECT_EQ(plin.emcode[c], static_cast<int>(v) + 1);
  EXPECT_EQ(plin.nummer[c], static_cast<int>(v) + 2);
  EXPECT_EQ(plin.sugg[c], static_cast<int>(v) + 3);
  EXPECT_EQ(plch.sugcod[c].view(), Fstr<16>(std::to_string(v)).view());
  EXPECT_EQ(plin.istab[c], static_cast<int>(v) + 4);
  EXPECT_EQ(plin.suguse[c], static_cast<int>(v) + 5);
  EXPECT_EQ(tore.colre[c], v + 0.3);
}

// Of the composition only the rows of the nc components in use move.
TEST(Colchg, ExchangesEveryMemberThroughColumnZero) {
  fx::reset(1000.0);
  plin.nc = 7;
  fill(3, 30.0);
  fill(5, 50.0);
  fill(4, 40.0);
  colchg(3, 5);
  expect_filled(3, 50.0);
  expect_filled(5, 30.0);
  expect_filled(0, 30.0);  // column 0 keeps a copy of the first
  EXPECT_EQ(plre.x[8][3], 38.0);
  EXPECT_EQ(plre.x[COMAX][5], 50.0 + COMAX);
  colchg(4, 4);
  expect_filled(4, 40.0);
}

// After the reduction every column's composition is the combination of the
// basis compositions given by its coefficients, and the basis is the identity.
TEST(Fullred, RandomBasesReproduceEveryColumn) {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int nc = 2; nc <= 6; ++nc) {
    for (int trial = 0; trial < 20; ++trial) {
      SCOPED_TRACE(testing::Message() << "nc " << nc << " trial " << trial);
      fx::reset(1000.0);
      fx::components(nc);
      for (int j = 0; j < 4 * nc; ++j) {
        const int p = fx::phase("P", "p", {}, 0.0);
        for (int r = 1; r <= nc; ++r) plre.xx[p][r] = u(rng);
      }
      fx::start();
      // A random basis of phases in positions 1..nc.
      std::vector<int> cols;
      for (int c = nc + 1; c <= plin.NMAX; ++c) cols.push_back(c);
      std::shuffle(cols.begin(), cols.end(), rng);
      for (int k = 1; k <= nc; ++k) colchg(k, cols[static_cast<size_t>(k - 1)]);

      fullred();

      for (int c = 1; c <= nc; ++c)
        for (int r = 1; r <= nc; ++r) EXPECT_EQ(plre.x[r][c], r == c ? 1.0 : 0.0);
      for (int j = 1; j <= plin.NMAX; ++j)
        for (int r = 1; r <= nc; ++r) {
          double s = 0.0;
          for (int b = 1; b <= nc; ++b) s += plre.x[b][j] * fx::comp(b, r);
          EXPECT_NEAR(s, fx::comp(j, r), 1e-12) << "column " << j << " component " << r;
        }
    }
  }
}

// Two basis columns of one composition: no pivot is left for the second
// position, which becomes the unit vector of its position.
TEST(Fullred, DependentBasisColumnBecomesTheUnitVector) {
  fx::reset(1000.0);
  fx::components({"A", "B"});
  const int p = fx::phase("P", "p", {1.0, 1.0}, 0.0);
  const int q = fx::phase("Q", "q", {2.0, 2.0}, 0.0);
  fx::phase("R", "r", {1.0, 3.0}, 0.0);
  fx::start();
  colchg(1, p);
  colchg(2, q);
  fullred();
  EXPECT_EQ(plin.nummer[1], p);
  EXPECT_EQ(plin.nummer[2], q);
  EXPECT_EQ(plre.x[1][1], 1.0);
  EXPECT_EQ(plre.x[2][1], 0.0);
  EXPECT_EQ(plre.x[1][2], 0.0);
  EXPECT_EQ(plre.x[2][2], 1.0);
  for (int c = 3; c <= plin.NMAX; ++c) EXPECT_EQ(plre.x[2][c], 0.0) << c;
  EXPECT_DOUBLE_EQ(plre.x[1][5], 1.0);  // R = 1 P on the first row
}

TEST(Lincomp, SolvesOrReportsTheRank) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    int n;
    std::vector<std::vector<double>> a;  // rows
    std::vector<double> b;
    double tol;
    int ierr;
    std::vector<double> x;  // expected solution; empty: dx0 untouched
  };
  const Case cases[] = {
      // Zero in a(1,1): the pivot search must leave the diagonal.
      {"regular 3x3", 3, {{0, 2, 1}, {1, 1, 0}, {3, 0, 1}}, {7, 3, 6}, 0.0, 0, {1, 2, 3}},
      {"singular, zero column", 2, {{1, 0}, {2, 0}}, {1, 2}, 0.0, 1, {}},
      {"rank 2 of 3", 3, {{1, 2, 3}, {2, 4, 6}, {1, 0, 1}}, {1, 2, 3}, 0.0, 1, {}},
      // The eliminated entry 1e-13 counts with tol 0 and is zeroed with 1e-12.
      {"near-singular, tol 0", 2, {{1, 1}, {1, 1 + 1e-13}}, {2, 2}, 0.0, 0, {2, 0}},
      {"near-singular, tol 1e-12", 2, {{1, 1}, {1, 1 + 1e-13}}, {2, 2}, 1e-12, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mat45 a{};
    double b[COMAX + 1] = {};
    for (int r = 1; r <= c.n; ++r) {
      b[r] = c.b[static_cast<size_t>(r - 1)];
      for (int k = 1; k <= c.n; ++k) a[r][k] = c.a[static_cast<size_t>(r - 1)][static_cast<size_t>(k - 1)];
    }
    double dx0[COMAX + 1];
    for (double& v : dx0) v = NaN;
    dx0[1] = 99.0;
    int ierr = -1;
    lincomp(c.n, a, b, dx0, c.tol, ierr);
    EXPECT_EQ(ierr, c.ierr);
    if (c.x.empty()) {
      EXPECT_EQ(dx0[1], 99.0);
    } else {
      for (int i = 1; i <= c.n; ++i) EXPECT_NEAR(dx0[i], c.x[static_cast<size_t>(i - 1)], 1e-13) << i;
    }
  }
}

}  // namespace
