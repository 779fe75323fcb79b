/*
 * Converts between UTF-8 and whole characters. decode and prefix both walk the text through front,
 * which takes at least one byte of it, so their loops end and agree on where characters begin.
 * encode goes the other way with the same table of lengths.
 */
#include "Engine/Core/Utf8.h"

#include <array>
#include <bit>

namespace engine::utf8 {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
/// The first character that needs 1, 2, 3 and 4 bytes, and the first that there is not.
constexpr std::array<char32_t, 5> kFirstOfLength{0, 0x80, 0x800, 0x10000, 0x110000};
constexpr int kTrailBits = 6;
constexpr unsigned kTrailMark = 0x80;
constexpr unsigned kTrailMask = 0x3F;

/// The character at the front of a text that is not empty, and its length in bytes.
std::pair<char32_t, std::size_t> front(std::string_view text) {
    constexpr std::pair<char32_t, std::size_t> kBadByte{kReplacement, 1};
    const auto lead = static_cast<unsigned char>(text.front());
    // The leading one bits give the sequence's length: 0xE2 is 11100010, so 3. None means ASCII,
    // and a single one marks a trail byte, which cannot lead.
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length == 0) return {lead, 1};
    if (length == 1 || length >= kFirstOfLength.size() || length > text.size()) return kBadByte;

    // Strips the length bits from the lead. For E2 82 AC, 0xE2 & 0x1F leaves 2, and the two trails
    // make it 0x82 and then 0x20AC.
    char32_t character = lead & (0xFFU >> length);
    for (const unsigned char trail : text.substr(1, length - 1)) {
        if ((trail & ~kTrailMask) != kTrailMark) return kBadByte;
        character = character << kTrailBits | (trail & kTrailMask);
    }
    const bool isSurrogate = character >= kFirstSurrogate && character <= kLastSurrogate;
    // Rejects characters spelled with more bytes than they need: C0 80 gives 0, below the 0x80
    // that two bytes start from. Only the lead is consumed, so 80 is read afresh and the pair
    // decodes to two replacements.
    if (isSurrogate || character < kFirstOfLength[length - 1] || character >= kFirstOfLength[length]) return kBadByte;
    return {character, length};
}

} // namespace

std::u32string decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        const auto [character, length] = front(text);
        characters += character;
        text.remove_prefix(length);
    }
    return characters;
}

std::string_view prefix(std::string_view text, std::size_t count) {
    std::size_t length = 0;
    for (; count > 0 && length < text.size(); --count) length += front(text.substr(length)).second;
    return text.substr(0, length);
}

std::string encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        int trails = 0;
        while (trails < 3 && character >= kFirstOfLength[trails + 1]) ++trails;
        // The cast to char keeps the low byte, so the shifted mark yields 0xC0, 0xE0 or 0xF0 for
        // one, two or three trails.
        const unsigned leadMark = trails == 0 ? 0 : 0xFF80U >> trails;
        text += static_cast<char>(leadMark | character >> (trails * kTrailBits));
        while (trails-- > 0) text += static_cast<char>(kTrailMark | (character >> (trails * kTrailBits) & kTrailMask));
    }
    return text;
}

} // namespace engine::utf8
