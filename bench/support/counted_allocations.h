#pragma once

// Counts every heap allocation of the benchmark program: operator new is
// replaced by one that counts and takes its memory from malloc. Include it
// in one source file of the program only (it defines the operators).
#include <atomic>
#include <cstdlib>
#include <new>

namespace tessaro::bench {

// The allocations so far.
inline std::atomic<long> allocations{0};

}  // namespace tessaro::bench

void* operator new(std::size_t size) {
    tessaro::bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
