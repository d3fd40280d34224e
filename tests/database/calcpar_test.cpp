// Calculation parameters of the "$CALC-PARAMS" block.
#include <gtest/gtest.h>

#include <string>

#include "database/records.h"
#include "env/streams.h"
#include "state/phase.h"
#include "tests/database/records_util.h"
#include "tests/env/stop_capture.h"

namespace {

// Expected values of the parameters that calcpar keeps in plin and plre, under the same names.
struct Params {
  int LO1MAX;
  double EQUALX, TEST, DELXMIN, DELXSCAN, DELXSTAR;
  int STEPSTAR, STEPMAX, GCMAX;
};

// The initialiser goes by position, so its order must follow the fields of Params: LO1MAX is 80
// and GCMAX is 100.
constexpr Params DEF = {80, 1e-5, 1e-8, 1e-7, 1.0, 0.02, 2, 3, 100};

/// Reads one block (the lines after "$CALC-PARAMS") from a fresh table.
void readblock(const std::string& block) {
  // calcpar starts from the values already in its table, so without this reset one case would
  // inherit the settings of the case before it.
  calcpar_reset();
  recfx::openwith(1, "calcpar.ini", block);
  calcpar();
}

// Compares the whole set, so a block that changes a parameter it does not name fails as well.
void expect_params(const Params& p) {
  EXPECT_EQ(plin.LO1MAX, p.LO1MAX);
  EXPECT_DOUBLE_EQ(plre.EQUALX, p.EQUALX);
  EXPECT_DOUBLE_EQ(plre.TEST, p.TEST);
  EXPECT_DOUBLE_EQ(plre.DELXMIN, p.DELXMIN);
  EXPECT_DOUBLE_EQ(plre.DELXSCAN, p.DELXSCAN);
  EXPECT_DOUBLE_EQ(plre.DELXSTAR, p.DELXSTAR);
  EXPECT_EQ(plin.STEPSTAR, p.STEPSTAR);
  EXPECT_EQ(plin.STEPMAX, p.STEPMAX);
  EXPECT_EQ(plin.GCMAX, p.GCMAX);
}

TEST(Calcpar, ValuesDefaultsClampsAndTruncation) {
  auto with = [](auto change) {
    Params p = DEF;
    change(p);
    return p;
  };
  struct Case {
    const char* block;
    Params want;
  };
  const Case cases[] = {
      {"$END\n", DEF},
      {"", DEF},  // end of the file ends the block
      {"LO1MAX=80.9\n$END\n", DEF},
      {"LO1MAX=-40\n$END\n", with([](Params& p) { p.LO1MAX = -40; })},
      {"STEPSTAR=3.7  STEPMAX=2.5  GCMAX=50\n$END\n",
       with([](Params& p) { p.STEPSTAR = 3, p.STEPMAX = 2, p.GCMAX = 50; })},
      {"LO1MAX=-40.9  STEPMAX=-0.5\n$END\n", with([](Params& p) { p.LO1MAX = -40, p.STEPMAX = 0; })},
      {"DELXSCAN=0.0001\n$END\n", with([](Params& p) { p.DELXSCAN = 0.001; })},
      {"DELXSCAN=5\n$END\n", with([](Params& p) { p.DELXSCAN = 1.0; })},
      // DELXSTAR at 0 follows DELXSCAN after DELXSCAN's own rule.
      {"DELXSTAR=0  DELXSCAN=0.5\n$END\n", with([](Params& p) { p.DELXSCAN = 0.5, p.DELXSTAR = 0.05; })},
      {"DELXSTAR=-1  DELXSCAN=9\n$END\n", with([](Params& p) { p.DELXSCAN = 1.0, p.DELXSTAR = 0.1; })},
      {"DELXMIN=-1\n$END\n", DEF},
      {"DELXMIN=0\n$END\n", DEF},
      {"TEST = 1e-10\n$END\n", with([](Params& p) { p.TEST = 1e-10; })},
      {"TEST=-1e-8\n$END\n", with([](Params& p) { p.TEST = -1e-8; })},
      {"LO1MAX=100  TEST=1e-9\n$END\n", with([](Params& p) { p.LO1MAX = 100, p.TEST = 1e-9; })},
      {"EQUALX=1.0D-4  DELXMIN=.5e-6\n$END\n", with([](Params& p) { p.EQUALX = 1e-4, p.DELXMIN = 5e-7; })},
      // Only the first 16 characters of a value word are read.
      {"EQUALX=0.00000000000000001234\n$END\n", with([](Params& p) { p.EQUALX = 0.0; })},
      {"LPP=55\n$END\n", DEF},
      {"TEST=1e-9\nTEST=2e-9\n$END\n", with([](Params& p) { p.TEST = 2e-9; })},
      {"a line without parameters\n$END\n", DEF},
      // The block ends at "$END"; what follows is not read.
      {"$END\nTEST=1e-3\n", DEF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    readblock(c.block);
    expect_params(c.want);
  }
  io::close(1);
}

// calcpar must stop right behind "$END", because the caller reads on from the same unit. The reset
// is done once here, so that the second call shows what is carried over.
TEST(Calcpar, LeavesTheStreamAfterTheBlockAndKeepsItsTable) {
  calcpar_reset();
  recfx::openwith(1, "calcpar2.ini", "DELXSCAN=0.5\n$END\nnext line\nTEST=1e-9\n$END\n");
  calcpar();
  Fstr<20> after;
  ASSERT_EQ(io::read(1, after), 0);
  EXPECT_EQ(after.trim(), "next line");
  // A second block starts from the values the first left.
  calcpar();
  // The second block names only TEST, so 0.5 can come only from the first.
  EXPECT_DOUBLE_EQ(plre.DELXSCAN, 0.5);
  EXPECT_DOUBLE_EQ(plre.TEST, 1e-9);
  io::close(1);
}

TEST(Calcpar, UnreadableValuesStop) {
  // Each tail begins with the parameter name padded to eight characters, as in "TEST" and four
  // blanks.
  const std::string head = FATAL_BANNER + "\n\n Troubles with reading the calculation parameter ";
  struct Case {
    const char* line;
    std::string tail;
  };
  // Without its own "=", the name itself is taken as the value and fails to convert. An "="
  // followed by blanks has a message of its own, and its record is shown without the trailing
  // blanks.
  const Case cases[] = {
      {"TEST 1e-10",
       "TEST    \n\n RECORD: TEST 1e-10\n The following string cannot be converted to a real number: TEST\n"},
      // A parameter takes its value only from its own "=", never from a later
      // parameter's.
      {"LO1MAX 100 TEST=1e-9",
       "LO1MAX  \n\n RECORD: LO1MAX 100 TEST=1e-9\n"
       " The following string cannot be converted to a real number: LO1MAX\n"},
      {"GCMAX=1x0",
       "GCMAX   \n\n RECORD: GCMAX=1x0\n The following string cannot be converted to a real number: 1x0\n"},
      {"STEPMAX=   ", "STEPMAX \n\n RECORD: STEPMAX=\n No value follows the equals sign of this parameter\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The whole screen text is compared, so an extra or missing line also fails.
    const Stopped s = expect_stop([&] { readblock(std::string(c.line) + "\n$END\n"); });
    EXPECT_EQ(s.screen, head + c.tail);
  }
}

// Every value inside a parameter's range is taken, up to both ends (whole
// parameters after their truncation); the rules of DELXMIN and DELXSTAR still
// replace a value of 0 or less, and DELXSCAN is only held within its bounds.
TEST(Calcpar, RangeEndsAreAccepted) {
  struct Case {
    const char* block;
    Params want;
  };
  const Case cases[] = {
      {"LO1MAX=8000.9  EQUALX=0.1  TEST=1  DELXMIN=0.1  DELXSTAR=1  STEPSTAR=2000.5  STEPMAX=2000  GCMAX=10000.9\n"
       "$END\n",
       {8000, 0.1, 1.0, 0.1, 1.0, 1.0, 2000, 2000, 10000}},
      {"LO1MAX=-8000.9  EQUALX=0  TEST=-1  DELXMIN=1e-15  DELXSTAR=1e-15  STEPSTAR=-0.9  STEPMAX=0  GCMAX=0\n"
       "$END\n",
       {-8000, 0.0, -1.0, 1e-15, 1.0, 1e-15, 0, 0, 0}},
      {"DELXMIN=-1e300  DELXSTAR=-1e300  DELXSCAN=1e300  LPP=1e300\n$END\n", {80, 1e-5, 1e-8, 1e-7, 1.0, 0.1, 2, 3, 100}},
      {"DELXSCAN=-1e300\n$END\n", {80, 1e-5, 1e-8, 1e-7, 0.001, 0.02, 2, 3, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    readblock(c.block);
    expect_params(c.want);
  }
  io::close(1);
}

// A value beyond its parameter's range stops the read naming the parameter,
// the line, the value and the range. The first two are the issue's: a GCMAX
// of 2^31-1 let the line search run for minutes on one experiment, and an
// LO1MAX of -2^31-1 (held at INT_MIN) could not be negated by the driver.
TEST(Calcpar, ValuesOutsideTheirRangeStop) {
  const std::string head = FATAL_BANNER + "\n\n Troubles with reading the calculation parameter ";
  const std::string DELXMIN = "1e-15 to 0.1 (0 or less stands for 1e-7)",
                    DELXSTAR = "1e-15 to 1 (0 or less stands for DELXSCAN/10)";
  struct Case {
    const char* name;  // blank-padded to 8
    const char* value;
    std::string range;
  };
  const Case cases[] = {
      {"GCMAX   ", "2147483647", "0 to 10000"},   {"LO1MAX  ", "-2147483649", "-8000 to 8000"},
      {"LO1MAX  ", "8001", "-8000 to 8000"},      {"LO1MAX  ", "-8001", "-8000 to 8000"},
      {"EQUALX  ", "-1e-9", "0 to 0.1"},          {"EQUALX  ", "0.1000001", "0 to 0.1"},
      {"TEST    ", "-1.0000001", "-1 to 1"},      {"TEST    ", "1.0000001", "-1 to 1"},
      {"DELXMIN ", "9e-16", DELXMIN},             {"DELXMIN ", "1e300", DELXMIN},
      {"DELXMIN ", "0.1000001", DELXMIN},         {"DELXSTAR", "9e-16", DELXSTAR},
      {"DELXSTAR", "1.0000001", DELXSTAR},        {"STEPSTAR", "-1", "0 to 2000"},
      {"STEPSTAR", "2001", "0 to 2000"},          {"STEPMAX ", "-1", "0 to 2000"},
      {"STEPMAX ", "2001", "0 to 2000"},          {"GCMAX   ", "-1", "0 to 10000"},
      {"GCMAX   ", "10001", "0 to 10000"},        {"GCMAX   ", "1e6", "0 to 10000"},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.name).substr(0, std::string(c.name).find(' '));
    const std::string line = "LPP=60  " + name + "=" + c.value;
    SCOPED_TRACE(line);
    const Stopped s = expect_stop([&] { readblock(line + "\n$END\n"); });
    EXPECT_EQ(s.screen, head + c.name + "\n\n RECORD: " + line + "\n The value " + c.value +
                            " lies outside the range of this parameter: " + c.range + "\n");
  }
}

}  // namespace
