// Stable-phase queries on one equilibrium of the rock worked out by hand:
// 2 mol olivine (0.7 forsterite, 0.3 fayalite), 0.5 mol brucite and 0.25 mol
// fluid at 500 C and 1001 bar.
#include <cmath>
#include <sstream>
#include <string>

#include "env/streams.h"
#include "tests/common/alloc_count.h"
#include "tests/report/results_fixture.h"

namespace {

using namespace rfx;

constexpr double P = 1001.0, TC = 500.0;

// The equilibrium; the component pseudo-phases' entries of gg (the negative
// chemical potentials the minimizer leaves) set to -1000, -2000, ... J/mol.
void rock() {
  read(rockdb(), ROCKCHEM);
  at(TC, P);
  const int ol = solution("OLIVINE");
  const int c = solcol(ol, {0.7, 0.3});
  for (int k = 1; k <= plin.nc; ++k) plre.gg[k] = -1000.0 * k;
  stable({{c, 2.0}, {dfx::phase("BRUCITE"), 0.5}, {dfx::phase("STEAM"), 0.25}});
  ASSERT_EQ(plin.nstable, 3);
}

TEST(Getval, NamesOfTheStableColumns) {
  rock();
  const char* names[] = {"", "OLIVINE", "BRUCITE", "STEAM"};
  const int sols[] = {0, solution("OLIVINE"), 0, 0};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    Fstr<20> name("left over text");
    int isol = -7;
    getname(i, isol, name);
    EXPECT_EQ(name.view(), Fstr<20>(names[i]).view());  // blank-padded to the caller's length
    EXPECT_EQ(isol, sols[i]);
  }
}

TEST(Getval, TableOfQueries) {
  rock();
  const int ol = solution("OLIVINE");
  // Hand values of the rock.
  const double vol = 10 * (0.7 * VFO + 0.3 * VFA) + 10 * WVOL * 0.7 * 0.3;  // olivine, cm3/mol
  const double vbr = 10 * VBR * (1 + VBR1 * (P - 1));                       // brucite
  const double wol = 1.4 * MG + 0.6 * FE + SI + 4 * O;                      // g/mol
  const double wbr = MG + 2 * O + 2 * H;
  const double vsol = 2 * vol + 0.5 * vbr;
  const double wsol = 2 * wol + 0.5 * wbr;
  const double gsys = 1000 * 3.3 + 2000 * 1.2 + 3000 * 2.0 + 4000 * 9.25 + 5000 * 1.5;
  const double T = TC + 273.15;
  const double gbr = HBR - T * SBR + VBR * ((P - 1) + VBR1 * (P - 1) * (P - 1) / 2);
  const double vg = 2 * vol + 0.5 * vbr + 0.25 * 10 * VW;
  constexpr int U = -2;  // iph: a column behind the stable ones (checked below)

  struct Case {
    const char* ph;
    const char* var;
    double factor;
    int iph, isol, icode;
    double value;
  };
  const Case cases[] = {
      // the system: named variables divided by the factor, a bulk amount not
      {"bulk", "G", 1.0, BULKCOL, 0, NAMEDVAR, gsys},
      {"Bulk", "VSOL", 2.0, BULKCOL, 0, NAMEDVAR, vsol / 2},
      {"BULK", "WTSOL", 1.0, BULKCOL, 0, NAMEDVAR, wsol},
      {"bulk", "rhosol", 1.0, BULKCOL, 0, NAMEDVAR, wsol / vsol},
      {"bulk", "VG", 1.0, BULKCOL, 0, NAMEDVAR, vg},
      {"bulk", "Si", 2.0, BULKCOL, 0, 3, 2.0},
      {"bulk", "XYZ", 1.0, BULKCOL, 0, 0, 0.0},
      // a solution entry
      {"OLIVINE", "V", 2.0, 1, ol, NAMEDVAR, vol / 2},
      {"olivine", "V/V0", 1.0, 1, ol, 0, 0.0},
      {"OLIVINE", "VG", 2.0, 1, ol, NAMEDVAR, vol / 2},
      {"OLIVINE", "N", 1.0, 1, ol, NAMEDVAR, 2.0},
      {"OLIVINE", "MG#", 1.0, 1, ol, NAMEDVAR, 0.7},
      {"OLIVINE", "fe#", 1.0, 1, ol, NAMEDVAR, 0.3},
      {"OLIVINE", "SI", 2.0, 1, ol, 3, 0.5},
      {"OLIVINE", "FE(M)", 1.0, 1, ol, -2, 0.3},
      // pure entries
      {"BRUCITE", "V/V0", 1.0, 2, 0, NAMEDVAR, 1 + VBR1 * (P - 1)},
      {"BRUCITE", "G", 1.0, 2, 0, NAMEDVAR, gbr},
      {"BRUCITE", "h", 4.0, 2, 0, 5, 0.5},
      {"BRUCITE", "MG(M)", 1.0, 2, 0, 0, 0.0},
      {"BRUCITE", "XYZ", 1.0, 2, 0, 0, 0.0},
      // not stable: the column's own volume; a zero V0 has no ratio
      {"QUARTZ", "V", 1.0, U, 0, NAMEDVAR, 10 * VQ},
      {"QUARTZ", "N", 1.0, U, 0, NAMEDVAR, 0.0},
      {"\"H\"", "V/V0", 1.0, U, 0, 0, 0.0},
      // not in the tableau
      {"GARNET", "V", 1.0, 0, 0, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ph << " / " << c.var);
    int iph = 99, isol = 99, icode = 99;
    double value = 99.0;
    getval(Fstr<32>(c.ph), Fstr<16>(c.var), c.factor, iph, isol, icode, value);
    if (c.iph == U) {
      EXPECT_GT(iph, plin.nstable);
      EXPECT_LE(iph, plin.NMAX);
    } else {
      EXPECT_EQ(iph, c.iph);
    }
    EXPECT_EQ(isol, c.isol);
    EXPECT_EQ(icode, c.icode);
    // 1e-8: the "VG" rows are differences of G (4e6 J) over a step of 0.01 bar.
    EXPECT_NEAR(value, c.value, 1e-8 * std::fabs(c.value) + 1e-12);
  }
}

