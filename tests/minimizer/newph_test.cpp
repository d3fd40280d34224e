// Column insertion: the acceptance tests of newph and the column it appends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "minimizer/gmini.h"
#include "tests/env/stop_capture.h"
#include "tests/minimizer/fixture.h"

namespace {

// Builds a small ideal binary solution, offers compositions to the column insertion and checks
// either the complete appended column or that a refused one leaves the tableau as it was. The
// expected G comes from an independent hand formula that takes RT from the same global state as
// the code under test. That state is shared by all tests here, so each rebuilds it before
// inserting. The later tests cover identifiers, the lowest G kept per solution, and the stop when
// the column table is full.
constexpr double GB = -1000.0;  // G of endmember B (J/mol)

// Components A, B; endmembers EA (G gA) and EB (G = GB) of the ideal solution S.
int two_endmember_solution(double T, double gA) {
  fx::reset(T);
  fx::components({"A", "B"});
  // The two components take phase numbers 1 and 2, so EA is phase 3 and EB is phase 4.
  const int ea = fx::phase("EA", "ea", {1, 0}, gA);
  const int eb = fx::phase("EB", "eb", {0, 1}, GB);
  const int is = fx::solution("S", {ea, eb});
  fx::bulk({1, 1});
  // Comes last because the start tableau is built from the phases and bulk amounts set above.
  fx::start();
  return is;
}

// Hand value of an ideal solution's G: the x ln x terms of positive fractions only.
double ideal_g(double x1, double x2, double gA) {
  double G = x1 * gA + x2 * GB;
  // Skipping x <= 0 avoids log(0) and the log of a negative number; such a fraction still counts
  // in the linear part. For (0.5, 0.5) with gA = 0 the result is -500 + RT ln 0.5.
  for (double x : {x1, x2})
    if (x > 0) G += sure.RT * x * std::log(x);
  return G;
}

TEST(Newph, AcceptsOnlyValidAndSensibleCompositions) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    double T, x1, x2, gA;
    bool sites;  // fractions may be negative, site fractions are tested
    bool inserted;
    int nridic;
  };
  // The two sums bracket the tolerance: an excess of 5e-13 passes, 2e-12 is refused. The sign test
  // has no such margin, since even -1e-300 fails while 0 passes.
  const Case cases[] = {
      {"sum 1 + 5e-13", 300, 0.5, 0.5 + 5e-13, 0, false, true, 0},
      {"sum 1 + 2e-12", 300, 0.5, 0.5 + 2e-12, 0, false, false, 0},
      {"fractions exactly 1 and 0", 300, 1.0, 0.0, 0, false, true, 0},
      {"a fraction of -1e-300", 300, 1.0, -1e-300, 0, false, false, 0},
      {"a NaN fraction", 300, NaN, 0.5, 0, false, false, 0},
      {"a potential below -1e21 (not counted)", 300, 0.5, 0.5, -2e21, false, false, 0},
      // Pure endmember at 1000 K: the absent endmember's potential lies
      // 46 RT below, a mean spread of about 1.9e5 J/mol.
      {"mean spread above 1e5 (ridiculous)", 1000, 1.0, 0.0, 0, false, false, 1},
      {"negative fraction, site fractions inside", 100, -0.5, 1.5, 0, true, true, 0},
      {"site fraction above 1", 100, 1.5, -0.5, 0, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilding also clears nridic, which the spread case raises to 1 and the next case expects
    // at 0.
    const int is = two_endmember_solution(c.T, c.gA);
    // With these coefficients (-0.5, 1.5) gives sites 0.25 and 0.75, which pass, while (1.5, -0.5)
    // gives 1.25 and -0.25, which do not.
    if (c.sites) {
      // y1 = x1 + x2/2, y2 = x2/2.
      plin.nnegem[is] = 1;
      plin.nsiel[is] = 2;
      plin.nemqq[is][1] = 2;
      plin.emqq[is][1][1] = 1;
      plin.emqq[is][1][2] = 2;
      plre.emxx[is][1][1] = 1.0;
      plre.emxx[is][1][2] = 0.5;
      plin.nemqq[is][2] = 1;
      plin.emqq[is][2][1] = 2;
      plre.emxx[is][2][2] = 0.5;
    }
    // The label in column 0 and colre0 are inputs: an accepted column must carry copies of both.
    plch.sugcod[0] = "scan norm minn";
    tore.colre0 = 0.125;
    plre.gnewmin = 0.0;
    const int npha = plin.npha;
    const int c0 = fx::insert(is, {c.x1, c.x2});

    EXPECT_EQ(toin.nridic, c.nridic);
    if (!c.inserted) {
      // Refusal is reported as 0, and neither a column nor an identifier is used up.
      EXPECT_EQ(c0, 0);
      EXPECT_EQ(plin.NMAX, npha);
      EXPECT_EQ(plin.nsugg, npha);
      continue;
    }
    // Fatal on failure, because c0 indexes the arrays below.
    ASSERT_EQ(c0, npha + 1);
    const double G = ideal_g(c.x1, c.x2, c.gA);
    EXPECT_NEAR(plre.g[c0], G, 1e-9);
    EXPECT_EQ(tore.gmin, plre.g[c0]);
    // gnewmin may only fall: pure EA has G = 0, so there it stays at 0.
    EXPECT_EQ(plre.gnewmin, std::min(0.0, plre.g[c0]));
    EXPECT_EQ(plin.sugg[c0], npha + 1);
    EXPECT_EQ(plin.nsugg, npha + 1);
    EXPECT_EQ(plin.emcode[c0], is);
    EXPECT_EQ(plin.nummer[c0], 0);
    EXPECT_EQ(plin.istab[c0], 0);
    EXPECT_EQ(plin.suguse[c0], 1);
    EXPECT_EQ(plre.nn[c0], 0.0);
    EXPECT_EQ(tore.colre[c0], 0.125);
    EXPECT_EQ(plch.sugcod[c0].str(), "scan norm minn");
    EXPECT_EQ(plre.xem[c0][1], c.x1);
    EXPECT_EQ(plre.xem[c0][2], c.x2);
    // Component amounts equal the endmember fractions only because EA is pure A and EB pure B.
    EXPECT_EQ(plre.x[1][c0], c.x1);
    EXPECT_EQ(plre.x[2][c0], c.x2);
    // minisug holds an identifier, not a column; the two coincide here because this is the first
    // insertion.
    EXPECT_EQ(toin.minisug[is], c0);
    EXPECT_EQ(tore.minig[is], plre.g[c0]);
    EXPECT_EQ(tore.minix[is][2], c.x2);
  }
}

