// The input print (`prinin`) under its switches, and the optional outputs of
// the report under switches no road of the program sets: table rows and
// entries, the row limit, map lines, composition sections, solution
// composition files and the zero-endmember trace lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "env/streams.h"
#include "report/eqreport.h"
#include "report/prtcal.h"
#include "state/files.h"
#include "state/phase.h"
#include "thermo/models.h"
#include "tests/minimizer/driver_fixture.h"
#include "tests/minimizer/fixture.h"

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> v;
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string print_with(bool prtres, bool prtbulk, bool prtpha, bool prtsol) {
  pllo.prtres = prtres;
  pllo.prtbulk = prtbulk;
  pllo.prtpha = prtpha;
  pllo.prtsol = prtsol;
  std::ostringstream screen;
  io::set_screen(&screen);
  prinin();
  io::set_screen(nullptr);
  return screen.str();
}

// Quartz and kyanite of SI(2)AL(2)O(7) at 700 C and 9000 bar (illustrative G).
void small_run() {
  const std::string db = dfx::header({"SI", "AL", "O"}) + "*** MINERAL DATA\n" +
                         dfx::mineral("QUARTZ", "SI(1)O(2)", -910700.0, 41.46) +
                         dfx::mineral("KYANITE", "AL(2)SI(1)O(5)", -2594220.0, 82.43) + "*** END\n";
  dfx::readdb(db, {2.0, 2.0, 7.0});
  pllo.gcsw = true;  // as the run line sets it
  sure.TC = 700.0;
  sure.P = 9000.0;
  nurvonpt();
  calstr();
}

TEST(Prinin, SwitchesChooseTheSections) {
  small_run();
  plin.npick = 2;
  plch.pick[1] = "QUARTZ";
  plch.pick[2] = "KYANITE";
  EXPECT_EQ(print_with(false, false, false, false), "");
  // As the assemblage check sets them under the print option.
  const std::string out = print_with(true, false, true, false);
  const auto v = lines(out);
  ASSERT_GE(v.size(), 12u) << out;
  EXPECT_EQ(v[1], " P =  9000.00 bar    P(Gas) =  9000.00 bar    T =  700.00 C   =   973.15 K");
  // Each further name 3 columns after the last character of the text.
  EXPECT_EQ(v[3], " use:  QUARTZ  KYANITE ");
  EXPECT_EQ(v[6], " considered phases:");
  EXPECT_EQ(v[8], std::string(35, ' ') + "G" + std::string(7, ' ') + "SI    AL    O");
  // "-" at the fourth character of the field of a component the phase lacks.
  EXPECT_EQ(v[13].substr(0, 26), "   4  QUARTZ           :  ");
  EXPECT_EQ(v[13].substr(41), "  1.00   -    2.00");
  EXPECT_EQ(out.find(" composition:"), std::string::npos);
  EXPECT_EQ(out.find(" solution phases:"), std::string::npos);
  // The composition section lists the start tableau's bulk.
  const std::string bulk = print_with(false, true, false, false);
  EXPECT_NE(bulk.find("\n   1  SI          2.000000   2.00000E+00    18.181818\n"), std::string::npos) << bulk;
}

TEST(Prinin, EmptyPickListPrintsNoUseText) {
  small_run();
  plin.npick = 0;
  const auto v = lines(print_with(true, false, true, false));
  ASSERT_GE(v.size(), 4u);
  EXPECT_EQ(v[2], " ");
  EXPECT_EQ(v[3], " ------------------");
}

// Sixteen components: a second heading line one column further left and two
// lines per phase.
TEST(Prinin, SixteenComponentsTakeTwoLinesPerPhase) {
  fx::reset(1000.0);
  fx::components(16);
  for (int k = 1; k <= 16; ++k) plch.chname[k] = "C" + std::to_string(k);
  const int p = fx::phase("MANY", "m", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, -5.0);
  pllo.prtpha = true;
  const std::string out = print_with(false, false, true, false);
  const auto v = lines(out);
  size_t h = 0;
  while (h < v.size() && v[h] != " considered phases:") ++h;
  ASSERT_LT(h + 3, v.size()) << out;
  EXPECT_EQ(v[h + 2].find("C1"), 43u);
  EXPECT_EQ(v[h + 3], std::string(42, ' ') + "C16");
  const std::string head = "  " + std::to_string(p) + "  MANY";
  size_t r = 0;
  while (r < v.size() && v[r].rfind(head, 0) != 0) ++r;
  ASSERT_LT(r + 1, v.size()) << out;
  EXPECT_EQ(v[r].substr(41, 6), "  1.00");
  EXPECT_EQ(v[r + 1], std::string(41, ' ') + "  2.00");
}

