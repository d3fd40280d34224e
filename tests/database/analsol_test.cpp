// Structural analysis of site-mixing solutions: reachable and unreachable
// combinations, the stored structural endmembers, and the guards of the
// normalisation and the fixed tables.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "database/dbread.h"
#include "dbread_util.h"
#include "state/phase.h"

namespace {

using dbfx::mineral;

// Resets the ranges as the self-test does before the analysis, runs it and
// returns the screen output.
std::string analyse(int is, bool trace) {
  for (int e = 1; e <= EMAX; ++e) {
    plre.minem[is][e] = 0.0;
    plre.xemmax[is][e] = 1.0;
  }
  plin.nstrem[is] = 0;
  pllo.dbtrace = trace;
  std::ostringstream screen;
  io::set_screen(&screen);
  analsol(is);
  io::set_screen(nullptr);
  pllo.dbtrace = false;
  return screen.str();
}

const std::string PHASES = dbfx::elements() + "*** MINERAL DATA\n" + mineral("AX", "MG(1)") +
                           mineral("BX", "FE(1)") + mineral("AY", "CA(1)") + mineral("BY", "NA(1)") +
                           "*** SOLUTION DATA\n";

TEST(Analsol, StructuralEndmembersOfDatabaseSolutions) {
  struct Case {
    const char* what;
    const char* entry;
    int nstrem;
    double minem1;
    std::vector<const char*> traced;
  } cases[] = {
      {"one site, the endmembers are the species", "S  SITE-  (M(1):A,B,X)\nAX  A\nBX  B\nAY  X\n", 0, 0.0,
       {" site occupancies:", "   3  X(M)", " structural space:"}},
      {"BY reached as BX + AY - AX, stored with the '-'", "S  SITE-  (P(1):A,B-Q(1):X,Y)\nAX  A-X\nBX  B-X\nAY  A-Y\n",
       1, -1.0, {"   4  B-Y", " structural endmembers:", "   1  S               "}},
      {"the same without the '-': traced, not stored", "S  SITE  (P(1):A,B-Q(1):X,Y)\nAX  A-X\nBX  B-X\nAY  A-Y\n",
       0, 0.0, {"   4  B-Y"}},
      {"AY and BX are not reached from AX and BY", "S  SITE-  (P(1):A,B-Q(1):X,Y)\nAX  A-X\nBY  B-Y\n", 0, 0.0,
       {"   2  A-Y              cannot be reached", "   3  B-X              cannot be reached"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dbfx::readdb(PHASES + c.entry + "*** END\n");
    ASSERT_EQ(plin.nsol, 1);
    const std::string out = analyse(1, true);
    EXPECT_EQ(plin.nstrem[1], c.nstrem);
    EXPECT_EQ(plin.nallem[1], plin.nend[1] + c.nstrem);
    EXPECT_NEAR(plre.minem[1][1], c.minem1, 1e-12);
    for (int e = 1; e <= plin.nend[1]; ++e) EXPECT_EQ(plre.xemmax[1][e], 1.0);
    for (const char* line : c.traced) EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    EXPECT_EQ(analyse(1, false), "");  // nothing is printed without the trace
    EXPECT_EQ(plin.nstrem[1], c.nstrem);
  }
  // The coefficients of BY on AX, BX, AY.
  dbfx::readdb(PHASES + cases[1].entry + "*** END\n");
  const std::string out = analyse(1, true);
  EXPECT_NE(out.find("   4  B-Y                      -1.00000          1.00000          1.00000"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("   1  S" + std::string(17, ' ') + "-1.00000000E+00   1.00000000E+00   1.00000000E+00"),
            std::string::npos)
      << out;
}

// A solution slot built directly: nelps species on each site, site fraction
// of overall species j in endmember e given by f(j, e).
constexpr int SLOT = 40;
void craft(int nend, const std::vector<int>& nelps, const std::function<double(int, int)>& f) {
  plch.solnam[SLOT] = "CRAFT";
  plin.nend[SLOT] = nend;
  for (int e = 1; e <= nend; ++e) plin.em[SLOT][e] = 1;
  plin.nsite[SLOT] = static_cast<int>(nelps.size());
  int j = 0;
  for (int s = 1; s <= plin.nsite[SLOT]; ++s) {
    plch.chsite[SLOT][s] = "S" + std::to_string(s);
    plin.nelps[SLOT][s] = nelps[static_cast<size_t>(s - 1)];
    for (int p = 1; p <= plin.nelps[SLOT][s]; ++p) {
      plch.elons[SLOT][s][p] = std::string(1, static_cast<char>('O' + p)) + std::to_string(s);
      plch.siel[SLOT][++j] = plch.elons[SLOT][s][p].str();
    }
  }
  plin.nsiel[SLOT] = j;
  for (int jj = 1; jj <= j; ++jj)
    for (int e = 1; e <= nend; ++e) plre.emxx[SLOT][jj][e] = f(jj, e);
  pllo.solok[SLOT] = false;
}

TEST(Analsol, CombinationWhoseCoefficientsSumToZeroIsLeftOut) {
  // One site P, Q, R; endmembers (1, 1, 1) and (0.5, 0.5, 0): the third
  // combination (0.5, 0.5, 1) is the first minus the second.
  const double f[4][3] = {{0, 0, 0}, {0, 1.0, 0.5}, {0, 1.0, 0.5}, {0, 1.0, 0.0}};
  craft(2, {3}, [&](int j, int e) { return f[j][e]; });
  const std::string out = analyse(SLOT, true);
  EXPECT_EQ(plin.nstrem[SLOT], 0);
  EXPECT_EQ(plin.nallem[SLOT], 2);
  EXPECT_NE(out.find("   3  R1               coefficients sum to zero: left out"), std::string::npos) << out;
  EXPECT_EQ(plre.minem[SLOT][1], 0.0);
}

TEST(AnalsolDeath, TablesOfTheAnalysisAreBounded) {
  // 5 x 5 x 5 x 5 = 625 combinations.
  EXPECT_EXIT(
      {
        craft(2, {5, 5, 5, 5}, [](int j, int e) { return (j + e) % 5 == 0 ? 1.0 : 0.0; });
        io::set_screen(&std::cerr);
        analsol(SLOT);
      },
      ::testing::ExitedWithCode(EXIT_FATAL),
      "The maximum number of combinations in the structural analysis is set to   500\n"
      " The solution CRAFT            needs   625");
  // Three sites of five species, spanned by 13 endmembers: all 125
  // combinations are reached, 112 of them structural: more than 100 - 13.
  EXPECT_EXIT(
      {
        // Endmember 1 puts species 1 on every site; endmembers 2..13 change
        // the species of one site.
        auto occ = [](int e, int s) { return (e >= 2 && (e - 2) / 4 + 1 == s) ? (e - 2) % 4 + 2 : 1; };
        craft(13, {5, 5, 5}, [&](int j, int e) { return occ(e, (j - 1) / 5 + 1) == (j - 1) % 5 + 1 ? 1.0 : 0.0; });
        io::set_screen(&std::cerr);
        analsol(SLOT);
      },
      ::testing::ExitedWithCode(EXIT_FATAL),
      "The maximum number of structural endmembers \\(endmembers included\\) in the structural analysis"
      " is set to   100");
}

}  // namespace
