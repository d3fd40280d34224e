// The composition, condition and check keyword lines read into the
// experiment record, the gating of the value and exchange checks by the
// assemblage status, and the stops at the limits of the record's tables.
// Each handler gets the rest of its line as the interpreter leaves it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "consistency/keywords_check.h"
#include "consistency/keywords_comp.h"
#include "env/streams.h"
#include "state/experiment.h"
#include "state/phase.h"
#include "tests/env/stop_capture.h"

namespace {

Konloc line(const char* keyword, const char* rest) {
  Konloc k;
  k.keyword = keyword;
  k.ch001 = rest;
  return k;
}

}  // namespace

TEST(ConditionKeywords, TemperaturePressureAndUncertainties) {
  struct Case {
    const char* rest;
    double t, p, dt, dp;
  };
  const Case cases[] = {
      {"  650  7000", 650, 7000, 10, 20},
      {"  650  7000  2%  5%", 650, 7000, 13, 350},
      {"  650  7000  0  15", 650, 7000, 10, 15},
      {"  500  2000  7.5  1/2", 500, 2000, 7.5, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rest);
    Konloc k = line("TP", c.rest);
    kw_tp(k);
    EXPECT_DOUBLE_EQ(conre.texp, c.t);
    EXPECT_DOUBLE_EQ(conre.pexp, c.p);
    EXPECT_DOUBLE_EQ(conre.dtexp, c.dt);
    EXPECT_DOUBLE_EQ(conre.dpexp, c.dp);
  }
}

TEST(ConditionKeywords, FluidOfAThousandMoleculesAfterTheBulk) {
  struct Case {
    const char* rest;
    const char* fluid;
  };
  const Case cases[] = {
      {"  0.25  0.05", "H(1500.0)O(750.0)C(250.0)O(500.0)"},
      {"  0", "H(2000.0)O(1000.0)C(0.0)O(0.0)"},
      {"  1  0.1", "H(0.0)O(0.0)C(1000.0)O(2000.0)"},
  };
  conch.buformul0 = "AL(2)SI(1)O(5)";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rest);
    Konloc k = line("XCO2", c.rest);
    kw_xco2(k);
    EXPECT_EQ(conch.fluformul.str(), c.fluid);
    EXPECT_EQ(conch.buformul.str(), std::string("AL(2)SI(1)O(5)") + c.fluid);
    EXPECT_EQ(conch.buformul0.str(), "AL(2)SI(1)O(5)");
  }
  EXPECT_DOUBLE_EQ(conre.xco2, 1.0);
  EXPECT_DOUBLE_EQ(conre.dxco2, 0.1);
}

TEST(ConditionKeywords, ActivitiesAndReaction) {
  conin.ntransl = 1;
  conch.trans[1][TR_OLD] = "q";
  conch.trans[1][TR_NEW] = "QUARTZ";
  conin.nact = 0;
  for (const char* rest : {"  q  -0.3", "  ky  0", "  Kyanite  -1/2", "", "  sill"}) {
    Konloc k = line("LOGA", rest);
    kw_loga(k);
  }
  ASSERT_EQ(conin.nact, 2);
  EXPECT_EQ(conch.actnam[1].str(), "QUARTZ");
  EXPECT_DOUBLE_EQ(conre.aloga[1], -0.3);
  EXPECT_EQ(conch.actnam[2].str(), "Kyanite");
  EXPECT_DOUBLE_EQ(conre.aloga[2], -0.5);

  Konloc k = line("RCOEFF", "  -1  ky  1  q  0  sill  2");
  kw_rcoeff(k);
  ASSERT_EQ(conin.nrea, 2);
  EXPECT_DOUBLE_EQ(conre.coeff[1], -1.0);
  EXPECT_EQ(conch.rpha[1].str(), "ky");
  EXPECT_DOUBLE_EQ(conre.coeff[2], 1.0);
  EXPECT_EQ(conch.rpha[2].str(), "QUARTZ");
  conin.ntransl = 0;
  conin.nact = 0;
}

TEST(CheckKeywords, ExpectedPhasesOfACheckLine) {
  conch.buformul.blank();  // the check ends at once: no bulk
  conlo.showall = false;
  conin.ishow = 1;
  Konloc k = line("CHECKASS", "  +ky  -sill  q  +Q");
  k.asstat = -1;
  std::ostringstream screen;
  io::set_screen(&screen);
  kw_checkass(k);
  io::set_screen(nullptr);
  EXPECT_EQ(conch.expec.str(), "  +ky  -sill  q  +Q");
  ASSERT_EQ(conin.npass, 2);
  EXPECT_EQ(conch.pass[1].str(), "ky");
  EXPECT_EQ(conch.pass[2].str(), "Q");
  EXPECT_EQ(conin.passfl[1] + conin.passfl[2], 2);
  ASSERT_EQ(conin.nmass, 1);
  EXPECT_EQ(conch.mass[1].str(), "sill");
  EXPECT_EQ(k.asstat, -1);
  EXPECT_EQ(conin.ishow, 0);
  EXPECT_NE(screen.str().find("      Bulk missing <----"), std::string::npos);
}

