// Built-in H2O-CO2 fluid models: the hand-over to the fluid equations of
// state (which fraction and which activity goes where) and the work area of
// HC-DU06.
#include <gtest/gtest.h>

#include "state/limits.h"
#include "thermo/models.h"

namespace {

struct Fluid {
  double a[EMAX + 1] = {};
  double work[EMAX + 1] = {};
};

void eval(const char* code, double P, double T, double xco2, Fluid& f) {
  const double x[EMAX + 1] = {0.0, 1.0 - xco2, xco2};
  solcal(code, P, T, 2, x, f.a, f.work);
}

}  // namespace

// Below 325 C the Kerrick-Jacobs mixture is ideal: the steam activity is the
// steam fraction and the CO2 activity the CO2 fraction.
TEST(FluidModels, KerrickJacobsOutsideMixingRangeIsIdeal) {
  for (const char* code : {"H2O-CO2", "WCO2"}) {
    SCOPED_TRACE(code);
    Fluid f;
    eval(code, 2000.0, 300.0 + 273.15, 0.3, f);
    EXPECT_DOUBLE_EQ(f.a[1], 0.7);
    EXPECT_DOUBLE_EQ(f.a[2], 0.3);
  }
}

// Each pure fluid has activity 1, up to the accuracy of the volume
// iterations, and the absent one 0; in the equimolar mixture both activities
// lie between the fraction and 1 (positive deviation from ideal mixing). The
// pure fluids show a swap of the two activities or of the fraction.
TEST(FluidModels, PureFluidsAndMixture) {
  for (const char* code : {"H2O-CO2", "HC-DU92", "HC-DU06"}) {
    for (double P : {1000.0, 5000.0}) {
      SCOPED_TRACE(::testing::Message() << code << " at " << P << " bar");
      const double T = 600.0 + 273.15;
      Fluid steam, co2, mix;
      eval(code, P, T, 0.0, steam);
      eval(code, P, T, 1.0, co2);
      eval(code, P, T, 0.5, mix);
      EXPECT_NEAR(steam.a[1], 1.0, 1e-3);
      EXPECT_NEAR(steam.a[2], 0.0, 1e-12);
      EXPECT_NEAR(co2.a[2], 1.0, 1e-3);
      EXPECT_NEAR(co2.a[1], 0.0, 1e-12);
      EXPECT_GT(mix.a[1], 0.5);
      EXPECT_LT(mix.a[1], 1.0);
      EXPECT_GT(mix.a[2], 0.5);
      EXPECT_LT(mix.a[2], 1.0);
    }
  }
}

// HC-DU06 keeps its eight pure-fluid coefficients in work(3..10) for the T
// and P in work(1..2): a preserved work area is reused at the same state and
// recomputed at another; a zeroed one starts from scratch.
TEST(FluidModels, Duan2006WorkArea) {
  const double T = 700.0 + 273.15;
  Fluid f;
  eval("HC-DU06", 3000.0, T, 0.4, f);
  EXPECT_EQ(f.work[1], T);
  EXPECT_EQ(f.work[2], 3000.0);
  // above 2000 bar the high set at P and both sets at 2000 bar are used
  for (int i = 5; i <= 10; ++i) EXPECT_NE(f.work[i], 0.0) << "work(" << i << ")";
  EXPECT_EQ(f.work[11], 0.0);

  const double a1 = f.a[1], a2 = f.a[2];
  eval("HC-DU06", 3000.0, T, 0.4, f);  // reuse
  EXPECT_DOUBLE_EQ(f.a[1], a1);
  EXPECT_DOUBLE_EQ(f.a[2], a2);

  Fluid fresh;
  eval("HC-DU06", 3000.0, T, 0.4, fresh);
  EXPECT_DOUBLE_EQ(fresh.a[1], a1);
  EXPECT_DOUBLE_EQ(fresh.a[2], a2);

  // A work area kept from another pressure is not used.
  Fluid low;
  eval("HC-DU06", 1000.0, T, 0.4, low);
  Fluid moved = f;
  eval("HC-DU06", 1000.0, T, 0.4, moved);
  EXPECT_DOUBLE_EQ(moved.a[1], low.a[1]);
  EXPECT_DOUBLE_EQ(moved.a[2], low.a[2]);
  EXPECT_EQ(moved.work[2], 1000.0);
}
