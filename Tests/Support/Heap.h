#pragma once

#include <cstddef>

namespace support {

/// What the process holds on its heap now.
std::size_t heapBytes();

/// The most that the heap held at any moment while it lived, where the allocator can tell; see `isExact`.
class HeapPeak {
public:
    HeapPeak();
    ~HeapPeak();
    HeapPeak(const HeapPeak&) = delete;
    HeapPeak& operator=(const HeapPeak&) = delete;

    /// Above what the heap held when the watch began.
    std::size_t growth() const;
    /// Only the address sanitizer's allocator tells of every allocation; elsewhere nothing is watched.
    static bool isExact();

private:
    std::size_t start_;
};

} // namespace support
