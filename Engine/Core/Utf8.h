#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

/// Each byte that belongs to no well-formed sequence becomes U+FFFD.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view characters);
/// The text's first characters, as many as `count` at the most, counted as `decode` counts them. No character is split.
std::string_view prefix(std::string_view text, std::size_t count);

} // namespace engine::utf8
