// Water by the Haar-Gallagher-Kell equation: the check values of the
// coefficient tables (Haar, Gallagher and Kell 1984, NBS/NRC Steam Tables,
// Appendix A), published densities and saturation pressures, the root choice
// near saturation, and the derivatives.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "env/fatal.h"
#include "env/streams.h"
#include "fluid_checks.h"
#include "thermo/water_hgk.h"

namespace {

double gwater(double P, double T, double* rho = nullptr) {
  Fstr<16> name("WATER");
  double G, V;
  whaar2(name, P, T, G, V);
  if (rho) *rho = 1.80152 / V;
  return G;
}

/// G (J/mol) of the equation at the density rho, the pressure Pc there.
double gatrho(double rho, double T, double& Pc) {
  double A, dPc;
  hgkfun(rho, T, A, Pc, dPc);
  return 1.80152 * (A + Pc / rho) + 54955.23561461194 - 306685.5925;
}

/// Density of a root of the equation at P inside [lo, hi], where P(rho) rises.
double rootin(double P, double T, double lo, double hi) {
  for (int i = 0; i < 200; ++i) {
    const double m = 0.5 * (lo + hi);
    double pc;
    gatrho(m, T, pc);
    (pc < P ? lo : hi) = m;
  }
  return 0.5 * (lo + hi);
}

TEST(WaterHgk, FunctionCheckValuesOfTheTables) {
  // rho (g/cm3), T (K) -> A (bar cm3/g), P (bar); data file, function values.
  // The two near-critical rows are the values for the additional-term
  // densities 0.319, 0.31, 0.31, 1.55 that this equation uses.
  struct Row { double rho, T, A, P; };
  const Row rows[] = {
      {1.0, 298.15, -30505.830305, 66.664464},
      {0.5, 773.15, -60704.631109, 909.985223},
      {0.8, 873.15, -67079.380635, 4703.454363},
      {0.322, 647.126, NAN, 220.5092},
      {0.33, 645.0, NAN, 214.7588},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "rho " << r.rho << ", T " << r.T);
    double A, P, dP;
    hgkfun(r.rho, r.T, A, P, dP);
    if (!std::isnan(r.A)) {
      EXPECT_NEAR(A, r.A, 1e-6);
    }
    EXPECT_NEAR(P, r.P, 1e-4);
  }
}

TEST(WaterHgk, DensityVolumeAndGibbsEnergyCheckValues) {
  // P (bar), T (K) -> rho (g/cm3), V (J/bar), G (J/mol); data file, density rows.
  struct Row { double P, T, rho, V, G; };
  const Row rows[] = {
      {1, 298.15, 0.997061, 1.806830, -306685.59},
      {1000, 298.15, 1.037836, 1.735842, -304917.64},
      {1000, 773.15, 0.528213, 3.410596, -357497.00},
      {5000, 873.15, 0.814578, 2.211598, -361321.77},
      {10000, 1073.15, 0.905726, 1.989035, -379510.24},
      {20000, 1273.15, 1.083422, 1.662806, -391282.15},
      {221, 647.5, 0.243607, NAN, NAN},  // near-critical, additional-term densities of this equation
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "P " << r.P << ", T " << r.T);
    Fstr<16> name("WATER");
    double G, V;
    whaar2(name, r.P, r.T, G, V);
    EXPECT_EQ(name.str(), "STEAM");
    EXPECT_NEAR(1.80152 / V, r.rho, 1.5e-6);
    if (!std::isnan(r.V)) {
      EXPECT_NEAR(V, r.V, 1.5e-6);
    }
    if (!std::isnan(r.G)) {
      EXPECT_NEAR(G, r.G, 0.01);
    }
  }
}

TEST(WaterHgk, SaturationCurveMatchesPublishedPressures) {
  // IAPWS-95 saturation pressures (Wagner and Pruss 2002), bar.
  struct Row { double T, Ps; };
  const Row rows[] = {{300.0, 0.035368}, {373.124, 1.01325}, {500.0, 26.392}, {600.0, 123.44}, {640.0, 202.6}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "T " << r.T);
    double ps;
    psat2(r.T, ps);
    EXPECT_NEAR(ps, r.Ps, 1e-3 * r.Ps);
  }
}

