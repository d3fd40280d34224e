// Database reading driver: sections and their end, the run's components, the
// pick list with its expansion, repeated reads, trace lines.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "database/dbread.h"
#include "dbread_util.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/store.h"

namespace {

using dbfx::mineral;

// Entries 1 to nc of the name table are the components, so the phases start at nc + 1. They are
// joined in table order, which makes the order part of each comparison.
std::string names() {
  std::string s;
  for (int i = plin.nc + 1; i <= plin.npha; ++i) s += (s.empty() ? "" : " ") + plch.name[i].str();
  return s;
}

// The order fixes the chem index of each element: SI 1, MG 2, FE 3, O 4, E 5.
const std::string SMALL = dbfx::header({"SI", "MG", "FE", "O", "E"});

// Most bodies place a mineral behind the line under test, so the list of phases shows whether
// reading went on. In the "*** NOTES" case QZ is passed over and reading resumes at the next
// section line, which leaves PER as the first phase. A heading that holds both MINERAL DATA and
// GAS DATA gives the type FLU.
TEST(Dbread, SectionLinesSelectAndEndTheReading) {
  const std::string qz = mineral("QZ", "SI(1)O(2)"), per = mineral("PER", "MG(1)O(1)");
  struct Case {
    const char* what;
    std::string body;
    const char* phases;
    const char* type;  // of the first phase
  } cases[] = {
      {"END line", "*** MINERAL DATA\n" + qz + "*** END\n" + per, "QZ", "MIN"},
      {"no END line: read to the end of the file", "*** MINERAL DATA\n" + qz + per, "QZ PER", "MIN"},
      {"APPENDED contains END", "*** MINERAL DATA\n" + qz + "*** APPENDED DATA\n" + per, "QZ", "MIN"},
      {"FINISH", "*** MINERAL DATA\n" + qz + "*** FINISH\n" + per, "QZ", "MIN"},
      {"'** ' is an ordinary line", "*** MINERAL DATA\n** note\n" + qz + per, "QZ PER", "MIN"},
      {"unknown section skipped", "*** NOTES\n" + qz + "*** GAS DATA\n" + per, "PER", "FLU"},
      {"comments and blank lines", "*** MINERAL DATA\n! QZ  SI(1)\n\n" + qz, "QZ", "MIN"},
      {"the later keyword test wins", "*** MINERAL DATA, GAS DATA\n" + qz, "QZ", "FLU"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dbfx::readdb(SMALL + c.body);
    EXPECT_EQ(names(), c.phases);
    EXPECT_EQ(plch.phasid[plin.nc + 1].str(), c.type);
  }
}

TEST(Dbread, ComponentsOfTheBulkAndAlwaysE) {
  dbfx::opendb(dbfx::tmpfile("comps.dat", SMALL + "*** MINERAL DATA\n" + mineral("QZ", "SI(1)O(2)") +
                                          mineral("FA", "FE(2)SI(1)O(4)")));
  // Opening the database fills chem, so the amounts must be cleared after opendb and before
  // dbread.
  for (int d = 1; d <= COMAX; ++d) inre.chem[d] = 0.0;
  inre.chem[1] = 2.0;  // SI
  inre.chem[2] = 1.0;  // MG
  inre.chem[4] = 5.0;  // O
  dbread();
  // SI, MG and O have amounts; E joins them with an amount of 0, while FE at 0 is left out.
  ASSERT_EQ(plin.nc, 4);
  const char* comps[] = {"", "\"SI\"", "\"MG\"", "\"O\"", "\"E\""};
  // Leads from the run's component number back to the header's column. FE drops out, so component
  // 3 is column 4 and component 4 is column 5.
  const int chmcod[] = {0, 1, 2, 4, 5};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(plch.name[k].str(), comps[k]);
    EXPECT_EQ(inin.chmcod[k], chmcod[k]);
  }
  // bulk uses the run's numbering: bulk[3] is the O amount set in chem[4].
  EXPECT_DOUBLE_EQ(inre.bulk[3], 5.0);
  EXPECT_DOUBLE_EQ(inre.bulk[4], 0.0);
  EXPECT_EQ(names(), "QZ");  // FA has FE, outside the system
  // QZ is the only phase and so sits at npha; its O(2) is stored under component 3.
  EXPECT_DOUBLE_EQ(plre.xx[plin.npha][3], 2.0);
}

// The header names SI and O, but with both amounts at 0 nothing is left to build a system from.
// The amounts are cleared inside the child process, so the tables of later tests are untouched.
TEST(DbreadDeath, NoComponentStops) {
  const std::string db = dbfx::tmpfile("nocomp.dat", dbfx::header({"SI", "O"}) + "*** END\n");
  EXPECT_EXIT(
      {
        dbfx::opendb(db);
        for (int d = 1; d <= COMAX; ++d) inre.chem[d] = 0.0;
        io::set_screen(&std::cerr);
        dbread();
      },
      ::testing::ExitedWithCode(EXIT_FATAL), "The number of components for this system is zero");
}

// Olivine-like solution of two endmembers and a combined phase of two parts.
const std::string PICKDB = SMALL + "*** MINERAL DATA\n" + mineral("QZ", "SI(1)O(2)") +
                           mineral("PER", "MG(1)O(1)") + mineral("FORSTERITE", "MG(2)SI(1)O(4)") +
                           mineral("FAYALITE", "FE(2)SI(1)O(4)") +
                           "MIX  SI(1)MG(1)O(3)\nCOM  QZ[1]PER[1]  1  NONE\n" +
                           "*** SOLUTION DATA\nOLIVINE  SITE  (M(2):MG,FE)\nFORSTERITE  MG,MG\nFAYALITE  FE,FE\n"
                           "*** END\n";

// A solution name stands for its endmembers, and a combined phase brings in its parts, so "mix"
// also loads QZ and PER. A leading "-" takes a name out again. FAYALITE, picked by name and
// through OLIVINE, still appears once.
TEST(Dbread, PickListExpandsSolutionsAndCombinedPhases) {
  struct Case {
    std::vector<const char*> pick;
    const char* phases;
    int nsol;
  } cases[] = {
      {{"OLIVINE"}, "FORSTERITE FAYALITE", 1},
      {{"OLIVINE", "-FAYALITE"}, "FORSTERITE", 0},  // one endmember left: dropped
      {{"mix"}, "QZ PER MIX", 0},                   // the pick test ignores letter case
      {{"-QZ"}, "", 0},                             // exclusions alone pick nothing
      {{"QZ", "OLIVINE", "FAYALITE"}, "QZ FORSTERITE FAYALITE", 1},
  };
  const std::string db = dbfx::tmpfile("pick.dat", PICKDB);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phases);
    // Each case opens the file anew, since the read before it has moved past the header.
    dbfx::opendb(db);
    plin.npick = 0;
    // The list counts from 1, so npick is raised before the name is stored.
    for (const char* p : c.pick) plch.pick[++plin.npick] = p;
    dbread();
    EXPECT_EQ(names(), c.phases);
    EXPECT_EQ(plin.nsol, c.nsol);
    // However far the list was expanded, the read must leave no names behind in npickr and pickr.
    EXPECT_EQ(plin.npickr, 0);
    EXPECT_TRUE(plch.pickr[1].isblank());
  }
}

