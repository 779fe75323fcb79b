/*
 * Reads attribute values out of the text of a layout element and splits and resolves names. The
 * readers take the text as an argument, so a caller first fetches it with attribute() or
 * required(). A malformed value goes to fail(), which throws a MarkupError that carries the
 * element's file and line.
 */
#include "Engine/Layout/Markup.h"

#include "Engine/Services/Files.h"

#include <charconv>
#include <cmath>

namespace engine::markup {
namespace {

/// Far beyond any screen, and well inside an int.
constexpr float kLargestNumber = 1e6F;

} // namespace

const std::string* Element::attribute(std::string_view name) const {
    const auto found = attributes.find(name);
    return found == attributes.end() ? nullptr : &found->second;
}

const std::string& Element::required(std::string_view name) const {
    const std::string* value = attribute(name);
    if (!value) fail("<" + tag + "> needs \"" + std::string(name) + "\"");
    return *value;
}

void Element::fail(const std::string& reason) const {
    throw MarkupError(where + ": " + reason);
}

// The whole text must be consumed, so "12px" and an empty text fail. The comparison is negated so
// that NaN, which from_chars can read, fails too.
float Element::number(std::string_view text) const {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !(std::abs(value) <= kLargestNumber))
        fail("\"" + std::string(text) + "\" is no number");
    return value;
}

// Drops the fraction, so "2.9" gives 2. The cast cannot overflow, because number() has already
// bounded the value.
int Element::integer(std::string_view text) const {
    return static_cast<int>(number(text));
}

bool Element::flag(std::string_view text) const {
    if (text != "true" && text != "false") fail("\"" + std::string(text) + "\" is neither true nor false");
    return text == "true";
}

// With one part, front() and back() are the same word: "50%" of a 200 by 100 whole gives 100 and
// 50, while "50% 10" gives 100 and 10.
Vec2 Element::pair(std::string_view text, Size whole) const {
    const auto parts = words(text, " ,");
    if (parts.empty() || parts.size() > 2) fail("\"" + std::string(text) + "\" is no pair of numbers");
    const auto length = [this](std::string_view part, float full) {
        return part.ends_with('%') ? number(part.substr(0, part.size() - 1)) * full / 100 : number(part);
    };
    return {length(parts.front(), whole.width), length(parts.back(), whole.height)};
}

// Eight digits are accepted only if the caller takes an alpha. Six digits are shifted up a byte to
// make room for kOpaque, so red is in the top byte either way.
Color Element::color(std::string_view text, std::uint8_t* alpha) const {
    const bool hasAlpha = alpha && text.size() == std::string_view("#RRGGBBAA").size();
    const bool hasShape = text.starts_with('#') && (hasAlpha || text.size() == std::string_view("#RRGGBB").size());
    const char* end = text.data() + text.size();
    std::uint32_t bits = 0;
    if (!hasShape || std::from_chars(text.data() + 1, end, bits, 16).ptr != end)
        fail("\"" + std::string(text) + "\" is no colour");
    if (!hasAlpha) bits = bits << 8 | kOpaque;
    if (alpha) *alpha = static_cast<std::uint8_t>(bits);
    return {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
            static_cast<std::uint8_t>(bits >> 8)};
}

// Runs of separators yield no empty words. The results are views into `text`, which must outlive
// them.
std::vector<std::string_view> words(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> found;
    for (auto start = text.find_first_not_of(separators); start != std::string_view::npos;) {
        const auto end = text.find_first_of(separators, start);
        found.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return found;
}

// "menu.csb" and "menu" both look for "menu.xml".
std::string resolve(std::string_view file) {
    constexpr std::string_view kAskedExtension = ".csb";
    if (file.ends_with(kAskedExtension)) file.remove_suffix(kAskedExtension.size());
    return files::resolve(std::string(file) + ".xml");
}

} // namespace engine::markup