TEST(WaterHgk, RootOfLowestGibbsEnergyOnBothSidesOfSaturation) {
  // 500 K: saturation at 26.39 bar. Both roots exist at 20 and 30 bar (the
  // other one metastable); the chosen one must have the lower G.
  const double T = 500.0;
  struct Row { double P; bool vapour; };
  for (const Row r : {Row{20.0, true}, Row{30.0, false}}) {
    SCOPED_TRACE(testing::Message() << "P " << r.P);
    double rho;
    const double g = gwater(r.P, T, &rho);
    EXPECT_EQ(rho < 0.1, r.vapour) << "rho " << rho;
    const double rv = rootin(r.P, T, 1e-6, 0.02), rl = rootin(r.P, T, 0.7, 0.9);
    double pv, pl;
    const double gv = gatrho(rv, T, pv), gl = gatrho(rl, T, pl);
    ASSERT_NEAR(pv, r.P, 1e-6 * r.P);
    ASSERT_NEAR(pl, r.P, 1e-6 * r.P);
    EXPECT_NEAR(g, std::fmin(gv, gl), 0.01);
    EXPECT_GT(std::fmax(gv, gl) - std::fmin(gv, gl), 1.0);
  }
  double v1, v2;
  fluidtest::expect_concave_g([](double P, double t, double& G, double& V) {
    Fstr<16> n;
    whaar2(n, P, t, G, V);
  }, T, 24.0, 29.0, 50, 1e-3, v1, v2);
  EXPECT_GT(v1, 10.0 * v2);  // vapour at 24 bar, liquid at 29 bar
}

TEST(WaterHgk, VolumeIsDerivativeOfG) {
  // h: the pressure step; near the critical point V changes fast, so it is small there.
  struct Row { double P, T, h; };
  const Row rows[] = {{1, 298.15, 1e-3},   {1, 500, 1e-3},      {20, 500, 0.02},       {30, 500, 0.03},
                      {221, 647.5, 0.002}, {1000, 773.15, 1.0}, {20000, 1273.15, 20.0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "P " << r.P << ", T " << r.T);
    fluidtest::expect_v_is_dgdp([](double P, double T, double& G, double& V) {
      Fstr<16> n;
      whaar2(n, P, T, G, V);
    }, r.P, r.T, r.h, 1e-5);
  }
}

TEST(WaterHgk, RhoetcAgreesWithTheEquationAndPublishedValues) {
  // Expansivity and compressibility from central differences of the density
  // of whaar2 with wide steps, and IAPWS-95 at 25 C, 1 bar (alpha 2.572e-4/K,
  // beta 4.525e-5/bar; HGK differs by up to 1 %).
  struct Row { double P, T; };
  for (const Row r : {Row{1, 298.15}, Row{1000, 773.15}, Row{5000, 873.15}, Row{500, 600}}) {
    SCOPED_TRACE(testing::Message() << "P " << r.P << ", T " << r.T);
    double rho, al, be, dal, dbt, dbp;
    rhoetc(r.P, r.T, rho, al, be, dal, dbt, dbp);
    const double dp = std::fmin(5.0, 0.25 * r.P);  // pressure step of the checks
    double rt1, rt2, rp1, rp2, r0;
    gwater(r.P, r.T, &r0);
    gwater(r.P, r.T - 0.5, &rt1);
    gwater(r.P, r.T + 0.5, &rt2);
    gwater(r.P - dp, r.T, &rp1);
    gwater(r.P + dp, r.T, &rp2);
    EXPECT_NEAR(rho, r0, 1e-5 * r0);
    EXPECT_NEAR(al, -(rt2 - rt1) / (1.0 * r0), 1e-3 * std::fabs(al));
    EXPECT_NEAR(be, (rp2 - rp1) / (2.0 * dp * r0), 1e-3 * be);
    // The derivatives against differences of rhoetc's own alpha and beta over
    // wider steps. dalpha/dT is a second difference over 0.001 K steps of
    // densities that carry a rounding noise of about 4e-13 (the residual terms
    // cancel from 1e7 bar down to P), which leaves a few per cent in it.
    double rx, a1, a2, b1, b2, bp1, bp2, d;
    rhoetc(r.P, r.T - 0.5, rx, a1, b1, d, d, d);
    rhoetc(r.P, r.T + 0.5, rx, a2, b2, d, d, d);
    rhoetc(r.P - dp, r.T, rx, d, bp1, d, d, d);
    rhoetc(r.P + dp, r.T, rx, d, bp2, d, d, d);
    EXPECT_NEAR(dal, (a2 - a1) / 1.0, 5e-2 * std::fabs(dal));
    EXPECT_NEAR(dbt, (b2 - b1) / 1.0, 2e-2 * std::fabs(dbt));
    EXPECT_NEAR(dbp, (bp2 - bp1) / (2.0 * dp), 2e-2 * std::fabs(dbp));
  }
  double rho, al, be, d;
  rhoetc(1.0, 298.15, rho, al, be, d, d, d);
  EXPECT_NEAR(al, 2.572e-4, 0.01 * 2.572e-4);
  EXPECT_NEAR(be, 4.525e-5, 0.01 * 4.525e-5);
}

