// Evaluation of all phases: the stops on temperature and pressure, the fluid
// pressure, the solution terms, combined phases, phases of fixed solution
// composition, special phases and the component pseudo-phases.
#include <gtest/gtest.h>

#include <cmath>

#include "database/records.h"
#include "state/input.h"
#include "tests/env/stop_capture.h"
#include "tests/thermo/purephase_fixture.h"
#include "thermo/nurvonpt.h"

using namespace pft;

namespace {

// Phase list: 1 a component, 2 andalusite, 3 a Redlich-Kwong gas, 4 a combined
// phase of 2 and of 5 (which follows it), 5 a plain phase, 6 a phase of fixed
// composition in the ideal solution of 2 and 5, 7 a special phase.
constexpr int AND = 2, GAS = 3, COMB = 4, PLAIN = 5, FIXED = 6, SPEC = 7;

void store(int i, const char* name, const char* type) {
  plch.name[i] = name;
  plch.phasid[i] = type;
  dasave(i);
}

void phaselist() {
  plin.nc = 1;
  plin.npha = 7;
  plin.nsol = 0;
  plch.name[1] = "\"SIO2\"";
  andalusite();
  store(AND, "ANDALUSITE", "MIN");

  newphase("H2O", "FLU");
  gclo.v1flag = false;
  gclo.rkflag = true;
  gcre.H0R = -241810.0;
  gcre.S0R = 188.8;
  gcre.cpk[1] = 33.6;
  gcre.gasa0 = 127918600.0;
  gcre.gasa1 = -22414.15;
  gcre.gasb0 = 14.28062;
  gcre.gasb1 = 0.0006092237;
  store(GAS, "H2O", "FLU");

  newphase("COMBINED");
  gclo.comflag = true;
  gcin.ncom = 2;
  gcin.icom[1] = AND;
  gcin.icom[2] = PLAIN;
  gcre.ffcom[1] = 1.0;
  gcre.ffcom[2] = 0.5;
  store(COMB, "COMBINED", "MIN");

  newphase("PLAIN");
  gcre.H0R = -900000.0;
  gcre.S0R = 40.0;
  gcre.V0R = 2.3;
  gcre.cpk[1] = 60.0;
  store(PLAIN, "PLAIN", "MIN");

  newphase("FIXED");
  gclo.fixflag = true;
  plin.isofix[FIXED] = 1;
  plre.xemfix[FIXED][1] = 0.3;
  plre.xemfix[FIXED][2] = 0.7;
  store(FIXED, "FIXED", "MIN");
  plch.modell[1] = "I";
  plin.nend[1] = 2;
  plin.em[1][1] = AND;
  plin.em[1][2] = PLAIN;
  plre.alpha[1] = 1.0;
  plin.nmarg[1] = 0;
  plin.nsmarg[1] = 0;

  newphase("CORDI-PHASE");
  gclo.spcflag = true;
  gcch.fall = "CORDI";
  store(SPEC, "CORDI-PHASE", "MIN");
}

void at(double P, double TC) {
  sure.P = P;
  sure.TC = TC;
  nurvonpt();
}

}  // namespace

TEST(Nurvonpt, TemperatureAtOrBelowAbsoluteZeroStops) {
  phaselist();
  const Stopped s = expect_stop([] { at(1000.0, -273.15); });
  EXPECT_EQ(s.screen, FATAL_BANNER + "\n\n T =    0.00  The Temperature is less or equal 0 K\n");
  EXPECT_EQ(s.results, "");
  sure.prat = 1.0;
  plin.npha = 2;  // andalusite only: a gas needs a positive pressure
  at(1000.0, -273.14);
  EXPECT_NEAR(sure.T, 0.01, 1e-12);
}

TEST(Nurvonpt, NegativePressureStopsAndZeroIsAccepted) {
  phaselist();
  const Stopped s = expect_stop([] { at(-5.0, 500.0); });
  EXPECT_EQ(s.screen, FATAL_BANNER + "\n\n P =    -5.00  The Pressure is less than zero\n");
  plin.npha = 2;
  at(0.0, 500.0);
  EXPECT_TRUE(std::isfinite(plre.gg[AND]));
}

