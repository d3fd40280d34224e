// The heat-capacity functions of the fluids (published Cp and G at 1 bar),
// their integration, and the cubic solver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "thermo/fluid_base.h"

namespace {

TEST(FluidBase, IdealGasHeatCapacityAndGibbsEnergyArePublishedValues) {
  // Cp at 298.15 K: Holland and Powell 1998 (33.6 and 37.1 J/(mol K) with
  // d = -0.2512 and -0.9989 kJ; the doubled d gives 19 J/(mol K) and a
  // negative Cp). G at 1000 K and 1 bar: JANAF tables (Chase 1998):
  // H(298.15) + (H - H298) - T S, H2O -241.826 + 25.978 - 232.738 kJ, CO2
  // -393.522 + 33.397 - 269.299 kJ; the fits differ from JANAF by about 0.1 kJ.
  struct Row { const char* name; const Cpfun& c; double cp298, cptol, g1000; };
  const Row rows[] = {
      {"H2O, Holland-Powell", HP_H2O, 33.6, 0.05, -448586.0},
      {"CO2, Holland-Powell", HP_CO2, 37.1, 0.05, -629424.0},
      {"H2O, Kerrick-Jacobs and Duan", KD_H2O, 33.58, 0.2, -448586.0},
      {"CO2, Kerrick-Jacobs and Duan", KD_CO2, 37.12, 0.2, -629424.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(cpval(r.c, 298.15), r.cp298, r.cptol);
    EXPECT_NEAR(gcp(r.c, 1000.0), r.g1000, 250.0);
    EXPECT_DOUBLE_EQ(gcp(r.c, 298.15), r.c.H0 - 298.15 * r.c.S0);
  }
}

TEST(FluidBase, GibbsEnergyIsTheIntegralOfTheHeatCapacity) {
  // Every term of the function, against Simpson's rule for H and S.
  const Cpfun c{.H0 = -1000.0, .S0 = 50.0, .k1 = 30.0, .k2 = 0.01, .k3 = -2e5, .k4 = -300.0, .k6 = 5000.0,
                .k8 = 1e7};
  for (double T : {400.0, 1000.0, 1800.0}) {
    SCOPED_TRACE(testing::Message() << "T " << T);
    const int n = 2000;
    const double h = (T - 298.15) / n;
    double ih = 0.0, is = 0.0;
    for (int i = 0; i <= n; ++i) {
      const double t = 298.15 + i * h, w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
      ih += w * cpval(c, t);
      is += w * cpval(c, t) / t;
    }
    ih *= h / 3.0;
    is *= h / 3.0;
    EXPECT_NEAR(gcp(c, T), c.H0 + ih - T * (c.S0 + is), 1e-6);
  }
}

TEST(FluidBase, CubicRoots) {
  struct Row { const char* what; double c2, c1, c0; int one; double r1, r2, r3; };
  const Row rows[] = {
      {"three roots 1, 2, 3", -6.0, 11.0, -6.0, 0, 1.0, 2.0, 3.0},
      {"one root of x^3 + x + 1", 0.0, 1.0, 1.0, 1, -0.6823278038280193, 0.0, 0.0},
      {"one root of x^3 - x^2 + x - 1 (p > 0)", -1.0, 1.0, -1.0, 1, 1.0, 0.0, 0.0},
      {"c1 = c0 = 0: -c2 and two zeros", 2.0, 0.0, 0.0, 0, -2.0, 0.0, 0.0},
      {"triple root -1 (p = 0)", 3.0, 3.0, 1.0, 1, -1.0, 0.0, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    double x1 = 9, x2 = 9, x3 = 9;
    int one = -1;
    cubic(r.c2, r.c1, r.c0, x1, x2, one, x3);
    EXPECT_EQ(one, r.one);
    double got[3] = {x1, x2, x3}, want[3] = {r.r1, r.r2, r.r3};
    if (r.one == 0) {
      std::sort(got, got + 3);
      std::sort(want, want + 3);
    }
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-9);
  }
}

}  // namespace
