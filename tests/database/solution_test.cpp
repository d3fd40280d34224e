// Solution records and their close: sites and occupancies, model codes,
// pruning, site-species tables, built-in models, and the limits.
#include <gtest/gtest.h>

#include <string>

#include "database/dbread.h"
#include "dbread_util.h"
#include "state/input.h"
#include "state/phase.h"

namespace {

using dbfx::mineral;

// The part every database here shares, ending with the header of the solution section so that a
// test only appends its own entries. An endmember line in such an entry counts only if its name is
// one of these minerals; ALBITE and ANORTHITE are spelled as the built-in feldspar model lists
// them.
const std::string MINERALS = dbfx::elements() + "*** MINERAL DATA\n" + mineral("FO", "MG(2)SI(1)O(4)") +
                             mineral("FA", "FE(2)SI(1)O(4)") + mineral("LA", "CA(2)SI(1)O(4)") +
                             mineral("AN", "CA(1)AL(2)SI(2)O(8)") + mineral("ALBITE", "NA(1)AL(1)SI(3)O(8)") +
                             mineral("ANORTHITE", "CA(1)AL(2)SI(2)O(8)") + "*** SOLUTION DATA\n";

// Each entry must end with a newline, since the end mark is appended directly and has to start a
// line of its own. The text may also open a further section, as the Margules case does.
std::string solutions(const std::string& entries) { return MINERALS + entries + "*** END\n"; }

// Every case reads a complete database again and expects exactly one solution in slot 1, so a case
// depends on nothing the case before it left behind.
TEST(Solution, SitesOccupanciesAndSiteFractions) {
  struct Case {
    const char* what;
    const char* entry;
    int nsite;
    const char* siel;    // the site-species labels, blank-separated
    double emxx11, emxx12;  // species 1 in endmembers 1 and 2
  } cases[] = {
      {"one site of multiplicity 2", "OL  SITE  (M(2):MG,FE)\nFO  MG,MG\nFA  FE,FE\n", 1, "MG(M) FE(M)", 1.0, 0.0},
      {"'-' and ',' are the same separator; extra words ignored",
       "OL  SITE  (M(2):MG,FE)\nFO  MG-MG,FE\nFA  FE,FE\n", 1, "MG(M) FE(M)", 1.0, 0.0},
      {"mixed occupancy", "OL  SITE  (M(2):MG,FE)\nFO  MG,FE\nFA  FE,FE\n", 1, "MG(M) FE(M)", 0.5, 0.0},
      {"multiplicity 2.5: two positions over 2.5", "OL  SITE  (M(5/2):MG,FE)\nFO  MG,MG\nFA  FE,FE\n", 1,
       "MG(M) FE(M)", 0.8, 0.0},
      {"multiplicity 0 becomes 1", "OL  SITE  (M(0):MG,FE)\nFO  MG\nFA  FE\n", 1, "MG(M) FE(M)", 1.0, 0.0},
      {"unused species and a site with one species left are pruned",
       "OL  SITE  (A(1):NA,MG,FE,CA-B(1):SI,AL)\nFO  MG-SI\nFA  FE-SI\n", 1, "MG(A) FE(A)", 1.0, 0.0},
      {"a site below multiplicity 1 has no positions and goes",
       "OL  SITE  (A(1/2):CA,NA-M(1):MG,FE)\nFO  MG\nFA  FE\n", 1, "MG(M) FE(M)", 1.0, 0.0},
  };
  // Stop at the first wrong solution count, because the tables compared afterwards are those of
  // slot 1 and would mean nothing without it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dbfx::readdb(solutions(c.entry));
    ASSERT_EQ(plin.nsol, 1);
    EXPECT_EQ(plch.modell[1].str(), "S");
    EXPECT_EQ(plin.nsite[1], c.nsite);
    std::string siel;
    // The labels are joined in table order, so the comparison catches a changed species order as
    // well as a wrong name or a species that should have been pruned.
    for (int j = 1; j <= plin.nsiel[1]; ++j) siel += (j > 1 ? " " : "") + plch.siel[1][j].str();
    EXPECT_EQ(siel, c.siel);
    // A site fraction is the number of positions the species fills divided by the multiplicity as
    // written. MG,FE on M(2) gives 1/2 = 0.5; M(5/2) has only two positions, both MG, and gives
    // 2/2.5 = 0.8.
    EXPECT_DOUBLE_EQ(plre.emxx[1][1][1], c.emxx11);
    EXPECT_DOUBLE_EQ(plre.emxx[1][1][2], c.emxx12);
  }
  // After pruning the occupancy numbers follow the remaining species: FA puts
  // FE, now species 2 of the site, on its position.
  dbfx::readdb(solutions("OL  SITE  (A(1):NA,MG,FE,CA-B(1):SI,AL)\nFO  MG-SI\nFA  FE-SI\n"));
  // FE was third in the list NA,MG,FE,CA. Without the unused NA and CA it is second, and site B,
  // where only SI is left, no longer counts, so A is the first site.
  EXPECT_EQ(plin.elsi[1][2][1][1], 2);
  EXPECT_EQ(plin.nelps[1][1], 2);
  EXPECT_EQ(plch.chsite[1][1].str(), "A");
}

