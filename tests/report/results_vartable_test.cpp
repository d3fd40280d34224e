// The variable table, the map files and the table files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "env/streams.h"
#include "env/text.h"
#include "report/results.h"
#include "state/files.h"
#include "state/phase.h"

namespace {

// A file that cannot be opened gives an empty string, so a missing output shows up as a failed
// text comparison.
std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An empty table and list; the results file on stream 10; file kinds 13, 14
// and 20 named in a fresh directory.
struct VarTable : ::testing::Test {
  std::string dir;
  std::ostringstream screen;
  // The table, switches and file names are globals that outlive a test, so each one the tests rely
  // on is set again here. A fatal failure in the open below skips the test body, but TearDown
  // still runs.
  void SetUp() override {
    plin.nvar = 0;
    plin.nrow = 0;
    for (auto& n : plch.vartbl) n.blank();
    std::memset(static_cast<void*>(plre.outtbl), 0, sizeof plre.outtbl);
    pllo.tabout = pllo.tabout2 = pllo.mapout = true;
    // The test's own name is part of the path, so tests do not see each other's files, and
    // remove_all drops what an earlier run left.
    dir = ::testing::TempDir() + "vartable_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    files3.wpath = dir;
    const struct {
      int kind;
      const char *root, *ext;
    } kinds[] = {{13, "loop", ".csv"}, {14, "loop", ".plt"}, {20, "map_", ""}};
    for (const auto& k : kinds) {
      files1.filename[k.kind] = k.root;
      // The root's length is kept beside the text and must match it. Map files have no extension:
      // the variable name follows the root, as in "map_V tot".
      files2.fnl[k.kind] = static_cast<int>(std::strlen(k.root));
      files1.ext[k.kind] = k.ext;
      files1.filetype[k.kind] = "tab";
    }
    ASSERT_EQ(io::open(RESULTS, dir + "results.txt", "replace"), 0);
    io::set_screen(&screen);
  }
  void TearDown() override {
    // The screen stream is a member of the fixture, so the pointer to it must be withdrawn before
    // the fixture is destroyed.
    io::set_screen(nullptr);
    io::close(RESULTS);
  }
  std::string results() {
    // The stream is still open here; without the flush, buffered text could be missing from the
    // file read back.
    io::flush(RESULTS);
    return slurp(dir + "results.txt");
  }
};

TEST_F(VarTable, LaterVariablesStartWithZerosAndTheLastValueOfARowCounts) {
  plre.outtbl[2][2] = 7.0;  // left from nothing: must become 0 when B arrives
  plin.nrow = 1;
  settbl("A", 1.0);
  // Jumping from row 1 to row 5 makes B start late: its rows 1 to 4 must read 0, including the 7
  // planted in row 2. A is written twice in row 5, so 3 replaces 2.
  plin.nrow = 5;
  settbl("B", 5.0);
  settbl("A", 2.0);
  settbl("A", 3.0);
  settbl("a", 4.0);  // names compare exactly: another variable
  ASSERT_EQ(plin.nvar, 3);
  EXPECT_EQ(plch.vartbl[2].str(), "B");
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(plre.outtbl[r][2], 0.0) << r;
  EXPECT_EQ(plre.outtbl[5][2], 5.0);
  EXPECT_EQ(plre.outtbl[1][1], 1.0);
  EXPECT_EQ(plre.outtbl[5][1], 3.0);
  EXPECT_EQ(plre.outtbl[5][3], 4.0);
}

TEST_F(VarTable, TheVariableAfterTheLastSwitchesTheTableOff) {
  plin.nrow = 1;
  for (int v = 1; v <= TABMAX; ++v) {
    std::string name = "V";
    name += std::to_string(v);
    settbl(name, v);
  }
  EXPECT_TRUE(pllo.tabout);
  settbl("ONE MORE", -1.0);
  EXPECT_EQ(plin.nvar, TABMAX);
  EXPECT_FALSE(pllo.tabout);
  EXPECT_FALSE(pllo.tabout2);
  // The last column still holds its own value, so the rejected -1 did not overwrite it.
  EXPECT_EQ(plre.outtbl[1][TABMAX], TABMAX);
  const std::string msg =
      " \n \n The number of variables reached:   501\n possible action:\n   a) Increase the maximum value\n"
      "   b) dont store all variables\n";
  const size_t at = screen.str().find(msg);
  ASSERT_NE(at, std::string::npos) << screen.str();
  EXPECT_NE(screen.str().substr(0, at).find("#"), std::string::npos) << "the banner comes first";
  // The results file gets the message alone, hence the full comparison here and only a search on
  // the screen.
  EXPECT_EQ(results(), msg);
}

TEST_F(VarTable, MapFilesStartAfreshAndGrowByOneLinePerEquilibrium) {
  std::ofstream(dir + "map_V tot") << "left from an earlier run\n";
  plin.nrow = 1;
  setmap("V tot", 1.5);
  plin.nrow = 2;
  setmap("V tot", -2.25e-7);
  EXPECT_EQ(slurp(dir + "map_V tot"), "     1    1.500000000000E+00\n     2   -2.250000000000E-07\n");
  EXPECT_EQ(plin.nvar, 1);

  // Raising the count alone makes the table look full. The new name is then refused before its
  // file is created, and only the map switch goes off.
  plin.nvar = TABMAX;
  setmap("LAST", 1.0);
  EXPECT_FALSE(pllo.mapout);
  EXPECT_TRUE(pllo.tabout);
  EXPECT_FALSE(std::filesystem::exists(dir + "map_LAST"));
}

TEST_F(VarTable, TableFilesCommaSeparatedAndPoints) {
  plin.nrow = 1;
  settbl("G_tot", -1.25e6);
  settbl("T", 873.15);
  plin.nrow = 2;
  settbl("G_tot", -1.5e6);
  settbl("T", 973.15);
  prttbl();
  // "G_tot" has 5 characters, so 27 blanks fill a name field of 32; the last name is written
  // without padding.
  const std::string pad(27, ' ');
  EXPECT_EQ(slurp(dir + "loop.csv"), "G_tot" + pad + ",T\n"
                                     "-1.2500000E+06, 8.7315000E+02\n"
                                     "-1.5000000E+06, 9.7315000E+02\n");
  // I=2 is the number of rows, one point for each equilibrium.
  EXPECT_EQ(slurp(dir + "loop.plt"), "TITLE = \"PT LOOP\"\n"
                                     "VARIABLES = \"G_tot\",\"T\",\n"
                                     "ZONE I=2, F=POINT\n"
                                     " -1.25000000E+06  8.73150000E+02\n"
                                     " -1.50000000E+06  9.73150000E+02\n");
  EXPECT_EQ(results(), " columns =    2  rows =    2\n");
  EXPECT_NE(screen.str().find(" columns =    2  rows =    2\n"), std::string::npos);
}

}  // namespace
