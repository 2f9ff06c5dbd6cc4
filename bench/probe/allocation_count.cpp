#include "allocation_count.h"

#include <cstddef>

// glibc's own entry points, which the counting versions below hand on to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
}

namespace {
// Per thread, so that the toolkit's helper threads do not blur the event thread's figure; a plain
// integer in static TLS, which needs no allocation of its own.
thread_local std::uint64_t allocations = 0;
}  // namespace

std::uint64_t allocationsOnThisThread() { return allocations; }

extern "C" {

void* malloc(std::size_t size)
{
    ++allocations;
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    ++allocations;
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size)
{
    ++allocations;
    return __libc_realloc(block, size);
}

}  // extern "C"
