// The reading routines sit in every loop over database and directives lines
// and must not use the heap. Heap allocations are counted for every test executable.
#include <gtest/gtest.h>

#include "tests/common/alloc_count.h"

#include "env/chemie.h"
#include "env/numbers.h"
#include "env/text.h"


namespace {

TEST(NoHeap, LineReadingRoutines) {
  Fstr<250> line("  Quartz  1.5E3  -1/3  2.5d-2  ");
  Fstr<16> word;
  Fstr<10> oxyde[4] = {"", "SI", "AL", "O"};
  const double oxanz[4] = {0.0, 2.0, 1.5, 0.0};
  double amounts[46];
  Fstr<500> formula("SI(1)AL(2)O(?)");
  double x = 0.0;
  bool same = false;
  int j = 0;

  const long before = heap_allocations();
  taxi(line, word);
  geli(line, x);
  geli(line, x);
  geli(line, x);
  same = vergl(word, "QUARTZ");
  j = labla(line) + fibla(word);
  chemie(45, 3, oxyde, oxanz, formula, amounts);
  const long used = heap_allocations() - before;

  EXPECT_EQ(used, 0);
  EXPECT_TRUE(same);
  EXPECT_DOUBLE_EQ(x, 0.025);
  EXPECT_EQ(j, 1);
  EXPECT_DOUBLE_EQ(amounts[3], 5.0);
}

}  // namespace
