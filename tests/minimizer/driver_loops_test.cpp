// Loop control of the driver: the loop limit and its negative form, how a
// call ended, the CALMAX stop, and the independence of a result from the
// trace switch and from an equilibrium computed before it.
#include "env/fw.h"
#include "tests/env/stop_capture.h"
#include "tests/minimizer/driver_fixture.h"

namespace {

constexpr double TK = 1000.0;

// Ideal binary BIN of EA (MGO) and EB (FEO) beside the pure phase PAB of
// composition MGO(1/2)FEO(1/2); illustrative energies (J/mol).
std::string binary_db(double gP = -608000.0) {
  return dfx::header({"MGO", "FEO"}) + "*** MINERAL DATA\n" + dfx::mineral("EA", "MGO(1)", -600000.0, 0.0) +
         dfx::mineral("EB", "FEO(1)", -603000.0, 0.0) + dfx::mineral("PAB", "MGO(1/2)FEO(1/2)", gP, 0.0) +
         "*** SOLUTION DATA\nBIN  IDEAL  ()\nEA\nEB\n";
}

void read(double xb = 0.35, double gP = -608000.0) { dfx::readdb(binary_db(gP), {1.0 - xb, xb}); }

TEST(DriverLoops, LoopLimitAndHowTheCallEnded) {
  struct Case {
    int lo1max;
    PelEnd ending;
    int loops;  // -1: not fixed here
  };
  const Case cases[] = {
      {0, PelEnd::NoLoops, 0},
      {-3, PelEnd::LoopsExhausted, 3},
      {5, PelEnd::LoopsExhausted, 5},
      {80, PelEnd::Converged, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("LO1MAX " + std::to_string(c.lo1max));
    read();
    plin.LO1MAX = c.lo1max;
    dfx::equilibrium(TK - 273.15, 1.0);
    EXPECT_EQ(drivres.ending, c.ending);
    if (c.loops >= 0) {
      EXPECT_EQ(drivres.loops, c.loops);
    }
    EXPECT_EQ(plin.LO1MAX, std::abs(c.lo1max));
    if (c.ending == PelEnd::LoopsExhausted) {
      EXPECT_EQ(plin.LOO1, std::abs(c.lo1max) + 1);
      EXPECT_EQ(toin.TRY, 1);  // the stop test needs loop 11 at least
    }
  }
}

TEST(DriverLoops, NoLoopHandsTheStartTableauToTheReport) {
  read(0.35);
  plin.LO1MAX = 0;
  dfx::equilibrium(TK - 273.15, 1.0);
  const auto st = dfx::stable();
  ASSERT_EQ(st.size(), 2u);
  EXPECT_EQ(st[0].name, "\"MGO\"");
  EXPECT_NEAR(st[0].n, 0.65, 1e-15);
  EXPECT_EQ(st[1].name, "\"FEO\"");
  EXPECT_NEAR(st[1].n, 0.35, 1e-15);
}

TEST(DriverLoops, NegativeLimitHoldsForOneEquilibriumOnly) {
  read();
  plin.LO1MAX = -20;
  dfx::equilibrium(TK - 273.15, 1.0);
  EXPECT_EQ(tore.gtest, -100.0);
  EXPECT_LE(drivres.loops, 20);
  EXPECT_EQ(plin.LO1MAX, 20);
  dfx::equilibrium(TK - 273.15, 1.0);
  EXPECT_EQ(tore.gtest, std::fabs(plre.TEST));
}

// A seed of a solution that is never searched (a fixed-phase flag) stays in
// the assemblage at its seed composition: the assemblage repeats while the
// activity test keeps failing, so the call ends on the repetition.
TEST(DriverLoops, RepeatedAssemblageIsRecordedAsSuch) {
  read(0.4, -100000.0);
  plin.fixpha[1] = 1;
  plin.nsed = 1;
  plin.sis[1] = 1;
  plre.sxx[1][1] = 0.5;
  plre.sxx[1][2] = 0.5;
  dfx::equilibrium(TK - 273.15, 1.0);
  EXPECT_EQ(drivres.ending, PelEnd::SameAssemblage);
  EXPECT_EQ(drivres.loops, 11);  // loop 11 restarts, loop 12 ends at its top
  const std::vector<dfx::Stable> st = dfx::stable();
  const dfx::Stable* bin = dfx::find(st, "BIN");
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ(bin->x[1], 0.5);
}

void same(const std::vector<dfx::Stable>& a, const std::vector<dfx::Stable>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].name, b[i].name);
    EXPECT_EQ(a[i].n, b[i].n);
    for (int e = 1; e <= EMAX; ++e) EXPECT_EQ(a[i].x[e], b[i].x[e]);
  }
}

