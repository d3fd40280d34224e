// The test database with every section (fixtures/fulldb.dat), read for
// all its components and checked member by member against values worked out
// by hand from the database text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/dbread.h"
#include "dbread_util.h"
#include "state/gc.h"
#include "state/input.h"
#include "state/phase.h"

namespace {

const std::string FULL = std::string(PEL_SOURCE_DIR) + "/tests/database/fixtures/fulldb.dat";

class FullDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    dbfx::opendb(FULL);
    std::ostringstream screen;
    io::set_screen(&screen);
    dbread();
    io::set_screen(nullptr);
    out = screen.str();
  }
  std::string out;
};

TEST_F(FullDatabase, PhaseListWithPseudoPhases) {
  const std::vector<std::string> names = {"\"SIO2\"", "\"MGO\"", "\"FEO\"", "\"CAO\"", "\"AL2O3\"",
                                          "\"H2O\"",  "\"E\"",   "QUARTZ", "QZ2",     "FORSTERITE",
                                          "FAYALITE", "PYROPE",  "ALMANDINE", "GROSSULAR", "EN2",
                                          "FS2",      "MGTS",    "STEAM",  "OLFIX",   "GTFIX"};
  ASSERT_EQ(plin.nc, 7);
  ASSERT_EQ(plin.npha, static_cast<int>(names.size()));
  EXPECT_EQ(plin.nsugg, plin.npha);
  for (int i = 1; i <= plin.npha; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(plch.name[i].str(), names[static_cast<size_t>(i - 1)]);
  }
  const char* types[] = {"", "ELE", "ELE", "ELE", "ELE", "ELE", "ELE", "ELE", "MIN", "MIN", "MIN"};
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(plch.phasid[i].str(), types[i]) << i;
  EXPECT_EQ(plch.phasid[0].str(), "SOL");
  EXPECT_EQ(plch.phasid[dbfx::phase("STEAM")].str(), "FLU");
  EXPECT_EQ(plch.abk[5].str(), "AL2O3");
  EXPECT_EQ(plch.chname[7].str(), "E");
  EXPECT_EQ(plch.abk[dbfx::phase("PYROPE")].str(), "py");
  // Component pseudo-phases are unit vectors; phases carry their formulas.
  for (int k = 1; k <= plin.nc; ++k)
    for (int r = 1; r <= plin.nc; ++r) EXPECT_EQ(plre.xx[k][r], r == k ? 1.0 : 0.0);
  const int mgts = dbfx::phase("MGTS");
  EXPECT_DOUBLE_EQ(plre.xx[mgts][1], 0.5);
  EXPECT_DOUBLE_EQ(plre.xx[mgts][2], 1.0);
  EXPECT_DOUBLE_EQ(plre.xx[mgts][5], 0.5);
  EXPECT_DOUBLE_EQ(plre.molwt[2], 40.3044);
  EXPECT_DOUBLE_EQ(inre.oxnum[5], 3.0);
  EXPECT_DOUBLE_EQ(inre.bulk[1], 1.0);
  // The phase with an unknown special-phase code is reported and left out.
  EXPECT_EQ(dbfx::phase("FLUIDX"), 0);
  EXPECT_NE(out.find(" --------->FLUIDX           : special-phase code \"NOSUCHCODE\" not known"),
            std::string::npos);
  EXPECT_EQ(dbfx::phase("ANYTHING"), 0);  // its section is not read
  EXPECT_EQ(dbfx::phase("QUARTZ2"), 0);   // after the END line
  EXPECT_FALSE(pllo.soltested);
}

