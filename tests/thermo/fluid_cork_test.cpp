// Holland-Powell CORK H2O and CO2: published fugacities, V = dG/dP, the joins
// at the virial thresholds and the liquid-vapour switches.
//
// RT ln f (f in bar) is G minus the routine's ideal-gas G at 1 bar and the
// same T (gcp with the Holland-Powell heat capacity).
#include <gtest/gtest.h>

#include <iostream>

#include "env/fatal.h"
#include "env/streams.h"
#include "fluid_checks.h"
#include "thermo/fluid_base.h"
#include "thermo/fluid_cork.h"

namespace {

TEST(Cork, PublishedFugacities) {
  // Holland and Powell 1998: H2O at 400 C, 4 kbar, 38.04 kJ/mol (0.1 kJ).
  // Zhang and Duan 2009: CO2 at (500 MPa, 1298 K) and (1000 MPa, 1373 K) (1 kJ).
  struct Row { bool h2o; double P, T, rtlnf, tol; };
  const Row rows[] = {{true, 4000, 673.15, 38.04, 0.1}, {false, 5000, 1298, 106.5, 1.0}, {false, 10000, 1373, 135.1, 1.0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << (r.h2o ? "H2O" : "CO2") << " P " << r.P << " T " << r.T);
    double G, V;
    (r.h2o ? hhp91 : chp91)(r.P, r.T, G, V);
    EXPECT_NEAR((G - gcp(r.h2o ? HP_H2O : HP_CO2, r.T)) / 1000.0, r.rtlnf, r.tol);
  }
}

TEST(Cork, VolumeIsDerivativeOfG) {
  // Water at 600 K switches at its saturation pressure of 118.2 bar.
  struct Row { bool h2o; double P, T; };
  const Row rows[] = {{true, 1, 900},      {true, 100, 600},   {true, 140, 600},   {true, 1000, 700},
                      {true, 10000, 1000}, {true, 40000, 1500}, {false, 1, 900},   {false, 20, 280},
                      {false, 60, 280},    {false, 1000, 700},  {false, 10000, 1000}, {false, 40000, 1500}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << (r.h2o ? "H2O" : "CO2") << " P " << r.P << " T " << r.T);
    fluidtest::expect_v_is_dgdp(r.h2o ? hhp91 : chp91, r.P, r.T, 1e-3 * r.P, 1e-6);
  }
}

TEST(Cork, GAndVContinuousAtTheVirialThresholds) {
  // The virial terms start at 2 kbar (H2O) and 5 kbar (CO2).
  struct Row { bool h2o; double p0, T; };
  for (const Row r : {Row{true, 2000, 800}, Row{true, 2000, 1200}, Row{false, 5000, 800}, Row{false, 5000, 1200}}) {
    SCOPED_TRACE(testing::Message() << (r.h2o ? "H2O" : "CO2") << " T " << r.T);
    double g1, v1, g2, v2;
    (r.h2o ? hhp91 : chp91)(r.p0 - 1e-6, r.T, g1, v1);
    (r.h2o ? hhp91 : chp91)(r.p0 + 1e-6, r.T, g2, v2);
    EXPECT_NEAR(g2, g1, 1e-4);
    EXPECT_NEAR(v2, v1, 1e-3 * v1);
  }
}

TEST(Cork, LowestGRootAcrossSaturation) {
  // H2O at 600 K (saturation 118.2 bar): gas below, liquid above.
  // CO2 at 280 K: three MRK roots below its saturation near 40 bar; the
  // smallest (liquid-like) one has the higher G there, the gas root is taken.
  struct Row { bool h2o; double T, p1, p2; };
  for (const Row r : {Row{true, 600.0, 100.0, 140.0}, Row{false, 280.0, 20.0, 60.0}}) {
    SCOPED_TRACE(r.h2o ? "H2O" : "CO2");
    double v1, v2;
    fluidtest::expect_concave_g(r.h2o ? hhp91 : chp91, r.T, r.p1, r.p2, 80, 1e-3, v1, v2);
    EXPECT_GT(v1, 30.0);  // gas
    EXPECT_LT(v2, 7.0);   // liquid
  }
}

TEST(CorkDeath, PressureAtOrBelowZeroStops) {
  double G, V;
  EXPECT_EXIT({ io::set_screen(&std::cerr); hhp91(0.0, 873.15, G, V); }, testing::ExitedWithCode(EXIT_FATAL),
              "The Pressure must be positive\n Fluid HHP98 \\(CORK H2O\\) at T = +873\\.15 K");
  EXPECT_EXIT({ io::set_screen(&std::cerr); chp91(-2.0, 873.15, G, V); }, testing::ExitedWithCode(EXIT_FATAL),
              "Fluid CHP98 \\(CORK CO2\\)");
}

}  // namespace
