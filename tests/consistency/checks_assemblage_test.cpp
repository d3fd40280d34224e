// The pieces of the assemblage check that the searches share: the activity
// terms added to the Gibbs energies, the failure count and the assemblage
// text, on a stable-phase list set by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "consistency/checkass.h"
#include "consistency/checkreport.h"
#include "env/streams.h"
#include "tests/common/alloc_count.h"
#include "state/experiment.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/sure.h"

namespace {

/// A stable-phase list of 2.5 mol of the solution GARNET (column 1) and
/// 1 mol of QUARTZ (column 2); KYANITE has a column but is not stable.
void stable_list() {
  plin.npha = 3;
  plch.name[1] = "QUARTZ";
  plch.name[2] = "KYANITE";
  plch.name[3] = "ALMANDINE";
  plch.solnam[1] = "GARNET";
  plin.nstable = 2;
  plin.nummer[1] = 0;
  plin.emcode[1] = 1;
  plre.nn[1] = 2.5;
  plin.nummer[2] = 1;
  plin.emcode[2] = 0;
  plre.nn[2] = 1.0;
  plin.nummer[3] = 2;
  plin.emcode[3] = 0;
  plre.nn[3] = 0.0;
}

}  // namespace

// R T ln a with R = 8.3143 J/(mol K) whatever the database gives, added to
// the last phase of exactly that name; names differing in case or absent
// change nothing. Expected: 1073.15 K x (-0.3 x ln 10) x 8.3143.
TEST(Machact, AddsRTlnAToTheLastPhaseOfThatExactName) {
  plin.npha = 4;
  plch.name[1] = "\"SI\"";
  plch.name[2] = "KYANITE";
  plch.name[3] = "SILLIMANITE";
  plch.name[4] = "KYANITE";
  for (int i = 1; i <= 4; ++i) inre.ggk[i] = -1000.0 * i;
  sure.TC = 800.0;
  sure.R = 8.0;
  conin.nact = 3;
  conch.actnam[1] = "KYANITE";
  conre.aloga[1] = -0.3;
  conch.actnam[2] = "Sillimanite";
  conre.aloga[2] = -0.3;
  conch.actnam[3] = "MULLITE";
  conre.aloga[3] = 1.0;
  machact();
  const double rtlna = 1073.15 * (-0.3 * std::log(10.0)) * 8.3143;  // -6163.4385 J
  EXPECT_EQ(inre.ggk[1], -1000.0);
  EXPECT_EQ(inre.ggk[2], -2000.0);
  EXPECT_EQ(inre.ggk[3], -3000.0);
  EXPECT_NEAR(inre.ggk[4], -4000.0 + rtlna, 1e-6);
  conin.nact = 0;
}

TEST(Failcount, FlaggedMissingAndForbiddenStablePhasesCount) {
  stable_list();
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> pass;
    std::vector<const char*> mass;
    int fails;
    std::vector<int> ipass;
  };
  const Case cases[] = {
      {"all met, any case", {{"garnet", 1}, {"Quartz", 1}}, {"KYANITE"}, 0, {1, 2}},
      {"a stable phase the experiment does not name", {{"GARNET", 1}}, {}, 0, {1}},
      {"missing flagged phase", {{"GARNET", 1}, {"KYANITE", 1}}, {}, 1, {1, 0}},
      {"missing phase without its flag", {{"KYANITE", 0}}, {}, 0, {0}},
      {"forbidden stable phases", {}, {"quartz", "GARNET", "RUTILE"}, 2, {}},
      {"both kinds", {{"RUTILE", 1}}, {"QUARTZ"}, 2, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    conin.npass = 0;
    for (const auto& [n, fl] : c.pass) {
      conch.pass[++conin.npass] = n;
      conin.passfl[conin.npass] = fl;
    }
    conin.nmass = 0;
    for (const char* n : c.mass) conch.mass[++conin.nmass] = n;
    EXPECT_EQ(failcount(), c.fails);
    for (int p = 1; p <= conin.npass; ++p) EXPECT_EQ(conin.ipass[p], c.ipass[static_cast<size_t>(p - 1)]) << p;
  }
  conin.npass = conin.nmass = 0;
}

TEST(Asstxt, AmountsAndNamesFromColumnTwo) {
  stable_list();
  Fstr<250> t;
  asstxt(t);
  EXPECT_EQ(t.str(), " 2.500 GARNET + 1.000 QUARTZ");
  plin.nstable = 0;
  asstxt(t);
  EXPECT_TRUE(t.isblank());
}

TEST(Shortsum, OneLinePerStablePhase) {
  stable_list();
  std::ostringstream screen;
  io::set_screen(&screen);
  shortsum();
  plin.nstable = 0;
  shortsum();
  io::set_screen(nullptr);
  EXPECT_EQ(screen.str(), "     n, phase :    2.5000  GARNET\n     n, phase :    1.0000  QUARTZ\n");
}

// Base text, a blank, the fill up to its end column, a blank, the message at
// its column; no fill when the base reaches past the fill's end.
TEST(Misline, BaseFillAndMessageColumns) {
  struct Case {
    std::string base;
    char fill;
    int fillend;
    const char* msg;
    int msgcol;
    std::string line;
  };
  const Case cases[] = {
      {"     QUARTZ", '.', 112, "phase not stable 2", 114,
       "     QUARTZ " + std::string(100, '.') + " phase not stable 2"},
      {"     KYANITE : XX", '-', 113, "unknown element", 115,
       "     KYANITE : XX " + std::string(95, '-') + " unknown element"},
      {"     SILLIMANITE", '+', 81, "phase not stable, check value of unstable phase", 83,
       "     SILLIMANITE " + std::string(64, '+') + " phase not stable, check value of unstable phase"},
      {std::string(111, 'x'), '.', 112, "m", 114, std::string(111, 'x') + "  m"},
      {std::string(120, 'x'), '.', 112, "msg", 114, std::string(113, 'x') + "msg" + std::string(4, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(misline(c.base, c.fill, c.fillend, c.msg, c.msgcol), c.line);
  }
  EXPECT_EQ(misline("     X", '+', 112, "phase not stable 3", 114, 100), "     X " + std::string(93, '+'));
}

// What the grid search adds to every equilibrium of its points, the activity
// terms and the failure count, does not use the heap.
TEST(NoHeap, ActivityTermsAndFailureCount) {
  stable_list();
  conin.nact = 1;
  conch.actnam[1] = "KYANITE";
  conre.aloga[1] = -0.3;
  conin.npass = 1;
  conch.pass[1] = "garnet";
  conin.passfl[1] = 1;
  conin.nmass = 1;
  conch.mass[1] = "KYANITE";
  const long before = heap_allocations();
  machact();
  const int n = failcount();
  EXPECT_EQ(heap_allocations(), before);
  EXPECT_EQ(n, 0);
  conin.nact = conin.npass = conin.nmass = 0;
}
