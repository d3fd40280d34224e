// Pitzer-Sterner H2O and CO2: the check values of the coefficient tables
// (Pitzer and Sterner 1994, J. Chem. Phys. 101, 3111-3116, Table I; Sterner
// and Pitzer 1994, Contrib. Mineral. Petrol. 117, 362-374), published
// fugacities, the root choice and V = dG/dP.
//
// RT ln f (f in bar) is G minus the routine's ideal-gas G at 1 bar and the
// same T (gcp with the Holland-Powell heat capacity).
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "env/fatal.h"
#include "env/streams.h"
#include "fluid_checks.h"
#include "thermo/fluid_base.h"
#include "thermo/fluid_ps.h"

namespace {

TEST(PitzerSterner, CoefficientCheckValues) {
  struct Row { bool h2o; double T; double c[11]; };
  const Row rows[] = {
      {true, 873.15, {0, 3.3375917221e+02, 2.5202470669e-02, 3.3177641620e-01, -4.4145305909e-01,
                      5.6757435667e+01, 1.0917883000e-01, 1.9132148761e+02, 1.1304759865e+02,
                      -3.6072824552e+01, 2.2794034058e+02}},
      {false, 873.15, {0, 2.1706565359e+03, 5.2872697694e-03, 7.3332669842e-02, 2.6063736613e-01,
                       1.7747308867e+01, 7.5522299000e-01, 5.8614189631e+02, 1.2017761808e+02,
                       -1.2365864281e+02, 1.2687362617e+02}},
      {true, 1073.15, {0, 2.8112920972e+02, 3.1352425651e-02, 4.1068306797e-01, -4.4471809009e-01,
                       7.0860330586e+01, 1.0917883000e-01, 1.8140365745e+02, 1.2703616527e+02,
                       -6.0705407721e+01, 2.0828370906e+02}},
      {false, 1073.15, {0, 1.7808821016e+03, 6.5479692997e-03, 9.0096205268e-02, 3.4054681798e-01,
                        2.1890075001e+01, 7.5522299000e-01, 4.5491041482e+02, 1.2009163792e+02,
                        -1.1699770026e+02, 1.0659024451e+02}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << (r.h2o ? "H2O" : "CO2") << " at " << r.T);
    r.h2o ? pisth2odef(r.T) : pistco2def(r.T);
    for (int i = 1; i <= 10; ++i) EXPECT_NEAR(pistre.c[i], r.c[i], 1e-9 * std::fabs(r.c[i])) << "c" << i;
    EXPECT_DOUBLE_EQ(pistre.RT, 8.3143 * r.T);
  }
}

TEST(PitzerSterner, VolumeAndIntegralCheckValues) {
  // Data file: V (J/bar) and I = G - G1 (J/mol). I is met to 0.5 J/mol: the
  // integral of P dV is taken by adaptive Simpson down to a panel width of
  // 1e-5 of the range, which leaves up to 0.2 J/mol at 20 kbar.
  struct Row { bool h2o; double P, T, V, I; };
  const Row rows[] = {
      {true, 1000, 773.15, 3.38034, 39429.61},     {true, 5000, 873.15, 2.22641, 58104.24},
      {true, 10000, 1073.15, 2.05269, 86605.96},   {true, 20000, 1273.15, 1.79808, 124206.84},
      {false, 1000, 773.15, 8.67036, 45766.62},    {false, 5000, 873.15, 4.34921, 74906.40},
      {false, 10000, 1073.15, 3.69718, 110864.86}, {false, 20000, 1273.15, 3.11372, 161762.24},
      {true, 1, 298.15, 1.87231, NAN},   // the liquid-like root: lower G than the vapour-like one at 1 bar
      {false, 1, 298.15, 2466.706, NAN},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << (r.h2o ? "H2O" : "CO2") << " P " << r.P << " T " << r.T);
    double G, V;
    (r.h2o ? ps94h2o : ps94co2)(r.P, r.T, G, V);
    EXPECT_NEAR(V, r.V, 2e-6 * r.V + 1e-5);
    if (!std::isnan(r.I)) {
      EXPECT_NEAR(G - gcp(r.h2o ? HP_H2O : HP_CO2, r.T), r.I, 0.5);
    }
  }
}

TEST(PitzerSterner, CarbonDioxideFugacityOfZhangAndDuan2009) {
  // Zhang and Duan 2009, RT ln f of CO2 (kJ/mol), to 1 kJ/mol.
  struct Row { double P, T, rtlnf; };
  for (const Row r : {Row{5000, 1298, 106.5}, Row{10000, 1373, 135.1}}) {
    SCOPED_TRACE(testing::Message() << "P " << r.P << " T " << r.T);
    double G, V;
    ps94co2(r.P, r.T, G, V);
    EXPECT_NEAR((G - gcp(HP_CO2, r.T)) / 1000.0, r.rtlnf, 1.0);
  }
}

TEST(PitzerSterner, VolumeIsDerivativeOfGAtLowMiddleAndHighPressure) {
  struct Row { bool h2o; double P, T; };
  const Row rows[] = {{true, 1, 873.15},     {true, 15, 500},        {true, 40, 500},  {true, 2000, 873.15},
                      {true, 30000, 1273.15}, {false, 1, 873.15},    {false, 2000, 873.15},
                      {false, 30000, 1273.15}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << (r.h2o ? "H2O" : "CO2") << " P " << r.P << " T " << r.T);
    fluidtest::expect_v_is_dgdp(r.h2o ? ps94h2o : ps94co2, r.P, r.T, 0.01 * r.P, 2e-4);
  }
}

TEST(PitzerSterner, LowerGRootAcrossSaturation) {
  // H2O at 500 K: vapour at 15 bar, liquid at 40 bar; G stays continuous and
  // concave across the switch. Tolerance 0.1 J/bar for the integration error.
  double v1, v2;
  fluidtest::expect_concave_g(ps94h2o, 500.0, 15.0, 40.0, 50, 0.1, v1, v2);
  EXPECT_GT(v1, 100.0);
  EXPECT_LT(v2, 3.0);
}

TEST(PitzerSternerDeath, PressureAtOrBelowZeroStops) {
  double G, V;
  EXPECT_EXIT({ io::set_screen(&std::cerr); ps94h2o(0.0, 873.15, G, V); }, testing::ExitedWithCode(EXIT_FATAL),
              "The Pressure must be positive\n Fluid PS94H2O \\(Pitzer-Sterner H2O\\) at T = +873\\.15 K");
  EXPECT_EXIT({ io::set_screen(&std::cerr); ps94co2(-1.0, 873.15, G, V); }, testing::ExitedWithCode(EXIT_FATAL),
              "P\\(Gas\\) = +-1\\.00  The Pressure must be positive");
}

}  // namespace
