// The bracket grid of the assemblage search as a pure function, with a
// stand-in engine that answers "stable" at scripted points and records every
// point it is asked for.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "consistency/searchass.h"

namespace {

/// A point of the grid: multiple k and offsets (it, ip).
struct Pt {
  int k, it, ip;
};

/// Answers stable (0 failures) at the scripted points of a grid centred on
/// (T0, P0) with steps (DT, DP), and records the (T, P) of every call.
class Scripted final : public Probe {
 public:
  static constexpr double T0 = 700.0, P0 = 9000.0, DT = 10.0, DP = 200.0;
  explicit Scripted(std::vector<Pt> ok) : ok_(std::move(ok)) {}
  int fails(double tc, double p) override {
    calls.emplace_back(tc, p);
    for (const Pt& q : ok_)
      if (tc == T0 + q.it * q.k * DT && p == P0 + q.ip * q.k * DP) return 0;
    return 1;
  }
  std::vector<std::pair<double, double>> calls;

 private:
  std::vector<Pt> ok_;
};

Grid run(Scripted& s) { return searchgrid(Scripted::T0, Scripted::P0, Scripted::DT, Scripted::DP, s); }

}  // namespace

TEST(SearchGrid, StopsAtTheFirstMultipleWithAnOkPoint) {
  struct Case {
    const char* name;
    std::vector<Pt> ok;
    int k, nok, repit, repip, calls;
  };
  const Case cases[] = {
      // One OK point at k = 1: it is its own representative.
      {"first multiple", {{1, 1, -1}}, 1, 1, 1, -1, 8},
      // OK points at k = 3 only; the one at k = 5 is never reached.
      {"third multiple", {{3, 1, 0}, {3, 1, -1}, {5, 0, 1}}, 3, 2, 1, -1, 24},
      // Means +2/3 and -2/3 point at the corner (+1, -1), which is OK.
      {"mean of three", {{1, 1, 0}, {1, 1, -1}, {1, 0, -1}}, 1, 3, 1, -1, 8},
      // Mean it 0, mean ip +2/3: the cell (0, +1) is OK and taken.
      {"mean cell ok", {{2, 1, 1}, {2, 0, 1}, {2, -1, 1}}, 2, 3, 0, 1, 16},
      // Mean (+1, 0) is not OK: the last OK point in evaluation order.
      {"mean cell not ok", {{1, 1, 1}, {1, 1, -1}}, 1, 2, 1, -1, 8},
      {"never", {}, 0, 0, 0, 0, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scripted s(c.ok);
    const Grid g = run(s);
    EXPECT_EQ(g.k, c.k);
    EXPECT_EQ(g.nok, c.nok);
    EXPECT_EQ(g.repit, c.repit);
    EXPECT_EQ(g.repip, c.repip);
    EXPECT_EQ(static_cast<int>(s.calls.size()), c.calls);
  }
}

// OK points symmetric around the centre: the mean is the centre, which is
// never OK, so the last OK point in evaluation order (it and ip from +1 down
// to -1) represents them.
TEST(SearchGrid, SymmetricPointsFallBackToTheLastOkPoint) {
  struct Case {
    std::vector<Pt> ok;
    int repit, repip;
  };
  const Case cases[] = {
      {{{1, 1, 0}, {1, -1, 0}}, -1, 0},
      {{{4, 0, 1}, {4, 0, -1}}, 0, -1},
      {{{1, 1, 1}, {1, -1, -1}}, -1, -1},
      {{{2, 1, -1}, {2, -1, 1}}, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ok[0].it << "," << c.ok[0].ip);
    Scripted s(c.ok);
    const Grid g = run(s);
    EXPECT_EQ(g.sumit, 0);
    EXPECT_EQ(g.sumip, 0);
    EXPECT_EQ(g.repit, c.repit);
    EXPECT_EQ(g.repip, c.repip);
    EXPECT_FALSE(g.ok[1][1]);
  }
}

// The points of one multiple come in the order it = +1, 0, -1 (outer) and
// ip = +1, 0, -1 (inner) without the centre; the cells mark the OK points.
TEST(SearchGrid, EvaluationOrderAndCells) {
  Scripted s({{2, 0, -1}, {2, -1, 1}});
  const Grid g = run(s);
  ASSERT_EQ(s.calls.size(), 16u);
  const std::pair<double, double> k2[8] = {{720, 9400}, {720, 9000}, {720, 8600}, {700, 9400},
                                           {700, 8600}, {680, 9400}, {680, 9000}, {680, 8600}};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.calls[8 + i], k2[i]);
  }
  for (int it = -1; it <= 1; ++it)
    for (int ip = -1; ip <= 1; ++ip) EXPECT_EQ(g.ok[it + 1][ip + 1], (it == 0 && ip == -1) || (it == -1 && ip == 1));
  EXPECT_EQ(g.lastit, -1);
  EXPECT_EQ(g.lastip, 1);
}

// Points below 0 C and below 1 bar are moved to 0 C and 1 bar, so near the
// origin several points of a multiple repeat each other.
TEST(SearchGrid, PointsAreHeldAtZeroCelsiusAndOneBar) {
  EXPECT_EQ(gridtc(5.0, -1, 1, 10.0), 0.0);
  EXPECT_EQ(gridtc(5.0, -1, 3, 1.0), 2.0);
  EXPECT_EQ(gridtc(5.0, 1, 2, 10.0), 25.0);
  EXPECT_EQ(gridp(100.0, -1, 5, 20.0), 1.0);
  EXPECT_EQ(gridp(100.0, -1, 4, 20.0), 20.0);
  EXPECT_EQ(gridp(0.5, 0, 1, 20.0), 1.0);

  class Origin final : public Probe {
   public:
    int fails(double tc, double p) override {
      EXPECT_GE(tc, 0.0);
      EXPECT_GE(p, 1.0);
      return tc == 0.0 && p == 1.0 ? 0 : 1;
    }
  } origin;
  const Grid g = searchgrid(5.0, 10.0, 10.0, 20.0, origin);
  EXPECT_EQ(g.k, 1);
  EXPECT_TRUE(g.ok[0][0]);
  EXPECT_EQ(g.nok, 1);
}

// Points not computed (a fluid without a volume below 200 C, and at 1000
// bar) do not reproduce the assemblage; the cells of the found multiple mark
// them, and the cells of the multiples before (1000 bar at k = 1) leave no
// mark behind.
TEST(SearchGrid, PointsNotComputedAreMarkedAndCountAsNotOk) {
  class Cold final : public Probe {
   public:
    int fails(double tc, double p) override {
      if (tc < 200.0 || p == 1000.0) return NOTCOMPUTED;
      return tc > 700.0 && p > 7000.0 ? 0 : 1;  // OK only at k = 6, (+1, +1)
    }
  } cold;
  const Grid g = searchgrid(450.0, 2000.0, 50.0, 1000.0, cold);
  EXPECT_EQ(g.k, 6);
  EXPECT_EQ(g.nok, 1);
  EXPECT_EQ(g.repit, 1);
  EXPECT_EQ(g.repip, 1);
  for (int it = -1; it <= 1; ++it)
    for (int ip = -1; ip <= 1; ++ip) {
      SCOPED_TRACE(testing::Message() << it << "," << ip);
      EXPECT_EQ(g.nc[it + 1][ip + 1], it == -1);
      EXPECT_EQ(g.ok[it + 1][ip + 1], it == 1 && ip == 1);
    }
}
