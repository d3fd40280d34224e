// The tableau operations run in the minimizer's loops and must not use the
// heap outside their trace lines. Global operator new is counted here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "minimizer/gmini.h"
#include "report/prtcal.h"
#include "tests/minimizer/fixture.h"

namespace {
long allocations = 0;
}

void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

  const long before = allocations;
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
  const long used = allocations - before;

  EXPECT_EQ(used, 0);
  EXPECT_EQ(leave, 1);
}

}  // namespace
