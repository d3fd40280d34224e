// Fixed phases and seeds beyond the full test database: rejected lines, the
// record errors and the seed limit.
#include <gtest/gtest.h>

#include <string>

#include "database/dbread.h"
#include "dbread_util.h"
#include "state/input.h"
#include "state/phase.h"

namespace {

using dbfx::mineral;

// EN is endmember 1 of OPX and FS endmember 2, the numbers that index xemfix and sxx below. The
// text stops without an END line, so each test appends its own section and closes it.
const std::string BASE = dbfx::elements() + "*** MINERAL DATA\n" + mineral("EN", "MG(2)SI(2)O(6)") +
                         mineral("FS", "FE(2)SI(2)O(6)") +
                         "*** SOLUTION DATA\nOPX  SITE  (M(2):MG,FE)\nEN  MG,MG\nFS  FE,FE\n";

TEST(FixedPhase, LinesThatAddNoPhase) {
  // The trace is on because the checks look for the rejection lines in the screen output.
  const std::string out = dbfx::readdb(BASE + "*** FIXED PHASES\n1  EN  OPX  EN(1)\n1  F1  NOSUCH  EN(1)\n"
                                            "1  F2  OPX  EN(1)FS(1)EN(1/2)\n*** END\n",
                                     true);
  EXPECT_NE(out.find(" --------->EN               : Defined more than once in database"), std::string::npos);
  EXPECT_NE(out.find(" --------->F1               : Solution phase not found : NOSUCH"), std::string::npos);
  EXPECT_NE(out.find(" F2               O.K."), std::string::npos);
  EXPECT_EQ(dbfx::phase("F1"), 0);
  // A repeated endmember keeps its last amount; amounts are not normalised.
  const int f2 = dbfx::phase("F2");
  EXPECT_DOUBLE_EQ(plre.xemfix[f2][1], 0.5);
  EXPECT_DOUBLE_EQ(plre.xemfix[f2][2], 1.0);
  EXPECT_DOUBLE_EQ(plre.xx[f2][1], 3.0);  // SI: 0.5 * 2 + 1 * 2
}

TEST(FixedPhaseDeath, EndmemberErrors) {
  struct Case {
    // F1 in the second case gives FS no amount in brackets, and the read stops with the same
    // message although FS is an endmember of OPX.
    const char* line;
    // Matched as a regular expression, so " *" stands for the blanks that pad a name.
    const char* message;
  } cases[] = {
      {"1  F1  OPX  EN(0.5)DI(0.5)",
       " Troubles reading the \"fixed\" phase: F1 *\n The phase: DI               is not an endmember of"
       " the solution OPX *\n possible reasons:"},
      {"1  F1  OPX  EN(0.5)FS", "The phase: FS               is not an endmember"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EXIT(dbfx::dies_reading(BASE + "*** FIXED PHASES\n" + c.line + "\n*** END\n"),
                ::testing::ExitedWithCode(EXIT_FATAL), c.message);
  }
}

TEST(Seeds, HundredSeedsAndTheHundredAndFirst) {
  std::string seeds = "*** SEEDS\n";
  // Seed k has EN and FS in the ratio k to 1, so the stored EN fraction is k / (k + 1).
  for (int k = 1; k <= 100; ++k) seeds += "OPX  EN  " + std::to_string(k) + "  FS  1\n";
  dbfx::readdb(BASE + seeds + "*** END\n");
  ASSERT_EQ(plin.nsed, 100);
  EXPECT_DOUBLE_EQ(plre.sxx[100][1], 100.0 / 101.0);  // seeds keep their order
  // Seed 3 is EN 3 and FS 1, so FS gets 1 / 4.
  EXPECT_DOUBLE_EQ(plre.sxx[3][2], 0.25);
  // The same hundred seeds are read again in the child process, and one more line passes the
  // limit.
  EXPECT_EXIT(dbfx::dies_reading(BASE + seeds + "OPX  EN  1\n*** END\n"), ::testing::ExitedWithCode(EXIT_FATAL),
              "The maximum number of seeds is set to:   100\n"
              " This limit was exceeded with a seed of the solution: OPX");
}

}  // namespace