TEST_F(FullDatabase, SolutionsSitesAndSiteSpecies) {
  ASSERT_EQ(plin.nsol, 5);
  const char* solnames[] = {"", "OLIVINE", "GARNET", "GT2", "OPXT", "G-OLIV"};
  const char* letters[] = {"", "S", "S", "I", "S", "F"};
  const char* infos[] = {"", "olivine binary of the test database", "site mixing+margules",
                         "ideal+margules", "site mixing+margules", "external"};
  const bool expects[] = {false, true, true, true, true, false};
  const int nmarg[] = {0, 1, 3, 2, 0, 0};
  const int nsmarg[] = {0, 0, 2, 0, 1, 0};
  for (int is = 1; is <= 5; ++is) {
    SCOPED_TRACE(solnames[is]);
    EXPECT_EQ(plch.solnam[is].str(), solnames[is]);
    EXPECT_EQ(plch.modell[is].str(), letters[is]);
    EXPECT_EQ(plch.solinfo[is].str(), infos[is]);
    EXPECT_EQ(inlo.marcod[is], expects[is]);
    EXPECT_EQ(plin.nmarg[is], nmarg[is]);
    EXPECT_EQ(plin.nsmarg[is], nsmarg[is]);
    EXPECT_DOUBLE_EQ(plre.alpha[is], 1.0);
    EXPECT_EQ(pllo.solok[is], is != 4);  // only OPXT's code carries a '-'
  }

  // Site species after pruning: CA of olivine and FE3 of garnet are used by no
  // endmember, and garnet's Y site, left with AL alone, disappears.
  struct Sites {
    int is;
    std::vector<std::string> siel;
    int nsite;
  } sites[] = {{1, {"MG(M)", "FE(M)"}, 1},
               {2, {"MG(X)", "FE(X)", "CA(X)"}, 1},
               {3, {}, 0},
               {4, {"MG(M)", "FE(M)", "SI(T)", "AL(T)"}, 2}};
  for (const auto& c : sites) {
    SCOPED_TRACE(c.is);
    EXPECT_EQ(plin.nsite[c.is], c.nsite);
    ASSERT_EQ(plin.nsiel[c.is], static_cast<int>(c.siel.size()));
    for (int j = 1; j <= plin.nsiel[c.is]; ++j) EXPECT_EQ(plch.siel[c.is][j].str(), c.siel[static_cast<size_t>(j - 1)]);
  }
  EXPECT_DOUBLE_EQ(plre.sitmul[2][1], 3.0);
  EXPECT_EQ(plin.nelps[2][1], 3);
  EXPECT_EQ(plch.chsite[4][2].str(), "T");

  // emxx: positions holding the species over the multiplicity; one
  // endmember carries each garnet species.
  const double olivine[3][3] = {{0, 0, 0}, {0, 1.0, 0.0}, {0, 0.0, 1.0}};  // [j][e]
  for (int j = 1; j <= 2; ++j)
    for (int e = 1; e <= 2; ++e) EXPECT_DOUBLE_EQ(plre.emxx[1][j][e], olivine[j][e]) << j << e;
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(plin.nemqq[2][j], 1);
    EXPECT_EQ(plin.emqq[2][j][1], j);
    for (int e = 1; e <= 3; ++e) EXPECT_DOUBLE_EQ(plre.emxx[2][j][e], j == e ? 1.0 : 0.0);
  }
  // OPXT: SI(T) is carried by EN2 and FS2.
  EXPECT_EQ(plin.nemqq[4][3], 2);
  EXPECT_EQ(plin.emqq[4][3][1], 1);
  EXPECT_EQ(plin.emqq[4][3][2], 2);
  EXPECT_EQ(plin.elsi[4][3][2][1], 2);  // MGTS puts AL (species 2) on T

  // Built-in model: G-OLIV lists FAYALITE, FORSTERITE in model order.
  EXPECT_EQ(plin.nembas[5], 2);
  EXPECT_EQ(plin.embcod[5][1], 2);
  EXPECT_EQ(plin.embcod[5][2], 1);

  // Endmember phases know their (last) solution and position.
  struct Em {
    const char* name;
    int emsol, fixsol;
  } ems[] = {{"FORSTERITE", 5, 1}, {"FAYALITE", 5, 2}, {"PYROPE", 3, 2},
             {"ALMANDINE", 3, 1},  {"GROSSULAR", 2, 3}, {"MGTS", 4, 3}, {"QUARTZ", 0, 0}};
  for (const auto& e : ems) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(plin.emsol[dbfx::phase(e.name)], e.emsol);
    EXPECT_EQ(plin.fixsol[dbfx::phase(e.name)], e.fixsol);
  }
}

