// Order-disorder and transition terms called directly: lambda limits, the
// Bragg-Williams order parameter, the quartz volume and the transition series
// above its last transition.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/thermo/purephase_fixture.h"
#include "thermo/transitions.h"

using namespace pft;

namespace {

// Lambda term of Berman 1988 quartz on a new phase record.
void berman_lambda() {
  newphase("QUARTZ");
  quartz_lambda();
}

struct Inc {
  double G, H, S, Cp, V;
};
Inc lambda_at(double P, double T) {
  setpt(P, T);
  Inc r{};
  landa(1, P, r.G, r.H, r.S, r.Cp, r.V);
  return r;
}

}  // namespace

TEST(Lambda, BelowTheLowerLimitAddsOnlyTheVolume) {
  berman_lambda();
  const Inc r = lambda_at(1000.0, 350.0);  // T1 = 0.023743 * 999 + 373.34 = 397.1 K
  EXPECT_EQ(r.G, 0.0);
  EXPECT_EQ(r.H, 0.0);
  EXPECT_EQ(r.S, 0.0);
  EXPECT_EQ(r.Cp, 0.0);
  EXPECT_NEAR(r.V, -1.0e-6 * 999.0 + 1.0e-5 * (350.0 - 298.15), 1e-15);
}

TEST(Lambda, AtAndAboveTheLambdaTemperatureHeatCapacityIsZero) {
  berman_lambda();
  const double Tl = 848.0;
  const Inc at = lambda_at(1.0, Tl), above = lambda_at(1.0, 1100.0);
  EXPECT_EQ(at.Cp, 0.0);
  EXPECT_EQ(above.Cp, 0.0);
  EXPECT_DOUBLE_EQ(above.H, at.H);
  EXPECT_DOUBLE_EQ(above.S, at.S);
  // H is the integral of Cp = l2^2 t (t - T1)^2 from T1 (Berman's T (l1 + l2 T)^2).
  const double l1 = -0.0918696, l2 = 0.24607e-3, T1 = -l1 / l2;
  const int n = 20000;
  double h = 0.0;
  const double dt = (Tl - T1) / n;
  for (int j = 0; j <= n; ++j) {
    const double t = T1 + j * dt, w = (j == 0 || j == n) ? 1.0 : (j % 2 ? 4.0 : 2.0);
    h += w * t * (l1 + l2 * t) * (l1 + l2 * t);
  }
  EXPECT_NEAR(at.H, h * dt / 3.0, 1e-6);
}

TEST(BraggWilliams, OrderParameterIsTheRootInTheUnitInterval) {
  // Independent check: the root of g(Q) by Newton from the bisection's
  // bracket, then dG from it.
  newphase("SPINEL");
  gcre.xpar[4] = 20000.0;
  gcre.xpar[5] = 0.01;
  gcre.xpar[6] = 15000.0;
  gcre.xpar[7] = 0.01;
  gcre.xpar[8] = 2.0;
  gcre.xpar[9] = 0.5;
  for (double T : {600.0, 1200.0, 2500.0}) {
    SCOPED_TRACE(T);
    const double P = 5000.0;
    setpt(P, T);
    const double n = 2.0, f = 0.5, RT = 8.3143 * T;
    const double W = (15000.0 + 0.01 * P) / f, dh = 20000.0 / f, dv = 0.01 / f;
    auto g = [&](double q) {
      return 2 * W * q + dh - W + dv * P + n / (n + 1) * RT * std::log((n - n * q) * (1 - q) / ((1 + n * q) * (n + q)));
    };
    double lo = 0.0, hi = 1.0;
    for (int k = 0; k < 200; ++k) (g((lo + hi) / 2) > 0 ? lo : hi) = (lo + hi) / 2;
    const double Q = (lo + hi) / 2;
    ASSERT_GT(Q, 0.0);
    ASSERT_LT(Q, 1.0);
    const double expect =
        f * (W * (1 - Q) * (1 - Q) + RT * std::log((1 + n * Q) * std::pow(n + Q, n) / std::pow(n + 1, n + 1)));
    double dG, dH, dS, dCp, dV;
    brawihp11(P, dG, dH, dS, dCp, dV);
    // dG is stationary in Q, so a Q error of 1e-14 is invisible in dG.
    EXPECT_NEAR(dG, expect, 1e-9 * std::fabs(expect) + 1e-9);
    EXPECT_EQ(dH, 0.0);
    EXPECT_EQ(dV, 0.0);
  }
}