TEST(Newph, IdentifiersAndTheBestOfTheLoop) {
  const int is = two_endmember_solution(1000.0, 0.0);
  const int ex = fx::solution("Excluded", {3, 4});
  // Set after the start tableau exists, so the flag has to take effect at insertion.
  inlo.exsol[ex] = true;
  const int npha = plin.npha;

  const int c1 = fx::insert(is, {0.4, 0.6});
  // A repeated composition still gets its own column and identifier.
  const int c2 = fx::insert(is, {0.4, 0.6});
  EXPECT_EQ(plin.sugg[c1], npha + 1);
  EXPECT_EQ(plin.sugg[c2], npha + 2);
  EXPECT_EQ(toin.minisug[is], npha + 1);  // the same G is not lower

  const int c3 = fx::insert(ex, {0.4, 0.6});
  // The sign marks the exclusion while the running number continues: with npha = 4 this is -7.
  EXPECT_EQ(plin.sugg[c3], -(npha + 3));  // exists, can never enter
  EXPECT_EQ(toin.minisug[ex], -(npha + 3));
}

TEST(Newph, AFullTableauStops) {
  const int is = two_endmember_solution(1000.0, 0.0);
  // Moves the column count directly to one below the limit instead of inserting thousands of
  // columns.
  plin.NMAX = CALMAX - 1;
  ASSERT_EQ(fx::insert(is, {0.5, 0.5}), CALMAX);  // the 8000th column is allowed

  const Stopped s = expect_stop([&] { fx::insert(is, {0.5, 0.5}); });
  const std::string message =
      "\n\n"
      " The maximum number of phases considered for minimization is set to:  8000\n"
      " The addition of a phase in NEWPH results in a larger number\n"
      " possible actions:\n"
      "   a) Increase the value of CALMAX in the parameter statements\n"
      "   b) Check the stabilities in smaller subsystems and then\n"
      "      exclude (or delete) the unstable phases.\n"
      "   c) Keep fewer solution phases in memory. Change program in\n"
      "      subroutine CLEAN, line:\n"
      "      ...... (ISTAB(K).EQ.0.OR.ISTAB(K).LT.(LOO1-5))) .... \n"
      "   d) Add fewer solution phases in each loop. Change program\n"
      "      in subroutines MING and MARMIN: skip some of the\n"
      "      CALL NEWPH(IS), but not the first in each subroutine\n";
  // The banner goes to the screen only; the results output gets the bare message.
  EXPECT_EQ(s.screen, FATAL_BANNER + message);
  EXPECT_EQ(s.results, message);
}

}  // namespace
