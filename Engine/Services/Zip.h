#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::zip {

inline constexpr std::size_t kDefaultSizeLimit = std::size_t{64} << 20;

/// The bytes of the first entry of an archive held in memory. Nothing when the archive is damaged
/// or empty, or when the entry unpacks to more than the limit, whatever size it claims.
std::optional<std::string> readFirstEntry(std::string_view archive, std::size_t sizeLimit = kDefaultSizeLimit);

} // namespace engine::zip
