// The special-phase dispatcher: which routine and which pressure each code
// takes, unknown codes, and the albite and cordierite routines.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "env/fatal.h"
#include "env/streams.h"
#include "fluid_checks.h"
#include "thermo/fluid_base.h"
#include "thermo/fluid_cork.h"
#include "thermo/fluid_duan.h"
#include "thermo/fluid_kj.h"
#include "thermo/fluid_ps.h"
#include "thermo/gspec.h"
#include "thermo/water_hgk.h"

namespace {

TEST(Gspec, EachCodeTakesItsRoutineAndItsPressure) {
  // Total pressure 3000 bar, fluid pressure 2400 bar: the fluids at the fluid
  // pressure, albite and the cordierite phase at the total pressure.
  const double P = 3000.0, pg = 2400.0, T = 900.0;
  double phi;
  struct Row { const char* code; double G, V; };
  Row rows[13];
  Fstr<16> wn;
  whaar2(wn, pg, T, rows[0].G, rows[0].V);
  rows[0].code = "HAAR";
  albsal(P, T, rows[1].G, rows[1].V);
  rows[1].code = "ABSAL";
  kundj(Kjsp::CO2, pg, T, rows[2].G, rows[2].V);
  rows[2].code = "CK&J";
  kundj(Kjsp::H2O, pg, T, rows[3].G, rows[3].V);
  rows[3].code = "WK&J";
  hhp91(pg, T, rows[4].G, rows[4].V);
  rows[4].code = "HHP98";
  chp91(pg, T, rows[5].G, rows[5].V);
  rows[5].code = "CHP98";
  ps94h2o(pg, T, rows[6].G, rows[6].V);
  rows[6].code = "PS94H2O";
  ps94co2(pg, T, rows[7].G, rows[7].V);
  rows[7].code = "PS94CO2";
  cord(P, T, rows[8].G, rows[8].V);
  rows[8].code = "CORDI";
  duan92h2o(T, pg, rows[9].G, rows[9].V, phi);
  rows[9].code = "DU92H2O";
  duan92co2(T, pg, rows[10].G, rows[10].V, phi);
  rows[10].code = "DU92CO2";
  duan06pure(Dcomp::H2O, T, pg, rows[11].G, rows[11].V);
  rows[11].code = "DU06H2O";
  duan06pure(Dcomp::CO2, T, pg, rows[12].G, rows[12].V);
  rows[12].code = "DU06CO2";
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    Fstr<16> name("FLUID"), code(r.code);
    double G = 1, V = 1;
    gspec(name, P, pg, T, code, G, V);
    EXPECT_EQ(G, r.G);
    EXPECT_EQ(V, r.V);
    EXPECT_EQ(name.str(), std::string(r.code) == "HAAR" ? "STEAM" : "FLUID");
    EXPECT_TRUE(spcknown(code));
  }
}

TEST(Gspec, UnknownCodesGiveZeroAndAreReported) {
  for (const char* c : {"haar", "PS94 H2O", "DU06H2O1", "", "CK&J2"}) {
    SCOPED_TRACE(c);
    Fstr<16> name("X"), code(c);
    double G = 5, V = 5;
    gspec(name, 2000.0, 2000.0, 900.0, code, G, V);
    EXPECT_EQ(G, 0.0);
    EXPECT_EQ(V, 0.0);
    EXPECT_FALSE(spcknown(code));
  }
}

TEST(Gspec, Du06SwitchesSetAtTheFluidPressureOf2000Bar) {
  // With a fluid-pressure ratio below 1 the set follows the fluid pressure,
  // at which the fluid is evaluated: at pgas = 2000 bar the low set alone.
  Fstr<16> name, code("DU06H2O");
  double G, V, glo, vlo, phi;
  gspec(name, 2500.0, 2000.0, 1000.0, code, G, V);
  duan06h2olo(1000.0, 2000.0, glo, vlo, phi);
  EXPECT_EQ(G, glo);
  EXPECT_EQ(V, vlo);
}

TEST(Gspec, AlbiteVolumeIsDerivativeOfGAndOrderVanishesAt1290K) {
  for (double T : {500.0, 1000.0, 1289.0, 1400.0}) {
    SCOPED_TRACE(testing::Message() << "T " << T);
    fluidtest::expect_v_is_dgdp(albsal, 5000.0, T, 10.0, 1e-8);
  }
  // Order terms: 0 from 1290 K, and tending to 0 below it.
  double G, H, S, X, V;
  albite(1.0, 1290.0, G, H, S, X, V);
  EXPECT_EQ(G, 0.0);
  EXPECT_EQ(V, 0.0);
  albite(1.0, 1289.9, G, H, S, X, V);
  EXPECT_NEAR(G, 0.0, 1e-3);
  albite(1.0, 800.0, G, H, S, X, V);
  EXPECT_LT(G, -100.0);  // ordered albite is more stable
  EXPECT_NEAR(G, H - 800.0 * S, 1e-9);
  // Above 1290 K only the disordered polynomials: at 1 bar G is the heat-capacity integral.
  double ga, va;
  albsal(1.0, 1400.0, ga, va);
  const Cpfun dis{.H0 = -3921618.2, .S0 = 224.412, .k1 = 393.63574, .k3 = -7892826.0, .k4 = -4830.996 / 2.0,
                  .k8 = 1070636032.0};
  EXPECT_NEAR(ga, gcp(dis, 1400.0), 1e-6);
  EXPECT_NEAR(va, 10.083 + 0.0002652555298656 * (1400.0 - 298.15) + 3.26759781e-08 * std::pow(1400.0 - 298.15, 2),
              1e-12);
}

TEST(Gspec, CordieritePhase) {
  // G at 298.15 K and 1 bar is H - T S; V is 2.306 J/bar at every P and T.
  double G, V;
  cord(1.0, 298.15, G, V);
  EXPECT_NEAR(G, 4.184 / 4.184000015258789 * (-563493.8125 - 298.15 * 156.6649932861328), 1e-6);
  for (double P : {1.0, 10000.0}) {
    cord(P, 1000.0, G, V);
    EXPECT_DOUBLE_EQ(V, 2.3059999465942383);
  }
  // dG/dP is 4.184 * 23.06 * 0.02390064 = 2.3060064: V to 1e-5.
  fluidtest::expect_v_is_dgdp(cord, 5000.0, 900.0, 10.0, 1e-5);
}

TEST(GspecDeath, FluidPressureAtOrBelowZeroStopsForEveryFluidCode) {
  for (const char* c : {"HAAR", "CK&J", "WK&J", "HHP98", "CHP98", "PS94H2O", "PS94CO2", "DU92H2O", "DU92CO2",
                        "DU06H2O", "DU06CO2"}) {
    SCOPED_TRACE(c);
    Fstr<16> name, code(c);
    double G, V;
    EXPECT_EXIT({ io::set_screen(&std::cerr); gspec(name, 1000.0, 0.0, 900.0, code, G, V); },
                testing::ExitedWithCode(EXIT_FATAL), "P\\(Gas\\) = +0\\.00  The Pressure must be positive");
  }
}

}  // namespace