TEST_F(FullDatabase, MargulesBlockServesTwoSolutionsInTheirOwnOrder) {
  // 'PYROPE - ALMANDINE': garnet has them as endmembers 1, 2; GT2 as 2, 1.
  struct Term {
    int is, im, poly;
    std::vector<int> indx;
    std::vector<int> qq;  // endmembers 1..nend
    std::vector<int> sjind;
    double wh, ws, wv;
  } terms[] = {
      {2, 1, 2, {1, 2}, {1, 1, 0}, {1, 2}, 2500.0, 1.5, 0.01},
      {2, 2, 3, {1, 1, 2}, {2, 1, 0}, {1, 2}, 1000.0, 0.5, 0.0},
      {2, 3, 2, {1, 3}, {1, 0, 1}, {1, 3}, 30000.0, 5.0, 0.1},
      {3, 1, 2, {2, 1}, {1, 1}, {2, 1}, 2500.0, 1.5, 0.01},
      {3, 2, 3, {2, 2, 1}, {1, 2}, {2, 1}, 1000.0, 0.5, 0.0},
      {1, 1, 2, {1, 2}, {1, 1}, {1, 2}, 8000.0, 0.0, 0.0},
  };
  for (const auto& t : terms) {
    SCOPED_TRACE(std::to_string(t.is) + "/" + std::to_string(t.im));
    EXPECT_EQ(plin.poly[t.is][t.im], t.poly);
    EXPECT_EQ(plin.range[t.is][t.im], 2);
    for (int i = 1; i <= t.poly; ++i) EXPECT_EQ(plin.indx[t.is][t.im][i], t.indx[static_cast<size_t>(i - 1)]);
    for (int e = 1; e <= plin.nend[t.is]; ++e) {
      EXPECT_EQ(plin.qq[t.is][t.im][e], t.qq[static_cast<size_t>(e - 1)]);
      EXPECT_EQ(plre.dsjdx[t.is][t.im][e], t.qq[static_cast<size_t>(e - 1)] > 0 ? 1.0 : 0.0);
    }
    for (int n = 1; n <= 2; ++n) EXPECT_EQ(plin.sjind[t.is][t.im][n], t.sjind[static_cast<size_t>(n - 1)]);
    EXPECT_DOUBLE_EQ(plre.wh[t.is][t.im], t.wh);
    EXPECT_DOUBLE_EQ(plre.ws[t.is][t.im], t.ws);
    EXPECT_DOUBLE_EQ(plre.wv[t.is][t.im], t.wv);
    EXPECT_DOUBLE_EQ(plre.wcp[t.is][t.im], 0.0);
  }
}

TEST_F(FullDatabase, SiteMargulesTermsUseOverallSpeciesNumbers) {
  // Garnet: 'X - MG,FE' and 'X - MG,MG,FE'; the Y term (Y pruned), the FE3
  // term (not on X) and the 'x' term (letter case) are left out.
  EXPECT_EQ(plin.smsit[2][1], 1);
  EXPECT_EQ(plin.smpoly[2][1], 2);
  EXPECT_EQ(plin.sindx[2][1][1], 1);
  EXPECT_EQ(plin.sindx[2][1][2], 2);
  EXPECT_DOUBLE_EQ(plre.swh[2][1], 2500.0);
  EXPECT_DOUBLE_EQ(plre.sws[2][1], 1.5);
  EXPECT_DOUBLE_EQ(plre.swv[2][1], 0.1);
  EXPECT_EQ(plin.smpoly[2][2], 3);
  const int smei[] = {0, 1, 1, 2};
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(plin.smei[2][2][i], smei[i]);
  EXPECT_DOUBLE_EQ(plre.sws[2][2], 0.0);
  // OPXT 'T - SI,AL': T is the second site, after the two species of M.
  EXPECT_EQ(plin.smsit[4][1], 2);
  EXPECT_EQ(plin.smei[4][1][1], 1);
  EXPECT_EQ(plin.smei[4][1][2], 2);
  EXPECT_EQ(plin.sindx[4][1][1], 3);
  EXPECT_EQ(plin.sindx[4][1][2], 4);
  EXPECT_DOUBLE_EQ(plre.sws[4][1], 2.0);
}

