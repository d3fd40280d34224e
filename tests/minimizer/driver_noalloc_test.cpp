// A whole equilibrium with a non-ideal solution runs without the heap while
// the trace is off: the driver, the composition search and the minimizations.
#include "tests/common/alloc_count.h"
#include "tests/minimizer/driver_fixture.h"

namespace {

TEST(NoHeap, EquilibriumWithoutTrace) {
  // A site-mixing binary with a Margules term beside a pure phase; the first
  // equilibrium self-tests the solution, the second is counted.
  const std::string db = dfx::header({"MGO", "FEO"}) + "*** MINERAL DATA\n" +
                         dfx::mineral("FO", "MGO(2)", -1200000.0, 0.0) + dfx::mineral("FA", "FEO(2)", -1200000.0, 0.0) +
                         dfx::mineral("PX", "MGO(1)FEO(1)", -1211000.0, 0.0) +
                         "*** SOLUTION DATA\nOL  SITE,MARGULES  (M(2):MG,FE)\nFO  MG,MG\nFA  FE,FE\n" +
                         "*** MARGULES\nFO - FA\n12  8000\n";
  dfx::readdb(db, {1.2, 0.8});
  dfx::equilibrium(700.0, 1.0);
  ASSERT_TRUE(pllo.soltested);
  nurvonpt();
  calstr();
  const long before = heap_allocations();
  pelori();
  const long used = heap_allocations() - before;
  EXPECT_EQ(used, 0);
  EXPECT_EQ(plin.nstable, 2);
  EXPECT_GT(toin.nnonid, 0);
}

}  // namespace
