// Moves in the composition space: the bounded step, the line search and the
// steepest-descent direction, on an ideal binary or ternary (a Margules term of
// W = 0), where G and the chemical potentials are known in closed form.
#include "tests/minimizer/driver_fixture.h"
#include "env/fatal.h"
#include "thermo/activity.h"

#include <limits>

namespace {

double G(const double* x) {
  double g = 0.0;
  gnonid(1, x, g);
  return g;
}

void direction(std::initializer_list<double> v) {
  int e = 0;
  for (double d : v) tore.vektor[++e] = d;
}

TEST(MarminMoves, StepStaysInsideTheSpace) {
  dfx::prepare_search({-600000.0, -601000.0});
  struct Case {
    const char* what;
    double x1[3], v[3], step, want[3];
  };
  const double s2 = std::sqrt(0.5), dmin = plre.DELXMIN;
  const Case cases[] = {
      {"inside", {0, 0.5, 0.5}, {0, s2, -s2}, 0.1, {0, 0.5 + 0.1 * s2, 0.5 - 0.1 * s2}},
      {"step 0 uses DELXMIN", {0, 0.5, 0.5}, {0, s2, -s2}, 0.0, {0, 0.5 + dmin * s2, 0.5 - dmin * s2}},
      {"negative step", {0, 0.5, 0.5}, {0, s2, -s2}, -0.1, {0, 0.5 - 0.1 * s2, 0.5 + 0.1 * s2}},
      {"too long: cut by tenths", {0, 0.5, 0.5}, {0, 1, -1}, 0.6, {0, 0.56, 0.44}},
      {"leaves the space at once: start kept", {0, 1.0, 0.0}, {0, 1, -1}, 0.02, {0, 1.0, 0.0}},
      {"start outside: barycentre", {0, -0.1, 1.1}, {0, 1, -1}, 0.02, {0, 0.5, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    direction({c.v[1], c.v[2]});
    double x2[EMAX + 1] = {};
    vecadd(1, c.x1, c.step, x2);
    EXPECT_NEAR(x2[1], c.want[1], 1e-15);
    EXPECT_NEAR(x2[2], c.want[2], 1e-15);
  }
}

TEST(MarminMoves, LineSearchNeverEndsAboveItsStart) {
  // The ideal binary has its minimum at x(1) = 1 / (1 + exp(-1000/RT)) = 0.53.
  dfx::prepare_search({-600000.0, -599000.0});
  const double s2 = std::sqrt(0.5);
  struct Case {
    const char* what;
    double x0;        // x(1) of the start
    double v1;        // direction (v1, -v1)
    int gcmax;
    bool start_1e30;  // start energy handed over as 1e30
    bool moves;       // the result differs from the start
  };
  const Case cases[] = {
      {"downhill", 0.2, s2, 100, false, true},
      {"uphill from above the minimum", 0.9, s2, 100, false, false},
      {"uphill from below the minimum", 0.2, -s2, 100, false, false},
      {"GCMAX 0", 0.2, s2, 0, false, false},
      {"start energy 1e30 takes the first step", 0.2, -s2, 100, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plin.GCMAX = c.gcmax;
    tore.DELTAX = 0.02;
    direction({c.v1, -c.v1});
    double x0[EMAX + 1] = {0.0, c.x0, 1.0 - c.x0};
    const double g0 = c.start_1e30 ? 1e30 : G(x0);
    double xnew[EMAX + 1] = {}, gnew = 0.0;
    etc(1, x0, g0, xnew, gnew);
    EXPECT_LE(gnew, g0);
    EXPECT_EQ(xnew[1] != x0[1], c.moves);
    if (c.moves) {
      EXPECT_LT(gnew, c.start_1e30 ? G(x0) + 1e3 : g0);
      EXPECT_NEAR(gnew, G(xnew), 1e-9);
      EXPECT_NEAR(xnew[1] + xnew[2], 1.0, 1e-15);
    } else {
      EXPECT_EQ(gnew, g0);
      EXPECT_EQ(xnew[2], x0[2]);
    }
  }
}

TEST(MarminMoves, SteepestDirection) {
  dfx::prepare_search({-600000.0, -601000.0, -599000.0});
  struct Case {
    const char* what;
    double x[4];
    double mue[4];
    double want[4];  // unit direction
  };
  const double r2 = std::sqrt(2.0), r6 = std::sqrt(6.0);
  const Case cases[] = {
      // Mean 2: (2-1, 2-2, 2-3) = (1, 0, -1).
      {"interior", {0, 0.3, 0.3, 0.4}, {0, 1.0, 2.0, 3.0}, {0, 1 / r2, 0, -1 / r2}},
      // Endmember 3 absent: its potential counts as 0, mean 1, (1, -2, 1);
      // its component is positive, so nothing is removed.
      {"absent endmember, potential 0", {0, 0.5, 0.5, 0.0}, {0, 0.0, 3.0, -7.0}, {0, 1 / r6, -2 / r6, 1 / r6}},
      // (0, -1, -3): mean -4/3, (-4/3, -1/3, 5/3); endmember 1 would go
      // negative and is removed, the others re-centred by 2/3: (0, -1, 1).
      {"removed component re-centres", {0, 0.0, 0.5, 0.5}, {0, 5.0, -1.0, -3.0}, {0, 0, -1 / r2, 1 / r2}},
      // (0, 0, -3): mean -1, (-1, -1, 2); both absent endmembers removed, and
      // the re-centring leaves nothing.
      {"every move blocked: zero direction", {0, 0.0, 0.0, 1.0}, {0, 4.0, 6.0, -3.0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double mue[EMAX + 1] = {};
    for (int e = 1; e <= 3; ++e) mue[e] = c.mue[e];
    steep(1, c.x, mue);
    for (int e = 1; e <= 3; ++e) {
      EXPECT_NEAR(tore.vektor[e], c.want[e], 1e-15);
      if (c.x[e] < 1e-9) {
        EXPECT_EQ(mue[e], 0.0);
      }
    }
  }
}

// A step or a fraction that is not finite ends the search with a message
// naming the solution: DELXMIN or DELXSTAR of 1e400 (read as +inf) once made
// the cut by tenths loop forever, and fractions run off to infinity came back
// as plausible results.
TEST(MarminMoves, StopsOnAStepOrFractionThatIsNotFinite) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  struct Case {
    const char* what;
    double x1[3], step, dmin;
    bool refine;  // hand x1 to the refinement instead of the step
  } cases[] = {
      {"DELXMIN inf", {0, 0.5, 0.5}, 0.1, inf, false},
      {"step inf (DELTAX from DELXSTAR inf)", {0, 0.5, 0.5}, inf, 1e-8, false},
      {"step not a number", {0, 0.5, 0.5}, nan, 1e-8, false},
      {"fraction not a number", {0, nan, 0.5}, 0.1, 1e-8, false},
      {"refinement from an infinite fraction", {0, inf, -inf}, 0.0, 1e-8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dfx::prepare_search({-600000.0, -601000.0}, false, 5000.0);
    plre.DELXMIN = c.dmin;
    direction({std::sqrt(0.5), -std::sqrt(0.5)});
    const auto run = [&] {
      io::set_screen(&std::cerr);
      double x[EMAX + 1] = {0.0, c.x1[1], c.x1[2]}, x2[EMAX + 1] = {};
      if (c.refine) {
        double G = 0.0, val = 0.0;
        int flag = 0;
        minn(1, x, G, flag, val);
      } else {
        vecadd(1, x, c.step, x2);
      }
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(EXIT_FATAL),
                "The composition search of solution SOL met a fraction or a step\n that is not finite at "
                "T = +726.85 C, P = +1.00 bar");
  }
}

// The cut by tenths also ends when DELXMIN is 0 and the direction is not a
// number (the step reaches 0 and the start is kept).
TEST(MarminMoves, CutsEndWithoutALowerBound) {
  dfx::prepare_search({-600000.0, -601000.0});
  plre.DELXMIN = 0.0;
  direction({std::nan(""), 1.0});
  const double x1[EMAX + 1] = {0.0, 0.3, 0.7};
  double x2[EMAX + 1] = {};
  vecadd(1, x1, 0.1, x2);
  EXPECT_EQ(x2[1], 0.3);
  EXPECT_EQ(x2[2], 0.7);
}

}  // namespace