TEST_F(FullDatabase, FixedPhasesAndSeeds) {
  // OLFIX = 0.9 FORSTERITE (MGO 2, SIO2 1) + 0.1 FAYALITE (FEO 2, SIO2 1).
  const int ol = dbfx::phase("OLFIX");
  ASSERT_GT(ol, 0);
  EXPECT_DOUBLE_EQ(plre.xx[ol][1], 1.0);
  EXPECT_DOUBLE_EQ(plre.xx[ol][2], 1.8);
  EXPECT_DOUBLE_EQ(plre.xx[ol][3], 0.2);
  EXPECT_EQ(plin.isofix[ol], 1);
  EXPECT_DOUBLE_EQ(plre.xemfix[ol][1], 0.9);
  EXPECT_DOUBLE_EQ(plre.xemfix[ol][2], 0.1);
  EXPECT_FALSE(inlo.null[ol]);
  EXPECT_EQ(plch.phasid[ol].str(), "MIN");
  EXPECT_EQ(plin.fixpha[1], 1);
  EXPECT_EQ(plin.emsol[ol], 0);
  darest(ol);
  EXPECT_TRUE(gclo.fixflag);
  EXPECT_EQ(gcre.formsum, 0.0);
  // GTFIX, flag 0: a null phase of 1 PYROPE + 1 ALMANDINE, amounts unscaled.
  const int gt = dbfx::phase("GTFIX");
  EXPECT_TRUE(inlo.null[gt]);
  EXPECT_DOUBLE_EQ(plre.xx[gt][1], 6.0);
  EXPECT_DOUBLE_EQ(plre.xx[gt][5], 2.0);
  EXPECT_EQ(plin.fixpha[2], 0);
  EXPECT_EQ(dbfx::phase("NOFIX"), 0);

  // Seeds: 'GARNET  PYROPE  1  ALMANDINE  3' and the OPXT fractions; the
  // zero, unknown-solution and unknown-endmember lines give none.
  ASSERT_EQ(plin.nsed, 2);
  EXPECT_EQ(plin.sis[1], 2);
  EXPECT_DOUBLE_EQ(plre.sxx[1][1], 0.25);
  EXPECT_DOUBLE_EQ(plre.sxx[1][2], 0.75);
  EXPECT_DOUBLE_EQ(plre.sxx[1][3], 0.0);
  EXPECT_EQ(plin.sis[2], 4);
  EXPECT_DOUBLE_EQ(plre.sxx[2][1], 0.5);
  EXPECT_DOUBLE_EQ(plre.sxx[2][3], 0.25);
}

TEST_F(FullDatabase, StructuralEndmemberOfTheTwoSiteSolution) {
  // OPXT: EN2 = MG-SI, FS2 = FE-SI, MGTS = MG-AL. The fourth combination
  // FE-AL = FS2 + MGTS - EN2, and OPXT's code carries the '-'.
  const int is = dbfx::solution("OPXT");
  for (int e = 1; e <= plin.nend[is]; ++e) {
    plre.minem[is][e] = 0.0;
    plre.xemmax[is][e] = 1.0;
  }
  plin.nstrem[is] = 0;
  analsol(is);
  ASSERT_EQ(plin.nstrem[is], 1);
  const double strem[] = {0, -1.0, 1.0, 1.0};
  for (int e = 1; e <= 3; ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(plre.strem[is][1][e], strem[e], 1e-12);
    EXPECT_NEAR(plre.minem[is][e], e == 1 ? -1.0 : 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(plre.xemmax[is][e], 1.0);
  }
  ASSERT_EQ(plin.nallem[is], 4);
  EXPECT_EQ(plre.allem[is][2][2], 1.0);
  EXPECT_NEAR(plre.allem[is][4][1], -1.0, 1e-12);
}

}  // namespace