// The code is a list of words with an optional number after ')'. Each case states what all of
// these leave behind: the letter, alpha, the two flags and the count of excluded solutions.
TEST(Solution, ModelCodes) {
  struct Case {
    const char* code;
    const char* letter;
    double alpha;
    bool solok, marcod;
    int nexsol;
  } cases[] = {
      {"IDEAL", "I", 1.0, true, false, 0},
      {"SITE", "S", 1.0, true, false, 0},
      {"SITE,MARGULES)2", "S", 2.0, true, true, 0},
      {"IDEAL)0", "I", 1.0, true, false, 0},
      {"IDEAL)-1", "I", 1.0, false, false, 0},  // ')-1' keeps alpha, its '-' clears solok
      {"SITE,EXCL", "S", 1.0, true, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    dbfx::readdb(solutions(std::string("OL  ") + c.code + "  (M(1):MG,FE)\nFO  MG\nFA  FE\n"));
    ASSERT_EQ(plin.nsol, 1);
    EXPECT_EQ(plch.modell[1].str(), c.letter);
    // Only a positive number replaces alpha here: )2 gives 2.0, while )0 and )-1 both leave 1.0.
    EXPECT_DOUBLE_EQ(plre.alpha[1], c.alpha);
    EXPECT_EQ(pllo.solok[1], c.solok);
    EXPECT_EQ(inlo.marcod[1], c.marcod);
    EXPECT_EQ(plin.nexsol, c.nexsol);
    EXPECT_EQ(inlo.null[dbfx::phase("FO")], c.nexsol > 0);  // endmembers of an excluded solution
  }
  // SITE without a site list: ideal, and the cleared code expects no Margules terms.
  dbfx::readdb(solutions("OL  SITE,MARGULES  ()\nFO\nFA\n*** MARGULES\nFO - FA\n12  1000\n"));
  EXPECT_EQ(plch.modell[1].str(), "I");
  EXPECT_FALSE(inlo.marcod[1]);
  // The count stays 0 although the database does hold a term line for FO - FA.
  EXPECT_EQ(plin.nmarg[1], 0);
}

// Four entries are read and only the last one survives. It must end up in slot 1, which shows that
// each of the three before it gave its slot back.
TEST(Solution, SkippedDroppedAndLeftOutSolutionsFreeTheirSlot) {
  const std::string out = dbfx::readdb(
      solutions("S1  SKIP,EXCL  (M(1):MG,FE)\nFO  MG\nFA  FE\n"
                "S2  SITE  (M(1):MG,FE)\nFO  MG\nXX  FE\n"
                "ORTHOPYROXENE  EXT  ()\nFO\nFA\n"
                "S3  SITE  (M(1):MG,FE)\nFO  MG\nFA  FE\n"),
      true);
  // S1 is skipped by its code, S2 keeps only FO because XX is no mineral of the database, and
  // ORTHOPYROXENE has no activities.
  ASSERT_EQ(plin.nsol, 1);
  EXPECT_EQ(plch.solnam[1].str(), "S3");
  EXPECT_EQ(plin.nexsol, 0);  // SKIP wins over EXCL
  for (const char* line : {" --------->S1               : explicitly excluded",
                           " S2               --------->XX               not a considered phase",
                           " --------->S2               : less than two endmembers\n \n",
                           " ORTHOPYROXENE    : the built-in model gives no activities, the solution is left out",
                           " S3               O.K., endmembers:   FO                FA"})
    EXPECT_NE(out.find(line), std::string::npos) << line;
  // Only the solution without activities is reported with the trace off.
  EXPECT_EQ(dbfx::readdb(solutions("ORTHOPYROXENE  EXT  ()\nFO\nFA\n")),
            "\n ORTHOPYROXENE    : the built-in model gives no activities, the solution is left out\n");
  // FO was listed by the solution left out, so its link to a solution must be gone too, not just
  // the solution count.
  EXPECT_EQ(plin.emsol[dbfx::phase("FO")], 0);
}

// The word REF is matched in capitals only. The lines therefore give two references, the
// endmembers FO and FA, and an unknown name that is passed over.
TEST(Solution, EndmemberLinesReferencesAndVanLaarNumbers) {
  dbfx::readdb(solutions("OL  IDEAL  ()\nREF  first\nFO  X  4.0  0.1  0.01\nref  X\nREF  the reference\nFA  X\n"));
  ASSERT_EQ(plin.nsol, 1);
  EXPECT_EQ(plin.nend[1], 2);  // 'ref' is an endmember name, not found
  EXPECT_EQ(plin.em[1][2], dbfx::phase("FA"));
  // The second REF line replaces the text of the first.
  EXPECT_EQ(plch.solinfo[1].str(), "the reference");
  EXPECT_TRUE(pllo.laar[1]);
  EXPECT_DOUBLE_EQ(plre.vlaa0[1][1], 4.0);
  EXPECT_DOUBLE_EQ(plre.vlaat[1][1], 0.1);
  EXPECT_DOUBLE_EQ(plre.vlaap[1][1], 0.01);
  // One endmember with numbers is enough to set the flag for the solution; FA, which has none,
  // gets 0 instead of an old value.
  EXPECT_DOUBLE_EQ(plre.vlaa0[1][2], 0.0);
}

// The entry lists the endmembers in another order than the model and leaves one out, so position
// in the solution and position in the model differ.
TEST(Solution, BuiltInModelBinding) {
  // FSP lists ALBITE, K-FELDSPAR, ANORTHITE in model order.
  dbfx::readdb(solutions("FSP  EXT  ()\nANORTHITE\nALBITE\n"));
  ASSERT_EQ(plin.nsol, 1);
  EXPECT_EQ(plch.modell[1].str(), "F");
  EXPECT_EQ(plch.solinfo[1].str(), "external");
  EXPECT_EQ(plin.nembas[1], 3);
  // Indexed by model endmember, with element 0 unused: ALBITE is the second line of the entry,
  // K-FELDSPAR is missing and gets 0, ANORTHITE is the first line.
  const int embcod[] = {0, 2, 0, 1};
  for (int m = 1; m <= 3; ++m) EXPECT_EQ(plin.embcod[1][m], embcod[m]) << m;
  for (int k = 1; k <= 2; ++k) EXPECT_EQ(inch.manam[k], plch.name[plin.em[1][k]]);
}

// Death tests: limits and record errors stop with their message.
struct Stop {
  const char* what;
  std::string entries;
  // A regular expression, not plain text: parentheses of the expected output need a backslash, and
  // " *" stands for any number of padding blanks.
  const char* message;
};

// Gives only the header line, for n = 2 "OL  SITE  (S1(1):MG,FE-S2(1):MG,FE)"; the caller adds the
// endmember lines.
std::string manysites(int n) {
  std::string s = "OL  SITE  (";
  for (int k = 1; k <= n; ++k) s += (k > 1 ? "-S" : "S") + std::to_string(k) + "(1):MG,FE";
  return s + ")\n";
}

// Each solution gets two known endmembers, because one with fewer would be dropped and free its
// slot, and the limit would not be reached.
std::string manysolutions(int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) s += "OL" + std::to_string(k) + "  IDEAL  ()\nFO\nFA\n";
  return s;
}

