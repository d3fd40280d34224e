// Bad input given to the built program: every row starts pelorin3 in batch in
// a scratch working directory holding the fixtures of golden_checks/common,
// with the files of the row added or replaced, and expects a text on the
// screen (and, when named, in a second file) and the exit status. A bad input
// ends with its message and status 1: never a crash, a hang or a result that
// looks right. Rows with status 0 show input that must keep working.
//
// A row's file whose text starts with "->" is a link to the path after it
// (/dev/full: every write fails); a name ending in "/" is a folder.
#include "tests/consistency/golden_run.h"

namespace {

namespace fs = std::filesystem;
using golden::slurp;

using Files = std::vector<std::pair<std::string, std::string>>;

struct Row {
  const char* name;
  Files files;              // written into the working directory
  std::string message;      // expected on the screen
  int status = 1;           // expected exit status
  const char* also = "";    // a file (of the working directory) that must hold the message too
  std::vector<std::string> args = {"answers.txt"};
  size_t wdlen = 0;         // the working directory's path is made at least this long
};

const std::string ANSWERS = "cdb.txt\nthe pause line\ndrive.txt\nall\n";
const std::string CHECK = "_all/check_cdbtxt_drive.txt";

/// A directives file: one block on kyanite and sillimanite with the lines of
/// `lines` before its check.
std::string drive(const std::string& lines, const std::string& bulk = "BULK  AL(2)SI(1)O(5)  A\n") {
  return "START\nTITLE  Smith 2001  kyanite = sillimanite\nPHASES  ky  sill\n" + bulk + "EXP  KS1\n" + lines +
         "CHECKASS  +ky  -sill\nFERTIG\n";
}
const std::string STABLE = "assemblage:  1.000 KYANITE";
const fs::path COMMON = fs::path(PEL_SOURCE_DIR) / "tests/consistency/golden_checks/common";

/// The test database with a phase whose formula sums to no atoms.
std::string zero_atom_database() {
  std::string db = slurp(COMMON / "cdb.txt");
  db.insert(db.find("QUARTZ  "),
            "ODD  SI(1)AL(-1)  odd  A\n"
            "ST          100000.0       100000.0           10.0            1.0\n"
            "C1              10.0            0.0            0.0            0.0\n");
  return db;
}

/// The bundled example database (as cdb.txt) with the first `from` replaced
/// by `to`, in each pair.
std::string example_database(const std::vector<std::pair<std::string, std::string>>& edits = {}) {
  std::string db = slurp(fs::path(PEL_SOURCE_DIR) / "examples/petrodb.txt");
  for (const auto& [from, to] : edits) db.replace(db.find(from), from.size(), to);
  return db;
}

/// The initialization file with a calculation parameter block before it.
std::string ini_with(const std::string& params) {
  return "$CALC-PARAMS\n" + params + "\n$END\n" + slurp(COMMON / "pelorin.ini");
}
const std::string TP = "TP  700  9000  10  200\n";

class BadInput : public golden::Run {
 protected:
  BadInput() : Run(fs::path(PEL_SOURCE_DIR) / "tests/consistency/golden_checks") {}
  void SetUp() override {
    Run::SetUp();
    base_ = wd_;
  }
  void TearDown() override {
    wd_ = base_;
    Run::TearDown();
  }

  /// Lays out the row's working directory and runs the program in it.
  int run_row(const Row& r, int serial) {
    wd_ = base_ / ("row" + std::to_string(serial));
    while (wd_.string().size() < r.wdlen) wd_ /= std::string(std::min<size_t>(100, r.wdlen - wd_.string().size()), 'd');
    fs::create_directories(wd_);
    lay_common();
    write("answers.txt", ANSWERS);
    for (const auto& [name, text] : r.files) {
      const fs::path p = wd_ / name;
      fs::create_directories(p.parent_path());
      fs::remove(p);
      if (name.back() == '/')
        fs::create_directory(p);
      else if (text.rfind("->", 0) == 0)
        fs::create_symlink(text.substr(2), p);
      else
        write(name, text);
    }
    return run(r.args);
  }

