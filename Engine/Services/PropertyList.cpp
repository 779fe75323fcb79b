/*
 * Loads an XML property list and turns it into nested values: parseValue() chooses by tag, and
 * dictionaries and arrays call it again for their members, one level deeper.
 */
#include "Engine/Services/PropertyList.h"

#include <pugixml.hpp>

#include "Engine/Services/Files.h"

namespace engine {
namespace {

/// What is nested deeper reads as the null value, so that no file can exhaust the stack.
constexpr int kMaxDepth = 64;

Value parseValue(pugi::xml_node element, int depth);

ValueMap parseDictionary(pugi::xml_node dictionary, int depth) {
    ValueMap map;
    // A key followed by another key, or by nothing, gets the null value; a repeated key keeps the
    // last value.
    for (const auto key : dictionary.children("key"))
        map[key.child_value()] = parseValue(key.next_sibling(), depth + 1);
    return map;
}

ValueList parseArray(pugi::xml_node array, int depth) {
    ValueList list;
    for (const auto child : array.children()) {
        if (child.type() == pugi::node_element) list.push_back(parseValue(child, depth + 1));
    }
    return list;
}

Value parseValue(pugi::xml_node element, int depth) {
    const std::string_view tag = element.name();
    // The root dictionary has depth 0, so a value 64 levels down is still read and one at 65 is
    // null.
    if (depth > kMaxDepth || tag.empty() || tag == "key") return {};
    if (tag == "dict") return parseDictionary(element, depth);
    if (tag == "array") return parseArray(element, depth);
    if (tag == "true" || tag == "false") return tag == "true";
    return element.child_value();
}

} // namespace

std::optional<ValueMap> readPropertyList(std::string_view name) {
    pugi::xml_document document;
    // A string of blanks is a value too.
    constexpr auto options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    // Blanks are kept only as an element's sole content; kept between elements, they would be what
    // next_sibling() returns after a key.
    if (!document.load_file(files::resolve(name).c_str(), options)) return std::nullopt;

    const auto root = document.child("plist").child("dict");
    if (!root) return std::nullopt;
    return parseDictionary(root, 0);
}

} // namespace engine
