// Runs of the built program on the assemblage check, in batch in a scratch
// working directory holding the fixtures of golden_checks/common and of the
// case. The golden run compares the screen, the results file and the four
// report files byte for byte with golden_checks/<case>/expected, the run date
// and the CPU time masked. Those expected files are the program's output,
// reviewed line by line against the layouts of the check lines; their
// verdicts, bracket cells and candidate energies agree with an independent
// Berman (1988) calculation of the test database (for example G(sillimanite)
// - G(kyanite) = 50.1898 J at 745 C and 9000 bar, 567.660 J at 700 C and
// 9000 bar, both minerals from their enthalpies of formation), and the other
// numbers are regression values.
#include "tests/consistency/golden_run.h"

#include <algorithm>
#include <cstdio>

namespace {

namespace fs = std::filesystem;
using golden::slurp;

class CheckRun : public golden::Run {
 protected:
  CheckRun() : Run(fs::path(PEL_SOURCE_DIR) / "tests/consistency/golden_checks") {}

  void SetUp() override {
    Run::SetUp();
    lay_common();
  }
  void lay_out(const std::string& name) { lay_case(name); }
  std::string report(const std::string& kind) const { return slurp(wd_ / "_all" / (kind + "_cdbtxt_drive.txt")); }

  /// Runs pelorin3 with the answers file (written here unless `answers` is false).
  int run(bool answers = true) {
    if (answers) write("answers.txt", "cdb.txt\nthe pause line\ndrive.txt\nall\n");
    return Run::run({"answers.txt"});
  }
};

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

/// The verdict lines of a check report: without the directives echo, the
/// bulk text and the rule and blank lines that only the bulk keywords write.
std::string verdicts(const std::string& report) {
  std::istringstream in(report);
  std::string out, l;
  while (std::getline(in, l)) {
    if (l.rfind(" input:", 0) == 0 || l.rfind("     bulk: ", 0) == 0) continue;
    if (l.find_first_not_of(" -") == std::string::npos) continue;
    out += l + "\n";
  }
  return out;
}

/// The lines of a report from the echo of the first line beginning with
/// `input` up to the next echo (exclusive), the echo itself left out.
std::string block(const std::string& report, const std::string& input, size_t from = 0) {
  const size_t at = report.find(" input: " + input, from);
  if (at == std::string::npos) return "(no " + input + ")";
  const size_t start = report.find('\n', at) + 1;
  const size_t end = report.find(" input:", start);
  return report.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

// An assemblage stable in both passes, one stable only in the reduced
// database, failures found by the grid search at one and at three times the
// uncertainty, one never found, a chosen phase the selection lacks in two
// experiments, an excluded chosen phase, a fixed activity applied and one
// whose name matches no phase in letter case, the fluid-composition search
// with a fluid composition beyond 0, the value-check gating and PRTCOM.
TEST_F(CheckRun, AssemblageChecksAndBracketSearches) {
  lay_out("assemblage");
  EXPECT_EQ(run(), 0);
  compare("assemblage");
}

// Stability verdicts on both sides of the boundary and against the expected
// sign, names that remove nothing (a phase the chosen phases lack, a
// mis-cased name), a block without bulk, and the print option. G(sillimanite)
// - G(kyanite) = -2175.5528 J at 800 C and 6000 bar (independent Berman 1988
// calculation); V(sillimanite) there 50.1237 cm3/mol.
TEST_F(CheckRun, StabilityChecks) {
  lay_out("stability");
  EXPECT_EQ(run(), 0);
  compare("stability");
}

// CHECKCOM inside, above and below its bracket, limits met and failed, the
// system values, a phase not stable, an unknown variable, SHOWCOM and
// CHECKCOM of the same failure, a check at 1 bar; the tables of quartz in
// cell volumes (Z 3), V/V0 and kelvin, and the refused and empty tables.
// Independent Berman (1988) values: V(quartz) = 22.690 cm3/mol at 25 C and
// 1 bar, 22.1608 at 25 C and 10 kbar, 23.3046 at 500 C and 1 bar (with the
// lambda transition; 22.9475 without); a 113.0 cubic angstrom cell gives Z 3.
TEST_F(CheckRun, ValueAndTableChecks) {
  lay_out("values");
  EXPECT_EQ(run(), 0);
  compare("values");
}

// LNK without a reaction, inside, above and below its bracket, centred on 0,
// at 1 bar and with a reaction phase the read database lacks; CHECKVAL of
// quartz and kyanite, above and below, a phase not in the database, a
// special phase, and its whole-database read around the other checks.
// Independent Berman (1988) values: ln K(ky = sill) = -0.0060502 at 745 C and
// 9000 bar; quartz S = 41.46 and Cp = 44.7458 J/(mol K) at 25 C and 1 bar.
TEST_F(CheckRun, ReactionAndPropertyChecks) {
  lay_out("reactions");
  EXPECT_EQ(run(), 0);
  compare("reactions");
}

// A bulk mixed from component formulas gives the same verdicts, bracket
// searches and candidates as the same bulk written as one formula.
TEST_F(CheckRun, ComponentFormulasGiveTheVerdictsOfTheEqualBulk) {
  const std::string experiments =
      "EXP  A1   metastable\nTP  550  1000  10  100\nCHECKASS  +sill  -ky\n"
      "EXP  A2   found at one uncertainty\nTP  745  9000  10  200\nCHECKASS  +sill  -ky\n"
      "EXP  A3   stable\nTP  800  6000\nCHECKASS  +sill  -ky\n";
  const std::string head = "START\nTITLE  Mix 2020  kyanite = sillimanite\nPHASES  ky  sill\n";
  write("drive.txt", head + "BULK  AL(2)SI(1)O(5)  *\n" + experiments + "FERTIG\n");
  ASSERT_EQ(run(), 0);
  const std::string bulk = report("check");
  write("drive.txt", head + "COMP0  1/2  AL(4)O(6)\nCOMPS  1  SI(1)O(2)\n" + experiments + "FERTIG\n");
  ASSERT_EQ(run(), 0);
  const std::string mixed = report("check");
  EXPECT_NE(mixed.find("     bulk: SI(1)AL(2)O(5)\n"), std::string::npos);
  EXPECT_NE(slurp(wd_ / "screen.out").find(" new bulk: SI(1)AL(2)O(5)\n"), std::string::npos);
  EXPECT_NE(bulk.find("assemblage is metastable (OK)"), std::string::npos);
  EXPECT_NE(bulk.find("(OK)      (OK)"), std::string::npos);
  EXPECT_EQ(verdicts(mixed), verdicts(bulk));
}

// COMPS without a COMP0 stops with its message and a non-zero status, after
// the verdicts written so far have reached the check report.
TEST_F(CheckRun, ComponentFormulaWithoutFirstStopsKeepingTheReport) {
  write("drive.txt",
        "START\nTITLE  Stop 2020\nPHASES  ky  sill\nBULK  AL(2)SI(1)O(5)  A\n"
        "EXP  S1\nTP  800  6000\nCHECKASS  +sill  -ky\nEXP  S2\nCOMPS  1  SI(1)O(2)\nCHECKASS  +ky\nFERTIG\n");
  EXPECT_NE(run(), 0);
  const std::string screen = slurp(wd_ / "screen.out");
  EXPECT_TRUE(ends_with(screen, "\n keyword = COMPS\n use COMP0 first\n"));
  const std::string check = report("check");
  EXPECT_NE(check.find("     check:   +sill  -ky .(OK)\n"), std::string::npos);
  EXPECT_TRUE(ends_with(check, "\n input: COMPS  1  SI(1)O(2)\n"));
}

// The run keeps at most 100 missing phases: the 101st stops the program
// naming the limit, and the missing-phase report keeps the 100 lines.
TEST_F(CheckRun, MoreThanAHundredMissingPhasesStop) {
  std::string db = slurp(wd_ / "cdb.txt");
  std::string extra = "*** MINERAL DATA\n";
  std::string drive = "START\nTITLE  Many 2020\nBULK  AL(2)SI(1)O(5)  A\nTP  800  6000\n";
  for (int i = 1; i <= 101; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "P%03d", i);
    // Records in the reader's fixed fields: 5 columns of code, 15 per number.
    extra += std::string(name) + "  AL(2)SI(1)O(5)  p  Z\n"
             "ST        -2400000.0     -2400000.0           90.0            5.0\n"
             "C1             250.0            0.0            0.0            0.0\n";
    drive += "PHASES  " + std::string(name) + "\nEXP  e\nCHECKASS  +" + name + "\n";
  }
  db.insert(db.find("*** END"), extra);
  write("cdb.txt", db);
  write("drive.txt", drive + "FERTIG\n");
  EXPECT_NE(run(), 0);
  EXPECT_NE(slurp(wd_ / "screen.out").find("PHNOTMAX = 100"), std::string::npos);
  const std::string missing = report("checkphases");
  EXPECT_EQ(std::count(missing.begin(), missing.end(), '\n'), 102);
  EXPECT_NE(missing.find("     P100 ....."), std::string::npos);
  EXPECT_EQ(missing.find("P101"), std::string::npos);
}

// The bundled example checks its experiments on both sides of the Berman
// boundaries; KS1c, stated on the wrong side on purpose, is found by the grid
// search at twice the uncertainty and enters the check summary. Its other
// checks all pass. Calcite + quartz at 600 C and 1000 bar lie below the
// decarbonation at 642.7 C (independent calculation: Berman 1988 solids,
// Sterner and Pitzer 1994 CO2). The value, isopleth and ln K plots of block
// 1 hold the boxes of their experiments (hand-worked from the directives).
TEST_F(CheckRun, BundledExample) {
  fs::copy(fs::path(PEL_SOURCE_DIR) / "examples", wd_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ASSERT_EQ(run(false), 0);
  const std::string check = slurp(wd_ / "_all/check_petrodbtxt_experiments.txt");
  for (const char* v : {"     check:   +sill  -ky .(OK)\n", "     check:   +ky  -sill .(OK)\n",
                        "     check:   +sill  -and .(OK)\n", "     check:   +and  -sill .(OK)\n",
                        "     check:   +wo  -cc .(OK)\n", "     check:   +cc  -wo .(OK)\n"})
    EXPECT_NE(check.find(v), std::string::npos) << v;
  // KS1a: 800 +- 10 C, 6000 +- 200 bar, V 50.1 +- 0.2; KS1k: 745 +- 10 C, ln K -0.006 +- 0.01.
  for (const auto& [file, rec] :
       {std::pair{"ksv_petrodbtxt_02_VAL_exn", "LINIEN     2  1  0   0   7.90000000E+02   4.99000000E+01   "
                                               "8.10000000E+02   4.99000000E+01   8.10000000E+02   5.03000000E+01"},
        std::pair{"ksi_petrodbtxt_03_ISO_exn", "TEXT    50.3   7.90000000E+02   6.20000000E+03  0.1  0.0  0   0.5  0\n"},
        std::pair{"ksl_petrodbtxt_04_LKR_exn", "LINIEN     2  1  0   0   7.35000000E+02  -1.60000000E-02   "
                                               "7.55000000E+02  -1.60000000E-02   7.55000000E+02   4.00000000E-03"}})
    EXPECT_NE(slurp(wd_ / "_all" / file).find(rec), std::string::npos) << file;
  EXPECT_NE(check.find("=  2 * uncertainty  ++++++++++++++++++++++++ reaction too far away\n"), std::string::npos);
  // One verdict of each of the other checks: value, reaction, table row,
  // property, and the stability verdict, which goes to the screen only.
  for (const char* v : {"     KS1a   check value:  SILLIMANITE  V   bracket\n",
                        "     KS1k   check value:  reaction  LN(K)   bracket\n",
                        "     QV-3   check value:  QUARTZ  V   bracket\n",
                        "      QUARTZ  S:  41.2600 < 41.4600 < 41.6600 ( 0.00 % )\n"})
    EXPECT_NE(check.find(v), std::string::npos) << v;
  const std::string stab = block(slurp(wd_ / "screen.out"), "STABILITY");
  EXPECT_NE(stab.find("      assemblage with KYANITE excluded:  1.000 SILLIMANITE\n      G = "), std::string::npos);
  EXPECT_TRUE(ends_with(stab, "  (OK)\n")) << stab;
  EXPECT_TRUE(ends_with(slurp(wd_ / "_all/checksummary_petrodbtxt_experiments.txt"),
                        "\nexperiment: KS1c\n+/-   20.00 TC   400.000 Bar  =  2 * uncertainty  "
                        "+++++++++++++++++ reaction too far away\n"));
}

// Kyanite beside water on the bundled example database, whose minerals and
// whose water (Haar-Gallagher-Kell) start from the enthalpy of formation: on
// either side of the Berman (1988) kyanite = sillimanite boundary the check
// finds the stated mineral with STEAM.
TEST_F(CheckRun, KyaniteWithSteamOnTheExampleDatabase) {
  fs::copy(fs::path(PEL_SOURCE_DIR) / "examples", wd_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  write("drive.txt",
        "START\nTITLE  Wet 2020  kyanite = sillimanite with water\nPHASES  ky  sill  STEAM\n"
        "BULK  AL(2)SI(1)O(5)H(2)O(1)  AF\n"
        "EXP  W1\nTP  650  9000  10  200\nCHECKASS  +ky  +STEAM  -sill\n"
        "EXP  W2\nTP  800  6000  10  200\nCHECKASS  +sill  +STEAM  -ky\nFERTIG\n");
  write("answers.txt", "petrodb.txt\nthe pause line\ndrive.txt\nall\n");
  ASSERT_EQ(Run::run({"answers.txt"}), 0);
  const std::string check = slurp(wd_ / "_all/check_petrodbtxt_drive.txt");
  EXPECT_NE(check.find("assemblage:  1.000 KYANITE + 1.000 STEAM\n"), std::string::npos) << check;
  EXPECT_NE(check.find("assemblage:  1.000 SILLIMANITE + 1.000 STEAM\n"), std::string::npos);
  EXPECT_NE(check.find("     check:   +ky  +STEAM  -sill .(OK)\n"), std::string::npos);
  EXPECT_NE(check.find("     check:   +sill  +STEAM  -ky .(OK)\n"), std::string::npos);
}

// A phase the database itself excludes ("$" name, code A) is judged beside
// the removed phase, with the same expected sign and no name: both G of
// kyanite and of andalusite above that of sillimanite at 800 C and 6000 bar
// (2176.5788 J and 1353.7488 J with the minerals starting from their
// formation enthalpies, independent Berman 1988 calculation), in tableau order.
TEST_F(CheckRun, StabilityJudgesTheDatabasesOwnExcludedPhases) {
  std::string db = slurp(wd_ / "cdb.txt");
  db.replace(db.find("ANDALUSITE  AL"), 10, "$ANDALUSITE");
  write("cdb.txt", db);
  write("drive.txt",
        "START\nTITLE  Excl 2020\nBULK  AL(2)SI(1)O(5)  A\nEXP  E1\nTP  800  6000\nSTABILITY  ky  -\nFERTIG\n");
  ASSERT_EQ(run(), 0);
  const std::string screen = slurp(wd_ / "screen.out");
  EXPECT_NE(screen.find("      assemblage with KYANITE excluded:  1.000 SILLIMANITE\n"
                        "      G =       2176.5788  (OK)\n"
                        "      G =       1353.7488  (OK)\n"),
            std::string::npos);
}

// Removing the example's plagioclase by its solution name leaves no column of
// the solution, and the check says that it has nothing to judge instead of
// ending silently. The minimization never searches the solution: its fixed
// phase PLAG50 (flag 1) keeps the composition search off, and its seed, the
// only trial composition, is refused as unreasonable. The bulk is exactly two
// PLAG50, so after the first loop the tangent plane runs through PLAG50 and the
// element columns at 0; albite and anorthite, which would set the plane, are
// removed with the solution, and against that plane the seed's chemical
// potentials spread by about 1e6 J/mol.
TEST_F(CheckRun, StabilityOfARemovedSolutionWithoutAColumnSaysSo) {
  fs::copy(fs::path(PEL_SOURCE_DIR) / "examples", wd_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  write("answers.txt", "petrodb.txt\nthe pause line\ndrive.txt\nall\n");
  write("drive.txt", "START\nTITLE  Plag 2020\nBULK  NA(1)CA(1)AL(3)SI(5)O(16)  P\nEXP  P1\nTP  800  5000\n"
                     "STABILITY  PLAG  +\nFERTIG\n");
  ASSERT_EQ(run(false), 0);
  const std::string screen = slurp(wd_ / "screen.out");
  EXPECT_NE(screen.find("      assemblage with PLAG excluded:  2.000 PLAG50\n"
                        "      PLAG : no column of the removed phase to judge\n"),
            std::string::npos);
}

// The minimum column of a removed solution is judged. The test database gains
// an ideal solution of kyanite and sillimanite (made up for this test, not a
// published model); removing it leaves andalusite. At 800 C and 6000 bar
// kyanite lies 822.8300 J above andalusite's plane and sillimanite 1353.7488 J
// below it (the Berman 1988 values of the test above), so the solution's
// minimum lies below the plane whatever its composition: ideal mixing only
// lowers G below that of sillimanite alone. By hand, the minimum of
// x1 g1 + x2 g2 + RT (x1 ln x1 + x2 ln x2) is -RT ln(exp(-g1/RT) + exp(-g2/RT))
// = -6516.2651 J with RT = 8.3143 x 1073.15 J/mol. Expected stable it passes,
// expected unstable it fails.
TEST_F(CheckRun, StabilityJudgesTheMinimumOfARemovedSolution) {
  std::string db = slurp(wd_ / "cdb.txt");
  db.replace(db.find("*** END"), 7, "*** SOLUTION DATA\nALS  IDEAL  ()\nKYANITE\nSILLIMANITE\n*** END");
  write("cdb.txt", db);
  write("drive.txt", "START\nTITLE  Als 2020\nBULK  AL(2)SI(1)O(5)  A\nEXP  L1\nTP  800  6000\n"
                     "STABILITY  ALS  +\nSTABILITY  ALS  -\nFERTIG\n");
  ASSERT_EQ(run(), 0);
  const std::string screen = slurp(wd_ / "screen.out");
  const std::string head = "      assemblage with ALS excluded:  1.000 ANDALUSITE\n      G =      -6516.2651";
  EXPECT_NE(screen.find(head + "  (OK)\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find(head + " " + std::string(83, '.') + " should be positive\n"), std::string::npos);
}

// A check's result does not depend on the checks before it in the same
// experiment: a property check's whole-database read, a stability check's
// removal and a fluid search's last composition are all undone.
TEST_F(CheckRun, EarlierChecksDoNotChangeALaterResult) {
  const std::string head = "START\nTITLE  Order 2020\nPHASES  ky  sill\nBULK  AL(2)SI(1)O(5)  A\n"
                           "EXP  O1\nTP  800  6000  10  200\nCHECKASS  +sill  -ky\n";
  const std::string com = "CHECKCOM  bulk  VG  50.1  +0.2  0\n";
  auto check_of = [&](const std::string& before) {
    write("drive.txt", head + before + com + "FERTIG\n");
    EXPECT_EQ(run(), 0);
    return block(report("check"), "CHECKCOM");
  };
  const std::string alone = check_of("");
  EXPECT_NE(alone.find("50.12370"), std::string::npos) << alone;
  EXPECT_EQ(check_of("CHECKVAL  q  S  41.46  +0.2\n"), alone);
  EXPECT_EQ(check_of("STABILITY  sill  +\n"), alone);

  auto stability_of = [&](const std::string& before) {
    write("drive.txt", head + before + "STABILITY  ky  -\nFERTIG\n");
    EXPECT_EQ(run(), 0);
    const std::string screen = slurp(wd_ / "screen.out");
    return block(screen, "STABILITY");
  };
  const std::string verdict = stability_of("");
  EXPECT_TRUE(ends_with(verdict, "  (OK)\n")) << verdict;
  EXPECT_EQ(stability_of("CHECKVAL  q  S  41.46  +0.2\n"), verdict);

  // H of the bulk at XCO2 0.2 is 2000 (1 - 0.2) = 1600, after a failed
  // assemblage check (its fluid search tries XCO2 0.15 and 0.25) as after
  // a confirmed one.
  const std::string fluid = "START\nTITLE  Fluid 2020\nPHASES  ky  sill  STEAM  CO2\nBULK  AL(2)SI(1)O(5)  AF\n";
  const std::string h = "CHECKCOM  bulk  H  1600  +1  0\n";
  for (const char* tp : {"TP  745  9000  10  200\n", "TP  800  6000  10  200\n"}) {
    SCOPED_TRACE(tp);
    write("drive.txt", fluid + "EXP  F1\n" + tp + "XCO2  0.2  0.05\nCHECKASS  +sill  -ky\n" + h + "FERTIG\n");
    ASSERT_EQ(run(), 0);
    const std::string check = report("check");
    EXPECT_NE(check.find(std::string(26, ' ') + "1600.00000"), std::string::npos) << block(check, "CHECKCOM");
  }
}

// A first-row cell volume that contradicts the given Z (2 for a 113.0 cubic
// angstrom cell of quartz, which holds 3) stops the run after its two screen
// lines; the reports keep the verdicts before it and get no line for it.
TEST_F(CheckRun, TableWithAWrongZStops) {
  write("drive.txt",
        "START\nTITLE  Zed 2020\nPHASES  q\nBULK  SI(1)O(2)  B\nEXP  Z1\nTP  25  1\n"
        "CHECKVAL  q  S  41.46  +0.2\nCHECKTAB  QZ  TC  -  q  V  ANG  2\n  25  0  1  0  113.0  0.5%\n\nFERTIG\n");
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(ends_with(slurp(wd_ / "screen.out"),
                        "\nQUARTZ  database ZPFU =  2.0\nQUARTZ  guessed  ZPFU =  3.0\n"));
  const std::string check = report("check");
  EXPECT_NE(check.find("QUARTZ  S:  41.2600 < 41.4600 < 41.6600 ( 0.00 % )"), std::string::npos);
  EXPECT_TRUE(ends_with(check, "\n phases:  QUARTZ\n")) << check.substr(check.size() - 200);
  EXPECT_EQ(report("checksummary").find("QZ"), std::string::npos);
}
