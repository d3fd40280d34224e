// Run line of the general input file and the database header.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "database/records.h"
#include "env/streams.h"
#include "state/gc.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/sure.h"
#include "tests/database/records_util.h"
#include "tests/env/stop_capture.h"

namespace {

/// A header of n components named C1, C2, ... with weights and oxygen numbers.
const std::string ONE = "1  8.3143\nSIO2\n   60.0843\n      2.00\n";

// Puts the two texts on units 7 and 8 before calling proread, which returns only the record after
// the run line. Its other results land in global blocks such as sure, pllo and plin, so a test
// must check them before the next call overwrites them.
Fstr<500> run(const std::string& dat, const std::string& dbs) {
  recfx::openwith(7, "proread.dat", dat);
  recfx::openwith(8, "proread.dbs", dbs);
  Fstr<500> syrec;
  proread(syrec);
  return syrec;
}

TEST(Proread, RunLineAndTheLineAfterIt) {
  struct Case {
    const char* dat;
    double TC, P, prat;
    const char* syrec;
  };
  // A missing ratio gives 1, and so does a negative one: -2 becomes 1, while 0.5 is kept. A
  // fraction is evaluated, so 1/4 gives 0.25. Comment lines are skipped only ahead of the run
  // line; the record after it is taken as it stands, even when it starts with an exclamation mark
  // or is blank.
  const Case cases[] = {
      {"700  5000\nQUARTZ  KYANITE\n", 700, 5000, 1, "QUARTZ  KYANITE"},
      {"700  5000  0.5\n\n", 700, 5000, 0.5, ""},
      {"700  5000  -2\n\n", 700, 5000, 1, ""},
      {"! comment\n!  another\n  650.5  2000  1/4\n! not skipped here\n", 650.5, 2000, 0.25,
       "! not skipped here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dat);
    // The header stays the same valid one-component text, so a failure here points to the run
    // line.
    const Fstr<500> syrec = run(c.dat, ONE);
    EXPECT_DOUBLE_EQ(sure.TC, c.TC);
    EXPECT_DOUBLE_EQ(sure.P, c.P);
    EXPECT_DOUBLE_EQ(sure.prat, c.prat);
    EXPECT_EQ(syrec.trim(), c.syrec);
  }
}

TEST(Proread, ResetsSwitchesAndSetsTheReferenceState) {
  // Each switch starts at the opposite of its expected value, and npick at 3 instead of 0, so a
  // check passes only if proread really wrote the member.
  pllo.dbtrace = pllo.prtbulk = pllo.prtpha = pllo.prtsol = pllo.prtvol = true;
  pllo.prtcomp = pllo.prtact = pllo.tabout = pllo.mapout = pllo.tabout2 = true;
  pllo.solfiles = pllo.volchk = true;
  pllo.prtres = pllo.gcsw = false;
  plin.npick = 3;
  run("25  1\n\n", ONE);
  // This list has to name the same switches as the assignments that set them to true; one missing
  // here would go unchecked.
  for (bool sw : {pllo.dbtrace, pllo.prtbulk, pllo.prtpha, pllo.prtsol, pllo.prtvol, pllo.prtcomp, pllo.prtact,
                  pllo.tabout, pllo.mapout, pllo.tabout2, pllo.solfiles, pllo.volchk})
    EXPECT_FALSE(sw);
  EXPECT_TRUE(pllo.prtres);
  EXPECT_TRUE(pllo.gcsw);
  EXPECT_EQ(plin.npick, 0);
  EXPECT_DOUBLE_EQ(sure.T0, 298.15);
  EXPECT_DOUBLE_EQ(sure.P0, 1.0);
  // Both values derive from T0: the square root of 298.15 is about 17.267, and 298.15 squared is
  // 88893.4225.
  EXPECT_DOUBLE_EQ(gcre.sqt0, 17.267020588393354);
  EXPECT_DOUBLE_EQ(gcre.t0sq, 88893.4225);
}

TEST(Proread, FirstHeaderLine) {
  struct Case {
    const char* line;
    int ncdb;
    double R;
    int minmode;
  };
  // A gas constant that is missing or 0 falls back to 8.3143. A component count of 1.9 is cut to
  // 1. The third number is cut to an integer, held within 0 to 2 and doubled: 0.9 gives 0, -1
  // gives 0, 1 gives 2 and 7 gives 4.
  const Case cases[] = {
      {"1  0  2", 1, 8.3143, 4}, {"1", 1, 8.3143, 0},    {"1  8.31451  1", 1, 8.31451, 2},
      {"1.9  8.3  0.9", 1, 8.3, 0}, {"1  8.3  -1", 1, 8.3, 0}, {"1  8.3  7", 1, 8.3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    run("25  1\n\n", std::string(c.line) + "\nSIO2\n60.08\n2.0\n");
    EXPECT_EQ(inin.ncdb, c.ncdb);
    EXPECT_DOUBLE_EQ(sure.R, c.R);
    EXPECT_EQ(plin.minmode, c.minmode);
  }
}

// Seven values fit on a line, so the eighth component forces a second line for the names, the
// weights and the oxygen numbers.
TEST(Proread, EightComponentsOnTwoLinesWithImpliedDecimals) {
  // Weights and oxygen numbers without a point carry two implied decimals.
  const std::string dbs =
      "8  8.3143  1\n"
      "SI        AL          FE      O         NA        K         CA\n"
      "     H\n"
      "   28.0855   26.9815   55.8450   15.9994   22.9898   39.0983   40.0780\n"
      "       101\n"
      "       200       1.5        1.       0.0        50       0.5         1\n"
      "  50\n";
  run("25  1\n\n", dbs);
  // Stops the test on a wrong count, since the loop would then compare elements the header never
  // filled.
  ASSERT_EQ(inin.ncdb, 8);
  // Index 0 is a filler because components count from 1.
  const char* names[] = {"", "SI", "AL", "FE", "O", "NA", "K", "CA", "H"};
  const double weights[] = {0, 28.0855, 26.9815, 55.845, 15.9994, 22.9898, 39.0983, 40.078, 1.01};
  // The field 200 reads as 2.0, 50 as 0.5 and 1 as 0.01, whereas 1.5 and 1. keep their written
  // point.
  const double oxygens[] = {0, 2.0, 1.5, 1.0, 0.0, 0.5, 0.5, 0.01, 0.5};
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(inch.oxyde[k].view(), Fstr<10>(names[k]).view());
    EXPECT_DOUBLE_EQ(plre.molgew[k], weights[k]);
    EXPECT_DOUBLE_EQ(inre.oxanz[k], oxygens[k]);
  }
  // The database stands after the header.
  Fstr<20> next;
  // End of file here proves the second oxygen line was consumed too; had it been left, this read
  // would have returned it.
  EXPECT_EQ(io::read(8, next), io::IOEOF);
}

TEST(Proread, InputAndHeaderErrorsStop) {
  const std::string DB = recfx::dbbanner(), FB = FATAL_BANNER;
  struct Case {
    const char* what;
    std::string dat, dbs, banner, msg;
  };
  // Counts of 46 and 0 both fall outside 1 to 45 and share a message. An empty database differs
  // from a count of 0: it ends before any count is read, so the message reports 0 components. The
  // last two cases pair a valid header with a short general input, which selects the other banner.
  const Case cases[] = {
      {"too many components", "25  1\n\n", "46  8.3143\n",
       DB, "\n\n The maximum number of components is set to:    45\n"
            " The database defines:    46 components\n possible action:\n"
            "  a) Increase the value of COMAX in the parameter statements\n"
            "  b) Remove unused components from the database header\n"
            "  c) Make a smaller database with fewer components\n"},
      {"no components", "25  1\n\n", "0\n",
       DB, "\n\n The maximum number of components is set to:    45\n"
            " The database defines:     0 components\n possible action:\n"
            "  a) Increase the value of COMAX in the parameter statements\n"
            "  b) Remove unused components from the database header\n"
            "  c) Make a smaller database with fewer components\n"},
      {"weight not a number", "25  1\n\n", "1\nSIO2\n60,08\n2\n",
       DB, "\n\n Troubles reading the header of the database\n"
            " check FORMAT = (7F10.2) (MOLGEW(i)) or OXANZ(i))\n"},
      {"oxygen not a number", "25  1\n\n", "1\nSIO2\n60.08\nO\n",
       DB, "\n\n Troubles reading the header of the database\n"
            " check FORMAT = (7F10.2) (MOLGEW(i)) or OXANZ(i))\n"},
      {"end inside the header", "25  1\n\n", "8\nSI  AL\n",
       DB, "\n\n The database ends inside its header\n"
            " The header needs 1 line of numbers, then lines of component names, molecular\n"
            " weights and oxygen numbers for     8 components, 7 to a line\n"},
      {"empty database", "25  1\n\n", "",
       DB, "\n\n The database ends inside its header\n"
            " The header needs 1 line of numbers, then lines of component names, molecular\n"
            " weights and oxygen numbers for     0 components, 7 to a line\n"},
      {"blank component name", "25  1\n\n", "2\nSI\n1.0       1.0\n1.0       1.0\n",
       DB, "\n\n Troubles reading the header of the database\n Component  2 has a blank name\n"},
      {"no run line", "! only a comment\n", ONE,
       FB, "\n\n The general input file ends before its run line (temperature in C, pressure in "
                      "bar, fluid-pressure ratio)\n"},
      {"no pick-list line", "25  1\n", ONE,
       FB, "\n\n The general input file ends before the line of picked phases that follows the "
                      "run line (it may be blank)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // These inputs make proread stop the program, so the call has to run inside expect_stop, which
    // hands back what was written.
    const Stopped s = expect_stop([&] { run(c.dat, c.dbs); });
    // The banner is expected on the screen only; the results output holds the bare message.
    EXPECT_EQ(s.screen, c.banner + c.msg);
    EXPECT_EQ(s.results, c.msg);
  }
}

}  // namespace
