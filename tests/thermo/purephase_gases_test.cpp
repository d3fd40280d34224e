// Gases of the phase record: the cubic solver, the root choice of the
// Redlich-Kwong gas, the reference-pressure limits and the fluid-pressure stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/env/stop_capture.h"
#include "tests/thermo/purephase_fixture.h"
#include "thermo/gases.h"

using namespace pft;

namespace {

// The water-like modified Redlich-Kwong gas of the water start volume.
void rkwater() {
  newphase("H2O", "FLU");
  gclo.v1flag = false;
  gclo.rkflag = true;
  gcre.gasa0 = 127918600.0;
  gcre.gasa1 = -22414.15;
  gcre.gasb0 = 14.28062;
  gcre.gasb1 = 0.0006092237;
}

}  // namespace

TEST(Kubik, RootsOfKnownCubics) {
  // Cubics built from their roots; `three` says whether all three must be
  // reported. The two rounding rows are double roots whose h lands just
  // outside [0, 1] (trigonometric branch) or just below 1 (hyperbolic branch).
  struct Row {
    const char* name;
    double r1, r2, r3;
    bool three;
  };
  const Row rows[] = {
      {"three distinct", 1.0, 2.0, 3.0, true},
      {"gas-like spread", 14.3, 150.0, 13400.0, true},
      {"triple root", 2.0, 2.0, 2.0, true},
      {"double root, trigonometric rounding", 93.916, 93.916, 1143.62, false},
      {"double root, hyperbolic rounding", 35.685, 35.685, 1038.24, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const double c2 = -(r.r1 + r.r2 + r.r3), c1 = r.r1 * r.r2 + r.r1 * r.r3 + r.r2 * r.r3,
                 c0 = -r.r1 * r.r2 * r.r3;
    double x[3] = {0, 0, 0};
    int one = -1;
    kubik(c2, c1, c0, x[0], x[1], one, x[2]);
    ASSERT_TRUE(std::isfinite(x[0]) && std::isfinite(x[1]) && std::isfinite(x[2]));
    const double scale = std::max(std::fabs(r.r1), std::fabs(r.r3));
    if (r.three) {
      ASSERT_EQ(one, 0);
    }
    const double want[3] = {r.r1, r.r2, r.r3};
    // A double root is found to about the square root of the rounding error.
    for (int k = 0; k < (one == 0 ? 3 : 1); ++k) {
      double best = 1e300;
      for (double w : want) best = std::min(best, std::fabs(x[k] - w));
      EXPECT_LT(best, 1e-6 * scale) << "root " << x[k];
    }
  }
  // One real root: (x - 2)(x^2 + 1), and x^3 + 8 (p = 0).
  struct One {
    double c2, c1, c0, root;
  };
  for (const One& o : {One{-2.0, 1.0, -2.0, 2.0}, One{0.0, 0.0, 8.0, -2.0}}) {
    double x1 = 0, x2 = 0, x3 = 0;
    int one = -1;
    kubik(o.c2, o.c1, o.c0, x1, x2, one, x3);
    EXPECT_EQ(one, 1);
    EXPECT_NEAR(x1, o.root, 1e-12);
  }
}

TEST(Kubik, SpecialCasesOfTheCoefficients) {
  double x1 = 0, x2 = 7, x3 = 9;
  int one = -1;
  kubik(-5.0, 0.0, 0.0, x1, x2, one, x3);  // x^2 (x - 5)
  EXPECT_EQ(x1, 5.0);
  EXPECT_EQ(x2, 0.0);
  EXPECT_EQ(x3, 0.0);
  EXPECT_EQ(one, 0);
  // With one real root x2 and x3 keep what they held.
  x2 = 7, x3 = 9;
  kubik(-2.0, 1.0, -2.0, x1, x2, one, x3);
  EXPECT_EQ(one, 1);
  EXPECT_EQ(x2, 7.0);
  EXPECT_EQ(x3, 9.0);
  // Near-degenerate coefficients of a gas cubic at very high pressure: finite.
  for (double p : {1e-30, 1e-200}) {
    kubik(-3.0, 3.0 - p, -1.0 + p, x1, x2, one, x3);
    EXPECT_TRUE(std::isfinite(x1));
    EXPECT_NEAR(x1, 1.0, 1e-6);
  }
}

TEST(RecordGas, AtTheReferencePressureTheTermIsZero) {
  for (bool vdw : {false, true}) {
    SCOPED_TRACE(vdw ? "van der Waals" : "Redlich-Kwong");
    rkwater();
    if (vdw) {
      gclo.rkflag = false;
      gclo.vdwflag = true;
      gcre.gasa0 = 5.536e6;
      gcre.gasa1 = 0.0;
      gcre.gasb0 = 30.49;
      gcre.gasb1 = 0.0;
    }
    const Props p = eval(1.0, 800.0);
    EXPECT_EQ(liare.lia[W_GGAS], 0.0);
    // Nearly ideal at 1 bar and 800 K: V close to RT/P.
    EXPECT_NEAR(p.V, 8.3143 * 800.0, 0.01 * 8.3143 * 800.0);
  }
}

TEST(RecordGas, LiquidLikeRootBelowTheBoilingPoint) {
  // At 400 K the vapour is taken at 1 bar, the liquid at 10 bar.
  rkwater();
  const Props vap = eval(1.0, 400.0);
  EXPECT_FALSE(gclo.rootflag);
  EXPECT_NEAR(vap.V, 8.3143 * 400.0, 0.03 * 8.3143 * 400.0);
  gclo.rootflag = false;
  const Props liq = eval(10.0, 400.0);
  EXPECT_TRUE(gclo.rootflag);
  EXPECT_GT(liq.V, 1.4);
  EXPECT_LT(liq.V, 2.5);
  // The liquid-like root is taken exactly when it has the lower G: at the
  // pressure where the choice flips, G has no step.
  double lo = 1.0, hi = 10.0;
  while (hi - lo > 1e-10) {
    const double mid = (lo + hi) / 2.0;
    gclo.rootflag = false;
    eval(mid, 400.0);
    (gclo.rootflag ? hi : lo) = mid;
  }
  const double gv = eval(lo - 1e-7, 400.0).G, gl = eval(hi + 1e-7, 400.0).G;
  EXPECT_NEAR(gl, gv, 1e-3);
}

TEST(RecordGas, CorrespondingStatesAtOneBarIsTheFugacityCoefficient) {
  // RT ln(phi) at 1 bar is the integral of V - RT/P from 0 to 1 bar, here by
  // Simpson's rule in u = sqrt(P) over the volumes the routine reports.
  newphase("CO2", "FLU");
  gclo.v1flag = false;
  gcin.eoscod = 6;
  gcre.gasa0 = 0.0738;  // Pc of CO2 (kbar)
  gcre.gasb0 = 304.2;   // Tc of CO2 (K)
  const double T = 600.0;
  const int n = 400;
  double sum = 0.0;
  for (int j = 1; j <= n; ++j) {
    const double u = static_cast<double>(j) / n, P = u * u;
    const double f = (eval(P, T).V - 8.3143 * T / P) * 2.0 * u;
    sum += (j == n ? 1.0 : (j % 2 ? 4.0 : 2.0)) * f;
  }
  const double rtlnphi = sum / (3.0 * n);
  eval(1.0, T);
  EXPECT_LT(liare.lia[W_GGAS], -1.0);  // small but not 0
  EXPECT_NEAR(liare.lia[W_GGAS], rtlnphi, 1e-6 * std::fabs(rtlnphi));
}

TEST(RecordGas, FluidPressureAtOrBelowZeroStops) {
  rkwater();
  const Stopped s = expect_stop([] { eval(0.0, 800.0); });
  EXPECT_EQ(s.screen, FATAL_BANNER + "\n\n P(Gas) =     0.00  The Pressure must be positive\n");
}