  fs::path base_;
};

// Every row must end in time: a hang fails the test run by its timeout.
TEST_F(BadInput, EndsWithItsMessageAndStatus) {
  const Row rows[] = {
      {"fluid volume beyond a double",
       {{"cdb.txt", example_database()},
        {"drive.txt", "START\nTITLE  Fluid 2020\nPHASES  CARBON-DIOXIDE\nBULK  C(1)O(2)  F\nEXP  R1\n"
                      "TP  1e8  1e-300\nCHECKASS  +CARBON-DIOXIDE\nFERTIG\n"}},
       "Fluid PS94CO2 (Pitzer-Sterner CO2): the volume is not finite at P ="},
      {"critical pressure near 0",
       {{"cdb.txt", example_database({{"*** SOLUTION DATA",
                                      "CSGAS  C(1)O(2)  csg  F\n"
                                      "ST         -394000.0      -393510.0          213.7            0.0\n"
                                      "C1              87.8         -998.9       706400.0            0.0\n"
                                      "CS1        4.9E-324          304.2\n*** SOLUTION DATA"}})},
        {"drive.txt", drive("TP  550  1000\n", "PHASES  and  sill\nBULK  AL(2)SI(1)O(5)C(1)O(2)  AF\n")}},
       "the critical pressure Pc (kbar, field 1 of the CS line) = 4.94066-324"},
      {"site multiplicity beyond an integer",
       {{"cdb.txt", example_database({{"CA-T(1):SI,AL", "CA-T(3e9):SI,AL"}})}, {"drive.txt", drive("TP  700  9000\n")}},
       "The maximum number of positions on a site is set to    10"},
      {"fluid seed with a negative fraction",
       {{"cdb.txt", example_database({{"*** MARGULES", "H2O-CO2  EXT  ()\nSTEAM\nCARBON-DIOXIDE\n*** MARGULES"},
                                     {"*** END", "H2O-CO2  STEAM  2  CARBON-DIOXIDE  -1\n*** END"}})},
        {"drive.txt", drive("TP  600  2000\n")}},
       "The endmember STEAM has a fraction outside that range"},
      {"solution with dependent endmembers",
       {{"cdb.txt", example_database({{"*** MARGULES", "KQ  SITE-  (X(2):AL,SI)\nKYANITE  AL,SI\nSILLIMANITE  AL,SI\n*** MARGULES"}})},
        {"drive.txt", drive("TP  700  9000\n")}},
       "rank  1 for  2 endmembers"},
      {"tab in a database line",
       {{"cdb.txt", example_database({{"ALBITE  NA-SI", "ALBITE\tNA-SI"}})}, {"drive.txt", drive("TP  700  9000\n")}},
       "A line of the database holds a tab"},
      {"Gibbs energy beyond a double",
       {{"cdb.txt", example_database({{"*** GAS DATA",
                                      "HUGE  AL(2)SI(1)O(5)  hu  A\n"
                                      "ST               0.0         1E308         -1E308            5.0\n"
                                      "C1               0.0            0.0            0.0            0.0\n*** GAS DATA"}})},
        {"drive.txt", drive("TP  600  5000\n")}},
       "Phase HUGE: G is not finite"},
      // Numbers beyond the range of a double.
      {"calculation parameter 1e400", {{"drive.txt", drive(TP)}, {"pelorin.ini", ini_with("DELXMIN=1e400")}},
       " Troubles with reading the calculation parameter DELXMIN"},
      {"calculation parameter 1E+999", {{"drive.txt", drive(TP)}, {"pelorin.ini", ini_with("DELXSTAR=1E+999")}},
       " The following string cannot be converted to a real number: 1E+999"},
      // A candidate phase without atoms has no energy per atom: asterisks.
      {"phase of no atoms",
       {{"cdb.txt", zero_atom_database()}, {"drive.txt", drive("TP  800  6000\n", "PHASES  ky  sill  ODD\nBULK  AL(2)SI(1)O(5)  A\n")}},
       "    G/atom = ************\n", 0, CHECK.c_str()},
      // Bulk compositions whose component amounts sum to zero or less.
      {"negative bulk", {{"drive.txt", drive(TP, "BULK  AL(-2)SI(-1)O(-5)  A\n")}},
       " The component amounts of AL(-2)SI(-1)O(-5) sum to -8; a bulk needs a positive sum", 1, CHECK.c_str()},
      {"zero bulk", {{"drive.txt", drive(TP, "BULK  AL(1)SI(-1)  A\n")}}, " sum to 0; a bulk needs a positive sum"},
      {"negative COMP0 factor", {{"drive.txt", drive(TP, "COMP0  -1  AL(2)SI(1)O(5)\n")}},
       " The component amounts of AL(2)SI(1)O(5) sum to -8;"},
      {"COMPS cancelling COMP0",
       {{"drive.txt", drive(TP, "COMP0  1  AL(2)SI(1)O(5)\nCOMPS  -1  AL(2)SI(1)O(5)\n")}},
       " The component amounts of the mixture ending in AL(2)SI(1)O(5) sum to 0;"},
      {"negative amounts, positive sum", {{"drive.txt", drive(TP, "BULK  AL(2)SI(2)O(5)SI(-1)  A\n")}}, STABLE, 0},
      {"amounts summing beyond a double", {{"drive.txt", drive(TP, "BULK  AL(2)SI(1)O(1e308)O(1e308)  A\n")}},
       " O         : its amounts sum beyond the range of a real number"},
      // Conditions no equation of state can take.
      {"TP without numbers", {{"drive.txt", drive("TP\n")}},
       " Troubles with the conditions on line 6 of the directives file drive.txt:\n TP\n"
       " A temperature (C) and a pressure (bar) are needed", 1, CHECK.c_str()},
      {"TP without pressure", {{"drive.txt", drive("TP  700\n")}}, " A pressure (bar) is needed after the temperature"},
      {"TP below 0 K", {{"drive.txt", drive("TP  -300  1000\n")}},
       " TP  -300  1000\n The temperature -300 C lies at or below 0 K (-273.15 C)"},
      {"line counted past the rows of a table, read with tabs",
       {{"drive.txt", drive("CHECKTAB  KV  TC  -  ky  V  RAT\n  700\t0\t9000\t0\t44.1\t+0.5\n\nTP  -300  1000\n")}},
       "line 9 of the directives file drive.txt"},
      {"PT at 0 K", {{"drive.txt", drive("PT  -273.15  1000\n")}}, " lies at or below 0 K"},
      {"TP below 0 bar", {{"drive.txt", drive("TP  700  -1\n")}}, " The pressure -1 bar lies below 0"},
      {"TP quotient beyond a double", {{"drive.txt", drive("TP  1/1e-320  6000\n")}},
       " The following string cannot be converted to a real number: 1/1e-320"},
      {"large pressure, negative uncertainty", {{"drive.txt", drive("TP  700  9000  -10  200\n")}}, STABLE, 0},
      {"run line below 0 K", {{"run.txt", "-300  5000  1\n\n"}},
       " Troubles with the conditions on the run line of the general input file:\n -300  5000  1\n"},
      {"blank run line", {{"run.txt", "\n\n"}}, " A temperature (C) and a pressure (bar) are needed"},
      {"XCO2 above 1", {{"drive.txt", drive(TP + "XCO2  2  0\n")}},
       " Troubles with the fluid on line 7 of the directives file drive.txt:\n XCO2  2  0\n"
       " XCO2 = 2 lies outside 0 to 1"},
      {"XCO2 below 0", {{"drive.txt", drive(TP + "XCO2  -0.1  0\n")}}, " XCO2 = -0.1 lies outside 0 to 1"},
      // Tabs separate words in the directives, answers, translation and initialization files.
      {"tabs in the directives", 
       {{"drive.txt", "START\nTITLE\tSmith\nPHASES\tky\tsill\nBULK\tAL(2)SI(1)O(5)\tA\nEXP\tKS1\n"
                      "TP\t700\t9000\t10\t200\nCHECKASS\t+ky\t-sill\nFERTIG\n"}},
       STABLE, 0},
      {"tabs in the answers, translation and initialization files",
       {{"drive.txt", drive(TP)},
        {"answers.txt", "cdb.txt\t\nthe pause line\ndrive.txt\t\nall\t\n"},
        {"trans_cdb.txt", "ky\tKYANITE\nsill\t\tSILLIMANITE\n"},
        {"pelorin.ini", "$PELORIN3-FILES\ndat\trun.txt\ndbs\t-\nlog\tlastrun.txt\nout\tresults.txt\ndrv\t-\n$END\n"}},
       STABLE, 0},
      {"translation line of one word", {{"drive.txt", drive(TP)}, {"trans_cdb.txt", "ky  KYANITE\nsill\n"}},
       " Line 2 of the translation file trans_cdb.txt has a single word; a translation needs the name and its "
       "translation:\n sill\n"},
      // A directives line cut at the interpreter's 250 characters is named once.
      {"directives line beyond 250 characters",
       {{"drive.txt", drive(TP + "COMM1  " + std::string(250, 'x') + "\n")}},
       " WARNING: line 7 of the directives file drive.txt is longer than 250 characters; only its first 250 are "
       "read\n",
       0, CHECK.c_str()},
      // Answers that cannot be read as lines.
      {"answers from a device that never ends a line", {}, " Unable to open unit  8", 1, "", {"/dev/zero"}},
      {"answers path is a folder", {{"ansdir/", ""}}, " The answers file ansdir cannot be opened: Is a directory", 1,
       "", {"ansdir"}},
      // A working directory too long to join with a file name.
      {"working directory beyond the path text", {},
       " The path of the initialization file is longer than 500 characters (the length of the path text):", 1, "",
       {"answers.txt"}, 495},
      // Output on a full disk.
      {"results file on a full disk", {{"drive.txt", drive(TP)}, {"results.txt", "->/dev/full"}},
       "results.txt cannot be written: No space left on device\n"},
      {"check report on a full disk", {{"drive.txt", drive(TP)}, {CHECK, "->/dev/full"}},
       "check_cdbtxt_drive.txt cannot be written: No space left on device\n", 1, "results.txt"},
  };
  int serial = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(run_row(r, ++serial), r.status);
    const std::string screen = slurp(wd_ / "screen.out");
    EXPECT_NE(screen.find(r.message), std::string::npos) << screen.substr(screen.size() > 3000 ? screen.size() - 3000 : 0);
    if (*r.also) {
      EXPECT_NE(slurp(wd_ / r.also).find(r.message), std::string::npos) << r.also;
    }
  }
}

