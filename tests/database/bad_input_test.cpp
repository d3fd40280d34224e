// Database text that once crashed, hung or read as something plausible: each
// line now ends the read with a DATABASE ERROR that names what is wrong.
#include <gtest/gtest.h>

#include <string>

#include "database/dbread.h"
#include "dbread_util.h"
#include "state/phase.h"

namespace {

using dbfx::mineral;

const std::string MINERALS = "*** MINERAL DATA\n" + mineral("EN", "MG(2)SI(2)O(6)") +
                             mineral("FS", "FE(2)SI(2)O(6)") + mineral("KY", "AL(2)SI(1)O(5)") +
                             mineral("SIL", "AL(2)SI(1)O(5)");
const std::string OPX = "*** SOLUTION DATA\nOPX  SITE  (M(2):MG,FE)\nEN  MG,MG\nFS  FE,FE\n";

TEST(BadDatabase, RefusedWithItsMessage) {
  struct Case {
    const char* what;
    std::string text;  // the database after its header
    const char* message;
  } cases[] = {
      // Converted to int, 3e9 gave INT_MIN and the site lost its positions.
      {"site multiplicity beyond an int", MINERALS + "*** SOLUTION DATA\nOPX  SITE  (M(3e9):MG,FE)\nEN  MG,MG\nFS  FE,FE\n",
       "The maximum number of positions on a site is set to    10\n The solution: OPX +needs more on site M"},
      {"fixed-phase flag beyond an int", MINERALS + OPX + "*** FIXED PHASES\n3e9  F1  OPX  EN(1)\n",
       "Troubles reading the \"fixed\" phase: F1 *\n Its flag must lie between -2147483647 and 2147483647 in "
       "the line:\n 3e9  F1  OPX  EN\\(1\\)"},
      // Fractions 2 and -1 of a solution without the "-": the fluid of this
      // shape had a covolume of 0 and its volume search never ended.
      {"seed fraction below 0", MINERALS + OPX + "*** SEEDS\nOPX  EN  2  FS  -1\n",
       "Troubles reading the seed: the endmember fractions of the solution OPX lie between 0 and 1\n"
       " The endmember EN has a fraction outside that range in the line:\n OPX  EN  2  FS  -1"},
      {"fixed-phase amount below 0", MINERALS + OPX + "*** FIXED PHASES\n1  F1  OPX  EN(2)FS(-1)\n",
       "Troubles reading the \"fixed\" phase F1: the endmember fractions of the solution OPX lie between 0 "
       "and 1\n The endmember FS has a fraction outside that range"},
      // Two endmembers written alike with negative fractions allowed: the
      // search ran off to fractions of 1e155 and then hung.
      {"endmembers alike on the sites, negative fractions allowed",
       MINERALS + "*** SOLUTION DATA\nKQ  SITE-  (X(2):AL,SI)\nKY  AL,SI\nSIL  AL,SI\n",
       "The solution: KQ +allows negative endmember fractions \\(\"-\" in its model code\\),\n but its endmembers "
       "are not independent on its sites: rank  1 for  2 endmembers"},
      // The reciprocal case: three endmembers on one two-species site.
      {"three endmembers on two species",
       MINERALS + "*** SOLUTION DATA\nKQ  SITE,-  (X(1):AL,SI)\nKY  AL\nSIL  SI\nEN  AL\n", "rank  2 for  3 endmembers"},
      {"tab in a data line", MINERALS + OPX.substr(0, OPX.size() - 10) + "FS\tFE,FE\n",
       "A line of the database holds a tab; its fields cannot be read with it.\n"
       " Write blanks in place of the tab in the line:\n FS\tFE,FE"},
      {"tab in a mineral line", "*** MINERAL DATA\nEN  MG(2)SI(2)O(6)\nST\t-1000000.0\n", "holds a tab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EXIT(dbfx::dies_reading(dbfx::elements() + c.text + "*** END\n"), ::testing::ExitedWithCode(EXIT_FATAL),
                c.message);
  }
  // A tab in the header's fixed fields (the header is read as the file opens).
  const auto header = [] {
    io::set_screen(&std::cerr);
    dbfx::opendb(dbfx::tmpfile("tabhead.dat", "   2   8.3143\nSI        O\t\n1.0       1.0\n1.0       1.0\n*** END\n"));
  };
  EXPECT_EXIT(header(), ::testing::ExitedWithCode(EXIT_FATAL), "holds a tab.*\n SI        O\t");
}

// Oxygen numbers of the header (fields of 10, two implied decimals without a
// point). Beyond 20 in magnitude (no element has a valence that needs more)
// the component is named and its line quoted: 1E99 once passed and overflowed
// the integer of the oxide's name in the report. Numbers that are not finite
// fail as unreadable fields. Taken: both ends of the range, and the example
// database's values.
TEST(BadDatabase, OxygenNumbersOfTheHeader) {
  const auto head = [](const std::string& oxygens) {
    return "   8   8.3143\nSI        AL        CA        NA        C         O         H\nE\n"
           "1.0       1.0       1.0       1.0       1.0       1.0       1.0\n1.0\n" +
           oxygens + "*** END\n";
  };
  const std::string OK7 = "2.00      1.50      1.00      0.50      2.00      0.00      0.50\n";
  struct Bad {
    std::string oxygens;
    const char* message;
  };
  const Bad bad[] = {
      {"2.0       1E99\n0.0\n", "component AL must lie between -20 and 20 in the line:\n 2.0       1E99\n"},
      {"2.0       1.5       -21.0\n0.0\n", "component CA must lie between -20 and 20 in the line:\n 2.0       1.5       -21.0\n"},
      {"21.0\n0.0\n", "component SI must lie between -20 and 20 in the line:\n 21.0\n"},
      {"2001\n0.0\n", "component SI must lie between -20 and 20 in the line:\n 2001\n"},
      {OK7 + "-20.01\n", "component E must lie between -20 and 20 in the line:\n -20.01\n"},
      {"inf\n0.0\n", "Troubles reading the header of the database\n check FORMAT"},
      {"nan\n0.0\n", "Troubles reading the header of the database\n check FORMAT"},
      {"1.0E400\n0.0\n", "Troubles reading the header of the database\n check FORMAT"},
  };
  for (const Bad& c : bad) {
    SCOPED_TRACE(c.oxygens);
    const auto open = [&] {
      io::set_screen(&std::cerr);
      dbfx::opendb(dbfx::tmpfile("oxhead.dat", head(c.oxygens)));
    };
    EXPECT_EXIT(open(), ::testing::ExitedWithCode(EXIT_FATAL), c.message);
  }
  for (const char* ends : {"20.0\n-20.0\n", "2000\n-2000\n"}) {
    SCOPED_TRACE(ends);
    dbfx::opendb(dbfx::tmpfile("oxhead.dat", head(ends)));
    EXPECT_DOUBLE_EQ(inre.oxanz[1], 20.0);
    EXPECT_DOUBLE_EQ(inre.oxanz[8], -20.0);
  }
  dbfx::opendb(PEL_SOURCE_DIR "/examples/petrodb.txt");
  const double example[] = {0, 2.0, 1.5, 1.0, 0.5, 2.0, 0.0, 0.5, 0.0};
  ASSERT_EQ(inin.ncdb, 8);
  for (int k = 1; k <= 8; ++k) EXPECT_DOUBLE_EQ(inre.oxanz[k], example[k]) << k;
}

// What stays allowed next to the refusals: a tab in a comment line, a seed
// with fractions in 0..1, negative amounts where the model code has the "-",
// and endmembers alike on the sites when negative fractions are not allowed.
TEST(BadDatabase, AllowedNeighbours) {
  dbfx::readdb(dbfx::elements() + MINERALS + "\t! a comment after a tab\n" +
             "*** SOLUTION DATA\nOPX  SITE-  (M(2):MG,FE)\nEN  MG,MG\nFS  FE,FE\n"
             "KQ  SITE  (X(2):AL,SI)\nKY  AL,SI\nSIL  AL,SI\n"
             "*** FIXED PHASES\n1  F1  OPX  EN(2)FS(-1)\n*** SEEDS\nKQ  KY  -1  SIL  -3\nOPX  EN  2  FS  -1\n*** END\n");
  EXPECT_NE(dbfx::solution("KQ"), 0);
  ASSERT_EQ(plin.nsed, 2);
  EXPECT_DOUBLE_EQ(plre.sxx[1][2], 0.75);
  EXPECT_DOUBLE_EQ(plre.sxx[2][2], -1.0);
  EXPECT_DOUBLE_EQ(plre.xemfix[dbfx::phase("F1")][2], -1.0);
}

// The "negative fractions allowed" flag is a "-" of its own in the model
// code, never the exponent sign of the ideal-mixing factor after ")".
TEST(BadDatabase, NegativeFlagIsItsOwnCharacter) {
  struct Case {
    const char* code;
    bool solok;
    double alpha;
  } cases[] = {
      {"SITE)1e-3", true, 1e-3}, {"SITE)1.5D-3", true, 1.5e-3}, {"SITE)2", true, 2.0},
      {"SITE)-1", false, 1.0},   {"SITE-)2", false, 2.0},        {"SITE,-", false, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    dbfx::readdb(dbfx::elements() + MINERALS + "*** SOLUTION DATA\nOPX  " + c.code +
               "  (M(2):MG,FE)\nEN  MG,MG\nFS  FE,FE\n*** END\n");
    const int is = dbfx::solution("OPX");
    ASSERT_NE(is, 0);
    EXPECT_EQ(pllo.solok[is], c.solok);
    EXPECT_DOUBLE_EQ(plre.alpha[is], c.alpha);
  }
}

}  // namespace