// Without a stable phase (the start tableau of the reaction check) a solution
// column answers only when it holds its solution's current minimum.
TEST(Getval, SolutionColumnsWithoutAStableAssemblage) {
  read(rockdb(), ROCKCHEM);
  at(TC, P);
  const int ol = solution("OLIVINE");
  const int id = solcol(ol, {0.7, 0.3});
  plin.nstable = 0;
  for (bool minimum : {false, true}) {
    SCOPED_TRACE(minimum);
    toin.minisug[ol] = minimum ? id : 0;
    int iph = 0, isol = 0, icode = 0;
    double value = 0.0;
    getval(Fstr<16>("OLIVINE"), Fstr<16>("N"), 1.0, iph, isol, icode, value);
    EXPECT_EQ(iph, minimum ? column(id) : 0);
    EXPECT_EQ(icode, minimum ? NAMEDVAR : 0);
  }
  // Pure phases are found in their start columns; G is the column's.
  int iph = 0, isol = 0, icode = 0;
  double value = 0.0;
  getval(Fstr<16>("QUARTZ"), Fstr<16>("G"), 1.0, iph, isol, icode, value);
  EXPECT_EQ(iph, dfx::phase("QUARTZ"));
  EXPECT_EQ(value, inre.ggk[iph]);
}

// Two stable olivines (a miscibility gap): the name finds the first; the site
// fractions are those of the last entry the volume calculation handled, and
// a derived query in between, which evaluates the solution model at another
// composition, does not change them.
TEST(Getval, MiscibilityGapAnswersSiteFractionsOfTheSecondEntry) {
  read(rockdb(), ROCKCHEM);
  at(TC, P);
  const int ol = solution("OLIVINE");
  const int c1 = solcol(ol, {0.9, 0.1});
  const int c2 = solcol(ol, {0.2, 0.8});
  stable({{c2, 1.0}, {c1, 1.0}, {dfx::phase("BRUCITE"), 0.5}, {dfx::phase("STEAM"), 0.25}});
  ASSERT_EQ(plin.nstable, 4);
  int iph = 0, isol = 0, icode = 0;
  double mgnum = 0.0, s = 0.0, ymg = 0.0;
  getval(Fstr<16>("OLIVINE"), Fstr<16>("MG#"), 1.0, iph, isol, icode, mgnum);
  EXPECT_EQ(iph, 1);
  EXPECT_NEAR(mgnum, 0.9, 1e-12);
  getval(Fstr<16>("OLIVINE"), Fstr<16>("SG"), 1.0, iph, isol, icode, s);
  getval(Fstr<16>("OLIVINE"), Fstr<16>("MG(M)"), 1.0, iph, isol, icode, ymg);
  EXPECT_EQ(icode, -1);
  EXPECT_NEAR(ymg, 0.2, 1e-12);
}

// The queries of derived properties re-evaluate every phase several times;
// like the evaluation itself they must not use the heap, nor the volume
// calculation that runs after every equilibrium.
TEST(Getval, DerivedQueriesAndVolumeCalculationUseNoHeap) {
  rock();
  const char* vars[] = {"V", "VG", "HG", "SG", "CPG", "H-H0", "MG#", "FE(M)"};
  const long before = heap_allocations();
  int iph = 0, isol = 0, icode = 0;
  double value = 0.0;
  for (const char* v : vars) getval(Fstr<32>("OLIVINE"), Fstr<16>(v), 1.0, iph, isol, icode, value);
  for (const char* v : {"VG", "HG", "H-H0"}) getval(Fstr<32>("bulk"), Fstr<16>(v), 1.0, iph, isol, icode, value);
  volcalc();
  EXPECT_EQ(heap_allocations() - before, 0);
}

}  // namespace
