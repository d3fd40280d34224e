// Experiment-input routines: translation chains, variable tokens, observed
// ranges, ratio lines, the database tests and file-name-safe names. Expected
// values are worked by hand from the routines' rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

#include "consistency/expinput.h"
#include "env/streams.h"
#include "env/text.h"
#include "state/experiment.h"

namespace {

void set_table(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  conin.ntransl = 0;
  for (const auto& [from, to] : pairs) {
    ++conin.ntransl;
    conch.trans[conin.ntransl][TR_OLD] = from;
    conch.trans[conin.ntransl][TR_NEW] = to;
  }
}

// Captures the screen and the three report streams of one test in files.
class Reports : public ::testing::Test {
 protected:
  void SetUp() override {
    io::set_screen(&screen_);
    char tmpl[] = "/tmp/pel_expinput_XXXXXX";
    dir_ = mkdtemp(tmpl);
    for (int u : {UNIT_CHECK, UNIT_SUMMARY, UNIT_MISSING}) io::open(u, path(u), "replace");
  }
  void TearDown() override {
    for (int u : {UNIT_CHECK, UNIT_SUMMARY, UNIT_MISSING}) {
      io::close(u);
      std::remove(path(u).c_str());
    }
    rmdir(dir_.c_str());
    io::set_screen(nullptr);
  }
  std::string path(int unit) const { return dir_ + "/u" + std::to_string(unit); }
  std::string contents(int unit) {
    io::flush(unit);
    std::FILE* f = std::fopen(path(unit).c_str(), "r");
    std::string s;
    for (int c; f && (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
    if (f) std::fclose(f);
    return s;
  }
  std::ostringstream screen_;
  std::string dir_;
};

}  // namespace

TEST(Transl, AppliesEveryMatchingPairInTableOrder) {
  struct Case {
    std::initializer_list<std::pair<const char*, const char*>> table;
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {{{"a", "b"}, {"b", "c"}}, "a", "c"},   // a chain is followed
      {{{"a", "b"}, {"b", "a"}}, "a", "a"},   // a swap returns to the start
      {{{"b", "c"}, {"a", "b"}}, "a", "b"},   // an earlier pair does not see a later result
      {{{"Qtz", "q"}}, "QTZ", "q"},           // old names compare in any case
      {{{"Qtz", "q"}}, "Qtzz", "Qtzz"},       // no partial match
      {{}, "ky", "ky"},                       // empty table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_table(c.table);
    Fstr<32> name(c.name);
    transl(name);
    EXPECT_EQ(name.str(), c.expected);
  }
  conin.ntransl = 0;
}

TEST(Funtaxi, SplitsNameAndDivisor) {
  struct Case {
    const char* line;
    const char* name;
    double divis;
    const char* word;
    const char* rest;
  };
  const Case cases[] = {
      {"MG/2  FE", "MG", 2.0, "MG/2", "FE"},
      {"  X/1/3", "X", 1.0 / 3.0, "X/1/3", ""},  // the divisor is read as a fraction
      {"FE/", "FE", 0.0, "FE/", ""},             // empty divisor reads as 0
      {"V/V0  x", "V/V0", 1.0, "V/V0", "x"},     // the one name holding a slash
      {"SIO2", "SIO2", 1.0, "SIO2", ""},
      {"", "", 1.0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Fstr<250> line(c.line);
    Fstr<16> name, word;
    double divis = -1.0;
    funtaxi(line, name, divis, word);
    EXPECT_EQ(name.str(), c.name);
    EXPECT_DOUBLE_EQ(divis, c.divis);
    EXPECT_EQ(word.str(), c.word);
    Fstr<16> next;
    taxi(line, next);
    EXPECT_EQ(next.str(), c.rest);
  }
}

TEST(FuntaxiDeathTest, LowerCaseVV0IsSplitLikeAnyWord) {
  // "V/V0" is compared with case: "v/v0" is split and "v0" is no number.
  Fstr<250> line("v/v0");
  Fstr<16> name, word;
  double divis = 0.0;
  EXPECT_EXIT(
      {
        io::set_screen(&std::cerr);
        funtaxi(line, name, divis, word);
      },
      [](int st) { return WIFEXITED(st); }, "Troubles with format-free reading");
}

TEST(Minmax, RangeFromSecondToken) {
  struct Case {
    double x;
    const char* token;
    double vmin, vmax;
  };
  const Case cases[] = {
      {700.0, "+20", 680.0, 720.0},  // plus or minus
      {700.0, "5%", 665.0, 735.0},   // percent of x
      {700.0, "720", 700.0, 720.0},  // upper end
      {700.0, "+5%", 665.0, 735.0},  // the plus form plays no part in percent
      {700.0, "", 700.0, 0.0},       // missing token: x to 0
      {-10.0, "10%", -9.0, -11.0},   // not reordered for a negative x
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    Fstr<32> tok(c.token);
    double vmin = 0.0, vmax = 0.0;
    minmax(c.x, tok, vmin, vmax);
    EXPECT_DOUBLE_EQ(vmin, c.vmin);
    EXPECT_DOUBLE_EQ(vmax, c.vmax);
  }
}

TEST(Getrat, TranslatesPhaseRebuildsLineAndReadsNumbers) {
  set_table({{"gt", "GRT"}});
  Fstr<250> line("RATIO  gt  MG/2  FE    0  1  0.1");
  Fstr<16> phase, n1, w1, n2, w2;
  double d1 = 0, d2 = 0, a = -1, b = -1, c = -1;
  getrat(line, phase, n1, d1, w1, n2, d2, w2, a, b, c);
  EXPECT_EQ(line.str(), "RATIO   GRT   MG/2  FE    0  1  0.1");
  EXPECT_EQ(phase.str(), "GRT");
  EXPECT_EQ(n1.str(), "MG");
  EXPECT_DOUBLE_EQ(d1, 2.0);
  EXPECT_EQ(w1.str(), "MG/2");
  EXPECT_EQ(n2.str(), "FE");
  EXPECT_DOUBLE_EQ(d2, 1.0);
  EXPECT_DOUBLE_EQ(a, 0.0);
  EXPECT_DOUBLE_EQ(b, 1.0);
  EXPECT_DOUBLE_EQ(c, 0.1);

  // A line that ends after the phase gives blank variables with divisor 1.
  Fstr<250> shortline("BIN  gt");
  getratx(shortline, phase, n1, d1, w1, n2, d2, w2);
  EXPECT_EQ(shortline.str(), "BIN   GRT");
  EXPECT_TRUE(n1.isblank());
  EXPECT_TRUE(w2.isblank());
  EXPECT_DOUBLE_EQ(d1, 1.0);
  EXPECT_DOUBLE_EQ(d2, 1.0);
  conin.ntransl = 0;
}

TEST_F(Reports, EleindbReportsTheFirstUnknownElementOnThreeStreams) {
  conin.nele = 3;
  conch.eledb[1] = "SI";
  conch.eledb[2] = "AL";
  conch.eledb[3] = "O";
  struct Case {
    const char* formula;
    int ierr;
    const char* blanked;
  };
  const Case cases[] = {
      {"SI(1)AL(2)O(5)", 0, "SI   AL   O"},
      {"SI(1)MG(2)FE(1)O(4)", 1, ""},  // MG reported, FE not
      {"si(1)O(2)", 1, ""},            // element names compare with case
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    Fstr<500> f(c.formula);
    int ierr = -1;
    eleindb(f, ierr);
    EXPECT_EQ(ierr, c.ierr);
    if (c.ierr == 0) {
      EXPECT_EQ(f.str(), c.blanked);
    }
  }
  const std::string expected = "element not found: MG\nelement not found: si\n";
  EXPECT_EQ(screen_.str(), expected);
  EXPECT_EQ(contents(UNIT_CHECK), expected);
  EXPECT_EQ(contents(UNIT_SUMMARY), expected);
  EXPECT_EQ(contents(UNIT_MISSING), "");
}

TEST_F(Reports, PhaindbReportsOnlyTheFirstMissingPhase) {
  conin.nphadb = 2;
  conch.phadb[1] = "\"SIO2\"";
  conch.phadb[2] = "Quartz";
  conin.nchoose = 3;
  conch.choose[1] = "QUARTZ";  // found in any case
  conch.choose[2] = "ky";
  conch.choose[3] = "sill";
  int ierr = -1;
  phaindb(ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(screen_.str(), " phase not found: ky\n");
  EXPECT_EQ(contents(UNIT_SUMMARY),
            " ==============================\n phase not found: ky\n"
            " ==============================\n");
  EXPECT_EQ(contents(UNIT_MISSING), " phase not found: ky\n");
  EXPECT_EQ(contents(UNIT_CHECK), "");

  conin.nchoose = 1;
  phaindb(ierr);
  EXPECT_EQ(ierr, 0);
  conin.nchoose = 0;
}

TEST(Checkname1, KeepsOnlyLettersDigitsAndUnderscore) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"tcds55.txt", "tcds55txt"},
      {"my db_2", "mydb_2"},
      {"a;rm -rf $HOME`x`", "armrfHOMEx"},  // shell characters never pass
      {"d-b/\"x\"|&<>", "dbx"},
      {"*,!@%$^&|~<>/.#()+=\\", ""},
      {"\xc3\xa4rger", "rger"},  // bytes above 127 are dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    Fstr<100> out("previous");
    checkname1(c.in, out);
    EXPECT_EQ(out.str(), c.out);
  }
}