// The list given is exactly full and acceptable as it stands; only the expansion overflows it. P2
// to P45 match nothing in PICKDB but still take up places.
TEST(DbreadDeath, PickListPastItsLimitStops) {
  const std::string db = dbfx::tmpfile("pickmax.dat", PICKDB);
  EXPECT_EXIT(
      {
        dbfx::opendb(db);
        plin.npick = PICKMAX;
        plch.pick[1] = "OLIVINE";  // replaced by its two endmembers: 46 names
        for (int j = 2; j <= PICKMAX; ++j) plch.pick[j] = "P" + std::to_string(j);
        io::set_screen(&std::cerr);
        dbread();
      },
      ::testing::ExitedWithCode(EXIT_FATAL), "The maximum number of names in the pick list is set to    45");
}

// Reader-owned members compared byte for byte.
template <class T>
bool same(const T& a, const T& b) {
  // T is deduced as the full array type, so sizeof covers all elements, including slots past the
  // current counts. That is where leftovers of an earlier read would show. A pointer passed here
  // would compare only the pointer itself.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Copies the global tables at the moment it is constructed, so where an object is created decides
// which read it records.
struct Snapshot {
  std::unique_ptr<Plch> ch = std::make_unique<Plch>(plch);
  std::unique_ptr<Plin> in = std::make_unique<Plin>(plin);
  std::unique_ptr<Plre> re = std::make_unique<Plre>(plre);
  std::unique_ptr<Inlo> lo = std::make_unique<Inlo>(inlo);
  std::unique_ptr<Dare> store = std::make_unique<Dare>(dare);
  // Sized to match pllo.solok with its unused index 0; the copy takes its byte count from this
  // member.
  bool solok[SOLSLOT + 1];
  Snapshot() { std::memcpy(solok, pllo.solok, sizeof solok); }
};

// Only the members listed here are compared, although the snapshot holds whole structures. A table
// newly filled by the reader needs its own line to be covered.
void expect_same(const Snapshot& a, const Snapshot& b) {
  EXPECT_TRUE(same(a.ch->name, b.ch->name));
  EXPECT_TRUE(same(a.ch->siel, b.ch->siel));
  EXPECT_TRUE(same(a.ch->solnam, b.ch->solnam));
  EXPECT_TRUE(same(a.ch->elons, b.ch->elons));
  EXPECT_TRUE(same(a.ch->solinfo, b.ch->solinfo));
  EXPECT_TRUE(same(a.in->em, b.in->em));
  EXPECT_TRUE(same(a.in->nend, b.in->nend));
  EXPECT_TRUE(same(a.in->elsi, b.in->elsi));
  EXPECT_TRUE(same(a.in->emqq, b.in->emqq));
  EXPECT_TRUE(same(a.in->indx, b.in->indx));
  EXPECT_TRUE(same(a.in->sindx, b.in->sindx));
  EXPECT_TRUE(same(a.in->emsol, b.in->emsol));
  EXPECT_TRUE(same(a.in->sis, b.in->sis));
  EXPECT_TRUE(same(a.re->xx, b.re->xx));
  EXPECT_TRUE(same(a.re->emxx, b.re->emxx));
  EXPECT_TRUE(same(a.re->wh, b.re->wh));
  EXPECT_TRUE(same(a.re->sxx, b.re->sxx));
  EXPECT_TRUE(same(a.re->xemfix, b.re->xemfix));
  EXPECT_TRUE(same(a.lo->null, b.lo->null));
  EXPECT_TRUE(same(a.lo->marcod, b.lo->marcod));
  EXPECT_TRUE(same(a.store->redata, b.store->redata));
  EXPECT_TRUE(same(a.solok, b.solok));
  EXPECT_EQ(a.in->npha, b.in->npha);
  EXPECT_EQ(a.in->nsol, b.in->nsol);
  EXPECT_EQ(a.in->nsed, b.in->nsed);
}

// Reads small, full, then small again, and requires both small reads to leave the same bytes. An
// entry the full read writes and the next read fails to clear differs from the first snapshot.
TEST(Dbread, ASecondReadLeavesNothingOfTheFirst) {
  const std::string full = std::string(PEL_SOURCE_DIR) + "/tests/database/fixtures/fulldb.dat";
  // Bulk of SIO2 and MGO only: no solution keeps two endmembers.
  auto small = [&] {
    dbfx::opendb(full);
    // Opening restores every component, so the cut to the first two must be repeated after each
    // opendb.
    for (int d = 3; d <= COMAX; ++d) inre.chem[d] = 0.0;
    dbread();
  };
  small();
  const Snapshot fresh;
  EXPECT_EQ(plin.nsol, 0);
  dbfx::opendb(full);  // all components: five solutions, seeds, fixed phases
  dbread();
  // Makes sure the middle read really filled the tables; otherwise the comparison would prove
  // little.
  EXPECT_EQ(plin.nsol, 5);
  small();
  // The second snapshot is taken in the call itself, directly after the last small read.
  expect_same(fresh, Snapshot());
}

// Checks one result from each kind of section, looking entries up by name because their numbers
// depend on what else is read. The lookups give 0 for a name that was not read.
TEST(Dbread, ExampleDatabaseReadsEverySection) {
  const std::string example = std::string(PEL_SOURCE_DIR) + "/examples/petrodb.txt";
  dbfx::opendb(example);
  dbread();
  const int is = dbfx::solution("PLAG");
  ASSERT_GT(is, 0);
  EXPECT_EQ(plin.nend[is], 2);
  // nsiel counts the species of all sites together, and siel is numbered the same way across the
  // sites.
  EXPECT_EQ(plin.nsiel[is], 4);
  EXPECT_EQ(plch.siel[is][4].str(), "AL(T)");
  EXPECT_EQ(plin.nmarg[is], 2);
  EXPECT_EQ(plin.nsmarg[is], 1);
  EXPECT_GT(dbfx::phase("PLAG50"), 0);
  ASSERT_EQ(plin.nsed, 1);
  // The first index is the seed and the second the endmember within its solution.
  EXPECT_DOUBLE_EQ(plre.sxx[1][2], 0.75);
  // The built-in feldspar beside the site-mixing plagioclase, and the fluids.
  const int fsp = dbfx::solution("FSP");
  ASSERT_GT(fsp, 0);
  EXPECT_EQ(plch.modell[fsp].str(), "F");
  EXPECT_EQ(plin.nend[fsp], 2);
  for (const char* fluid : {"STEAM", "CARBON-DIOXIDE"}) {
    const int i = dbfx::phase(fluid);
    ASSERT_GT(i, 0) << fluid;
    EXPECT_EQ(plch.phasid[i].str(), "FLU") << fluid;
  }
  // The example's experiments select code A: none of it is read then.
  dbfx::opendb(example);
  // The code must be set before dbread, which uses it while choosing entries. KYANITE is still
  // found, so the read did not simply come back empty.
  inch.use = "A";
  dbread();
  EXPECT_EQ(plin.nsol, 0);
  EXPECT_EQ(dbfx::phase("ALBITE"), 0);
  EXPECT_EQ(dbfx::phase("PLAG50"), 0);
  EXPECT_GT(dbfx::phase("KYANITE"), 0);
}

// MARGULES stands before any solution here, so no solution is waiting for parameters and the
// section is passed over with its own message. NOTES is not recognised at all, and the SKIP code
// excludes SS by name.
TEST(Dbread, TraceLines) {
  const std::string out = dbfx::readdb(
      SMALL + "*** MARGULES\nA - B\n12  1.0\n*** MINERAL DATA\n" + mineral("QZ", "SI(1)O(2)") +
          mineral("QZ", "SI(1)O(2)") + "*** NOTES\n" +
          "*** SOLUTION DATA\nSS  SKIP  ()\nQZ\n*** END\n",
      true);
  for (const char* line : {"\n *** MARGULES\n", " no solution phase is expecting Margules-Parameters\n",
                           " Section not read: data not recognized by PELORIN\n",
                           " --------->SS               : explicitly excluded\n", "\n *** END\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line;
  // The MARGULES section is not read, and says nothing about not being read.
  EXPECT_EQ(out.find("MARGULES\n Section not read"), std::string::npos);
  // Without the trace argument even an unrecognised section leaves the screen empty.
  EXPECT_EQ(dbfx::readdb(SMALL + "*** NOTES\n*** END\n"), "");
}

}  // namespace
