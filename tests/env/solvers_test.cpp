/*
 * Tests the line sort sortier and the linear solver gaussel, both of which use their arrays from
 * index 1. Sorted lines are compared with fixed lists and with std::sort; solutions are compared
 * with known values, and the matrix left behind shows which row led. Sizes beyond SORTMAX or
 * GAUSSROWS end the run, so those calls go through expect_stop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "env/solvers.h"
#include "stop_capture.h"

namespace {

TEST(Sortier, AscendingByteOrder) {
  struct Case {
    std::vector<std::string> in, out;
  };
  const Case cases[] = {
      {{"  3    1", "  1    2", "  2    1"}, {"  1    2", "  2    1", "  3    1"}},
      // A leading blank sorts first, capitals before small letters, bytes
      // above 127 after ASCII.
      {{"b", "\xE9t", " z", "B", "a"}, {" z", "B", "a", "b", "\xE9t"}},
      {{"x"}, {"x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.front());
    std::vector<Fstr<80>> lines(c.in.size() + 1);
    for (size_t i = 0; i < c.in.size(); ++i) lines[i + 1] = c.in[i];
    sortier(lines.data(), static_cast<int>(c.in.size()));
    for (size_t i = 0; i < c.out.size(); ++i) EXPECT_EQ(lines[i + 1].trim(), c.out[i]);
  }
}

TEST(Sortier, AgreesWithAReferenceSortForUnevenRuns) {
  // The fixed seed repeats the same input on every run. Four letters out of three give at most 81
  // different lines, so 1001 lines hold many duplicates.
  std::mt19937 rng(7);
  const int n = 1001;
  std::vector<Fstr<12>> lines(n + 1);
  std::vector<std::string> want;
  for (int i = 1; i <= n; ++i) {
    std::string s;
    for (int k = 0; k < 4; ++k) s.push_back(static_cast<char>('a' + rng() % 3));
    lines[i] = s;
    want.push_back(std::string(lines[i].view()));
  }
  std::sort(want.begin(), want.end());
  sortier(lines.data(), n);
  for (int i = 1; i <= n; ++i) ASSERT_EQ(std::string(lines[i].view()), want[i - 1]) << i;
}

TEST(Sortier, LinesAreCutToEightyCharacters) {
  Fstr<100> one[2];
  one[1] = std::string(90, 'q');
  // The text could hold all 90 characters, so the cut to 80 comes from sortier, even with a single
  // line to sort.
  sortier(one, 1);
  EXPECT_EQ(one[1].trim(), std::string(80, 'q'));

  Fstr<10> none[2];
  none[1] = "keep";
  // A count of 0 leaves the array as it was.
  sortier(none, 0);
  EXPECT_EQ(none[1].trim(), "keep");
}

TEST(Sortier, MoreLinesThanTheWorkAreaStop) {
  const Stopped s = expect_stop([] {
    std::vector<Fstr<4>> lines(SORTMAX + 2);
    sortier(lines.data(), SORTMAX + 1);
  });
  EXPECT_NE(s.screen.find("limit SORTMAX"), std::string::npos);
}

// One system for gaussel, filled from row and column 1. The row {0, 2, 4} stands for 0 * x1 + 2 *
// x2 = 4; status starts at -1 so that a call that never sets it fails.
struct Gauss {
  Gaussmat mat{};
  double x[GAUSSROWS + 1] = {};
  int status = -1;
  // Rows of coefficients followed by the right-hand side.
  Gauss(std::initializer_list<std::initializer_list<double>> rows) {
    int r = 0;
    for (auto row : rows) {
      ++r;
      int c = 0;
      for (double v : row) mat[r][++c] = v;
    }
  }
};

TEST(Gaussel, SolvesWithPartialPivoting) {
  struct Case {
    const char* what;
    Gauss g;
    int n;
    std::vector<double> x;
  };
  Case cases[] = {
      {"zero on the diagonal: rows exchanged", Gauss{{0, 2, 4}, {1, 1, 3}}, 2, {1, 2}},
      // G = 2 p^2 + 3 p + 5 at p = 1, 2, 3 (the quadratic fit of a volume).
      {"quadratic through three points", Gauss{{1, 1, 1, 10}, {4, 2, 1, 19}, {9, 3, 1, 32}}, 3, {2, 3, 5}},
      {"equal magnitudes: the first row stays", Gauss{{1, 1, 3}, {-1, 1, 1}}, 2, {1, 2}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    gaussel(c.g.mat, 0, 0, c.n, c.g.x, c.g.status);
    EXPECT_EQ(c.g.status, 0);
    for (int i = 1; i <= c.n; ++i) EXPECT_NEAR(c.g.x[i], c.x[i - 1], 1e-12);
  }
  EXPECT_EQ(cases[0].g.mat[1][1], 1.0);  // the exchanged row leads
  EXPECT_EQ(cases[2].g.mat[1][1], 1.0);  // no exchange on a tie
  // Adding row 1 (1, 1, 3) to row 2 (-1, 1, 1) leaves (0, 2, 4), hence x2 = 2 and x1 = 3 - 2 = 1.
  EXPECT_EQ(cases[2].g.mat[2][2], 2.0);
}

TEST(Gaussel, SmallPivotGivesStatusOneAndNoSolution) {
  // Row 2 is twice row 1, so elimination leaves a row of zeros and no usable third pivot. The 42.0
  // put into x must survive, since no solution is written.
  Gauss g{{1, 2, 3, 1}, {2, 4, 6, 2}, {1, 1e-14, 0, 3}};
  g.x[1] = g.x[2] = g.x[3] = 42.0;
  gaussel(g.mat, 0, 0, 3, g.x, g.status);
  EXPECT_EQ(g.status, 1);
  EXPECT_EQ(g.x[1], 42.0);
  EXPECT_EQ(g.x[3], 42.0);
}

TEST(Gaussel, SystemBeyondTheMatrixStops) {
  const Stopped s = expect_stop([] {
    Gauss g{{1}};
    gaussel(g.mat, 0, 0, GAUSSROWS + 1, g.x, g.status);
  });
  EXPECT_NE(s.screen.find("limit GAUSSROWS"), std::string::npos);
}

}  // namespace
