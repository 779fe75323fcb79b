#pragma once

#include <cstddef>
#include <cstdint>

/// The Internet checksum of RFC 1071, exported for other code that loads the game's library. Words
/// are summed in the machine's byte order, so a result stored as it is is in network order.
extern "C" {

[[gnu::visibility("default")]] std::uint16_t ones_complement_sum(std::uint16_t initial, const void* data,
                                                                 std::size_t length);

[[gnu::visibility("default")]] std::uint16_t checksum(const void* data, std::size_t length);

/// Continues a sum that was formed over a prefix, such as a pseudo-header.
[[gnu::visibility("default")]] std::uint16_t checksum_with_prefix(std::uint16_t prefix, const void* data,
                                                                  std::size_t length);
}