// --- solution models ----------------------------------------------------------------

// S1: sites M(1) and T(2), endmember B half-occupying T; four Margules terms
// and one site-Margules term. S2: one-site "I" model of C and A. S3: six sites
// of one position each, so its expressions run past 85 characters.
void solution_run() {
  const std::string db =
      dfx::header({"SI", "MG", "FE", "CA", "AL", "O"}) + "*** MINERAL DATA\n" + dfx::mineral("A", "MG(1)O(1)", -1e5, 0) +
      dfx::mineral("B", "FE(1)O(1)", -1e5, 0) + dfx::mineral("C", "CA(1)O(1)", -1e5, 0) +
      dfx::mineral("D", "SI(1)O(2)", -1e5, 0) + dfx::mineral("E", "AL(2)O(3)", -1e5, 0) +
      "*** SOLUTION DATA\n"
      "S1  SITE,MARGULES  (M(1):MG,FE,CA-T(2):SI,AL)\nA  MG-SI,SI\nB  FE-SI,AL\nC  CA-AL,AL\n"
      "S2  MARGULES  ()\nC\nA\n"
      "S3  SITE  (S1(1):MGMGMGMG,FEFEFEFE-S2(1):MGMGMGMG,FEFEFEFE-S3(1):MGMGMGMG,FEFEFEFE-"
      "S4(1):MGMGMGMG,FEFEFEFE-S5(1):MGMGMGMG,FEFEFEFE-S6(1):MGMGMGMG,FEFEFEFE)\n"
      "D  MGMGMGMG-MGMGMGMG-MGMGMGMG-MGMGMGMG-MGMGMGMG-MGMGMGMG\n"
      "E  FEFEFEFE-FEFEFEFE-FEFEFEFE-FEFEFEFE-FEFEFEFE-FEFEFEFE\n"
      "*** MARGULES\nA - B\n12  100\n112  200\n122  300\n1122  400\n"
      "*** SITEMARG\n* S1\nT - SI,AL  10\n*** END\n";
  dfx::readdb(db, {1, 1, 1, 1, 1, 1});
  sure.TC = 700.0;
  sure.P = 1.0;
  nurvonpt();
}

TEST(Prinin, SolutionModels) {
  solution_run();
  ASSERT_EQ(plin.nsol, 3);
  plre.alpha[2] = 2.0;
  pllo.laar[2] = true;
  const std::string out = print_with(false, false, false, true);
  SCOPED_TRACE(out);
  EXPECT_NE(out.find("\n ----------------\n solution phases:\n ----------------\n"), std::string::npos);
  EXPECT_NE(out.find("\n   1  S1               :            solution model:  \"ideal\"  2 site mixing + Margules type "
                     "excess function\n"),
            std::string::npos);
  // The half-occupied site of B: constant 4 and the note once, after the last endmember.
  EXPECT_NE(out.find("A(B) =     4.00 *  X[FE(M)] * X[SI(T)] * X[AL(T)]"), std::string::npos);
  EXPECT_EQ(count(out, "site mixing model includes \"endmembers\" with inhomogeneous sites: this may result in "
                       "non-unique equilibria"),
            1);
  // Margules terms three to a line, the title on the first line only.
  EXPECT_NE(out.find("      Margules parameters:   W(12) =       100.00"), std::string::npos);
  EXPECT_EQ(count(out, "\n      Margules parameters:"), 1);
  EXPECT_NE(out.find("\n                             K= 0.00                     K= 0.00                     K= 0.00\n"),
            std::string::npos);
  EXPECT_NE(out.find("\n                             W(1122) =       400.00\n"), std::string::npos);
  EXPECT_NE(out.find("\n      SITE-Margules parameters:\n           site: T      W(SI AL)          =         10.00\n"),
            std::string::npos);
  // Alpha 2 on the one-site model, van Laar sizes.
  EXPECT_NE(out.find("A(C) = ( X(C) ) ** 2.000"), std::string::npos);
  EXPECT_NE(out.find("\n asymmetry parameters:\n     C                    0.000\n     A                    0.000\n"), std::string::npos);
  // An expression of 86 to 170 characters: blank line, head line with 85
  // characters, blank line, continuation line with the rest.
  const auto v = lines(out);
  size_t k = 0;
  while (k < v.size() && v[k].find("A(D) =") == std::string::npos) ++k;
  ASSERT_LT(k + 2, v.size());
  EXPECT_EQ(v[k - 1], " ");
  const size_t at = v[k].find("A(D) =") + 7;
  EXPECT_EQ(v[k].size() - at, 85u);
  EXPECT_EQ(v[k + 1], " ");
  EXPECT_EQ(v[k + 2].find_first_not_of(' '), at);
}

