#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/rank.h"
#include "env/fatal.h"

namespace {

struct Mat {
  Rankmat a{};
  // Fills rows 1.. with the given values.
  void rows(std::initializer_list<std::initializer_list<double>> rs) {
    int r = 0;
    for (auto row : rs) {
      ++r;
      int c = 0;
      for (double v : row) a[r][++c] = v;
    }
  }
};

TEST(Komplex, RankOfCompositionMatrices) {
  struct Case {
    const char* what;
    std::initializer_list<std::initializer_list<double>> rows;
    int n, m, rank;
  };
  const Case cases[] = {
      {"zero matrix", {{0, 0}, {0, 0}}, 2, 2, 0},
      {"no rows", {{1, 2}}, 0, 2, 0},
      {"full rank", {{1, 0, 1}, {0, 2, 1}, {1, 1, 0}}, 3, 3, 3},
      {"two equal columns", {{1, 1}, {2, 2}}, 2, 2, 1},
      {"zero column never pivots", {{0, 1}, {0, 2}, {0, 3}}, 3, 2, 1},
      {"fewer columns than rows", {{1, 0}, {0, 1}, {1, 1}}, 3, 2, 2},
      // Elimination leaves 1e-11: stored as exactly 0, so the rank is 1.
      {"near-equal columns", {{1, 1}, {1, 1 + 1e-11}}, 2, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = std::make_unique<Mat>();
    m->rows(c.rows);
    int rank = -1;
    komplex(c.n, c.m, m->a, rank);
    EXPECT_EQ(rank, c.rank);
  }
}

TEST(Komplex, ZeroMatrixIsLeftUnchangedAndSmallRemaindersAreExactZeros) {
  auto z = std::make_unique<Mat>();
  int rank = -1;
  komplex(2, 2, z->a, rank);
  EXPECT_EQ(z->a[1][1], 0.0);

  auto m = std::make_unique<Mat>();
  m->rows({{1, 1}, {1, 1 + 1e-11}});
  komplex(2, 2, m->a, rank);
  EXPECT_EQ(m->a[2][2], 0.0);
  EXPECT_EQ(m->a[1][2], 1.0);
}

TEST(Komplex, EqualColumnsTieGoesToTheEarlierColumn) {
  // Column 2 is twice column 1: their scaled values tie, column 1 pivots and
  // column 2 becomes twice the identity column.
  auto m = std::make_unique<Mat>();
  m->rows({{1, 2}, {3, 6}});
  int rank = 0;
  komplex(2, 2, m->a, rank);
  EXPECT_EQ(rank, 1);
  EXPECT_DOUBLE_EQ(m->a[1][1], 1.0);
  EXPECT_DOUBLE_EQ(m->a[1][2], 2.0);
  EXPECT_EQ(m->a[2][1], 0.0);
  EXPECT_EQ(m->a[2][2], 0.0);
}

TEST(Depsites, ExtraColumnBecomesCoefficientsOnThePivotColumns) {
  // Site species x (endmembers e1 = (0,1,1), e2 = (0,2,0); combination
  // (0,5,1) = e1 + 2 e2). The first row is empty (row exchange) and row 2
  // scales best in column 2 (column exchange); worked by hand.
  auto m = std::make_unique<Mat>();
  m->rows({{0, 0, 0}, {1, 2, 5}, {1, 0, 1}});
  int colnr[4] = {0, 1, 2, 3}, rownr[4] = {0, 1, 2, 3};
  int rank = -1;
  depsites(3, 3, m->a, rank, colnr, rownr, 2);
  EXPECT_EQ(rank, 2);
  EXPECT_EQ(colnr[1], 2);
  EXPECT_EQ(colnr[2], 1);
  EXPECT_EQ(colnr[3], 3);  // outside the pivot columns: untouched
  EXPECT_EQ(rownr[1], 2);
  EXPECT_EQ(rownr[2], 3);
  EXPECT_EQ(rownr[3], 1);
  const double want[4][4] = {{}, {0, 1, 0, 2}, {0, 0, 1, 1}, {0, 0, 0, 0}};
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) {
      SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
      EXPECT_DOUBLE_EQ(m->a[r][c], want[r][c]);
    }
}

TEST(Depsites, FirstRowWithAPositiveScaledValueSuppliesThePivot) {
  // Row 2 scales higher, but row 1 comes first: no row exchange.
  auto m = std::make_unique<Mat>();
  m->rows({{1, 0}, {5, 0}});
  int colnr[3] = {0, 1, 2}, rownr[3] = {0, 1, 2};
  int rank = -1;
  depsites(2, 2, m->a, rank, colnr, rownr, 2);
  EXPECT_EQ(rank, 1);
  EXPECT_EQ(rownr[1], 1);
  EXPECT_EQ(rownr[2], 2);
  EXPECT_EQ(m->a[2][1], 0.0);
}

TEST(Depsites, SizesBeyondTheMatrixStop) {
  auto m = std::make_unique<Mat>();
  int colnr[2] = {}, rownr[2] = {}, rank = 0;
  EXPECT_EXIT(depsites(RANKMAX + 1, 2, m->a, rank, colnr, rownr, 2), testing::ExitedWithCode(EXIT_FATAL),
              "");
  EXPECT_EXIT(depsites(2, 2, m->a, rank, colnr, rownr, 3), testing::ExitedWithCode(EXIT_FATAL), "");
}

}  // namespace
