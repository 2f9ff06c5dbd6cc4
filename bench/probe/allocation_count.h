#pragma once

#include <cstdint>

// Heap allocations (malloc, calloc, realloc, and so operator new) made by the calling thread
// since it started. Counted by this program's own malloc, which hands on to the C library's.
std::uint64_t allocationsOnThisThread();
