// The tableau operations run in the minimizer's loops and must not use the
// heap outside their trace lines. Heap allocations are counted for every test executable.
#include <gtest/gtest.h>

#include "tests/common/alloc_count.h"

#include "minimizer/gmini.h"
#include "report/prtcal.h"
#include "tests/minimizer/fixture.h"


namespace {

TEST(NoHeap, TableauOperationsWithoutTrace) {
  fx::reset(1000.0);
  fx::components({"A", "B"});
  const int ea = fx::phase("EA", "ea", {1, 0}, -300.0);
  const int eb = fx::phase("EB", "eb", {0, 1}, -400.0);
  const int q = fx::phase("Q", "q", {1, 1}, -2000.0);
  const int is = fx::solution("S", {ea, eb});
  fx::bulk({1, 1});
  fx::start();

  const long before = heap_allocations();
  fx::insert(is, {0.3, 0.7});
  fullres();
  fullred();
  int leave = 0;
  double newn[COMAX + 1];
  machrea(q, leave, newn);
  colchg(q, leave);
  for (int r = 1; r <= plin.nc; ++r) plre.nn[r] = newn[r];
  reduce(leave);
  plin.LOO1 = 2;
  clean(Clean::DropStale);
  prtcal();
  const long used = heap_allocations() - before;

  EXPECT_EQ(used, 0);
  EXPECT_EQ(leave, 1);
}

}  // namespace
