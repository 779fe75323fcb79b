#pragma once

#include <picojson.h>

#include <stdexcept>
#include <string>
#include <string_view>

/// Reading JSON that came from outside, where any member may be missing or of another type.
namespace engine::json {

/// The null value unless the whole text is one JSON value.
inline picojson::value parse(std::string_view text) {
    picojson::value value;
    std::string error;
    try {
        const auto end = picojson::parse(value, text.begin(), text.end(), &error);
        const std::string_view rest(end, text.end());
        if (error.empty() && rest.find_first_not_of(" \t\r\n") == std::string_view::npos) return value;
    } catch (const std::overflow_error&) {
        // How the library reports a number that no double can hold.
    }
    return {};
}

/// A member of type `T` (bool, double, std::string, picojson::array or picojson::object). Null when `value` is no
/// object, lacks the member or holds something else under that name.
template <class T>
const T* member(const picojson::value& value, const std::string& name) {
    if (!value.is<picojson::object>()) return nullptr;
    const auto& found = value.get(name);
    return found.is<T>() ? &found.get<T>() : nullptr;
}

} // namespace engine::json