TEST(WaterHgk, RhoetcNextToSaturationStaysOnTheBranchOfItsPoint) {
  // P = psat2(T) (1 + f): the shifted points of the differences must stay on
  // the branch of the point itself. Reference: alpha at psat2(T) (1 +- 1e-3)
  // on the same side of the curve (at f = -2e-5 and 100 C the point is
  // vapour, elsewhere liquid, as the search's start chooses), within 1 %.
  struct Row { double tc, f; };
  const Row rows[] = {{100, -2e-5}, {100, 0}, {100, 2e-5}, {200, -2e-5}, {200, 0},
                      {200, 2e-5},  {300, -2e-5}, {300, 0}, {300, 2e-5}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.tc << " C, f " << r.f);
    const double T = r.tc + 273.15;
    double ps, rho, al, rho1, al1, d;
    psat2(T, ps);
    rhoetc(ps * (1.0 + r.f), T, rho, al, d, d, d, d);
    rhoetc(ps * (1.0 + (rho > 0.3 ? 1e-3 : -1e-3)), T, rho1, al1, d, d, d, d);
    EXPECT_NEAR(rho, rho1, 0.01 * rho1);
    EXPECT_NEAR(al, al1, 0.01 * al1);
  }
}

TEST(WaterHgk, DensityNearTheCriticalPointIsFound) {
  // 647.5 K, 221.5 bar lies next to this equation's own critical point
  // (dP/drho falls to about 0.2 bar cm3/g at 647.499 K), where the Newton
  // passes circle on the flat isotherm; above the critical temperature P(rho)
  // rises everywhere. The densities of the point and of its differences'
  // points at +-0.001 K must be the roots found by plain bisection.
  const double P = 221.5, T = 647.5;
  double rho, al, be, d;
  rhoetc(P, T, rho, al, be, d, d, d);
  const double r0 = rootin(P, T, 0.01, 1.0);
  const double rtm = rootin(P, T - 0.001, 0.01, 1.0), rtp = rootin(P, T + 0.001, 0.01, 1.0);
  EXPECT_NEAR(rho, r0, 1e-9 * r0);
  EXPECT_NEAR(al, -(rtp - rtm) / (0.002 * r0), 1e-3 * al);
  EXPECT_GT(be, 0.0);
  Fstr<16> name;
  double G, V;
  whaar2(name, P, T, G, V);
  EXPECT_NEAR(1.80152 / V, r0, 1e-3 * r0);  // whaar2 meets P to 1e-5 only
}

TEST(WaterHgkDeath, PressureAtOrBelowZeroStops) {
  double G, V;
  Fstr<16> n;
  EXPECT_EXIT({ io::set_screen(&std::cerr); whaar2(n, 0.0, 800.0, G, V); }, testing::ExitedWithCode(EXIT_FATAL),
              "P\\(Gas\\) = +0\\.00  The Pressure must be positive");
  EXPECT_EXIT({ io::set_screen(&std::cerr); whaar2(n, -5.0, 800.0, G, V); }, testing::ExitedWithCode(EXIT_FATAL),
              "Haar-Gallagher-Kell\\) at T = +800\\.00 K");
  double r, a, b, x;
  EXPECT_EXIT({ io::set_screen(&std::cerr); rhoetc(0.01, 298.15, r, a, b, x, x, x); },
              testing::ExitedWithCode(EXIT_FATAL), "needs P > 0\\.01 bar");
}

TEST(WaterHgkDeath, UnconvergedDensityStopsInsteadOfReturningACappedDensity) {
  // Beyond about 100 kbar the density runs into its cap of 1.9 g/cm3.
  double G, V;
  Fstr<16> n;
  EXPECT_EXIT({ io::set_screen(&std::cerr); whaar2(n, 200000.0, 1000.0, G, V); },
              testing::ExitedWithCode(EXIT_FATAL), "no volume found at P = +200000\\.00 bar, T = +1000\\.00 K");
}

}  // namespace
