#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replaced operator new above takes its memory from malloc, so free is the right release.
// Once inlined, the compiler sees memory from `new` going to free and warns; here that is by
// design, for the whole file, as the warning is judged where the call was inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace benchsupport {

long long allocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace benchsupport
