// Assemblage cleaning: rebasing on the tangent plane, the keep rules, the
// stored minima and the history of each solution.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minimizer/gmini.h"
#include "tests/env/stop_capture.h"
#include "tests/minimizer/fixture.h"

namespace {

int column_of(int sugg) {
  for (int c = 1; c <= plin.NMAX; ++c)
    if (plin.sugg[c] == sugg) return c;
  return 0;
}

// Basis P1 = (1, 0.5), P2 = (0.2, 1). The plane mu through them is solved here
// by Cramer's rule; every other column must end at G - mu . composition.
TEST(Clean, RebasesEveryEnergyOnTheTangentPlaneOfTheBasis) {
  fx::reset(1000.0);
  fx::components({"A", "B"});
  const int p1 = fx::phase("P1", "p1", {1.0, 0.5}, -1000.0);
  const int p2 = fx::phase("P2", "p2", {0.2, 1.0}, -1500.0);
  const int q = fx::phase("Q", "q", {1.0, 1.0}, -2000.0);
  const int ea = fx::phase("EA", "ea", {1.0, 0.0}, -300.0);
  const int eb = fx::phase("EB", "eb", {0.0, 1.0}, -400.0);
  const int is = fx::solution("S", {ea, eb});
  fx::bulk({1.0, 1.0});
  fx::start();
  const int sc = fx::insert(is, {0.3, 0.7});  // the loop's best of S: kept
  const double gsol = 0.3 * -300.0 + 0.7 * -400.0 + sure.RT * (0.3 * std::log(0.3) + 0.7 * std::log(0.7));
  colchg(1, p1);
  colchg(2, p2);
  plin.LOO1 = 2;
  fullred();
  clean(Clean::DropStale);

  const double det = 1.0 * 1.0 - 0.5 * 0.2;
  const double muA = (-1000.0 * 1.0 - 0.5 * -1500.0) / det;
  const double muB = (1.0 * -1500.0 - 0.2 * -1000.0) / det;
  struct Row { const char* name; int sugg; double G, a, b; };
  const Row rows[] = {
      {"P1 (basis)", p1, -1000.0, 1.0, 0.5}, {"P2 (basis)", p2, -1500.0, 0.2, 1.0},
      {"Q", q, -2000.0, 1.0, 1.0},           {"EA", ea, -300.0, 1.0, 0.0},
      {"EB", eb, -400.0, 0.0, 1.0},          {"component A", -1, 0.0, 1.0, 0.0},
      {"component B", -2, 0.0, 0.0, 1.0},    {"S (0.3, 0.7)", plin.sugg[sc], gsol, 0.3, 0.7},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const int c = column_of(r.sugg);
    ASSERT_GT(c, 0);
    const double rebased = r.G - (muA * r.a + muB * r.b);
    EXPECT_NEAR(plre.g[c], rebased, 1e-9);
    if (plin.nummer[c] > 0) {
      EXPECT_NEAR(plre.gg[plin.nummer[c]], rebased, 1e-9);
    }
    EXPECT_DOUBLE_EQ(plre.x[1][c], r.a);  // unreduced again
    EXPECT_DOUBLE_EQ(plre.x[2][c], r.b);
  }
  EXPECT_EQ(plin.istab[1], 2);
  EXPECT_EQ(plin.istab[2], 2);
}

// In loop 1 the component columns carry 1e20 for the exchange; the plane
// passes through them at 0, so every phase keeps its own G.
TEST(Clean, LoopOneRebasesOnTheComponentsAtZero) {
  fx::reset(1000.0);
  fx::components({"A", "B"});
  const int q = fx::phase("Q", "q", {1.0, 1.0}, -2000.0);
  fx::bulk({1.0, 1.0});
  fx::start();
  plre.g[1] = plre.g[2] = 1e20;
  plin.LOO1 = 1;
  tore.GTOT = 5.0;
  fullred();
  clean(Clean::DropStale);
  EXPECT_EQ(plre.g[q], -2000.0);
  EXPECT_EQ(plre.gg[q], -2000.0);
  EXPECT_EQ(plre.g[1], 0.0);
  EXPECT_EQ(tore.GTOT, 100.0);
  EXPECT_EQ(plin.istab[1], 1);
}

// A solution column outside the basis after one cleaning.
TEST(Clean, KeepRulesOfSolutionColumnsOutsideTheBasis) {
  struct Case {
    const char* name;
    int istab;
    bool minimum;  // holds its solution's current minimum
    int loo1;
    Clean clcod;
    bool kept;
  };
  const Case cases[] = {
      {"never in the basis", 0, false, 5, Clean::DropStale, false},
      {"never in the basis, but the solution's minimum", 0, true, 5, Clean::DropStale, true},
      {"in the basis at the end of loop 1", 1, false, 60, Clean::DropStale, true},
      {"last in the basis in loop 3, now loop 23", 3, false, 23, Clean::DropStale, true},
      {"last in the basis in loop 3, now loop 24", 3, false, 24, Clean::DropStale, false},
      {"the loop after a restart removes nothing", 0, false, 5, Clean::KeepAll, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fx::reset(1000.0);
    fx::components({"A", "B"});
    const int ea = fx::phase("EA", "ea", {1.0, 0.0}, -300.0);
    const int eb = fx::phase("EB", "eb", {0.0, 1.0}, -400.0);
    const int is = fx::solution("S", {ea, eb});
    fx::bulk({1.0, 1.0});
    fx::start();
    const int col = fx::insert(is, {0.3, 0.7});
    const int id = plin.sugg[col];
    plin.istab[col] = c.istab;
    toin.minisug[is] = c.minimum ? id : 0;
    plin.LOO1 = c.loo1;
    fullred();
    clean(c.clcod);
    EXPECT_EQ(column_of(id) != 0, c.kept);
    EXPECT_EQ(plin.NMAX, plin.npha + (c.kept ? 1 : 0));
  }
}

// Removal moves the last column into the freed place and examines it there.
TEST(Clean, RemovesARunOfStaleColumnsInOneCall) {
  fx::reset(1000.0);
  fx::components({"A", "B"});
  const int is = fx::solution("S", {fx::phase("EA", "ea", {1.0, 0.0}, -300.0),
                                    fx::phase("EB", "eb", {0.0, 1.0}, -400.0)});
  fx::bulk({1.0, 1.0});
  fx::start();
  int ids[4];
  for (int k = 0; k < 4; ++k) ids[k] = plin.sugg[fx::insert(is, {0.1 + 0.2 * k, 0.9 - 0.2 * k})];
  plin.istab[column_of(ids[1])] = 1;  // the only one kept
  toin.minisug[is] = 0;
  plin.LOO1 = 5;
  plin.nmaxhi = 0;
  fullred();
  clean(Clean::DropStale);
  EXPECT_EQ(plin.NMAX, plin.npha + 1);
  EXPECT_EQ(plin.sugg[plin.NMAX], ids[1]);
  EXPECT_EQ(plin.nmaxhi, plin.npha + 4);
}

// A basis column of S over seven cleanings: the stored minimum is the latest
// composition, the history keeps the last five, oldest first.
TEST(Clean, StoredMinimaAndHistoryOfASolution) {
  fx::reset(1000.0);
  fx::components({"A", "B"});
  const int ea = fx::phase("EA", "ea", {1.0, 0.0}, -300.0);
  const int eb = fx::phase("EB", "eb", {0.0, 1.0}, -400.0);
  const int is = fx::solution("S", {ea, eb});
  fx::bulk({1.0, 1.0});
  fx::start();
  tore.colre0 = 0.25;
  const int sc = fx::insert(is, {0.5, 0.5});
  const int id = plin.sugg[sc];
  colchg(1, sc);
  colchg(2, eb);  // an endmember phase in the basis counts in stem
  for (int loop = 1; loop <= 7; ++loop) {
    const int c = column_of(id);
    plre.xem[c][1] = 0.1 * loop;
    plre.xem[c][2] = 1.0 - 0.1 * loop;
    plin.LOO1 = loop + 1;
    toin.newsug = loop < 7 ? id : id + 1;  // inserted in this loop until loop 7
    fullred();
    clean(Clean::DropStale);
    if (loop == 1) {
      EXPECT_EQ(tore.dxlast[is][1], 0.25);
    }
  }
  EXPECT_EQ(toin.locmin[is], 1);
  EXPECT_EQ(toin.lomin1[is], 1);
  EXPECT_EQ(toin.stem[is], 1);
  EXPECT_DOUBLE_EQ(tore.mincom[is][1][1], 0.7);
  EXPECT_EQ(tore.dxlast[is][1], plre.DELXMIN);
  EXPECT_EQ(plin.solmark[is], 5);
  for (int k = 1; k <= 5; ++k) EXPECT_DOUBLE_EQ(plre.prev[is][k][1], 0.1 * (k + 2)) << k;
}

TEST(Clean, MoreThanFifteenStoredMinimaStop) {
  fx::reset(1000.0);
  fx::components(16);
  const int is = fx::solution("Garnet", {fx::phase("EA", "ea", {1.0}, 0.0), fx::phase("EB", "eb", {0.0, 1.0}, 0.0)});
  fx::bulk({1.0});
  fx::start();
  for (int k = 1; k <= 16; ++k) colchg(k, fx::insert(is, {k / 17.0, 1.0 - k / 17.0}));
  plin.LOO1 = 2;
  const Stopped s = expect_stop([] { clean(Clean::DropStale); });
  EXPECT_NE(s.results.find(" The maximum number of stored local minima per solution is set to:    15\n"
                           " The assemblage holds more compositions of solution Garnet\n"),
            std::string::npos)
      << s.results;
}

}  // namespace
