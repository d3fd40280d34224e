// The minerals of the bundled example database, read by the database reader
// and evaluated at several P, T, against the Berman 1988 equations evaluated
// independently (Simpson quadrature of Cp, Berman's volume polynomial); and a
// decarbonation reaction of the example, whose minerals and CO2 must share
// one energy start.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "database/dbread.h"
#include "database/records.h"
#include "env/streams.h"
#include "state/gc.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/sure.h"
#include "tests/common/berman.h"
#include "thermo/gcalc.h"
#include "thermo/nurvonpt.h"

namespace {

// Berman 1988 (J. Petrol. 29, 445-522): Hf, S0, V0, Cp and volume
// coefficients in the form of tests/common/berman.h.
using Berman = berman::Mineral;
const Berman MINERALS[] = {
    {"KYANITE", -2594220, 82.43, 4.412, 262.685, -2001.41, -1999740, -63181880, -0.6460e-6, 0, 23.9726e-6, 0},
    {"ANDALUSITE", -2589972, 91.4337, 5.147, 236.478, -1102.94, -7526810, 936442400, -0.7700e-6, 1.9235e-12,
     23.4426e-6, 0.7189e-9},
    {"SILLIMANITE", -2586091, 95.93, 4.983, 256.732, -1887.22, -2977353, 250959100, -0.7526e-6, 0, 13.4307e-6, 0},
    {"CORUNDUM", -1675700, 50.82, 2.558, 155.019, -828.387, -3861363, 409083600, -0.3852e-6, 0.3750e-12,
     21.3415e-6, 4.7180e-9},
    {"JADEITE", -3025118, 133.574, 6.034, 311.293, -2005.1, -5350264, 662566900, -0.8598e-6, 2.1488e-12,
     23.1185e-6, 2.5785e-9},
    {"CALCITE", -1206819, 91.7248, 3.690, 178.188, -1657.7, -482722, 166604900, -1.4002e-6, 0, 8.9068e-6,
     22.7402e-9},
    {"WOLLASTONITE", -1631500, 81.81, 3.983, 149.073, -690.295, -3659348, 484349400, -1.2449e-6, 3.1132e-12,
     28.1800e-6, 0},
    {"QUARTZ", -910700, 41.46, 2.269, 80.012, -240.276, -3546684, 491568400, -2.4339e-6, 10.137e-12, 23.895e-6, 0},
    {"ALBITE", -3935100, 207.443, 10.043, 393.64, -2415.5, -7892800, 1070640000, -1.945e-6, 4.861e-12, 26.307e-6,
     3.2407e-9},
    {"ANORTHITE", -4228730, 200.186, 10.075, 439.37, -3734.1, 0, -317020000, -1.272e-6, 3.176e-12, 10.918e-6,
     4.1985e-9},
};

// Reads examples/petrodb.txt for all its components with the selection "*".
bool readexample() {
  const std::string db = std::string(PEL_SOURCE_DIR) + "/examples/petrodb.txt";
  const std::string run = testing::TempDir() + "purephase_run.txt";
  std::ofstream(run) << "25  1  1\n\n";
  io::close(7);
  io::close(8);
  if (io::open(7, run, "old") != 0 || io::open(8, db, "old") != 0) return false;
  Fstr<500> syrec;
  std::ostringstream screen;
  io::set_screen(&screen);
  proread(syrec);
  io::close(7);
  for (int d = 1; d <= COMAX; ++d) inre.chem[d] = d <= inin.ncdb ? 1.0 : 0.0;
  inch.use = "*";
  inin.luse = 1;
  plin.npick = 0;
  dbread();
  io::set_screen(nullptr);
  io::close(8);
  return true;
}

/// Index of the phase named `name` among the phases read, 0 when absent.
int phase(const char* name) {
  for (int k = plin.nc + 1; k <= plin.npha; ++k)
    if (plch.name[k].trim() == name) return k;
  return 0;
}

}  // namespace

TEST(ExampleDatabase, MineralsFollowTheBermanEquations) {
  ASSERT_TRUE(readexample());
  const double PT[][2] = {{1.0, 298.15}, {5000.0, 773.15}, {20000.0, 1073.15}, {1.0, 1500.0}};
  for (const Berman& m : MINERALS) {
    const int i = phase(m.name);
    ASSERT_GT(i, 0) << m.name;
    for (const auto& pt : PT) {
      SCOPED_TRACE(testing::Message() << m.name << " at " << pt[0] << " bar, " << pt[1] << " K");
      sure.P = pt[0];
      sure.TC = pt[1] - 273.15;
      nurvonpt();
      const berman::Props e = berman::at(m, pt[0], pt[1]);
      EXPECT_NEAR(plre.gg[i], e.G, 0.01);
      EXPECT_NEAR(plre.vv[i], e.V, 1e-12);
      darest(i);
      gcalc(i);
      EXPECT_NEAR(liare.lia[W_H], e.H, 0.01);
      EXPECT_NEAR(liare.lia[W_S], e.S, 1e-5);
      EXPECT_NEAR(liare.lia[W_CP], e.Cp, 1e-9);
    }
  }
}

// CALCITE + QUARTZ = WOLLASTONITE + CARBON-DIOXIDE in pure CO2 (fluid pressure
// = total pressure). Independent calculation: Berman 1988 calcite, alpha-quartz
// (without its lambda transition, as the example holds it) and wollastonite
// from Hf - T S0 with the analytic Cp integrals and Berman's volume polynomial;
// CO2 by Sterner and Pitzer 1994 from its residual Helmholtz energy
// (c1 rho + 1/(c2 + c3 rho + ... + c6 rho^4) - 1/c2 - (c7/c8)(e^(-c8 rho) - 1)
// - (c9/c10)(e^(-c10 rho) - 1), analytic, no quadrature), R = 8.3143, as
// G(P) = G(1 bar) + (RT ln f(P) - RT ln f(1 bar)) with G(1 bar) that of the
// Holland and Powell 1998 ideal gas (H0 -393510 J, S0 213.7 J/K). It gives the
// two sides equal G at 1000 bar and 915.83 K (642.68 C); and at 298.15 K and
// 1 bar G(wollastonite + CO2) - G(calcite + quartz) = +44111.7 J (calcite and
// quartz stable). Berman's quartz lambda term would raise the temperature by
// about 4 K. Tolerances: 2 K on the temperature, 1 J on the 1-bar energy.
TEST(ExampleDatabase, DecarbonationOfCalciteWithQuartzLiesAtThePublishedTemperature) {
  ASSERT_TRUE(readexample());
  const int cc = phase("CALCITE"), q = phase("QUARTZ"), wo = phase("WOLLASTONITE"),
            co2 = phase("CARBON-DIOXIDE");
  ASSERT_TRUE(cc > 0 && q > 0 && wo > 0 && co2 > 0);
  sure.prat = 1.0;
  auto dg = [&](double P, double T) {
    sure.P = P;
    sure.TC = T - 273.15;
    nurvonpt();
    return plre.gg[wo] + plre.gg[co2] - plre.gg[cc] - plre.gg[q];
  };
  EXPECT_NEAR(dg(1.0, 298.15), 44111.7, 1.0);
  double lo = 800.0, hi = 1100.0;
  ASSERT_GT(dg(1000.0, lo), 0.0);
  ASSERT_LT(dg(1000.0, hi), 0.0);
  for (int k = 0; k < 40; ++k) {
    const double mid = 0.5 * (lo + hi);
    (dg(1000.0, mid) > 0.0 ? lo : hi) = mid;
  }
  EXPECT_NEAR(0.5 * (lo + hi), 915.83, 2.0);
}
