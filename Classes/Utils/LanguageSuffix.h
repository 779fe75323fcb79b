#pragma once

#include <string>
#include <string_view>

namespace KTUtils {

/// What is appended to a column's name to read it in the player's language: "En" for "textEn", nothing for Japanese.
/// The game state sets it before it reads master data, so that records need not know the game state.
class LanguageSuffix {
public:
    LanguageSuffix() = delete;

    static const std::string& get() { return suffix_; }
    static void set(std::string_view suffix) { suffix_ = suffix; }

private:
    static inline std::string suffix_;
};

} // namespace KTUtils