TEST(DriverLoops, TracingChangesNoResult) {
  read();
  dfx::equilibrium(TK - 273.15, 1.0);
  const auto quiet = dfx::stable();
  const Drivres q = drivres;

  read();
  plre.TEST = -plre.TEST;
  const std::string screen = dfx::equilibrium(TK - 273.15, 1.0);
  same(dfx::stable(), quiet);
  EXPECT_EQ(drivres.ending, q.ending);
  EXPECT_EQ(drivres.loops, q.loops);
  EXPECT_NE(screen.find("LOO1 =    1"), std::string::npos);
  EXPECT_NE(screen.find(" end of loop " + fw::i(q.loops, 5)), std::string::npos);
  EXPECT_NE(screen.find("\nidea     0\n"), std::string::npos);
}

TEST(DriverLoops, SecondEquilibriumGivesTheSameResultAsAlone) {
  read();
  dfx::equilibrium(TK - 273.15, 1.0);
  const auto alone = dfx::stable();

  read();
  dfx::equilibrium(TK - 400.0 - 273.15, 5000.0);
  dfx::equilibrium(TK - 273.15, 1.0);
  same(dfx::stable(), alone);
}

TEST(DriverLoops, MorePhasesThanColumnsStop) {
  read();
  sure.TC = TK - 273.15;
  sure.P = 1.0;
  nurvonpt();
  calstr();
  plin.npha = CALMAX + 1;
  const Stopped s = expect_stop([] { pelori(); });
  EXPECT_NE(s.screen.find(" The maximum number of phases considered for minimization is set to:  8000\n"
                          " The number of phases is larger (even without solutions) : 8001\n"),
            std::string::npos);
  EXPECT_NE(s.results.find("exclude (or delete) the unstable phases."), std::string::npos);
}

}  // namespace

// With 37 components the basis identifiers no longer fit a text of 250
// characters (35 of 7 characters each). Two columns of an ideal binary on
// components 36 and 37 close in on the bulk, so the assemblage changes in
// every loop only in its last positions: it must not count as repeated.
TEST(DriverLoops, AssemblageBeyondThirtyFiveComponentsIsCompared) {
  dfx::fresh();
  constexpr int NC = 37;
  const int ea = 2 * NC - 1, eb = 2 * NC;  // the two endmember phases
  plin.nc = NC;
  plin.npha = 2 * NC;
  for (int k = 1; k <= NC; ++k) {
    plch.name[k] = "\"C" + std::to_string(k) + "\"";
    plre.xx[k][k] = 1.0;
    inre.bulk[k] = 1.0;
    const int p = NC + k;  // the pure phase of component k, or an endmember
    plch.name[p] = "P" + std::to_string(k);
    plre.xx[p][k] = 1.0;
    inre.ggk[p] = -500000.0 - 1000.0 * k;
  }
  inre.bulk[NC - 1] = 0.3;
  inre.bulk[NC] = 0.7;
  inre.ggk[ea] = inre.ggk[eb] = -600000.0;
  plin.nsol = 1;
  plch.solnam[1] = "BIN";
  plch.modell[1] = "I";
  plre.alpha[1] = 1.0;
  plin.nend[1] = 2;
  plin.em[1][1] = ea;
  plin.em[1][2] = eb;
  plin.emsol[ea] = plin.emsol[eb] = 1;
  plin.fixsol[ea] = 1;
  plin.fixsol[eb] = 2;
  sure.T = TK;
  sure.RT = dfx::RGAS * TK;
  dfx::drive();

  EXPECT_EQ(drivres.ending, PelEnd::Converged);
  EXPECT_GT(drivres.loops, 12);
  int nbin = 0;
  for (const dfx::Stable& s : dfx::stable()) {
    if (s.is != 1) continue;
    ++nbin;
    EXPECT_NEAR(s.x[2], 0.7, 1e-4);
  }
  EXPECT_GE(nbin, 1);
}