TEST(Nurvonpt, EvaluatesEveryPhaseWithTheFluidPressureForTheGas) {
  phaselist();
  sure.prat = 0.5;
  plre.vv[1] = 123.0;
  at(4000.0, 600.0);
  EXPECT_EQ(sure.pgas, 2000.0);
  EXPECT_EQ(plre.gg[1], 0.0);
  EXPECT_EQ(inre.ggk[1], 0.0);
  EXPECT_EQ(plre.vv[1], 123.0);
  const double gall[8] = {0, 0, plre.gg[2], plre.gg[3], plre.gg[4], plre.gg[5], plre.gg[6], plre.gg[7]};
  const double vall[8] = {0, 0, plre.vv[2], plre.vv[3], plre.vv[4], plre.vv[5], plre.vv[6], plre.vv[7]};
  for (int i = 2; i <= 7; ++i) EXPECT_EQ(inre.ggk[i], plre.gg[i]) << i;

  // Each pure phase as gcalc gives it at P = 4000 bar, the gas at pgas.
  andalusite();
  const Props a = eval(4000.0, 873.15);
  EXPECT_DOUBLE_EQ(gall[AND], a.G);
  EXPECT_DOUBLE_EQ(vall[AND], a.V);
  darest(GAS);
  sure.prat = 0.5;
  const Props g = eval(4000.0, 873.15);  // pgas = 0.5 P
  EXPECT_DOUBLE_EQ(gall[GAS], g.G);
  EXPECT_DOUBLE_EQ(vall[GAS], g.V);
  darest(PLAIN);
  const Props p = eval(4000.0, 873.15);

  // Ideal solution of andalusite and PLAIN at x = (0.3, 0.7).
  const double RT = 8.3143 * 873.15;
  EXPECT_NEAR(gall[FIXED], 0.3 * a.G + 0.7 * p.G + RT * (0.3 * std::log(0.3) + 0.7 * std::log(0.7)), 1e-6);
  EXPECT_EQ(vall[FIXED], 0.0);
  // The special phase of code "CORDI" has a constant volume.
  EXPECT_NEAR(vall[SPEC], 23.059999465942383 / 10.0, 1e-12);
  sure.prat = 1.0;
}

TEST(Nurvonpt, CombinedPhaseTakesThePartsAsTheyStandInTheList) {
  // Phase 2 of the combination precedes the combined phase in the list (this
  // pass), phase 5 of the combination follows it (the previous pass).
  phaselist();
  at(1000.0, 300.0);
  const double g5_old = inre.ggk[PLAIN], v5_old = plre.vv[PLAIN];
  at(8000.0, 700.0);
  darest(COMB);
  const Props own = eval(8000.0, 973.15);
  EXPECT_NEAR(plre.gg[COMB], own.G + inre.ggk[AND] + 0.5 * g5_old, 1e-6);
  EXPECT_NEAR(plre.vv[COMB], own.V + plre.vv[AND] + 0.5 * v5_old, 1e-12);
  EXPECT_NE(g5_old, inre.ggk[PLAIN]);
}

