#pragma once

#include <random>
#include <string>

namespace support {

/// The same bytes with a few random faults: flipped, lost, repeated or cut off, or a piece put in that readers are
/// known to stumble over (signs, huge numbers, quotes, brackets).
std::string damage(std::string bytes, std::mt19937& random);

} // namespace support
