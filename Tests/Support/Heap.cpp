/*
 * Measures the heap now and, under the address sanitizer, its highest level during a watch. An
 * allocation hook raises a shared peak while a HeapPeak is alive. The peak and the switch are
 * global, so only one watch may run at a time.
 */
#include "Support/Heap.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>

#ifdef __SANITIZE_ADDRESS__
extern "C" {
std::size_t __sanitizer_get_current_allocated_bytes();
int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, std::size_t),
                                              void (*onFree)(const volatile void*));
}
#endif

namespace support {

std::size_t heapBytes() {
#ifdef __SANITIZE_ADDRESS__
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks are mapped outside the arenas and counted apart, so both numbers are needed.
    return heap.uordblks + heap.hblkhd;
#endif
}

#ifdef __SANITIZE_ADDRESS__
namespace {

std::atomic<bool> watching = false;
std::atomic<std::size_t> peak = 0;

void notePeak(const volatile void* /*block*/, std::size_t /*size*/) {
    if (!watching) return;
    const std::size_t now = __sanitizer_get_current_allocated_bytes();
    // A failed exchange loads the present peak into `seen`. With now = 500 and seen = 300, another
    // thread's 600 ends the loop and stays.
    for (std::size_t seen = peak; now > seen && !peak.compare_exchange_weak(seen, now);) {
    }
}

/// The allocator installs neither hook without the other, and none can be taken out again.
void noteFree(const volatile void* /*block*/) {}

} // namespace

HeapPeak::HeapPeak() : start_(heapBytes()) {
    // Being static, this installs the hooks once per process, however many watches follow.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(notePeak, noteFree) != 0;
    static_cast<void>(installed);
    // Set before the switch, so that the hook never compares with an earlier watch's peak.
    peak = start_;
    watching = true;
}

HeapPeak::~HeapPeak() {
    watching = false;
}

std::size_t HeapPeak::growth() const {
    return std::max<std::size_t>(peak, heapBytes()) - start_;
}
#endif

} // namespace support