// The built-in feldspar of the bundled example: its expressions are the
// model's own formula texts.
TEST(Prinin, ExternalModelPrintsTheModelsFormula) {
  dfx::readdbfile(std::string(PEL_SOURCE_DIR) + "/examples/petrodb.txt", {1, 1, 1, 1, 0, 1, 0, 0});
  int fsp = 0;
  for (int is = 1; is <= plin.nsol; ++is)
    if (plch.solnam[is].str() == "FSP") fsp = is;
  ASSERT_GT(fsp, 0);
  ASSERT_EQ(plch.modell[fsp].str(), "F");
  sure.TC = 700.0;
  sure.P = 1000.0;
  nurvonpt();
  const std::string out = print_with(false, false, false, true);
  EXPECT_NE(out.find("  FSP              :            solution model:  from external subroutine\n"), std::string::npos)
      << out;
  for (int e = 1; e <= plin.nend[fsp]; ++e) {
    int k = plin.nembas[fsp];
    for (int q = plin.nembas[fsp]; q >= 1; --q)
      if (plin.embcod[fsp][q] == e) k = q;
    Fstr<500> formula;
    solmod("FSP", k, formula);
    ASSERT_FALSE(formula.isblank());
    EXPECT_NE(out.find(std::string(formula.trim()).substr(0, 85)), std::string::npos) << e << "\n" << out;
  }
}

TEST(Prinin, DbtracePrintsTheLastSolutionOnly) {
  solution_run();
  pllo.dbtrace = true;
  const std::string out = print_with(false, false, false, true);
  pllo.dbtrace = false;
  EXPECT_EQ(out.find("   1  S1    "), std::string::npos);
  EXPECT_NE(out.find("   3  S3    "), std::string::npos);
  plin.nsol = 0;
  pllo.dbtrace = true;
  EXPECT_EQ(print_with(false, false, false, true), "");
  pllo.dbtrace = false;
}

}  // namespace

// --- optional outputs of the report ---------------------------------------------------

namespace {

std::string equilibrium_now() {
  std::ostringstream screen;
  io::set_screen(&screen);
  pelori();
  io::set_screen(nullptr);
  return screen.str();
}

std::vector<std::string> varnames() {
  std::vector<std::string> v;
  for (int k = 1; k <= plin.nvar; ++k) v.push_back(plch.vartbl[k].str());
  return v;
}

TEST(ReportOutputs, TableRowEntriesInOrder) {
  small_run();
  pllo.tabout = true;
  plin.nrow = 0;
  equilibrium_now();
  ASSERT_EQ(plin.nrow, 1);
  // The minerals have no volume, so the solid totals give no entries.
  const std::vector<std::string> want = {
      ":NR(step)", ":Temperature", ":Pressure", "G_system", "G_tot", "S_tot", "V_tot", "H_tot", "TS_tot", "PV-_tot",
      "U_tot", "blk_SI", "blk_AL", "blk_O", "n_QUARTZ", "n_KYANITE", "mvol_QUARTZ", "V_QUARTZ", "rho_QUARTZ", "mvol_KYANITE",
      "V_KYANITE", "rho_KYANITE"};
  EXPECT_EQ(varnames(), want);
  EXPECT_EQ(plre.outtbl[1][1], 1.0);
  EXPECT_EQ(plre.outtbl[1][2], 700.0);
  EXPECT_EQ(plre.outtbl[1][4], plre.totwt);
  EXPECT_EQ(plre.outtbl[1][14], 7.0);  // blk_O
}

TEST(ReportOutputs, TheFiveHundredFirstRowIsRefusedOnce) {
  small_run();
  pllo.tabout = true;
  plin.nrow = TABMAX;
  const std::string first = equilibrium_now();
  EXPECT_EQ(count(first, "too many rows: calculation stopped\n"), 1);
  EXPECT_EQ(plin.nrow, TABMAX);
  EXPECT_FALSE(pllo.tabout);
  EXPECT_EQ(plin.nvar, 0);
  EXPECT_EQ(count(equilibrium_now(), "too many rows"), 0);
}

TEST(ReportOutputs, MapLinesAndNoReport) {
  small_run();
  const std::string dir = testing::TempDir() + "report_map/";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  files3.wpath = dir;
  files1.filename[20] = "map_";
  files2.fnl[20] = 4;
  pllo.mapout = true;
  pllo.prtres = pllo.prtvol = true;
  plin.nrow = 3;
  const std::string out = equilibrium_now();
  EXPECT_FALSE(pllo.prtres);
  EXPECT_EQ(out.find("equilibrium assemblage"), std::string::npos);
  std::ifstream in(dir + "map_G_system");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line.substr(0, 6), "     3");
  EXPECT_NEAR(std::stod(line.substr(8)), plre.totwt, 1e-9 * std::fabs(plre.totwt));
  EXPECT_TRUE(std::filesystem::exists(dir + "map_n_QUARTZ"));
  EXPECT_TRUE(std::filesystem::exists(dir + "map_vol_KYANITE"));
}

