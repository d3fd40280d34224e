// Kerrick-Jacobs H2O, CO2 and their mixture: V = dG/dP, the root of lowest G
// across saturation and at high pressure, the mixture activities
// (Gibbs-Duhem, pure limits, temperature range of the mixing terms).
//
// RT ln f (f in bar) is G minus the routine's ideal-gas G at 1 bar and the
// same T (gcp with the Kerrick-Jacobs heat capacity).
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "env/fatal.h"
#include "env/streams.h"
#include "fluid_checks.h"
#include "thermo/fluid_base.h"
#include "thermo/fluid_kj.h"

namespace {

void kjw(double P, double T, double& G, double& V) { kundj(Kjsp::H2O, P, T, G, V); }
void kjc(double P, double T, double& G, double& V) { kundj(Kjsp::CO2, P, T, G, V); }

TEST(KerrickJacobs, CarbonDioxideFugacityOfZhangAndDuan2009) {
  // Zhang and Duan 2009 at 500 MPa and 1298 K (1025 C, inside the range of the
  // equation up to 1050 C), to 1 kJ/mol.
  double G, V;
  kjc(5000.0, 1298.0, G, V);
  EXPECT_NEAR((G - gcp(KD_CO2, 1298.0)) / 1000.0, 106.5, 1.0);
}

TEST(KerrickJacobs, VolumeIsDerivativeOfG) {
  // To 1e-4: the equation's R = 83.14 cm3 bar/(mol K) gives V, while RT ln(P
  // phi) in G takes R = 8.3143 J/(mol K), 3.6e-5 apart.
  struct Row { bool h2o; double P, T; };
  const Row rows[] = {{true, 1, 900},     {true, 100, 603.15},  {true, 160, 603.15}, {true, 2000, 900},
                      {true, 20000, 1300}, {false, 1, 900},     {false, 2000, 900},  {false, 20000, 1300},
                      {false, 30000, 1000}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << (r.h2o ? "H2O" : "CO2") << " P " << r.P << " T " << r.T);
    fluidtest::expect_v_is_dgdp(r.h2o ? kjw : kjc, r.P, r.T, 1e-3 * r.P, 1e-4);
  }
}

TEST(KerrickJacobs, LowestGRootAcrossSaturation) {
  // Water at 330 C: vapour at 100 bar (the liquid root there is metastable
  // and 470 J/mol higher), liquid at 160 bar.
  double v1, v2;
  fluidtest::expect_concave_g(kjw, 603.15, 100.0, 160.0, 60, 1e-3, v1, v2);
  EXPECT_GT(v1, 20.0);
  EXPECT_LT(v2, 4.0);
}

TEST(KerrickJacobs, HighPressureRootLiesOutsideTheHardCore) {
  // CO2 at 30 kbar: the volume lies above the hard-sphere limit b/4 =
  // 14.5 cm3/mol (a root behind it is no state of the fluid).
  double G, V;
  kjc(30000.0, 1000.0, G, V);
  EXPECT_GT(V, 1.45);
  EXPECT_LT(V, 4.0);
  EXPECT_TRUE(std::isfinite(G));
}

TEST(KerrickJacobs, MixtureActivities) {
  struct Row { double T, P; };
  for (const Row r : {Row{900.0, 2000.0}, Row{1200.0, 5000.0}, Row{700.0, 500.0}}) {
    SCOPED_TRACE(testing::Message() << "T " << r.T << " P " << r.P);
    // Gibbs-Duhem: x dln a1/dx + (1 - x) dln a2/dx = 0 (a1 CO2 of fraction x).
    for (double x : {0.1, 0.4, 0.7, 0.95}) {
      const double h = 1e-5;
      double p1, p2, a1m, a2m, a1p, a2p;
      mixkj(r.T, r.P, x - h, p1, p2, a1m, a2m);
      mixkj(r.T, r.P, x + h, p1, p2, a1p, a2p);
      const double gd = x * (std::log(a1p) - std::log(a1m)) + (1 - x) * (std::log(a2p) - std::log(a2m));
      EXPECT_NEAR(gd / (2 * h), 0.0, 1e-5) << "x " << x;
    }
    // Pure limits, and the pure-fluid coefficients those of wckj.
    double p1, p2, a1, a2, phi, v;
    mixkj(r.T, r.P, 1.0, p1, p2, a1, a2);
    EXPECT_NEAR(a1, 1.0, 1e-9);
    EXPECT_EQ(a2, 0.0);
    wckj(r.T, r.P, Kjsp::CO2, phi, v);
    EXPECT_DOUBLE_EQ(p1, phi);
    mixkj(r.T, r.P, 0.0, p1, p2, a1, a2);
    EXPECT_NEAR(a2, 1.0, 1e-9);
    EXPECT_EQ(a1, 0.0);
    wckj(r.T, r.P, Kjsp::H2O, phi, v);
    EXPECT_DOUBLE_EQ(p2, phi);
  }
}

TEST(KerrickJacobs, MixingTermsOnlyFrom325To1050C) {
  struct Row { double TC; bool mixing; };
  for (const Row r : {Row{324.99, false}, Row{325.0, true}, Row{1050.0, true}, Row{1050.01, false}}) {
    SCOPED_TRACE(testing::Message() << "TC " << r.TC);
    double p1, p2, a1, a2;
    mixkj(r.TC + 273.15, 2000.0, 0.4, p1, p2, a1, a2);
    EXPECT_EQ(a1 != 0.4 || a2 != 0.6, r.mixing);
    if (r.mixing) {
      EXPECT_GT(std::fabs(a1 - 0.4), 1e-3);
    }
  }
}

TEST(KerrickJacobsDeath, PressureAtOrBelowZeroStops) {
  double G, V, p1, p2, a1, a2;
  EXPECT_EXIT({ io::set_screen(&std::cerr); kjw(0.0, 873.15, G, V); }, testing::ExitedWithCode(EXIT_FATAL),
              "The Pressure must be positive\n Fluid WK&J \\(Kerrick-Jacobs H2O\\) at T = +873\\.15 K");
  EXPECT_EXIT({ io::set_screen(&std::cerr); mixkj(873.15, -1.0, 0.5, p1, p2, a1, a2); },
              testing::ExitedWithCode(EXIT_FATAL), "Fluid H2O-CO2 \\(Kerrick-Jacobs mixture\\)");
}

}  // namespace