TEST(Quartz, VolumeBelowTheTransitionPressure) {
  // T above Ttr and P below P* = 1 + 38.5 (T - Ttr).
  struct Row {
    const char* name;
    double V;
  };
  for (const Row r : {Row{"QUARTZ", 2.372}, Row{"COESITE", 2.372 - 0.20470000000000002}}) {
    SCOPED_TRACE(r.name);
    double V = 0.0, S = 0.0, H = 0.0, G = 0.0;
    quartz(r.name, 1000.0, 900.0, 848.0, V, S, H, G);
    EXPECT_NEAR(V, r.V, 1e-15);
  }
}

TEST(TransitionSeries, AboveTheLastTransitionHAndSStayPutAndCpIsTheLastRegion) {
  newphase("HIGHPHASE");
  gclo.v1flag = false;
  gcin.trkind = 1;
  gcin.ntrans = 1;
  gcre.H0R = -1.0e6;
  gcre.S0R = 50.0;
  gcre.V0R = 2.0;
  const double a = 100.0, b = 0.01, c = -1.0e6, Ttr = 800.0, Htr = 3000.0;
  gcre.aspk[1] = a;
  gcre.trp2[1] = b;
  gcre.trp4[1] = c;
  gcre.tq1b[1] = Ttr;
  gcre.trp3[1] = Htr;
  gcre.trp6[1] = 999999.0;  // no transition volume
  setpt(1.0, 1000.0);
  suptran2();
  const double dh = a * (Ttr - 298.15) + b * (Ttr * Ttr - 298.15 * 298.15) / 2 - c * (1 / Ttr - 1 / 298.15);
  const double ds = a * std::log(Ttr / 298.15) + b * (Ttr - 298.15) - c / 2 * (1 / (Ttr * Ttr) - 1 / (298.15 * 298.15));
  EXPECT_NEAR(liare.lia[W_H], -1.0e6 + dh + Htr, 1e-6);
  EXPECT_NEAR(liare.lia[W_S], 50.0 + ds + Htr / Ttr, 1e-9);
  EXPECT_NEAR(liare.lia[W_CP], a + b * 1000.0 + c / 1e6, 1e-12);
  EXPECT_NEAR(gcre.gres, liare.lia[W_H] - 1000.0 * liare.lia[W_S], 1e-6);
  EXPECT_DOUBLE_EQ(gcre.vres, 2.0);
}

TEST(TransitionSeries, AtTheTransitionTemperatureTheTransitionIsNotYetCrossed) {
  // Two regions with different Cp; at T = Ttr(1) exactly the first region
  // ends at T, so neither the transition enthalpy nor the second region's Cp
  // enters. Just above, both do.
  newphase("TWOREGIONS");
  gclo.v1flag = false;
  gcin.trkind = 1;
  gcin.ntrans = 2;
  gcre.H0R = -1.0e6;
  gcre.S0R = 50.0;
  gcre.V0R = 2.0;
  const double a = 100.0, Ttr = 800.0, Htr = 3000.0, a2 = 150.0;
  gcre.aspk[1] = a;
  gcre.tq1b[1] = Ttr;
  gcre.trp3[1] = Htr;
  gcre.trp6[1] = 999999.0;
  gcre.aspk[2] = a2;
  gcre.tq1b[2] = 0.0;  // the last region runs up to T
  gcre.trp3[2] = 999999.0;
  gcre.trp6[2] = 999999.0;
  struct Row {
    double T, H, S, Cp;
  };
  const double eps = 1e-6;
  const Row rows[] = {
      {Ttr, -1.0e6 + a * (Ttr - 298.15), 50.0 + a * std::log(Ttr / 298.15), a},
      {Ttr + eps, -1.0e6 + a * (Ttr - 298.15) + Htr + a2 * eps,
       50.0 + a * std::log(Ttr / 298.15) + Htr / Ttr + a2 * std::log((Ttr + eps) / Ttr), a2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "T " << r.T);
    setpt(1.0, r.T);
    suptran2();
    EXPECT_NEAR(liare.lia[W_H], r.H, 1e-6);
    EXPECT_NEAR(liare.lia[W_S], r.S, 1e-9);
    EXPECT_DOUBLE_EQ(liare.lia[W_CP], r.Cp);
  }
}
