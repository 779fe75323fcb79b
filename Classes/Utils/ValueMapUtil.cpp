/*
 * Reads typed values from database rows, tuning parameters and engine value maps, with a neutral
 * value in place of an error. Row numbers pass from a text lookup to one parser, whose failure
 * becomes 0; an absent column reads as an empty text and so takes the same path. Engine maps rely
 * on the conversions of the engine's own values instead. The parser and the truncation are also
 * open to other code, for the types instantiated here.
 */
#include "Utils/ValueMapUtil.h"

#include "Utils/LanguageSuffix.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace KTUtils {
namespace {

std::string_view textAt(const DatabaseRow& row, std::string_view key) {
    // The result points into the row, so it must not outlive it.
    const auto found = row.find(key);
    return found == row.end() ? std::string_view() : found->second;
}

} // namespace

template <class Number>
std::optional<Number> readNumber(std::string_view text) {
    // For a text of nothing but white space the search gives npos; the minimum limits that to the
    // whole text.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    // from_chars takes a minus but no plus. "+-5" keeps its plus so that it fails instead of
    // reading as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

    Number number{};
    // Parsing stops at the first character that does not fit, and trailing text is no error. A
    // number out of range is.
    if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc()) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        // from_chars also accepts "inf" and "nan".
        if (!std::isfinite(number)) return std::nullopt;
    }
    return number;
}

// The template's body is visible only here, so a further number type needs its own line.
template std::optional<int> readNumber(std::string_view);
template std::optional<std::int64_t> readNumber(std::string_view);
template std::optional<float> readNumber(std::string_view);
template std::optional<double> readNumber(std::string_view);

template <class Integer>
Integer truncateTo(double number) {
    // The lowest value is a power of two, so both bounds are exact.
    constexpr auto lowest = static_cast<double>(std::numeric_limits<Integer>::min());
    // For int the upper bound is 2147483648, one past the largest value, and therefore excluded.
    // NaN fails both comparisons and gives 0.
    return number >= lowest && number < -lowest ? static_cast<Integer>(number) : 0;
}

template int truncateTo(double);
template std::int64_t truncateTo(double);

int ValueMapUtil::getInteger(const DatabaseRow& row, std::string_view key) {
    return numberOrZero<int>(textAt(row, key));
}

std::int64_t ValueMapUtil::getLong(const DatabaseRow& row, std::string_view key) {
    return numberOrZero<std::int64_t>(textAt(row, key));
}

float ValueMapUtil::getFloat(const DatabaseRow& row, std::string_view key) {
    return numberOrZero<float>(textAt(row, key));
}

bool ValueMapUtil::getBoolean(const DatabaseRow& row, std::string_view key) {
    const std::string_view text = textAt(row, key);
    return text == "true" || text == "1";
}

std::string ValueMapUtil::getString(const DatabaseRow& row, std::string_view key) {
    return std::string(textAt(row, key));
}

std::string ValueMapUtil::getStringByLang(const DatabaseRow& row, std::string_view key) {
    const auto bare = row.find(key);
    if (bare == row.end()) return {};
    const auto twin = row.find(bare->first + LanguageSuffix::get());
    // A twin that exists but is empty still wins over the bare column.
    return (twin == row.end() ? bare : twin)->second;
}

float ValueMapUtil::getFloat(const ParameterMap& parameters, std::string_view key) {
    const auto found = parameters.find(key);
    return found == parameters.end() ? 0 : found->second;
}

int ValueMapUtil::getInteger(const engine::ValueMap& map, std::string_view key) {
    return engine::valueAt(map, key).asInt();
}

std::int64_t ValueMapUtil::getLong(const engine::ValueMap& map, std::string_view key) {
    return truncateTo<std::int64_t>(getFloat(map, key));
}

float ValueMapUtil::getFloat(const engine::ValueMap& map, std::string_view key) {
    return engine::valueAt(map, key).asFloat();
}

bool ValueMapUtil::getBoolean(const engine::ValueMap& map, std::string_view key) {
    return engine::valueAt(map, key).asString() == "true";
}

std::string ValueMapUtil::getString(const engine::ValueMap& map, std::string_view key) {
    return engine::valueAt(map, key).asString();
}

int ValueMapUtil::getIntegerByObjectId(const engine::ValueMap& map, std::vector<std::string> keys) {
    if (keys.empty()) keys = {"objectId", "object_id", "ob_id", "id"};
    // The order of the keys is their priority. A key that is present ends the search even if its
    // value is no number.
    const auto present = std::ranges::find_if(keys, [&](const std::string& key) { return map.contains(key); });
    return present == keys.end() ? 0 : getInteger(map, *present);
}

} // namespace KTUtils
