#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Standard Base64 with padding and without line breaks.
namespace Base64 {

std::string encode(std::string_view bytes);

/// Nothing for a text of the wrong length or with a character that does not belong there.
std::optional<std::string> decode(std::string_view text);

} // namespace Base64
