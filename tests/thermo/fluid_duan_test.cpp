// Duan H2O, CO2 and their mixture (1992 set, 2006 low and high sets):
// published fugacities, V = dG/dP, the root of lowest G, the join at
// 2000 bar, and the mixture activities (Gibbs-Duhem, pure limits).
//
// RT ln f (f in bar) is G minus the routine's ideal-gas G at 1 bar and the
// same T (gcp with the heat capacity of the Duan fluids).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>

#include "env/fatal.h"
#include "env/streams.h"
#include "fluid_checks.h"
#include "thermo/fluid_base.h"
#include "thermo/fluid_duan.h"

namespace {

using Pure = void (*)(double, double, double&, double&, double&);

/// A pure routine as a function of (P, T).
fluidtest::Gv pgv(Pure f) {
  return [f](double P, double T, double& G, double& V) {
    double phi;
    f(T, P, G, V, phi);
  };
}

fluidtest::Gv du06(Dcomp c) {
  return [c](double P, double T, double& G, double& V) { duan06pure(c, T, P, G, V); };
}

TEST(Duan, CarbonDioxideFugacityOfZhangAndDuan2009) {
  // Zhang and Duan 2009 (kJ/mol, to 1 kJ): the 1992 set and the 2006 sets as
  // the special phase "DU06CO2" joins them.
  struct Row { double P, T, rtlnf; };
  for (const Row r : {Row{5000, 1298, 106.5}, Row{10000, 1373, 135.1}}) {
    SCOPED_TRACE(testing::Message() << "P " << r.P << " T " << r.T);
    double G, V, phi;
    duan92co2(r.T, r.P, G, V, phi);
    EXPECT_NEAR((G - gcp(KD_CO2, r.T)) / 1000.0, r.rtlnf, 1.0);
    EXPECT_NEAR(G - gcp(KD_CO2, r.T), 100.0 * 0.08314467 * r.T * std::log(phi * r.P), 1e-6);
    duan06pure(Dcomp::CO2, r.T, r.P, G, V);
    EXPECT_NEAR((G - gcp(KD_CO2, r.T)) / 1000.0, r.rtlnf, 1.0);
  }
}

TEST(Duan, VolumeIsDerivativeOfG) {
  // Each set inside its own pressure range; water at 423.15 K on both sides
  // of its saturation near 4.8 bar.
  struct Row { const char* name; Pure f; double P, T; };
  const Row rows[] = {
      {"92 H2O", duan92h2o, 2, 423.15},      {"92 H2O", duan92h2o, 15, 423.15},
      {"92 H2O", duan92h2o, 1000, 800},      {"92 H2O", duan92h2o, 8000, 1200},
      {"92 CO2", duan92co2, 1, 600},         {"92 CO2", duan92co2, 1000, 800},
      {"92 CO2", duan92co2, 8000, 1200},     {"06lo H2O", duan06h2olo, 2, 423.15},
      {"06lo H2O", duan06h2olo, 15, 423.15}, {"06lo H2O", duan06h2olo, 1500, 900},
      {"06lo CO2", duan06co2lo, 1, 600},     {"06lo CO2", duan06co2lo, 1500, 900},
      {"06hi H2O", duan06h2ohi, 3000, 900},  {"06hi H2O", duan06h2ohi, 50000, 2000},
      {"06hi CO2", duan06co2hi, 3000, 900},  {"06hi CO2", duan06co2hi, 50000, 2000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.name << " P " << r.P << " T " << r.T);
    fluidtest::expect_v_is_dgdp(pgv(r.f), r.P, r.T, 1e-3 * r.P, 1e-6);
  }
}

TEST(Duan, LowestGRootAcrossSaturation) {
  // Water at 423.15 K: vapour at 2 bar, liquid at 15 bar. At 15 bar the
  // vapour-like root exists too and has the larger integral of P dV, but a G
  // higher by 3 kJ/mol; the liquid root is taken.
  struct Row { const char* name; Pure f; };
  for (const Row r : {Row{"92 H2O", duan92h2o}, Row{"06lo H2O", duan06h2olo}}) {
    SCOPED_TRACE(r.name);
    double v1, v2;
    fluidtest::expect_concave_g(pgv(r.f), 423.15, 2.0, 15.0, 65, 1e-3, v1, v2);
    EXPECT_GT(v1, 100.0);
    EXPECT_LT(v2, 2.5);
  }
}

TEST(Duan, SpecialPhaseJoinsTheTwo2006SetsAt2000Bar) {
  // Up to 2000 bar the low set alone; above, G continuous (without the join
  // the two published sets differ there by up to 1.9 kJ/mol for H2O and
  // 64 kJ/mol for CO2). Their volumes at 2000 bar differ by up to 1 % from
  // 700 to 1300 K (and by up to 6 % and 23 % near 450 K); that jump stays.
  struct Row { Dcomp c; Pure lo; double T, vtol; };
  const Row rows[] = {{Dcomp::H2O, duan06h2olo, 700, 0.01}, {Dcomp::H2O, duan06h2olo, 1300, 0.01},
                      {Dcomp::CO2, duan06co2lo, 700, 0.01}, {Dcomp::CO2, duan06co2lo, 1300, 0.01}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << (r.c == Dcomp::H2O ? "H2O" : "CO2") << " T " << r.T);
    double g0, v0, glo, vlo, phi, g1, v1;
    duan06pure(r.c, r.T, 2000.0, g0, v0);
    r.lo(r.T, 2000.0, glo, vlo, phi);
    EXPECT_EQ(g0, glo);
    EXPECT_EQ(v0, vlo);
    duan06pure(r.c, r.T, 2000.0 + 1e-6, g1, v1);
    EXPECT_NEAR(g1, g0, 1e-3);
    EXPECT_NEAR(v1, v0, r.vtol * v0);
    fluidtest::expect_v_is_dgdp(du06(r.c), 2500.0, r.T, 2.5, 1e-6);
  }
}

