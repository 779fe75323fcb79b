#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

/// What the game asks of the machine that it runs on. Game thread only.
namespace engine::device {

enum class Language { English, Japanese, Chinese, Korean, Other };

/// The user's locale for messages ("zh_TW.UTF-8"), from LC_ALL, LC_MESSAGES or LANG; or empty.
std::string localeName();

/// The language of that locale. "C", "POSIX" and no locale at all are English.
Language language();
/// The language that the game shows its texts in, whose rules break them into lines: the game's choice once it has
/// made one, else that of the locale.
Language textLanguage();
/// Puts the game's choice in the locale's place; an empty one brings that back.
void setTextLanguage(std::optional<Language> language);

/// The device clock in seconds since the Unix epoch.
std::int64_t now();
/// Puts another clock in the system clock's place; an empty one brings that back.
void setClock(std::function<std::int64_t()> clock);

/// Whether a text is an http or https address free of blanks and control characters.
bool isWebAddress(const std::string& url);

/// Opens a web address in the user's browser without waiting for it. Anything else is refused.
bool openUrl(const std::string& url);
/// Puts something else in the browser's place; an empty opener brings that back.
void setUrlOpener(std::function<bool(const std::string& url)> opener);

} // namespace engine::device
