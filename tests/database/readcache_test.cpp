// The database read from the kept copy of its lines, and restored from a kept
// result, equals a fresh read from the file member by member: every block the
// reader writes, compared byte for byte after reads of other keys in between.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "database/dbread.h"
#include "database/records.h"
#include "state/gc.h"
#include "state/input.h"
#include "state/phase.h"
#include "state/store.h"
#include "tests/database/dbread_util.h"

namespace {

// Every block a read writes or reads.
struct Blocks {
  std::unique_ptr<Plch> ch = std::make_unique<Plch>(plch);
  std::unique_ptr<Plin> in = std::make_unique<Plin>(plin);
  std::unique_ptr<Plre> re = std::make_unique<Plre>(plre);
  std::unique_ptr<Dach> dch = std::make_unique<Dach>(dach);
  std::unique_ptr<Dain> din = std::make_unique<Dain>(dain);
  std::unique_ptr<Dalo> dlo = std::make_unique<Dalo>(dalo);
  std::unique_ptr<Dare> dre = std::make_unique<Dare>(dare);
  Pllo llo = pllo;
  Inlo ilo = inlo;
  Inin iin = inin;
  Inch ich = inch;
  Inre ire = inre;
  Secinfo sec = secinfo;
  Gcch gch = gcch;
  Gcin gin = gcin;
  Gclo glo = gclo;
  Gcre gre = gcre;
};

template <class T>
bool same(const T& a, const T& b) {
  return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(T)) == 0;
}

void expect_same(const Blocks& a, const Blocks& b) {
  EXPECT_TRUE(same(*a.ch, *b.ch)) << "plch";
  EXPECT_TRUE(same(*a.in, *b.in)) << "plin";
  EXPECT_TRUE(same(*a.re, *b.re)) << "plre";
  EXPECT_TRUE(same(a.llo, b.llo)) << "pllo";
  EXPECT_TRUE(same(a.ilo, b.ilo)) << "inlo";
  EXPECT_TRUE(same(a.iin, b.iin)) << "inin";
  EXPECT_TRUE(same(a.ich, b.ich)) << "inch";
  EXPECT_TRUE(same(a.ire, b.ire)) << "inre";
  EXPECT_TRUE(same(a.sec, b.sec)) << "secinfo";
  EXPECT_TRUE(same(*a.dch, *b.dch)) << "dach";
  EXPECT_TRUE(same(*a.din, *b.din)) << "dain";
  EXPECT_TRUE(same(*a.dlo, *b.dlo)) << "dalo";
  EXPECT_TRUE(same(*a.dre, *b.dre)) << "dare";
  EXPECT_TRUE(same(a.gch, b.gch)) << "gcch";
  EXPECT_TRUE(same(a.gin, b.gin)) << "gcin";
  EXPECT_TRUE(same(a.glo, b.glo)) << "gclo";
  EXPECT_TRUE(same(a.gre, b.gre)) << "gcre";
}

// The keys: every component and phase; SIO2 and MGO only; every component
// with a pick list naming a solution (read twice, its endmembers added) and a
// phase.
void key(int k) {
  for (int d = 1; d <= COMAX; ++d) inre.chem[d] = d <= inin.ncdb ? 1.0 : 0.0;
  inch.use = "*";
  inin.luse = 1;
  plin.npick = 0;
  for (auto& p : plch.pick) p.blank();
  if (k == 1) {
    for (int d = 3; d <= COMAX; ++d) inre.chem[d] = 0.0;
  } else if (k == 2) {
    plin.npick = 2;
    plch.pick[1] = "OLIVINE";
    plch.pick[2] = "QUARTZ";
  }
}

// What an evaluation of the phases changes between two reads: the current
// phase record (restored from the store), the van Laar sizes, the results.
void evaluate_some() {
  darest(plin.npha);
  gcre.gres = -12345.0;
  gcre.vres = 2.5;
  gclo.rootflag = true;
  for (int is = 1; is <= plin.nsol; ++is)
    for (int e = 1; e <= plin.nend[is]; ++e) plre.vlaa[is][e] = 0.75;
}

TEST(Dbkeep, KeptCopyAndKeptResultsEqualAFreshRead) {
  for (const char* file : {"/tests/database/fixtures/fulldb.dat", "/examples/petrodb.txt"}) {
    SCOPED_TRACE(file);
    const std::string db = std::string(PEL_SOURCE_DIR) + file;
    // Fresh reads: the database opened anew (its header read) before each.
    std::unique_ptr<Blocks> fresh[3];
    dbcache = false;
    for (int k = 0; k < 3; ++k) {
      dbfx::opendb(db);
      dbread();
      evaluate_some();
      key(k);
      dbread();
      fresh[k] = std::make_unique<Blocks>();
    }
    EXPECT_GT(fresh[0]->in->nsol, 0);
    EXPECT_NE(fresh[0]->in->npha, fresh[1]->in->npha);
    // One opening, reads of the keys in turn: from the kept lines (cache off),
    // then kept (first round) and restored (second round).
    for (bool cache : {false, true}) {
      dbcache = cache;
      dbfx::opendb(db);
      for (int k : {0, 1, 2, 0, 2, 1, 0}) {
        SCOPED_TRACE(testing::Message() << "cache " << cache << " key " << k);
        evaluate_some();
        key(k);
        dbread();
        expect_same(*fresh[k], Blocks());
      }
    }
    dbcache = true;
  }
}

}  // namespace