TEST(Duan, MixtureActivities) {
  using Mix = std::function<void(double T, double P, const double* x, double& a1, double& a2)>;
  const Mix d92 = [](double T, double P, const double* x, double& a1, double& a2) {
    double v, p1 = 0, p2 = 0;
    duan92eq(T, P, x, v, a1, a2, p1, p2);
  };
  const Mix dlo = [](double T, double P, const double* x, double& a1, double& a2) {
    double v, p1 = 0, p2 = 0, m1, m2;
    duan06eqlo(T, P, x, v, a1, a2, p1, p2, m1, m2);
  };
  const Mix dhi = [](double T, double P, const double* x, double& a1, double& a2) {
    double v, p1 = 0, p2 = 0, m1, m2;
    duan06eqhi(T, P, x, v, a1, a2, p1, p2, m1, m2);
  };
  const Mix dhl = [](double T, double P, const double* x, double& a1, double& a2) {
    double v, w[9] = {};
    duan06hl(T, P, x, v, a1, a2, w);
  };
  // The 1992 rows include a temperature in each range of its interaction parameters.
  struct Row { const char* name; const Mix& f; double T, P; };
  const Row rows[] = {{"92", d92, 350, 1000},     {"92", d92, 450, 1000},    {"92", d92, 600, 1000},
                      {"92", d92, 1000, 2000},    {"06lo", dlo, 900, 1500},  {"06hi", dhi, 1200, 10000},
                      {"06hl", dhl, 1000, 1800},  {"06hl", dhl, 1000, 6000}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.name << " T " << r.T << " P " << r.P);
    for (double x2 : {0.1, 0.5, 0.9}) {  // Gibbs-Duhem along the CO2 fraction
      const double h = 1e-5;
      double xm[3] = {0, 1 - x2 + h, x2 - h}, xp[3] = {0, 1 - x2 - h, x2 + h};
      double a1m, a2m, a1p, a2p;
      r.f(r.T, r.P, xm, a1m, a2m);
      r.f(r.T, r.P, xp, a1p, a2p);
      const double gd = (1 - x2) * (std::log(a1p) - std::log(a1m)) + x2 * (std::log(a2p) - std::log(a2m));
      EXPECT_NEAR(gd / (2 * h), 0.0, 1e-5) << "x(CO2) " << x2;
    }
    const double w1[3] = {0, 1, 0}, c1[3] = {0, 0, 1};
    double a1, a2;
    r.f(r.T, r.P, w1, a1, a2);
    EXPECT_NEAR(a1, 1.0, 1e-9);
    EXPECT_EQ(a2, 0.0);
    r.f(r.T, r.P, c1, a1, a2);
    EXPECT_EQ(a1, 0.0);
    EXPECT_NEAR(a2, 1.0, 1e-9);
  }
}