// The value and exchange lines run their check only once an assemblage check
// of the experiment has a verdict; after a failed one the experiment is
// marked failed and the check still runs (for EXCH: exchange check tests).
TEST(CheckKeywords, ValueAndExchangeChecksWaitForTheAssemblage) {
  // Five blanks, the phase in 16 characters, the text, "-" up to column 129.
  const std::string first = "     SILLIMANITE      check assemblage first <" + std::string(129 - 46, '-') + "\n";
  const std::string notstable = "     SILLIMANITE      assemblage not stable <" + std::string(129 - 45, '-') + "\n";
  // The value check runs; on an engine without phases it finds none.
  plin.npha = plin.nc = plin.nsol = 0;
  conre.texp = 800.0, conre.pexp = 6000.0, conre.dtexp = conre.dpexp = 0.0;
  const std::string ran = "     SILLIMANITE " + std::string(112 - 17, '+') + " phase not stable 3\n";
  struct Case {
    const char* keyword;
    int asstat;
    bool header;
    std::string tail;
    int ifail;
  };
  const Case cases[] = {
      {"CHECKCOM", -1, true, first, 0},
      {"CHECKCOM", 2, false, notstable + ran, 1},
      {"SHOWCOM", 0, false, ran, 0},
      {"EXCH", -1, true, first, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keyword) + " " + std::to_string(c.asstat));
    conch.chkph = "SILLIMANITE";
    conin.ifail = 0;
    conlo.trace = false;
    const bool exch = std::string(c.keyword) == "EXCH";
    Konloc k = line(c.keyword, exch ? "  0.5  0.3  +0.05  0.5  0.7  10%" : "  SILLIMANITE  SI/2  0.5  +0.1  -1");
    k.asstat = c.asstat;
    std::ostringstream screen;
    io::set_screen(&screen);
    exch ? kw_exch(k) : c.keyword[0] == 'S' ? kw_showcom(k) : kw_checkcom(k);
    io::set_screen(nullptr);
    const std::string s = screen.str();
    EXPECT_EQ(s.find(std::string(130, '=')) != std::string::npos, c.header);
    ASSERT_GE(s.size(), c.tail.size());
    EXPECT_EQ(s.substr(s.size() - c.tail.size()), c.tail);
    EXPECT_EQ(conin.ifail, c.ifail);
    EXPECT_TRUE(conlo.tosum);
    if (exch) {
      EXPECT_DOUBLE_EQ(conre.xcmin, 0.25);
      EXPECT_DOUBLE_EQ(conre.xcmax, 0.35);
      EXPECT_DOUBLE_EQ(conre.ycmin, 0.63);
      EXPECT_DOUBLE_EQ(conre.ycmax, 0.77);
    } else {
      EXPECT_EQ(conch.chkel.str(), "SI");
      EXPECT_DOUBLE_EQ(conre.divis, 2.0);
      EXPECT_EQ(conch.chkelch.str(), "SI/2");
      EXPECT_DOUBLE_EQ(conre.vmin, 0.4);
      EXPECT_DOUBLE_EQ(conre.vmax, 0.6);
      EXPECT_DOUBLE_EQ(conre.appdir, -1.0);
    }
  }
}

// COMPS without a COMP0 stops; tables the record leaves open stop naming
// their limit instead of writing past them.
TEST(KeywordLimits, StopWithAMessageNamingTheLimit) {
  struct Case {
    const char* name;
    void (*run)();
    const char* message;
  };
  const Case cases[] = {
      {"COMPS first",
       [] {
         Konloc k = line("COMPS", "  1  SI(1)O(2)");
         kw_comps(k);
       },
       " use COMP0 first\n"},
      {"fourth formula",
       [] {
         Konloc k = line("COMPS", "  1  SI(1)O(2)");
         k.ncomp = NCOMPMAX;
         kw_comps(k);
       },
       "NCOMPMAX = 3"},
      {"eleventh activity",
       [] {
         conin.nact = ACTMAX;
         Konloc k = line("LOGA", "  q  -0.1");
         kw_loga(k);
       },
       "ACTMAX = 10"},
      {"eleventh reaction phase",
       [] {
         std::string rest;
         for (int i = 1; i <= 11; ++i) rest += "  1  p" + std::to_string(i);
         Konloc k = line("RCOEFF", rest.c_str());
         kw_rcoeff(k);
       },
       "REAMAX = 10"},
      {"46th stable phase",
       [] {
         std::string rest;  // 184 characters: within the 250 of a line
         for (int i = 1; i <= 46; ++i) rest += "  +a";
         Konloc k = line("CHECKASS", rest.c_str());
         kw_checkass(k);
       },
       "CHOMAX = 45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Stopped s = expect_stop(c.run);
    EXPECT_NE(s.screen.find(c.message), std::string::npos) << s.screen;
  }
}