// Quartz SI(1)O(2) is 33.333333 mol% SI; the bulk SI(2)AL(2)O(7) in the totals.
TEST(ReportOutputs, CompositionSections) {
  small_run();
  pllo.prtres = pllo.prtcomp = true;
  const std::string out = equilibrium_now();
  SCOPED_TRACE(out);
  EXPECT_NE(out.find("\n compositions of stable phases [ mol% ]:\n"), std::string::npos);
  EXPECT_NE(out.find("\n                      SI         AL         O\n"), std::string::npos);
  EXPECT_NE(out.find("\n QUARTZ             33.333333   0.000000  66.666667\n"), std::string::npos);
  EXPECT_NE(out.find("\n TOTAL:             18.181818  18.181818  63.636364\n"), std::string::npos);
  EXPECT_NE(out.find("\n elements in stable phases:\n"), std::string::npos);
  EXPECT_NE(out.find("\n total:              2.000000   2.000000   7.000000\n"), std::string::npos);
  EXPECT_NE(out.find("\n elements per formula unit:\n"), std::string::npos);
  // Without prtvol and prtact, no stable-phase table and no activities.
  EXPECT_EQ(out.find("activities of all phases"), std::string::npos);
  EXPECT_EQ(out.find("         phase                   N"), std::string::npos);
}

TEST(ReportOutputs, ReportSwitchAloneAndSectionsAlonePrintNothing) {
  small_run();
  pllo.prtres = true;
  EXPECT_EQ(equilibrium_now(), "");
  pllo.prtres = false;
  pllo.prtvol = pllo.prtcomp = pllo.prtact = true;
  EXPECT_EQ(equilibrium_now(), "");
  pllo.prtvol = pllo.prtcomp = pllo.prtact = false;
}

TEST(ReportOutputs, SolutionFilesGetTwoLinesPerEntryAppended) {
  dfx::readdb(dfx::solution_db({-1000.0, -1200.0}, true, 0.0), {1.0, 1.0});
  const std::filesystem::path here = std::filesystem::current_path();
  const std::filesystem::path dir = testing::TempDir() + "report_seco";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  std::ofstream("seco_SOL") << "kept\n";
  pllo.solfiles = true;
  dfx::equilibrium(500.0, 1000.0);
  dfx::equilibrium(600.0, 1000.0);
  pllo.solfiles = false;
  std::filesystem::current_path(here);
  const auto v = lines(slurp(dir / "seco_SOL"));
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[0], "kept");
  EXPECT_EQ(v[1], "  500.00      1000.0  E1                E2");
  EXPECT_EQ(v[3].substr(0, 20), "  600.00      1000.0");
  EXPECT_EQ(v[2].substr(0, 3), "   ");
  EXPECT_EQ(v[2].size(), 36u);
}

// A file that cannot be opened is named once on the screen; the run goes on.
TEST(ReportOutputs, SolutionFileThatCannotBeOpenedIsNamed) {
  dfx::readdb(dfx::solution_db({-1000.0, -1200.0}, true, 0.0), {1.0, 1.0});
  const std::filesystem::path here = std::filesystem::current_path();
  const std::filesystem::path dir = testing::TempDir() + "report_seco_dir";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "seco_SOL");
  std::filesystem::current_path(dir);
  pllo.solfiles = true;
  const std::string out = dfx::equilibrium(500.0, 1000.0);
  pllo.solfiles = false;
  std::filesystem::current_path(here);
  EXPECT_EQ(count(out, " solution composition file seco_SOL cannot be opened\n"), 1) << out;
  EXPECT_EQ(plin.nstable, 1);
}

TEST(ReportOutputs, ZeroEndmemberLinesOnlyForPositiveCounts) {
  dfx::readdb(dfx::solution_db({-1000.0, -1200.0}, true, 0.0), {1.0, 1.0});
  plre.TEST = -1e-8;
  toin.zend[1][1] = 0;
  toin.zend[1][2] = 3;
  std::ostringstream screen;
  io::set_screen(&screen);
  tabrow();
  toin.zend[1][2] = -1;
  tabrow();
  io::set_screen(nullptr);
  EXPECT_EQ(screen.str(), " SOL             E2               is 0:          3\n");
}

}  // namespace
