// Plot definitions in the process: the plot-file header and the script of a
// phase-diagram plot against the worked examples of their layouts, the safe
// plot names, the cut of an over-long script line, and the keep/delete
// options file read into the delete flags.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "consistency/plotdef.h"
#include "env/streams.h"
#include "state/experiment.h"
#include "state/files.h"
#include "state/phase.h"
#include "state/sure.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> lines(const fs::path& p) {
  std::vector<std::string> out;
  std::ifstream in(p);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

class PlotDefinition : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / "plotdef";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    conch.newdir = dir_.string() + "/";
    calcdefaults();
    conin.nplot = 0;
    conin.nrea = 0;
    conch.dbused = "db1";
    conch.reaid.blank();
    conch.nicreac.blank();
    conch.pickstring.blank();
    files1.filename[KIND_DBS] = "db1";
    plch.drivename = "run1";
    conch.joname = "_job";
    conlo.trace = true;
    sure.prat = 1.0;
  }
  std::string define(const char* keyword, const char* rest) {
    Konloc k;
    k.keyword = keyword;
    k.ch001 = rest;
    std::ostringstream screen;
    io::set_screen(&screen);
    kw_plotdef(k);
    io::set_screen(nullptr);
    return screen.str();
  }
  fs::path dir_;
};

}  // namespace

// The worked example of the header: a PLOT named p1 in a block with REAID r7
// and reaction text "a = b", axis numbers 400 800 10 1000 9000 10, directives
// file run1; and the script of a PLOT definition, whose numeric line with the
// default parameters is the example line of its layout.
TEST_F(PlotDefinition, HeaderAndScriptOfAPhaseDiagramPlot) {
  conch.reaid = "r7";
  conch.nicreac = "a = b";
  conch.buformul = "AL(2)SI(1)O(5)";
  define("PLOT", "  p1  400  800  10  1000  9000  10");
  ASSERT_EQ(conin.nplot, 1);
  EXPECT_EQ(conch.autoplot[1].str(), "p1_db1_01_PT");
  EXPECT_EQ(slurp(dir_ / "p1_db1_01_PT_0exp"),
            "X-variable\n"
            "Y-variable\n"
            "    400.00    800.00    1000.0    9000.0   10.0000   10.0000   0  0\n"
            " \n"
            "FGRAY    0.5\n"
            "FAT    0.01\n"
            "PSYM   (plot: r7) a = b     0.000    10.000   0.3    0   0   1   0\n"
            "PSYM    data: run1    11.000   1.5   0.3   0   0   -0.5   90\n");
  EXPECT_EQ(slurp(dir_ / "p1_db1_01_PT_exn2"),
            " \nFGRAY    0.0\n \nFAT    0.01\n"
            "PSYM   (plot: r7) a = b     0.000    10.000   0.3    0   0   1   0\n"
            "PSYM    data: run1    11.000   1.5   0.3   0   0   -0.5   90\n");
  const std::string nd = conch.newdir.str();
  const auto s = lines(dir_ / "p1_db1_01_PT.txt");
  ASSERT_EQ(s.size(), 16u);
  EXPECT_EQ(s[0], "script.p1_db1_01_PT.txt");
  EXPECT_EQ(s[1], nd + "p1_db1_01_PT.plt");
  EXPECT_EQ(s[2], "db1");  // no PHASES line: the database name alone
  // The example line of the layout, with prat in its field of 10.
  EXPECT_EQ(s[3], "    1.0000     80    0.000010   0.1000000E-07   0.1000000E-06   0.1000000E+01 0.2000000E-01"
                  "      2       3     100");
  EXPECT_EQ(s[4], "1   AL(2)SI(1)O(5)   *");
  for (int i = 5; i <= 9; ++i) EXPECT_EQ(s[i], " ");
  EXPECT_EQ(s[10], "TC     4.00000000E+02   8.00000000E+02   0.00000000E+00   1.00000000E+01");
  EXPECT_EQ(s[11], "P     1.00000000E+03   9.00000000E+03   0.00000000E+00   1.00000000E+01");
  EXPECT_EQ(s[12], ".");
  EXPECT_EQ(s[13], "1");
  EXPECT_EQ(s[14], " 0.0000000E+00   0.0000000E+00");
  EXPECT_EQ(s[15], nd + "_p1_db1_01_PT_pix");
  const auto job = lines(dir_ / "p1_db1_01_PT_job");
  ASSERT_EQ(job.size(), 7u);
  EXPECT_EQ(job[0], "vantor  " + nd + "p1_db1_01_PT.txt");
  EXPECT_EQ(job[3], "lyq2  " + nd + "p1_db1_01_PT.cln  " + nd + "p1_db1_01_PT_exn   " + nd + "p1_db1_01_PT_com");
  EXPECT_NE(fs::status(dir_ / "p1_db1_01_PT_job").permissions() & fs::perms::others_exec, fs::perms::none);

  // A second plot of the block; the bulk beyond a script line's 250
  // characters is reported once.
  conch.buformul = std::string(260, 'A');
  const std::string screen = define("PLOT", "  p1  -1.5  2  0.25  1  2  0.5");
  EXPECT_EQ(conch.autoplot[2].str(), "p1_db1_02_PT");
  EXPECT_EQ(lines(dir_ / "p1_db1_02_PT_0exp")[2], "     -1.50      2.00       1.0       2.0    0.2500    0.5000   0  0");
  EXPECT_EQ(lines(dir_ / "p1_db1_02_PT.txt")[4], "1   " + std::string(246, 'A'));
  EXPECT_EQ(screen, "-> VANSCRIPT\n script line cut at 250 characters: " + nd + "p1_db1_02_PT.txt line 5\n");
}

