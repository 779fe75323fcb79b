/*
 * Keeps numbers as text in one small XML file. Nothing is cached: a getter parses the file anew,
 * and a setter parses it, changes or adds one entry and writes the whole document back. After a
 * failed load, a setter therefore writes a file that holds just its own entry.
 */
#include "Engine/Services/KeyValueStore.h"

#include <array>
#include <charconv>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "Engine/Services/Files.h"

namespace engine::keyValueStore {
namespace {

constexpr auto kRoot = "values";
constexpr auto kEntry = "value";
constexpr auto kKey = "key";

std::string filePath() {
    return files::writablePath() + "key-values.xml";
}

pugi::xml_document load() {
    pugi::xml_document document;
    if (!document.load_file(filePath().c_str()) || !document.child(kRoot)) {
        // A failed parse may leave part of a tree, so start from an empty one.
        document.reset();
        document.append_child(kRoot);
    }
    return document;
}

pugi::xml_node findEntry(const pugi::xml_document& document, const std::string& key) {
    return document.child(kRoot).find_child_by_attribute(kEntry, kKey, key.c_str());
}

template <class Number>
Number get(std::string_view key, Number fallback) {
    const auto document = load();
    const std::string_view text = findEntry(document, std::string(key)).child_value();
    Number value = fallback;
    // Leaves `value` at the fallback when the text is empty, no number or out of range.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

template <class Number>
bool set(std::string_view key, Number value) {
    const auto document = load();
    const std::string name(key);
    // A node is a handle into the tree, so changing it changes the document.
    auto entry = findEntry(document, name);
    if (!entry) {
        entry = document.child(kRoot).append_child(kEntry);
        entry.append_attribute(kKey) = name.c_str();
    }
    std::array<char, 32> text{};
    // The last byte stays zero and ends the text. A double is written in the shortest form that
    // reads back as the same value.
    std::to_chars(text.data(), text.data() + text.size() - 1, value);
    entry.text() = text.data();

    std::ostringstream out;
    document.save(out);
    return files::write(filePath(), out.str());
}

} // namespace

int getInteger(std::string_view key, int fallback) {
    return get(key, fallback);
}
double getDouble(std::string_view key, double fallback) {
    return get(key, fallback);
}
bool setInteger(std::string_view key, int value) {
    return set(key, value);
}
bool setDouble(std::string_view key, double value) {
    return set(key, value);
}

} // namespace engine::keyValueStore
