// A root search without a volume: under an armed Fluidguard every fluid
// equation throws Novolume naming the fluid, its pressure and temperature;
// without a guard it stops with the message of the stop and the line that
// the conditions lie outside the equation's range. A point that has a volume
// gives the same bits with and without a guard.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "tests/env/stop_capture.h"
#include "thermo/fluid_base.h"
#include "thermo/fluid_duan.h"
#include "thermo/fluid_kj.h"
#include "thermo/water_hgk.h"

namespace {

struct Row {
  const char* what;
  std::function<void()> call;
  const char* fluid;
  double P, T;  // where the equation has no volume (bar, K)
};

// Points without a volume: Duan and Zhang 2006 low-pressure CO2 at 150 C and
// 2000 bar (P(V) has its maximum near 1035 bar there), the Kerrick-Jacobs
// mixture at a CO2 fraction of -1 (covolume 0), water by Haar, Gallagher and
// Kell beyond the density cap (200 kbar).
std::vector<Row> rows() {
  return {
      {"Duan 2006 CO2", [] { double G, V; duan06pure(Dcomp::CO2, 423.15, 2000.0, G, V); },
       "DU06CO2 (Duan 2006 CO2, low-pressure set)", 2000.0, 423.15},
      // Above 2000 bar the high set is joined to the low set at 2000 bar.
      {"Duan 2006 CO2 joined", [] { double G, V; duan06pure(Dcomp::CO2, 423.15, 8000.0, G, V); },
       "DU06CO2 (Duan 2006 CO2, low-pressure set)", 2000.0, 423.15},
      {"Kerrick-Jacobs mixture", [] { double p1, p2, a1, a2; mixkj(873.15, 1000.0, -1.0, p1, p2, a1, a2); },
       "H2O-CO2 (Kerrick-Jacobs mixture)", 1000.0, 873.15},
      {"Haar water", [] { double G, V; Fstr<16> n("WATER"); whaar2(n, 200000.0, 1000.0, G, V); },
       "water (Haar-Gallagher-Kell)", 200000.0, 1000.0},
  };
}

}  // namespace

TEST(Fluidguard, ArmedTheSearchThrowsNamingFluidPressureAndTemperature) {
  for (const Row& r : rows()) {
    SCOPED_TRACE(r.what);
    const Fluidguard outer;
    {
      const Fluidguard inner;  // guards nest
    }
    try {
      r.call();
      ADD_FAILURE() << "no Novolume";
    } catch (const Novolume& e) {
      EXPECT_EQ(e.fluid, r.fluid);
      EXPECT_EQ(e.P, r.P);
      EXPECT_EQ(e.T, r.T);
    }
  }
}

TEST(FluidguardDeath, WithoutAGuardTheSearchStopsAndSaysWhy) {
  for (const Row& r : rows()) {
    SCOPED_TRACE(r.what);
    // A guard that has ended arms nothing.
    const Stopped s = expect_stop([&] {
      { const Fluidguard ended; }
      r.call();
    });
    // (The Duan root scan writes its search line first.)
    EXPECT_NE(s.screen.find(FATAL_BANNER), std::string::npos) << s.screen;
    const std::string tail = std::string(" Fluid ") + r.fluid + ": no volume found at P =";
    const size_t at = s.screen.find(tail);
    ASSERT_NE(at, std::string::npos) << s.screen;
    EXPECT_EQ(s.screen.substr(s.screen.find('\n', at) + 1),
              " The conditions lie outside the range of the fluid's equation.\n");
  }
}

// A point without a volume leaves nothing behind: the 2006 mixture at 450 C
// and 2000 bar (its pure-fluid coefficients kept between calls) gives the
// same bits before and after a failed evaluation at 150 C, for a fresh work
// area as every activity evaluation passes it.
TEST(Fluidguard, APointWithAVolumeKeepsItsResultToTheBitAfterAFailure) {
  const double x[3] = {0.0, 0.6, 0.4};
  auto at = [&](double T, double P, double (&r)[3]) {
    double w[9] = {};
    duan06hl(T, P, x, r[0], r[1], r[2], w);
  };
  double before[3], failed[3], after[3];
  at(723.15, 2000.0, before);
  {
    const Fluidguard armed;
    EXPECT_THROW(at(423.15, 2000.0, failed), Novolume);
  }
  at(723.15, 2000.0, after);
  EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
}
