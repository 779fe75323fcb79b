#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Value;
using ValueMap = std::map<std::string, Value, std::less<>>;
using ValueList = std::vector<Value>;

/// A loosely typed value of a map object or a property list. No conversion throws: what does not fit reads as 0, false
/// or empty.
class Value {
public:
    enum class Type { Null, Bool, Integer, Real, Text, List, Map };

    Value() = default;
    Value(bool value);
    Value(int value);
    Value(double value);
    Value(std::string value);
    Value(const char* value) : Value(std::string(value)) {}
    Value(ValueList value);
    Value(const ValueMap& value);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    /// A text gives the number that it begins with, cut toward zero.
    int asInt() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    double asDouble() const { return number_; }
    /// Of texts, only "", "0" and "false" are false.
    bool asBool() const;
    const std::string& asString() const { return text_; }
    ValueList asList() const;
    ValueMap asMap() const;

private:
    Type type_ = Type::Null;
    double number_ = 0;
    std::string text_;
    std::vector<std::string> keys_; ///< Of a map, beside its items.
    ValueList items_;
};

/// The value under a key, or the null value.
const Value& valueAt(const ValueMap& map, std::string_view key);

} // namespace engine
