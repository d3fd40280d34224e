// Margules and site-Margules records: translation into each solution's
// endmember order, terms left out, trace lines, and the stops.
#include <gtest/gtest.h>

#include <string>

#include "database/dbread.h"
#include "dbread_util.h"
#include "state/input.h"
#include "state/phase.h"

namespace {

using dbfx::mineral;

// Two solutions expecting Margules terms: S1 with A, B, C and S2 with C, A.
const std::string BASE = dbfx::elements() + "*** MINERAL DATA\n" + mineral("A", "MG(1)O(1)") +
                         mineral("B", "FE(1)O(1)") + mineral("C", "CA(1)O(1)") +
                         "*** SOLUTION DATA\n"
                         "S1  SITE,MARGULES  (M(1):MG,FE,CA-T(2):SI,AL)\nA  MG-SI,SI\nB  FE-SI,AL\nC  CA-AL,AL\n"
                         "S2  MARGULES  ()\nC\nA\n";

// Each record in `lines` must end with a newline, because the END line is appended directly after
// it.
std::string margules(const std::string& lines) { return BASE + "*** MARGULES\n" + lines + "*** END\n"; }
std::string sitemarg(const std::string& lines) { return BASE + "*** SITEMARG\n" + lines + "*** END\n"; }

TEST(Margules, TermsGoToTheSolutionsHoldingTheWholeHeader) {
  // The digits of an index string count positions in the block header, not in the solution: '21'
  // under A - B means B, then A. Each solution then stores its own endmember numbers.
  const std::string out = dbfx::readdb(margules("A - \n12  1.0\nA - B\n21  100  1  0.5  2  3\n"
                                              "C - A\n1  7\n211  8\n"),
                                     true);
  // 'A - ' opens no block; A - B only serves S1 (S2 lacks B); C - A serves both.
  EXPECT_EQ(plin.nmarg[1], 3);
  // Both terms come from the block C - A, since the terms of A - B went to S1 alone.
  EXPECT_EQ(plin.nmarg[2], 2);
  EXPECT_EQ(plin.indx[1][1][1], 2);
  EXPECT_EQ(plin.indx[1][1][2], 1);
  // The numbers after the index string fill wh, ws, wv, wcp and wk in this order.
  const double w[] = {0, 100, 1, 0.5, 2, 3};
  const double got[] = {0, plre.wh[1][1], plre.ws[1][1], plre.wv[1][1], plre.wcp[1][1], plre.wk[1][1]};
  for (int k = 1; k <= 5; ++k) EXPECT_DOUBLE_EQ(got[k], w[k]) << k;
  // '211' of C - A is A C C: in S1 (1 3 3), in S2 (2 1 1).
  struct T {
    int is, im;
    // Element 0 is a filler so that the subscripts start at 1 as in the tables.
    int indx[4];
    int qq[4];
  } terms[] = {{1, 3, {0, 1, 3, 3}, {0, 1, 0, 2}}, {2, 2, {0, 2, 1, 1}, {0, 2, 1, 0}}};
  for (const auto& t : terms) {
    SCOPED_TRACE(t.is);
    EXPECT_EQ(plin.poly[t.is][t.im], 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(plin.indx[t.is][t.im][i], t.indx[i]);
    // qq counts how often an endmember occurs in the term: A once and C twice here. S2 has only
    // two endmembers, so the loop ends before the last filler of its row.
    for (int e = 1; e <= plin.nend[t.is]; ++e) EXPECT_EQ(plin.qq[t.is][t.im][e], t.qq[e]);
  }
  // A single digit is a valid term: '1' of C - A names C alone, with the value 7.
  EXPECT_DOUBLE_EQ(plre.wh[2][1], 7.0);
  // sjind follows the header, C then A, whereas indx follows the digits of the term.
  EXPECT_EQ(plin.sjind[1][3][1], 3);
  EXPECT_EQ(plin.sjind[1][3][2], 1);
  // Endmember 2 of S1 is B, which the header C - A does not name, so its entry stays 0.
  EXPECT_EQ(plre.dsjdx[1][3][2], 0.0);
  // The trace prints the digits as written, then the listing of the term.
  EXPECT_NE(out.find(" S2              : MARGULES-PARAMETER 211\n"), std::string::npos);
  // The three subscripts are solution, term and position: the last member of the second term of S2
  // is its endmember 1, C.
  EXPECT_NE(out.find("     INDX(  2,  2,  3) =  1\n"), std::string::npos);
  EXPECT_NE(out.find("    WH(  1,  1) =      100.0000000000\n"), std::string::npos);
}

TEST(SiteMargules, TermsOfTheSolutionsSites) {
  // Four kinds of record are mixed here: a valid term, a species of another site, an unknown site,
  // and blocks for a solution without sites and for an unknown name. The read must get through
  // them all and keep the first term only.
  const std::string out = dbfx::readdb(sitemarg("* S1\nT - SI,AL,AL  10  2  0.5\nT - SI,FE  1\n"
                                              "Q - SI,AL  1\n* S2\nM - MG,FE  1\n* NONE\n"),
                                     true);
  ASSERT_EQ(plin.nsmarg[1], 1);  // FE is no species of T, Q no site of S1
  EXPECT_EQ(plin.smsit[1][1], 2);
  EXPECT_EQ(plin.smpoly[1][1], 3);
  // Species are numbered through all sites of the solution. M takes 1 to 3 with MG, FE and CA, so
  // on T the species SI is 4 and AL is 5.
  const int sindx[] = {0, 4, 5, 5};
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(plin.sindx[1][1][i], sindx[i]);
  EXPECT_DOUBLE_EQ(plre.swv[1][1], 0.5);
  EXPECT_EQ(plin.nsmarg[2], 0);  // S2 has no sites
  EXPECT_NE(out.find(" S1              : site Margules-parameter T - SI,AL,AL"), std::string::npos);
  EXPECT_NE(out.find("     SINDX(  1,  1,  3) =  5\n"), std::string::npos);
  // An unknown solution name does not stop the read; it is only reported in the trace.
  EXPECT_NE(out.find(" --------->NONE             : phase not found\n"), std::string::npos);
}

TEST(MargulesDeath, RecordErrorsAndLimits) {
  // Both lists hold 61 terms, one more than the limit of 60 given in the expected messages.
  std::string sixty_one = "A - B\n";
  for (int k = 1; k <= 61; ++k) sixty_one += "12  " + std::to_string(k) + "\n";
  std::string smarg61 = "* S1\n";
  for (int k = 1; k <= 61; ++k) smarg61 += "T - SI,AL  " + std::to_string(k) + "\n";
  std::string nine;  // a block of nine endmembers, all of one solution
  // All nine minerals share one formula, since only the number of names in the header matters. S9
  // must hold the whole header, or the block would not apply to it and the limit would not be
  // reached.
  std::string nine_db = dbfx::elements() + "*** MINERAL DATA\n";
  std::string nine_sol = "S9  MARGULES  ()\n";
  for (int k = 1; k <= 9; ++k) {
    const std::string n = "E" + std::to_string(k);
    // The separator needs its blanks: " - " parts two names, while a bare hyphen belongs to a
    // name.
    nine += (k > 1 ? " - " : "") + n;
    nine_db += mineral(n, "MG(1)");
    nine_sol += n + "\n";
  }
  // Some cases sit right at a rule. 'A-B' without blanks opens no new block but is read as a term,
  // so its conversion to a number fails. Under the two names of A - B both the digits 3 and 0 are
  // out of bounds. The string 121212121 has nine digits, one more than the highest polynomial of
  // 8.
  struct Case {
    const char* what;
    std::string db;
    const char* message;
  } cases[] = {
      {"numbers after single blanks", margules("A - B\n12 500 1.5 0.1\n"),
       "Troubles reading Margules parameters\n"
       " The index string and each number must be separated by two or more blanks:\n 12 500 1.5 0.1"},
      {"hyphen without blanks in an open block", margules("A - B\nA-B\n"),
       " Remaining record: *\n The following string cannot be converted to a real number: A-B"},
      {"index out of bounds", margules("A - B\n13  1\n"),
       "The index of a Margules Parameter is out of bounds: 13\n subsystem:\n          A"},
      {"index 0", margules("A - B\n10  1\n"), "out of bounds: 10"},
      {"MPOMAX", margules("A - B\n121212121  1\n"),
       "The maximum polynomial for the Margules parameters is set to     8\n"
       " A value of     9 is needed for:"},
      {"MAMAX", margules(sixty_one),
       "The maximum number of Margules parameters for each solution phase is set to    60\n"
       " The solution S1               needs more Margules parameters"},
      {"more names than the translation list holds",
       nine_db + "*** SOLUTION DATA\n" + nine_sol + "*** MARGULES\n" + nine + "\n12  1\n*** END\n",
       "endmembers in the header of a Margules block one solution can take is set to     8\n"
       " The solution S9               has all     9 endmembers of the block:"},
      {"site-Margules separator", sitemarg("* S1\nT  -  SI,AL  1\n"),
       " site Margules parameters\n S1               missing \" - \": T"},
      {"site-Margules numbers after single blanks", sitemarg("* S1\nT - SI,AL 500 1.5\n"),
       "numbers must follow the species after two or more blanks: T - SI,AL 500 1.5"},
      {"site-Margules term without species", sitemarg("* S1\nT -  500\n"), "no species after \" - \": T -"},
      {"site-Margules term of nine species", sitemarg("* S1\nT - SI,SI,SI,SI,SI,AL,AL,AL,AL  1\n"),
       "The maximum number of species in a site-Margules term is set to     8"},
      {"site-Margules MAMAX", sitemarg(smarg61),
       " site Margules parameters\n The maximum number of Margules parameters for each solution"
       " phase is set to    60\n The solution S1               needs more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each read runs in a child process, which must end with the fatal exit code and print the
    // message. What it read does not reach the next case.
    EXPECT_EXIT(dbfx::dies_reading(c.db), ::testing::ExitedWithCode(EXIT_FATAL), c.message);
  }
}

}  // namespace
