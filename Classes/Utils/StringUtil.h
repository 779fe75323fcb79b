#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace KTUtils {

class StringUtil {
public:
    /// A duration in Japanese, down to whole minutes: "1日0時間5分".
    static std::string getFormatElapsedTime(std::int64_t seconds);

    /// A number in Japanese myriad units, without commas: "1万2345". Every group has its own sign.
    static std::string commaFormat(std::int64_t value);
    /// Joins the groups of `whole` (its multiples of 10^16, 10^12, 10^8, 10^4 and 1).
    static std::string kanjiFormat(std::int64_t g16, std::int64_t g12, std::int64_t g8, std::int64_t g4,
                                   std::int64_t g0, std::int64_t whole);
    /// One decimal, with commas between thousands: "1,234.5".
    static std::string commaFormatDouble(double value);

    /// Shortens a text of more than `length` UTF-16 units and appends "…". No character is split.
    static std::string round(const std::string& text, int length);

    /// Exactly `width` digits, the leading ones dropped if need be; a negative width keeps all.
    static std::string zeroPadNumber(int number, int width);

    /// Percent-encodes, in lower case, every byte but the unreserved characters of RFC 3986.
    static std::string getUrlEncodedText(std::string_view text);

    /// Left to right; what was inserted is not searched again.
    static std::string replaceWord(std::string text, const std::string& word, const std::string& replacement);

    /// Fills the printf conversions of a word, in order: `format("%d coins", {5})`. Words are downloaded, so they never
    /// reach printf itself; conversions and values that do not pair up are left out.
    static std::string format(const std::string& pattern, const std::vector<std::variant<int, std::string>>& values);

    /// Splits at each of the separator characters and keeps empty fields.
    static std::vector<std::string> split(const std::string& text, const std::string& separators);
    static std::vector<int> split_int(const std::string& text, const std::string& separators);

    /// The text as the servers take it: enciphered, in Base64.
    static std::string encryptText(std::string_view plain);
    /// The empty text for anything that `encryptText` cannot have made.
    static std::string decryptText(std::string_view base64);
};

} // namespace KTUtils
