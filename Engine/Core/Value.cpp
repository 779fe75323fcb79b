/*
 * Works out a value's number and text once, in its constructor, so that the readers mostly return
 * what is stored. Lists and maps fill only their items, and therefore read as 0, false and an
 * empty text even when they have entries.
 */
#include "Engine/Core/Value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

double leadingNumber(std::string_view text) {
    // A text of nothing but blanks finds no position, and the minimum turns that into removing
    // everything. from_chars accepts no plus sign, hence the next step: " +12.5px" gives 12.5.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
    if (text.starts_with('+')) text.remove_prefix(1);
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    // Infinity, NaN and numbers too large for a float fail this comparison and become 0, as "1e39"
    // does.
    return std::abs(number) <= std::numeric_limits<float>::max() ? number : 0;
}

std::string shortestText(double number) {
    std::array<char, 32> digits{};
    return {digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr};
}

} // namespace

Value::Value(bool value) : type_(Type::Bool), number_(value ? 1 : 0), text_(value ? "true" : "false") {}

Value::Value(int value) : type_(Type::Integer), number_(value), text_(std::to_string(value)) {}

Value::Value(double value) : type_(Type::Real), number_(value), text_(shortestText(value)) {}

// number_ is declared before text_ and so is initialised first, reading the string before it is
// moved away.
Value::Value(std::string value) : type_(Type::Text), number_(leadingNumber(value)), text_(std::move(value)) {}

Value::Value(ValueList value) : type_(Type::List), items_(std::move(value)) {}

Value::Value(const ValueMap& value) : type_(Type::Map) {
    for (const auto& [key, item] : value) {
        keys_.push_back(key);
        items_.push_back(item);
    }
}

int Value::asInt() const {
    // Converting a double outside int's range is undefined, so the range is checked first.
    const bool fits = number_ >= std::numeric_limits<int>::min() && number_ <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(number_) : 0;
}

bool Value::asBool() const {
    return !text_.empty() && text_ != "0" && text_ != "false";
}

ValueList Value::asList() const {
    return type_ == Type::List ? items_ : ValueList{};
}

ValueMap Value::asMap() const {
    ValueMap map;
    // Each key sits at the same index as its item; the constructor appends both together.
    for (std::size_t i = 0; i < keys_.size(); ++i) map.emplace(keys_[i], items_[i]);
    return map;
}

const Value& valueAt(const ValueMap& map, std::string_view key) {
    // Static, so that the reference stays valid after the call.
    static const Value null;
    const auto found = map.find(key);
    return found == map.end() ? null : found->second;
}

} // namespace engine
