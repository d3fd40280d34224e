// Count of global operator new calls in this test process, for the tests that
// check that a hot path does not use the heap.
#pragma once

/// Number of heap allocations since the process started.
long heap_allocations();