// The name word enters file names reduced to ASCII letters, digits and "_"
// and cut to 16 characters; the identifier keeps the word as written. Before
// RCOEFF a PLOTLNKR adds no plot; a 21st plot is refused by its own test of
// the run.
TEST_F(PlotDefinition, SafeNamesAndTheReactionPlotMessage) {
  const std::pair<const char*, const char*> cases[] = {
      {"a * b", "ab"}, {"../x", "x"}, {"a/b", "ab"}, {"..", ""}, {"x;touch y", "xtouchy"},
      {"$(touch z)", "touchz"}, {"ky-sill", "kysill"}, {"ks_1", "ks_1"},
  };
  for (const auto& [word, safe] : cases) EXPECT_EQ(safeword(word), safe) << word;

  const std::string s = define("PLOT", "  ../x  400  800  10  1000  9000  10");
  EXPECT_EQ(conch.reaid.str(), "../x");
  EXPECT_EQ(conch.autoplot[1].str(), "x_db1_01_PT");
  EXPECT_NE(s.find(" plot name: ../x is taken as x\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir_ / "x_db1_01_PT_0exp"));

  EXPECT_EQ(define("PLOTLNKR", "  lk"), " \n \nreaction coefficients not defined\n");
  EXPECT_EQ(conin.nplot, 1);

  // A word beyond the 16 characters of the name is cut, and reported as a
  // changed word is; a word of 16 characters is taken whole, silently.
  EXPECT_NE(define("PLOT", "  abcdefghijklmnopq  400  800  10  1000  9000  10")
                .find(" plot name: abcdefghijklmnopq is taken as abcdefghijklmnop\n"),
            std::string::npos);
  EXPECT_EQ(conch.autoplot[2].str(), "abcdefghijklmnop_db1_02_PT");
  EXPECT_EQ(define("PLOT", "  abcdefghijklmnop  400  800  10  1000  9000  10").find(" plot name:"), std::string::npos);
  EXPECT_EQ(conch.autoplot[3].str(), "abcdefghijklmnop_db1_03_PT");
}

// Loop definitions read their lines from the directives file. PLOTVAL keeps
// its phase and variable to itself; every definition sets its slot's unit.
TEST_F(PlotDefinition, LoopDefinitionsReadTheirLines) {
  const fs::path drv = dir_ / "drive.txt";
  std::ofstream(drv) << "AL(2)SI(1)O(5)\ntc  500  900  10\nV  ky  V/2  1  3  0.1\nloop line\n\n"
                        "MG(1)O(1)\nTK  800  1200  10\nLNKD  ga  MG  FE  bi  MG  FE  -3  3  0.5\n\n";
  ASSERT_EQ(io::open(KIND_DRV, drv.string(), "old"), 0);
  conin.ntransl = 1;
  conch.trans[1][TR_OLD] = "ky";
  conch.trans[1][TR_NEW] = "KYANITE";
  conch.xcph = "GARNET";
  conch.xcel1 = "MG";
  conch.tunit[1] = "TK";  // left by a plot of an earlier block
  define("PLOTVAL", "  v");
  EXPECT_EQ(conch.autoplot[1].str(), "v_db1_01_VAL");
  EXPECT_EQ(conch.xcph.str(), "GARNET");
  EXPECT_EQ(conch.xcel1.str(), "MG");
  EXPECT_EQ(conch.binv[2].str(), "V   KYANITE   V/2  1  3  0.1");
  EXPECT_EQ(conch.xvari.str(), "tc");  // a lower-case key is its own title and sets no unit
  EXPECT_EQ(conch.yvari.str(), "V/2 (KYANITE)");
  EXPECT_TRUE(conch.tunit[1].isblank());
  EXPECT_DOUBLE_EQ(conre.yunten[1], 1.0);
  EXPECT_DOUBLE_EQ(conre.yoben[1], 3.0);
  EXPECT_EQ(lines(dir_ / "v_db1_01_VAL.txt"),
            (std::vector<std::string>{"db1", "fun++    50", "0  AL(2)SI(1)O(5)   *", "tc  500  900  10",
                                      "V   KYANITE   V/2  1  3  0.1", "loop line"}));
  define("PLOTKD", "  v");
  EXPECT_EQ(conch.autoplot[2].str(), "v_db1_02_LKD");
  EXPECT_EQ(conch.tunit[2].str(), "TK");
  EXPECT_EQ(conch.xvari.str(), "T[K]");
  EXPECT_EQ(conch.binv[2].str(), "LNKD   ga   MG   FE   bi   MG   FE     -3.00      3.00      0.50");
  EXPECT_EQ(conch.ycph.str(), "bi");
  io::close(KIND_DRV);
  conin.ntransl = 0;
}

// The options file: line 1 is ignored, an entry is a suffix, two blanks and
// a number; only 0 marks, the suffix compared exactly; at most 100 entries.
TEST(KeepDelete, EntriesToFlags) {
  const fs::path dir = fs::path(::testing::TempDir()) / "keepdelete";
  fs::remove_all(dir);
  fs::create_directories(dir);
  files3.wpath = dir.string() + "/";
  std::string many = "head\n";
  for (int i = 1; i <= 99; ++i) many += "_job  1\n";
  many += "_exn2  0\n_exn  0\n";  // lines 101 and 102
  struct Case {
    std::string text;
    std::set<int> flags;
  };
  const Case cases[] = {
      {"head\n_exn  0\n", {1}},
      {"head\n_exn 0\n", {}},
      {"head\n_EXN  0\n", {}},
      {"head\n_exn\n", {1}},
      {"head\n_exn  1\n", {}},
      {"head\n_exn  0.0\n", {1}},
      {"_exn  0\n", {}},
      {"head\n\n.plt  0\n.cln  0\n_rea_loop    0\n", {14, 15, 19}},
      {many, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    std::ofstream(dir / "keepdelete") << c.text;
    for (bool& f : conlo.delfl) f = false;
    readkeepdelete();
    std::set<int> got;
    for (int k = 1; k <= DELFLMAX; ++k)
      if (conlo.delfl[k]) got.insert(k);
    EXPECT_EQ(got, c.flags);
  }
  EXPECT_EQ(delsuffix(14), ".cln");
  EXPECT_EQ(delsuffix(15), ".plt");
  fs::remove(dir / "keepdelete");
  for (bool& f : conlo.delfl) f = false;
  readkeepdelete();
  EXPECT_TRUE(fs::exists(dir / "keepdelete"));
  EXPECT_EQ(slurp(dir / "keepdelete"), "");
}
