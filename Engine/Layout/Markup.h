#pragma once

#include "Engine/Core/Geometry.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// The text of a layout file. Only the layout loader uses this, and no MarkupError leaves it.
namespace engine::markup {

using Attributes = std::map<std::string, std::string, std::less<>>;

struct MarkupError : std::runtime_error {
    using runtime_error::runtime_error;
};

struct Element {
    std::string tag;
    Attributes attributes;
    std::vector<Element> children;
    std::string where; ///< "file:line"

    /// Null if the element has no such attribute.
    const std::string* attribute(std::string_view name) const;
    const std::string& required(std::string_view name) const;
    [[noreturn]] void fail(const std::string& reason) const;

    // Values as this element writes them; a malformed one fails with its line.

    float number(std::string_view text) const;
    int integer(std::string_view text) const;
    bool flag(std::string_view text) const;
    /// Two numbers, or one that stands for both. Percentages are of `whole`.
    Vec2 pair(std::string_view text, Size whole = {}) const;
    /// "#RRGGBB", or "#RRGGBBAA" where `alpha` is given.
    Color color(std::string_view text, std::uint8_t* alpha = nullptr) const;
};

/// The words of a text between any of the separators.
std::vector<std::string_view> words(std::string_view text, std::string_view separators = " \t\r\n");

/// The full path of the XML file behind "name.csb" or "name"; empty if there is none.
std::string resolve(std::string_view file);

/// Reads the file at a full path and works in its includes, variables, templates, repeats and styles, so that only
/// nodes and animations are left below the root.
Element read(const std::string& path);

} // namespace engine::markup
