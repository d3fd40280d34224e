// The keyword loop of the directives interpreter on small directives files:
// line rules, echo and trace, the block life cycle, the description keywords,
// the experiment selection and the passing over after -TITLE. The database
// names, the translation table and the selection are set by hand, as the
// interpreter's set-up would leave them. Expected texts follow the rules of
// the interpreter line by line.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "consistency/konsi.h"
#include "env/streams.h"
#include "state/experiment.h"
#include "state/phase.h"

namespace {

const std::string RULE(130, '=');

struct Outputs {
  std::string screen, check, summary, missing, reatable;
};

class Dirloop : public ::testing::Test {
 protected:
  void SetUp() override {
    conch = Conch{};
    conin = Conin{};
    conlo = Conlo{};
    conre = Conre{};
    conch.keyws[0] = "all";
    conch.title = "no TITLE";
    char tmpl[] = "/tmp/pel_dirloop_XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  void TearDown() override {
    for (const char* f : {"drv", "check", "summary", "missing", "reatable"}) std::remove(path(f).c_str());
    rmdir(dir_.c_str());
  }
  std::string path(const char* f) const { return dir_ + "/" + f; }
  std::string slurp(const char* f) const {
    std::ifstream in(path(f));
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  void phases(std::initializer_list<const char*> names) {
    conin.nphadb = 0;
    for (const char* n : names) conch.phadb[++conin.nphadb] = n;
  }

  Outputs run(const std::string& directives) {
    std::ofstream(path("drv")) << directives;
    io::open(12, path("drv"), "old");
    io::open(UNIT_CHECK, path("check"), "replace");
    io::open(UNIT_SUMMARY, path("summary"), "replace");
    io::open(UNIT_MISSING, path("missing"), "replace");
    io::open(UNIT_REATABLE, path("reatable"), "replace");
    std::ostringstream screen;
    io::set_screen(&screen);
    dirloop();
    io::set_screen(nullptr);
    for (int u : {12, UNIT_CHECK, UNIT_SUMMARY, UNIT_MISSING, UNIT_REATABLE}) io::close(u);
    return {screen.str(), slurp("check"), slurp("summary"), slurp("missing"), slurp("reatable")};
  }

  std::string dir_;
};

}  // namespace

TEST_F(Dirloop, LineRulesEchoTraceAndDescriptionKeywords) {
  const Outputs o = run(
      "TITLE  before START is not read\n"
      "start\n"
      "START\n"
      "! comment\n"
      "\n"
      "title:  Series A 1998  kyanite = sillimanite\n"
      "INFO  runs\n"
      "REAC    KY = SILL\n"
      "REAID  R12\n"
      "EXP  R12a   run 12, 900 C\n"
      "REAC  changed after EXP\n"
      "COMM2  c\n"
      "TITLE2  T2 ref  more\n"
      "EXP  x\n"
      "  FERTIG\n"
      "CHECKASSVERYLONGKEYWORD  x\n"
      "NEWWORD  a\n"
      "FERTIG\n"
      "EXP  never\n");
  EXPECT_EQ(o.check,
            " input: ! comment\n"
            " input:\n"
            " input: title:  Series A 1998  kyanite = sillimanite\n"
            " \n \n" + RULE + "\n"
            " input: INFO  runs\n"
            " input: REAC    KY = SILL\n"
            " input: REAID  R12\n"
            " input: EXP  R12a   run 12, 900 C\n"
            " input: REAC  changed after EXP\n"
            " input: COMM2  c\n"
            " input: TITLE2  T2 ref  more\n"
            " input: EXP  x\n"
            " input:   FERTIG\n"
            " input: CHECKASSVERYLONGKEYWORD  x\n"
            " input: NEWWORD  a\n"
            " input: FERTIG\n");
  EXPECT_EQ(o.screen,
            " input: ! comment\n"
            " input:\n"
            " input: title:  Series A 1998  kyanite = sillimanite\n"
            " keyword = title\n"
            " \n \n" + RULE + "\n"
            " input: INFO  runs\n"
            " keyword = INFO\n"
            " input: REAC    KY = SILL\n"
            " keyword = REAC\n"
            " input: REAID  R12\n"
            " keyword = REAID\n"
            " input: EXP  R12a   run 12, 900 C\n"
            " keyword = EXP\n"
            " input: REAC  changed after EXP\n"
            " keyword = REAC\n"
            " input: COMM2  c\n"
            " keyword = COMM2\n"
            " input: TITLE2  T2 ref  more\n"
            " keyword = TITLE2\n"
            " enter TITLE2\n"
            " input: EXP  x\n"
            " keyword = EXP\n"
            " input:   FERTIG\n"
            " keyword = FERTIG\n"
            " input: CHECKASSVERYLONGKEYWORD  x\n"
            " keyword = CHECKASSVERYLONG\n"
            " input: NEWWORD  a\n"
            " keyword = NEWWORD\n"
            " input: FERTIG\n");
  // One row per TITLE or TITLE2 with an EXP line; the REAC after the first EXP
  // does not reach the row; TITLE2 keeps REAID and resets the reaction.
  EXPECT_EQ(o.reatable, "R12\tKY = SILL\tSeries A 1998\nR12\tno reaction\tT2 ref\n");
  EXPECT_EQ(conch.title.str(), "  T2 ref  more");
  EXPECT_EQ(conch.refer.str(), "T2 ref");
  EXPECT_EQ(conch.exper.str(), "x");
  EXPECT_TRUE(conch.comm2.isblank());  // cleared by the EXP after it
  EXPECT_TRUE(conch.info1.isblank());  // TITLE2 blanks it
  EXPECT_EQ(conch.reaid.str(), "R12");
  EXPECT_EQ(o.summary, "");
  EXPECT_EQ(o.missing, "");
}

TEST_F(Dirloop, ExperimentRecordTexts) {
  struct Case {
    const char* lines;
    const char* title;
    const char* refer;
    const char* exper;
    const char* nicreac;
    bool tofit;
  };
  const Case cases[] = {
      {"TITLE  series A 1998  kyanite = sillimanite\nEXP  R12a   run 12, 900 C\n",
       "  series A 1998  kyanite = sillimanite", "series A 1998", "R12a     run 12, 900 C", "", true},
      {"TITLE\nREAC\nEXP  a\nnot used\n", "", "", "a", "", false},
      {"TITLE  one reference only\nREAC      a = b  \nEXP  a  b\n", "  one reference only",
       "one reference only", "a     b", "a = b", true},
      {"TITLE  t\nnot used\nEXP  e\n", "  t", "t", "e", "", true},  // the next EXP sets tofit again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    run(std::string("START\n") + c.lines);
    EXPECT_EQ(conch.title.str(), c.title);
    EXPECT_EQ(conch.refer.str(), c.refer);
    EXPECT_EQ(conch.exper.str(), c.exper);
    EXPECT_EQ(conch.nicreac.str(), c.nicreac);
    EXPECT_EQ(conlo.tofit, c.tofit);
  }
  // The reaction text is cut to 100 characters, the rest of the field blank.
  run("START\nREAC  " + std::string(150, 'r') + "\n");
  EXPECT_EQ(conch.nicreac.str(), std::string(100, 'r'));
}

TEST_F(Dirloop, SelectionByExperimentIdentifier) {
  conch.keyws[0] = "exp";
  conch.keyws[1] = "r12";
  conin.nkeyws = 1;
  phases({"X"});
  const Outputs o = run(
      "START\n"
      "TITLE  A\n"
      "REAID  R12\n"
      "EXP  a1\n"
      "TITLE  B\n"
      "INFO  b\n"
      "REAID  R13\n"
      "PHASES  x\n"
      "EXP  b1\n"
      "TITLE  C\n"
      "EXP  c1\n");
  // Block B is skipped from its REAID line on (its INFO was interpreted); its
  // lines are still echoed. Block C has no REAID line and runs in full.
  EXPECT_EQ(o.reatable, "R12\tno reaction\tA\n\tno reaction\tC\n");
  EXPECT_NE(o.screen.find("REAID   :R13\nKEYWS(1):r12\n"), std::string::npos);
  EXPECT_NE(o.check.find(" input: EXP  b1\n"), std::string::npos);
  EXPECT_EQ(o.check.find("new phases"), std::string::npos);
  EXPECT_EQ(o.screen.find(" keyword = PHASES"), std::string::npos);
  EXPECT_EQ(conch.exper.str(), "c1");
}

TEST_F(Dirloop, SelectionByPhasesAndMissingPhases) {
  conch.keyws[0] = "pha";
  conch.keyws[1] = "q";
  conin.nkeyws = 1;
  phases({"\"SI\"", "Q", "KY", "SILL"});
  conin.ntransl = 1;
  conch.trans[1][TR_OLD] = "sil";
  conch.trans[1][TR_NEW] = "SILL";
  const Outputs o = run(
      "START\n"
      "TITLE  A\n"
      "PHASES  Q  sil\n"
      "EXP  a\n"
      "TITLE  B\n"
      "PHASES  ky\n"
      "EXP  b\n"
      "TITLE  C\n"
      "PHASES  q  xx  yy\n"
      "EXP  c\n"
      "TITLE  D\n"
      "EXP  d\n");
  EXPECT_EQ(o.reatable, "\tno reaction\tA\n\tno reaction\tD\n");
  EXPECT_NE(o.check.find(" input: PHASES  Q  sil\n new phases: (all OK)  Q  SILL\n"), std::string::npos);
  // Only the first missing phase is reported; block C is skipped.
  EXPECT_NE(o.screen.find(" input: PHASES  q  xx  yy\n keyword = PHASES\n phase not found: xx\n"),
            std::string::npos);
  EXPECT_EQ(o.summary,
            " ==============================\n phase not found: xx\n ==============================\n");
  EXPECT_EQ(o.missing, " phase not found: xx\n");
  EXPECT_EQ(o.check.find("phase not found"), std::string::npos);
  // TITLE empties the chosen phases; the second copy outlives it.
  EXPECT_EQ(conin.nchoose, 0);
  EXPECT_EQ(conin.nchoose0, 3);
  EXPECT_EQ(conch.choose0[2].str(), "xx");
}

TEST_F(Dirloop, PassingOverAfterMinusTitle) {
  const Outputs o = run(
      "START\n"
      "TITLE  A\n"
      "EXP  a\n"
      "-TITLE  passed over\n"
      "EXP  hidden\n"
      "! comment\n"
      "\n"
      "TITLE2:  B\n"
      "EXP  b\n"
      "-title2\n"
      "TITLEX  matches no handler\n"
      "EXP  c\n"
      "-TITLE\n"
      "FERTIG  inside a passed block ends the run\n"
      "TITLE  never\n");
  EXPECT_EQ(o.screen,
            " input: TITLE  A\n keyword = TITLE\n \n \n" + RULE + "\n"
            " input: EXP  a\n keyword = EXP\n"
            " input: -TITLE  passed over\n keyword = -TITLE\n -TIT found\n"
            " enter TITLE2\n"
            " input: EXP  b\n keyword = EXP\n"
            " input: -title2\n keyword = -title2\n -TIT found\n"
            " input: EXP  c\n keyword = EXP\n"
            " input: -TITLE\n keyword = -TITLE\n -TIT found\n");
  EXPECT_EQ(o.reatable, "\tno reaction\tA\n\tno reaction\tB\n");
  EXPECT_EQ(conch.exper.str(), "c");
}

TEST_F(Dirloop, NoStartLine) {
  const Outputs o = run("TITLE  A\nEXP  a\nstart\n");
  EXPECT_EQ(o.screen, " \n START not found\n");
  EXPECT_EQ(o.check, "");
  EXPECT_EQ(o.reatable, "");
}

TEST_F(Dirloop, EndOfFileWithoutFertigAndSkippedBlockLines) {
  phases({"A"});
  const Outputs o = run("START\nTITLE  T\nPHASES  b\nEXP  e\nTITLE2  U\nEXP  f\n");
  // A skipped block echoes its lines but runs only TITLE-prefixed ones: the
  // TITLE2 line is interpreted and leaves the block skipped.
  EXPECT_EQ(o.screen,
            " input: TITLE  T\n keyword = TITLE\n \n \n" + RULE + "\n"
            " input: PHASES  b\n keyword = PHASES\n phase not found: b\n"
            " input: EXP  e\n"
            " input: TITLE2  U\n keyword = TITLE2\n enter TITLE2\n"
            " input: EXP  f\n");
  EXPECT_EQ(o.reatable, "");
  EXPECT_EQ(conch.title.str(), "  U");
}