TEST(Nurvonpt, SolutionTermsAtTheCurrentState) {
  phaselist();
  plin.nsol = 1;
  pllo.laar[1] = true;
  plre.vlaa0[1][1] = 1.5, plre.vlaat[1][1] = 1e-4, plre.vlaap[1][1] = -2e-6;
  plre.vlaa0[1][2] = 0.8, plre.vlaat[1][2] = 0.0, plre.vlaap[1][2] = 1e-6;
  plin.nmarg[1] = 1;
  plin.poly[1][1] = 2, plin.indx[1][1][1] = 1, plin.indx[1][1][2] = 2;  // the term of endmembers 1 and 2
  plre.wh[1][1] = 20000.0, plre.ws[1][1] = 5.0, plre.wv[1][1] = 0.3, plre.wcp[1][1] = 2.0;
  plin.nsmarg[1] = 1;
  plre.swh[1][1] = 8000.0, plre.sws[1][1] = 2.0, plre.swv[1][1] = 0.1;
  at(5000.0, 726.85);  // T = 1000 K
  const double T = 1000.0, P = 5000.0, T0 = 298.15;
  EXPECT_NEAR(plre.vlaa[1][1], 1.5 + 0.1 - 0.01, 1e-12);
  EXPECT_NEAR(plre.vlaa[1][2], 0.8 + 0.005, 1e-12);
  // W = wh + wcp (T - T0) - T (ws + wcp ln(T/T0)) + wv P, with the total P.
  EXPECT_NEAR(plre.wg[1][1], 20000.0 + 2.0 * (T - T0) - T * (5.0 + 2.0 * std::log(T / T0)) + 0.3 * P, 1e-9);
  EXPECT_NEAR(plre.swg[1][1], 8000.0 - T * 2.0 + P * 0.1, 1e-9);
  plin.nsol = 0;
  pllo.laar[1] = false;
  plin.nmarg[1] = 0, plin.nsmarg[1] = 0, plin.poly[1][1] = 0;
}

// A phase whose G or V comes out not finite from finite record values, and a
// van Laar solution whose sizes overflow, stop the evaluation under the FATAL
// ERROR banner naming the phase or solution, P and T (screen and results).
TEST(NurvonptDeath, ResultsThatAreNotFiniteStopNamingPhasePAndT) {
  struct Row {
    const char* what;
    void (*setup)();
    const char* message;
  };
  const Row rows[] = {
      {"G of a plain phase: H0R - T S0R overflows",
       +[] {
         darest(PLAIN);
         gcre.H0R = 1e308;
         gcre.S0R = -1e308;
         store(PLAIN, "PLAIN", "MIN");
       },
       " Phase PLAIN: G is not finite\n at P =  4.00000E+03 bar, T =  8.73150E+02 K\n"},
      {"V of a plain phase: V0R (1 + a dT) overflows",
       +[] {
         darest(PLAIN);
         gcre.V0R = 1e308;
         gcre.vpar[1] = 1e308;
         store(PLAIN, "PLAIN", "MIN");
       },
       " Phase PLAIN: G and V are not finite\n at P =  4.00000E+03 bar, T =  8.73150E+02 K\n"},
      {"van Laar size 1e308 + 1e308 P",
       +[] {
         plin.npha = 5;  // without the fixed-composition phase, which would take the terms first
         plin.nsol = 1;
         plch.solnam[1] = "VLSOL";
         pllo.laar[1] = true;
         plre.vlaa0[1][1] = 1e308, plre.vlaap[1][1] = 1e308;
         plre.vlaa0[1][2] = 1.0;
       },
       " Solution VLSOL: the van Laar size of ANDALUSITE is not finite\n at P =  4.00000E+03 bar, T =  8.73150E+02 K\n"},
      {"van Laar sizes whose product overflows",
       +[] {
         plin.npha = 5;
         plin.nsol = 1;
         plch.solnam[1] = "VLSOL";
         pllo.laar[1] = true;
         plre.vlaa0[1][1] = 1e200, plre.vlaa0[1][2] = 1e200;
         plin.nmarg[1] = 1;
         plin.poly[1][1] = 2, plin.indx[1][1][1] = 1, plin.indx[1][1][2] = 2;
       },
       " Solution VLSOL: the van Laar term ANDALUSITE - PLAIN (its W over its sizes) is not finite\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    phaselist();
    sure.prat = 1.0;
    const Stopped s = expect_stop([&] {
      r.setup();
      at(4000.0, 600.0);
    });
    EXPECT_EQ(s.screen.rfind(FATAL_BANNER, 0), 0u) << s.screen;
    EXPECT_NE(s.screen.find(r.message), std::string::npos) << s.screen;
    EXPECT_NE(s.results.find(r.message), std::string::npos) << s.results;
  }
}
