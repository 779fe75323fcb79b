#pragma once

#include <cstddef>

namespace support {

/// What the process holds on its heap now.
std::size_t heapBytes();

#ifdef __SANITIZE_ADDRESS__
/// The most that the heap held at any moment while it lived. Only the address sanitizer's allocator tells of every
/// block, and the tests are always built with it.
class HeapPeak {
public:
    HeapPeak();
    ~HeapPeak();
    HeapPeak(const HeapPeak&) = delete;
    HeapPeak& operator=(const HeapPeak&) = delete;

    /// Above what the heap held when the watch began.
    std::size_t growth() const;

private:
    std::size_t start_;
};
#endif

} // namespace support
