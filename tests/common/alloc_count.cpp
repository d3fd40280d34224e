/*
 * Replaces global operator new and delete with malloc and free, counting as it allocates.
 */
#include "tests/common/alloc_count.h"

#include <cstdlib>
#include <new>

namespace {
long allocations = 0;
}

long heap_allocations() { return allocations; }

void* operator new(std::size_t n) {
  ++allocations;
  // malloc(0) may return null, which would wrongly throw.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
