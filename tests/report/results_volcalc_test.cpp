// Volumes, weights, water and densities of the stable phases: the rock (a
// solution with a Margules excess volume, a hydrous mineral and a fluid), a
// run whose components are oxides (no H or O component, so no water), a fluid
// alone, and a stable-phase list of the largest size.
#include <cmath>
#include <string>

#include "tests/minimizer/fixture.h"
#include "tests/report/results_fixture.h"

namespace {

using namespace rfx;

constexpr double P = 1001.0, TC = 500.0;

TEST(Volcalc, RockWithSolutionHydrousMineralAndFluid) {
  read(rockdb(), ROCKCHEM);
  at(TC, P);
  const int ol = solution("OLIVINE");
  stable({{solcol(ol, {0.7, 0.3}), 2.0}, {dfx::phase("BRUCITE"), 0.5}, {dfx::phase("STEAM"), 0.25}});
  ASSERT_EQ(plin.nstable, 3);

  const double w = 2 * H + O;  // water, g/mol
  struct Entry {
    const char* name;
    bool solid;
    double n, volm, wtm, h2om, mgfe;
  };
  const Entry entries[] = {
      {"olivine", true, 2.0, 10 * (0.7 * VFO + 0.3 * VFA) + 10 * WVOL * 0.7 * 0.3, 1.4 * MG + 0.6 * FE + SI + 4 * O,
       0.0, 0.7},
      {"brucite", true, 0.5, 10 * VBR * (1 + VBR1 * (P - 1)), MG + 2 * O + 2 * H, 1.0, 1.0},
      {"fluid", false, 0.25, 10 * VW, 2 * H + O, 1.0, 0.0},
  };
  double vsol = 0, wsol = 0, hsol = 0;
  for (int i = 1; i <= 3; ++i) {
    const Entry& e = entries[i - 1];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(vclo.isasolid[i], e.solid);
    EXPECT_NEAR(plre.volm[i], e.volm, 1e-12 * e.volm);
    EXPECT_NEAR(vcre.volph[i], e.volm * e.n, 1e-12 * e.volm);
    EXPECT_NEAR(vcre.wtm[i], e.wtm, 1e-12 * e.wtm);
    EXPECT_NEAR(vcre.wtph[i], e.wtm * e.n, 1e-12 * e.wtm);
    EXPECT_DOUBLE_EQ(vcre.h2om[i], e.h2om);
    EXPECT_NEAR(vcre.h2oph[i], e.h2om * e.n, 1e-15);
    EXPECT_NEAR(vcre.wth2o[i], e.h2om * e.n * w, 1e-12);
    EXPECT_NEAR(vcre.mgfe[i], e.mgfe, 1e-15);
    EXPECT_EQ(vcre.sipfu[i], 0.0);  // forsterite and fayalite hold the same Si
    EXPECT_EQ(vcre.alpfu[i], 0.0);
    if (e.solid) {
      vsol += e.volm * e.n;
      wsol += e.wtm * e.n;
      hsol += e.h2om * e.n;
    }
  }
  EXPECT_NEAR(vcre.volsol, vsol, 1e-12 * vsol);
  EXPECT_NEAR(vcre.wtsol, wsol, 1e-12 * wsol);
  EXPECT_NEAR(vcre.h2osol, hsol, 1e-15);
  EXPECT_NEAR(vcre.wth2osol, hsol * w, 1e-12);
  // Site fractions on M of the stable olivine: MG(M), FE(M).
  EXPECT_EQ(plch.siel[ol][1].str(), "MG(M)");
  EXPECT_NEAR(vcre.xelsi[ol][1], 0.7, 1e-15);
  EXPECT_NEAR(vcre.xelsi[ol][2], 0.3, 1e-15);
}

// Components MGO and H2O: neither an H nor an O component, so brucite
// MgO.H2O holds no water and the Mg number finds no MG; the solid totals go
// to the variable table.
TEST(Volcalc, OxideComponentsGiveNoWaterAndFillTheTable) {
  const std::string db = header({{"MGO", 40.3044, 1.0}, {"H2O", 18.0153, 1.0}}) + "*** MINERAL DATA\n" +
                         entry({"BRUCITE", "MGO(1)H2O(1)", "br", HBR, SBR, VBR, {}, {}, false}) + "*** END\n";
  read(db, {2.0, 2.0});
  at(TC, P);
  pllo.tabout = true;
  plin.nrow = 0;  // the equilibrium makes row 1
  stable({{dfx::phase("BRUCITE"), 2.0}});
  ASSERT_EQ(plin.nrow, 1);
  ASSERT_EQ(plin.nstable, 1);
  EXPECT_EQ(vcre.h2om[1], 0.0);
  EXPECT_EQ(vcre.wth2osol, 0.0);
  EXPECT_EQ(vcre.mgfe[1], 0.0);
  const double vol = 2 * 10 * VBR, wt = 2 * (40.3044 + 18.0153);
  struct Col {
    const char* name;
    double value;
  };
  const Col cols[] = {{"V_solids", vol}, {"rho_solids", wt / vol}, {"n_H2O_solids", 0.0},
                      {"wt_H2O_solids", 0.0}, {"pcH2O_solids", 0.0}};
  // The row's own entries come first; the five solid totals follow in order.
  const int first = tabvar("V_solids");
  ASSERT_GT(first, 0);
  ASSERT_LE(first + 4, plin.nvar);
  for (int v = 0; v < 5; ++v) {
    SCOPED_TRACE(cols[v].name);
    EXPECT_EQ(plch.vartbl[first + v].str(), cols[v].name);
    EXPECT_NEAR(plre.outtbl[1][first + v], cols[v].value, 1e-12 * std::fabs(cols[v].value));
  }
}

// A fluid alone: no solid, so no solid totals, nothing for the table, and a
// density of 0 rather than 0/0.
TEST(Volcalc, FluidAloneHasNoSolids) {
  read(rockdb(), {0.0, 0.0, 0.0, 1.0, 2.0});
  at(TC, P);
  pllo.tabout = true;
  plin.nrow = 1;
  stable({{dfx::phase("STEAM"), 1.0}});
  ASSERT_EQ(plin.nstable, 1);
  EXPECT_FALSE(vclo.isasolid[1]);
  EXPECT_EQ(vcre.volsol, 0.0);
  EXPECT_EQ(vcre.wtsol, 0.0);
  for (const char* name : {"V_solids", "rho_solids", "n_H2O_solids", "wt_H2O_solids", "pcH2O_solids"})
    EXPECT_EQ(tabvar(name), 0) << name;
  int iph = 0, isol = 0, icode = 0;
  double rho = -1.0;
  getval(Fstr<16>("bulk"), Fstr<16>("RHOSOL"), 1.0, iph, isol, icode, rho);
  EXPECT_EQ(icode, NAMEDVAR);
  EXPECT_EQ(rho, 0.0);
}

// 45 stable entries, the most the list holds: every one gets its Si per
// formula unit (a solution of endmembers with 1 and 2 Si, at 1.5).
TEST(Volcalc, EveryEntryOfAFullListGetsItsSiPerFormulaUnit) {
  fx::reset(800.0);
  vcre = Vcre{};
  plin.nc = COMAX;
  for (int k = 1; k <= COMAX; ++k) {
    std::string name = "C";
    name += std::to_string(k);
    plch.chname[k] = name;
  }
  plch.chname[COMAX] = "Si";
  const int e1 = fx::phase("E1", "e1", {}, 0.0);
  const int e2 = fx::phase("E2", "e2", {}, 0.0);
  plre.xx[e1][COMAX] = 1.0;
  plre.xx[e2][COMAX] = 2.0;
  plch.phasid[e1] = "MIN";
  plch.phasid[e2] = "MIN";
  const int is = fx::solution("S", {e1, e2});
  pllo.gcsw = true;
  plin.nstable = STABMAX;
  for (int i = 1; i <= STABMAX; ++i) {
    plin.emcode[i] = is;
    plre.xem[i][1] = plre.xem[i][2] = 0.5;
    plre.x[COMAX][i] = 1.5;
    plre.nn[i] = 1.0;
  }
  volcalc();
  for (int i = 1; i <= STABMAX; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(vcre.sipfu[i], 1.5);
    EXPECT_EQ(vcre.alpfu[i], 0.0);
    EXPECT_TRUE(vclo.isasolid[i]);
  }
}

}  // namespace
