#pragma once

#include "Engine/Core/Value.h"
#include "Utils/DatabaseRow.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The game's tuning values by keyword.
using ParameterMap = std::map<std::string, float, std::less<>>;

namespace KTUtils {

/// The decimal number that a text begins with, after white space and a sign: "12abc" and "12.5" read as the integer 12.
/// Nothing when there is none or it does not fit. For `int`, `std::int64_t`, `float` and `double`.
template <class Number>
std::optional<Number> readNumber(std::string_view text);

template <class Number>
Number numberOrZero(std::string_view text) {
    return readNumber<Number>(text).value_or(0);
}

/// Cuts a real number toward zero; 0 when that does not fit. For `int` and `std::int64_t`.
template <class Integer>
Integer truncateTo(double number);

/// Typed reading of one value. None of it throws: an absent key or a bad number gives 0, false or the empty text.
class ValueMapUtil {
public:
    ValueMapUtil() = delete;

    static int getInteger(const DatabaseRow& row, std::string_view key);
    static std::int64_t getLong(const DatabaseRow& row, std::string_view key);
    static float getFloat(const DatabaseRow& row, std::string_view key);
    /// True for "true" and "1".
    static bool getBoolean(const DatabaseRow& row, std::string_view key);
    static std::string getString(const DatabaseRow& row, std::string_view key);
    /// The column's twin in the player's language, or the bare column if it has no such twin. A twin without the bare
    /// column does not count.
    static std::string getStringByLang(const DatabaseRow& row, std::string_view key);

    static float getFloat(const ParameterMap& parameters, std::string_view key);

    static int getInteger(const engine::ValueMap& map, std::string_view key);
    /// Passes through a `float`, so it is exact only up to 2^24.
    static std::int64_t getLong(const engine::ValueMap& map, std::string_view key);
    static float getFloat(const engine::ValueMap& map, std::string_view key);
    /// True for "true" only.
    static bool getBoolean(const engine::ValueMap& map, std::string_view key);
    static std::string getString(const engine::ValueMap& map, std::string_view key);
    /// The integer under the first of the keys that is present. Without keys it tries the usual names of an object id.
    static int getIntegerByObjectId(const engine::ValueMap& map, std::vector<std::string> keys = {});
};

} // namespace KTUtils