// The pure-fluid fugacity coefficients a mixture evaluation fills in are those
// of the pure routines at the same T and P, bit for bit, whatever states were
// evaluated before (more states than the mixtures keep, visited twice).
TEST(Duan, MixturePureCoefficientsAreThoseOfThePureRoutines) {
  using Eq = void (*)(double, double, const double*, double&, double&, double&, double&, double&, double&,
                      double&);
  const Eq eq92 = [](double T, double P, const double* x, double& v, double& a1, double& a2, double& p1,
                     double& p2, double&, double&) { duan92eq(T, P, x, v, a1, a2, p1, p2); };
  struct Set { const char* name; Eq mix; Pure h2o, co2; };
  const Set sets[] = {{"92", eq92, duan92h2o, duan92co2},
                      {"06lo", duan06eqlo, duan06h2olo, duan06co2lo},
                      {"06hi", duan06eqhi, duan06h2ohi, duan06co2hi}};
  const double states[][2] = {{1000, 6000}, {1000, 2000}, {700, 3000}, {1200, 2500}, {900, 6000}, {1000, 1800}};
  const double x[3] = {0, 0.3, 0.7};
  for (int round = 0; round < 2; ++round)
    for (const auto& st : states)
      for (const Set& s : sets) {
        SCOPED_TRACE(testing::Message() << s.name << " T " << st[0] << " P " << st[1]);
        double v, a1, a2, p1 = 0, p2 = 0, m1, m2, G, V, f1, f2;
        s.mix(st[0], st[1], x, v, a1, a2, p1, p2, m1, m2);
        s.h2o(st[0], st[1], G, V, f1);
        s.co2(st[0], st[1], G, V, f2);
        EXPECT_EQ(p1, f1);
        EXPECT_EQ(p2, f2);
      }
}

TEST(Duan, FullRangeMixtureJoinsAt2000Bar) {
  const double x[3] = {0, 0.6, 0.4};
  double v, a1, a2, b1, b2, w[9] = {};
  duan06hl(1000.0, 2000.0, x, v, a1, a2, w);
  for (double& e : w) e = 0.0;
  duan06hl(1000.0, 2000.0 + 1e-6, x, v, b1, b2, w);
  EXPECT_NEAR(b1, a1, 1e-8);
  EXPECT_NEAR(b2, a2, 1e-8);
  EXPECT_GT(v, 1.0);  // J/bar
  EXPECT_LT(v, 10.0);
}

TEST(DuanDeath, PressureAtOrBelowZeroStops) {
  double G, V, phi, v, a1, a2, p1 = 0, p2 = 0;
  const double x[3] = {0, 0.5, 0.5};
  EXPECT_EXIT({ io::set_screen(&std::cerr); duan92h2o(873.15, 0.0, G, V, phi); },
              testing::ExitedWithCode(EXIT_FATAL),
              "The Pressure must be positive\n Fluid DU92H2O \\(Duan 1992 H2O\\) at T = +873\\.15 K");
  EXPECT_EXIT({ io::set_screen(&std::cerr); duan92eq(873.15, -1.0, x, v, a1, a2, p1, p2); },
              testing::ExitedWithCode(EXIT_FATAL), "Fluid H2O-CO2 \\(Duan 1992 mixture\\)");
}

TEST(DuanDeath, NoRootStopsNamingFluidPressureAndTemperature) {
  // The low-pressure CO2 set has no volume at 10 kbar and 1373 K (far outside
  // its range): the search line, then the stop.
  double G, V, phi;
  EXPECT_EXIT({ io::set_screen(&std::cerr); duan06co2lo(1373.0, 10000.0, G, V, phi); },
              testing::ExitedWithCode(EXIT_FATAL),
              "1373\\.0000000000 +10000\\.0000000000 less phases than expected\n(.|\n)*"
              "Fluid DU06CO2 \\(Duan 2006 CO2, low-pressure set\\): no volume found at P = +10000\\.00 bar");
}

}  // namespace