// Check lines and table rows that leave a check nothing sound to compare stop
// as a bad TP line does: the file, the line number, the line as read and what
// is wrong, on the screen and in the check report, status 1. The block's TP
// line is line 6, so the line under test is line 7 (a table row line 8).
TEST_F(BadInput, CheckLinesAndTableRowsStopWithTheLine) {
  const std::string where = " on line 7 of the directives file drive.txt:\n ";
  const std::string table = "CHECKTAB  KV  TC  -  ky  V  RAT\n";
  const std::string tablek = "CHECKTAB  KV  TK  -  ky  V  RAT\n";
  const auto row = [&](const std::string& key, const std::string& r) { return drive(TP + key + r + "\n\n"); };
  const Row rows[] = {
      // A number the check needs is missing.
      {"CHECKCOM without its value", {{"drive.txt", drive(TP + "CHECKCOM  sill  V\n")}},
       " Troubles with the check" + where + "CHECKCOM  sill  V\n The observed value is missing", 1, CHECK.c_str()},
      {"SHOWCOM without its value", {{"drive.txt", drive(TP + "SHOWCOM  sill  V\n")}}, " The observed value is missing"},
      {"CHECKVAL without its value", {{"drive.txt", drive(TP + "CHECKVAL  ky  S\n")}}, " The observed value is missing"},
      {"LNK without its value", {{"drive.txt", drive(TP + "LNK\n")}}, " The observed ln K is missing"},
      {"value without its range", {{"drive.txt", drive(TP + "CHECKVAL  ky  S  85\n")}},
       " The observed value 85 needs its range after it: +u, p% or the upper end"},
      {"lone +", {{"drive.txt", drive(TP + "CHECKCOM  sill  V  50.1  +  0\n")}},
       " The \"+\" after the observed value needs its uncertainty (+u)"},
      {"lone %", {{"drive.txt", drive(TP + "LNK  0.3  %\n")}}, " The \"%\" after the observed ln K needs its percentage (p%)"},
      {"table row of one number", {{"drive.txt", row(table, "  25")}},
       " Troubles with the table row on line 8 of the directives file drive.txt:\n   25\n"
       " The row lacks its temperature uncertainty: a row holds T, dT, P, dP, the value and its range",
       1, CHECK.c_str()},
      {"table row without its range", {{"drive.txt", row(table, "  700  0  9000  0  44.1")}},
       " The observed value 44.1 needs its range after it"},
      // Reversed brackets, in every check that takes one.
      {"CHECKCOM 52 to 49", {{"drive.txt", drive(TP + "CHECKCOM  sill  V  52  49  0\n")}},
       " Troubles with the check" + where + "CHECKCOM  sill  V  52  49  0\n"
       " The range of the observed value runs from 52 to 49: its minimum lies above its maximum"},
      {"CHECKVAL with a negative uncertainty", {{"drive.txt", drive(TP + "CHECKVAL  ky  S  85  +-1\n")}},
       " runs from 86 to 84: its minimum lies above its maximum"},
      {"LNK percent of a negative value", {{"drive.txt", drive(TP + "LNK  -0.3  5%\n")}},
       " runs from -0.285 to -0.315: its minimum lies above its maximum (p% of a negative value: write its range as +u)"},
      {"EXCH reversed", {{"drive.txt", drive(TP + "EXCH  0  0.6  0.5  0  0.43  +0.02\n")}},
       " The range of the X1 runs from 0.6 to 0.5"},
      {"table row reversed", {{"drive.txt", row(table, "  700  0  9000  0  45  44")}},
       " The range of the observed value runs from 45 to 44"},
      // A divisor of 0.
      {"CHECKCOM V/0", {{"drive.txt", drive(TP + "CHECKCOM  sill  V/0  50  +1  0\n")}},
       " The variable V/0 has the divisor 0"},
      {"PRTCOM SI/", {{"drive.txt", drive(TP + "PRTCOM  sill  SI/\n")}},
       " Troubles with the composition print" + where + "PRTCOM  sill  SI/\n The variable SI/ has the divisor 0"},
      {"CHECKTAB V/0", {{"drive.txt", row("CHECKTAB  KV  TC  -  ky  V/0  RAT\n", "  700  0  9000  0  44.1  +0.5")}},
       " Troubles with the table" + where + "CHECKTAB  KV  TC  -  ky  V/0  RAT\n The variable V/0 has the divisor 0"},
      // Values outside what the check can take.
      {"CHECKVAL of G", {{"drive.txt", drive(TP + "CHECKVAL  ky  G  1  +1\n")}}, " The property G is none of S, V and CP"},
      {"CHECKVAL of XYZ", {{"drive.txt", drive(TP + "CHECKVAL  ky  XYZ  1  +1\n")}}, " The property XYZ is none of S, V and CP"},
      {"STABILITY without a sign", {{"drive.txt", drive(TP + "STABILITY  ky\n")}},
       " A sign is needed after the phase: \"+\" (stable) or \"-\" (unstable)"},
      {"STABILITY x", {{"drive.txt", drive(TP + "STABILITY  ky  x\n")}},
       " STABILITY  ky  x\n The sign x is neither \"+\" (stable) nor \"-\" (unstable)"},
      {"EXCH X1 above 1", {{"drive.txt", drive(TP + "EXCH  0  1.2  +0.02  0  0.43  +0.02\n")}},
       " The X1 = 1.2 lies outside 0 to 1"},
      {"EXCH initial X1 below 0", {{"drive.txt", drive(TP + "EXCH  -0.1  0.57  +0.02  0  0.43  +0.02\n")}},
       " The initial X1 = -0.1 lies outside 0 to 1"},
      {"EXCH initial X2 above 1", {{"drive.txt", drive(TP + "EXCH  0  0.57  +0.02  1.5  0.43  +0.02\n")}},
       " The initial X2 = 1.5 lies outside 0 to 1"},
      {"EXCH upper end above 1", {{"drive.txt", drive(TP + "EXCH  0  0.57  +0.02  0  0.43  1.5\n")}},
       " The upper end of X2 = 1.5 lies outside 0 to 1"},
      {"EXCH without its initial fractions", {{"drive.txt", drive(TP + "EXCH  0.57  +0.02  0.43  +0.02\n")}},
       " The X2 is missing"},
      {"table row below 0 K", {{"drive.txt", row(table, "  -300  0  9000  0  44.1  +0.5")}},
       " The temperature -300 C lies at or below 0 K (-273.15 C)"},
      {"kelvin table row at 0 K", {{"drive.txt", row(tablek, "  0  0  9000  0  44.1  +0.5")}},
       " The temperature 0 K lies at or below 0 K"},
      {"table row below 0 bar", {{"drive.txt", row(table, "  700  0  -1  0  44.1  +0.5")}},
       " The pressure -1 bar lies below 0"},
      // SI: -1 x 1 + 2 x 1 = 1 (kyanite and sillimanite are both Al2SiO5).
      {"RCOEFF that does not balance", {{"drive.txt", drive(TP + "RCOEFF  -1  ky  2  sill\nLNK  0  +1\n")}},
       " Troubles with the reaction" + where + "RCOEFF  -1  ky  2  sill\n"
       " The reaction does not balance SI: its coefficients times the phases' amounts of it sum to 1",
       1, CHECK.c_str()},
      // 0.999 is not a rounded 1: SI sums to -0.001; 0.999999 is.
      {"RCOEFF off by 1e-3", {{"drive.txt", drive(TP + "RCOEFF  -1  ky  0.999  sill\nLNK  0  +1\n")}},
       " The reaction does not balance SI: its coefficients times the phases' amounts of it sum to -0.001"},
      {"RCOEFF rounded to 6 digits", {{"drive.txt", drive(TP + "RCOEFF  -1  ky  0.999999  sill\nLNK  0  +1\n")}},
       "     reaction:  -1.00  KYANITE  1.00  SILLIMANITE\n", 0},
      // AL: 2 x 1e308 is beyond a double.
      {"RCOEFF beyond a double", {{"drive.txt", drive(TP + "RCOEFF  -1e308  ky  1e308  sill\nLNK  0  +1\n")}},
       " its coefficients times the phases' amounts of it sum beyond the range of a real number"},
      {"LOGA 1e300", {{"drive.txt", drive(TP + "LOGA  ky  1e300\n")}},
       " Troubles with the fixed activity" + where + "LOGA  ky  1e300\n log10 a = "},
      {"LOGA -1e300", {{"drive.txt", drive(TP + "LOGA  ky  -1e300\n")}}, " gives an activity beyond the range of a real number"},
      // A bracket of one point is a bracket.
      {"CHECKCOM 50 to 50", {{"drive.txt", drive(TP + "CHECKCOM  sill  V  50  50  0\n")}}, " check assemblage first <", 0},
  };
  int serial = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(run_row(r, ++serial), r.status);
    const std::string screen = slurp(wd_ / "screen.out");
    EXPECT_NE(screen.find(r.message), std::string::npos) << screen.substr(screen.size() > 3000 ? screen.size() - 3000 : 0);
    if (*r.also) {
      EXPECT_NE(slurp(wd_ / r.also).find(r.message), std::string::npos) << r.also;
    }
  }
}

}  // namespace
