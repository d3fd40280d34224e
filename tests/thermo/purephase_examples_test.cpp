// The minerals of the bundled example database, read by the database reader
// and evaluated at several P, T, against the Berman 1988 equations evaluated
// independently (Simpson quadrature of Cp, Berman's volume polynomial).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "database/dbread.h"
#include "database/reader.h"
#include "env/streams.h"
#include "state/gc.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/sure.h"
#include "thermo/gcalc.h"
#include "thermo/nurvonpt.h"
#include "tests/common/berman.h"

namespace {

// shared/data/berman1988-minerals.md (Berman 1988, J. Petrol. 29, 445-522),
// in the form of tests/common/berman.h.
using Berman = berman::Mineral;
const Berman MINERALS[] = {
    {"KYANITE", -2443370, 82.43, 4.412, 262.685, -2001.41, -1999740, -63181880, -0.6460e-6, 0, 23.9726e-6, 0},
    {"ANDALUSITE", -2441806, 91.4337, 5.147, 236.478, -1102.94, -7526810, 936442400, -0.7700e-6, 1.9235e-12,
     23.4426e-6, 0.7189e-9},
    {"SILLIMANITE", -2439265, 95.93, 4.983, 256.732, -1887.22, -2977353, 250959100, -0.7526e-6, 0, 13.4307e-6, 0},
    {"CORUNDUM", -1582199, 50.82, 2.558, 155.019, -828.387, -3861363, 409083600, -0.3852e-6, 0.3750e-12,
     21.3415e-6, 4.7180e-9},
    {"JADEITE", -2846483, 133.574, 6.034, 311.293, -2005.1, -5350264, 662566900, -0.8598e-6, 2.1488e-12,
     23.1185e-6, 2.5785e-9},
    {"CALCITE", -1128295, 91.7248, 3.690, 178.188, -1657.7, -482722, 166604900, -1.4002e-6, 0, 8.9068e-6,
     22.7402e-9},
    {"WOLLASTONITE", -1546123, 81.81, 3.983, 149.073, -690.295, -3659348, 484349400, -1.2449e-6, 3.1132e-12,
     28.1800e-6, 0},
    {"QUARTZ", -856288, 41.46, 2.269, 80.012, -240.276, -3546684, 491568400, -2.4339e-6, 10.137e-12, 23.895e-6, 0},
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

}  // namespace

TEST(ExampleDatabase, MineralsFollowTheBermanEquations) {
  ASSERT_TRUE(readexample());
  const double PT[][2] = {{1.0, 298.15}, {5000.0, 773.15}, {20000.0, 1073.15}, {1.0, 1500.0}};
  for (const Berman& m : MINERALS) {
    int i = 0;
    for (int k = plin.nc + 1; k <= plin.npha; ++k)
      if (plch.name[k].trim() == m.name) i = k;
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