TEST(SolutionDeath, LimitsAndRecordErrors) {
  std::string sixteen = "OL  IDEAL  ()\n";
  for (int k = 1; k <= 16; ++k) sixteen += "E" + std::to_string(k) + "\n";
  std::string ems;
  // The sixteen names need mineral records of their own, since unknown names are left out and
  // would not count towards the limit.
  for (int k = 1; k <= 16; ++k) ems += mineral("E" + std::to_string(k), "MG(1)");
  // Three sites of nine species make 27 site species, above the limit of 25, while each site stays
  // within the 10 species and 10 positions allowed on one site.
  std::string species26 = "OL  SITE  (";
  for (int s = 1; s <= 3; ++s) {
    species26 += (s > 1 ? "-T" : "T") + std::to_string(s) + "(9):";
    for (int k = 1; k <= 9; ++k) species26 += std::string(k > 1 ? "," : "") + "X" + std::to_string(k);
  }
  species26 += ")\nFO  ";
  std::string fa = "\nFA  ";
  for (int s = 1; s <= 3; ++s)
    for (int k = 1; k <= 9; ++k) {
      // FO puts every species of a site on one of its nine positions, so pruning can remove none
      // of the 27. FA lists them in reverse order.
      species26 += "X" + std::to_string(k) + ",";
      fa += "X" + std::to_string(10 - k) + ",";
    }
  species26 += fa + "\n";
  const Stop stops[] = {
      {"SITMAX", manysites(11) + "FO  MG\nFA  FE\n",
       "The maximum number of sites in a solution phase is set to    10\n"
       " The solution: OL               has    11 sites"},
      {"EMAX", sixteen,
       "The maximum number of endmembers in a solution phase is set to    15\n"
       " The solution: OL               has    16 endmembers"},
      {"undefined species", "OL  SITE  (M(1):MG,FE)\nFO  MG\nFA  CA\n",
       " Solution: OL               endmember: FA *\n the element \"CA      \" was not defined for this solution."},
      {"occupancy too short", "OL  SITE  (M(2):MG,FE)\nFO  MG\n", "the element \"        \" was not defined"},
      {"species per site", "OL  SITE  (M(1):A,B,C,D,E,F,G,H,I,J,K)\nFO  A\nFA  B\n",
       "The maximum number of species on a site is set to    10"},
      {"positions per site", "OL  SITE  (M(11):MG,FE)\nFO  MG\nFA  FE\n",
       "The maximum number of positions on a site is set to    10"},
      {"site species", species26,
       "The maximum number of site species in a solution phase is set to    25"},
      {"site-species label", "OL  SITE  (SITENAME(1):SPECIES1,FE)\nFO  SPECIES1\nFA  FE\n",
       "The label of a site species is limited to   16 characters\n"
       " The solution: OL               has the site species SPECIES1\\(SITENAME\\)"},
      {"site list past the working text", "OL  SITE  (" + std::string(120, ',') + "M(1):MG,FE)\nFO  MG\nFA  FE\n",
       "The site list of solution: OL               needs more than   250 characters"},
      {"SOMAX", manysolutions(41),
       "The maximum number of solution phases is set to    40\n"
       " This limit was exeeded with the phase: OL41"},
      {"built-in model without the endmember", "G-OLIV  EXT  ()\nFO\nFA\n",
       " G-OLIV           :there is no data for FO               in external subroutine"},
      {"not a built-in model", "NOMODEL  EXT  ()\nFA\nFO\n",
       " NOMODEL          :there is no data for FA               in external subroutine"},
  };
  for (const auto& c : stops) {
    SCOPED_TRACE(c.what);
    // Built here instead of with `solutions`, because the extra minerals must stand before the
    // solution section starts.
    const std::string db = dbfx::elements() + "*** MINERAL DATA\n" + mineral("FO", "MG(2)SI(1)O(4)") +
                           mineral("FA", "FE(2)SI(1)O(4)") + ems + "*** SOLUTION DATA\n" + c.entries + "*** END\n";
    // The read runs in a child process, so its exit ends neither this test nor the loop. Both the
    // exit code and the message on the error stream must match.
    EXPECT_EXIT(dbfx::dies_reading(db), ::testing::ExitedWithCode(EXIT_FATAL), c.message);
  }
}

}  // namespace
