#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace support {

/// The same bytes with a few random faults: flipped, lost, repeated or cut off, or a piece put in that readers are
/// known to stumble over (signs, huge numbers, quotes, brackets).
std::string damage(std::string bytes, std::mt19937& random);

/// Flips four bytes in the middle of a page of a database file, which its cipher then refuses to read. False where
/// the file could not be written.
bool flipFourBytesOfPage(const std::filesystem::path& database, int page, int pageSize);

} // namespace support
