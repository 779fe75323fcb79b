/*
 * Adds the data eight bytes at a time in a 64-bit sum and folds that to 16 bits at the end.
 */
#include "Utils/Codec/Checksum.h"

#include <algorithm>
#include <cstring>

namespace {

/// Adds the four 16-bit lanes of a word, which keeps its ones' complement sum.
std::uint64_t fold(std::uint64_t word) {
    constexpr std::uint64_t kEvenLanes = 0x0000FFFF0000FFFF;
    // The lanes 1, 2, 3 and 4 become the pairs 3 and 7, and then 10.
    const std::uint64_t pairs = (word & kEvenLanes) + ((word >> 16) & kEvenLanes);
    return (pairs & 0xFFFFFFFF) + (pairs >> 32);
}

} // namespace

std::uint16_t ones_complement_sum(std::uint16_t initial, const void* data, std::size_t length) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t sum = initial;
    for (std::size_t offset = 0; offset < length; offset += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        // A shorter last piece is filled up with zero bytes, and nothing is read past the end.
        std::memcpy(&word, bytes + offset, std::min(sizeof word, length - offset));
        sum += fold(word);
        // Each word adds at most 4 * 0xFFFF, so a sum below the top bit cannot overflow.
        if (sum >> 63) sum = fold(sum);
    }
    while (sum > 0xFFFF) sum = fold(sum);
    return static_cast<std::uint16_t>(sum);
}

std::uint16_t checksum(const void* data, std::size_t length) {
    return checksum_with_prefix(0, data, length);
}

std::uint16_t checksum_with_prefix(std::uint16_t prefix, const void* data, std::size_t length) {
    return static_cast<std::uint16_t>(~ones_complement_sum(prefix, data, length));
}
