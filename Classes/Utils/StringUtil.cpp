/*
 * Turns numbers and durations into display texts, and cuts, fills, splits, encodes and enciphers
 * texts. Large numbers are first broken into groups of four digits, which a second function joins
 * with their Japanese units. Splitting into integers builds on the plain split, so both keep the
 * position of empty fields. The cipher itself lies in CryptoQuon; here a failed decryption merely
 * becomes the empty text.
 */
#include "Utils/StringUtil.h"

#include <array>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/replace.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/format.hpp>
#include <cstdlib>
#include <limits>
#include <utility>

#include "Engine/Core/Log.h"
#include "Utils/Codec/CryptoQuon.h"

namespace KTUtils {
namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

bool isUnreserved(char c) {
    // Plain range tests do not depend on the locale, and bytes from 0x80 up fail them all.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~").find(c) != std::string_view::npos;
}

/// The UTF-16 units of the character that starts with this UTF-8 byte; 0 inside a character.
int utf16Units(unsigned char byte) {
    if ((byte & 0xC0) == 0x80) return 0;
    // Lead bytes from 0xF0 start characters above U+FFFF, which take a surrogate pair in UTF-16.
    return byte >= 0xF0 ? 2 : 1;
}

} // namespace

std::string StringUtil::getFormatElapsedTime(std::int64_t seconds) {
    if (seconds < kMinute) return "0分";

    std::string text;
    if (seconds >= kDay) text += std::to_string(seconds / kDay) + "日";
    // Tests the whole duration, not the remainder, so that zero hours still show after a day:
    // 86700 seconds give "1日0時間5分".
    if (seconds >= kHour) text += std::to_string(seconds % kDay / kHour) + "時間";
    return text + std::to_string(seconds % kHour / kMinute) + "分";
}

std::string StringUtil::commaFormat(std::int64_t value) {
    constexpr auto kLargest = std::numeric_limits<std::int64_t>::max();
    // The extremes of the range skip the grouping and come out as plain digits.
    if (value == kLargest || value <= -kLargest) return std::to_string(value);

    constexpr std::int64_t kMyriad = 10'000;
    std::array<std::int64_t, 5> groups{};
    auto rest = value;
    for (auto& group : groups) {
        // The remainder keeps the sign of the value: -12345 gives -2345 here and then -1.
        group = rest % kMyriad;
        rest /= kMyriad;
    }
    return kanjiFormat(groups[4], groups[3], groups[2], groups[1], groups[0], value);
}

std::string StringUtil::kanjiFormat(std::int64_t g16, std::int64_t g12, std::int64_t g8, std::int64_t g4,
                                    std::int64_t g0, std::int64_t whole) {
    std::string text;
    for (const auto& [group, unit] : {std::pair{g16, "京"}, {g12, "兆"}, {g8, "億"}, {g4, "万"}}) {
        if (group != 0) text += std::to_string(group) + unit;
    }
    // Zero units show only when the whole is zero: 10000 is "1万", but 0 is "0".
    if (g0 != 0 || whole == 0) text += std::to_string(g0);
    return text;
}

std::string StringUtil::commaFormatDouble(double value) {
    auto text = engine::formatText("%.1lf", value);
    const std::size_t firstDigit = text.starts_with('-') ? 1 : 0;
    auto groupEnd = text.find('.');
    // Infinity and NaN are printed without a point and need no commas.
    if (groupEnd == std::string::npos) return text;

    // For "1234567.9" the commas go in at 4 and then at 1, giving "1,234,567.9". Counting from the
    // first digit keeps "-123.0" from becoming "-,123.0".
    while (groupEnd > firstDigit + 3) {
        groupEnd -= 3;
        text.insert(groupEnd, 1, ',');
    }
    return text;
}

std::string StringUtil::round(const std::string& text, int length) {
    int units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        units += utf16Units(static_cast<unsigned char>(text[i]));
        // Bytes inside a character add no units, so the limit is passed only at a character's
        // first byte. The "…" comes on top of the limit: "abcd" cut to 3 is "abc…".
        if (units > length) return text.substr(0, i) + "…";
    }
    return text;
}

std::string StringUtil::zeroPadNumber(int number, int width) {
    auto digits = std::to_string(number);
    if (width < 0) return digits;

    const auto size = static_cast<std::size_t>(width);
    // Drops as many leading characters as the number has digits: for width 3, "0007" becomes "007"
    // and "0001234" becomes "234".
    return (std::string(size, '0') + digits).substr(digits.size());
}

std::string StringUtil::getUrlEncodedText(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        if (isUnreserved(c)) {
            encoded += c;
        } else {
            // Without the cast, a negative char would be widened with its sign and print more than
            // two digits.
            encoded += engine::formatText("%%%02x", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

std::string StringUtil::replaceWord(std::string text, const std::string& word, const std::string& replacement) {
    boost::algorithm::replace_all(text, word, replacement);
    return text;
}

std::string StringUtil::format(const std::string& pattern, const std::vector<std::variant<int, std::string>>& values) {
    boost::format formatter;
    // Must precede parse, which could otherwise throw on a malformed pattern.
    formatter.exceptions(boost::io::no_error_bits);
    formatter.parse(pattern);
    for (const auto& value : values) std::visit([&](const auto& plain) { formatter % plain; }, value);
    return formatter.str();
}

std::vector<std::string> StringUtil::split(const std::string& text, const std::string& separators) {
    std::vector<std::string> fields;
    // An empty text gives one empty field, not an empty list.
    boost::algorithm::split(fields, text, boost::algorithm::is_any_of(separators));
    return fields;
}

std::vector<int> StringUtil::split_int(const std::string& text, const std::string& separators) {
    std::vector<int> numbers;
    // A field without a number counts as 0, so "1..3" gives 1, 0, 3.
    for (const auto& field : split(text, separators)) numbers.push_back(std::atoi(field.c_str()));
    return numbers;
}

std::string StringUtil::encryptText(std::string_view plain) {
    return CryptoQuon::encryptForBackend(plain);
}

std::string StringUtil::decryptText(std::string_view base64) {
    return CryptoQuon::decryptFromBackend(base64).value_or("");
}

} // namespace KTUtils
