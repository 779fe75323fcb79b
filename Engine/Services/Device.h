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

/// Opens a web address in the user's browser without waiting for it. Anything else is refused. An address that is
/// refused or cannot be opened goes to the failure handler in a later frame, on the game thread; a browser that fails
/// after it was started goes there once it has ended.
bool openUrl(const std::string& url);
/// Puts something else in the browser's place; an empty opener brings that back. Its false is a failure.
void setUrlOpener(std::function<bool(const std::string& url)> opener);
/// Is told each address that could not be opened. Read when the failure is delivered; empty, failures are dropped.
void setUrlFailureHandler(std::function<void(const std::string& url)> handler);
/// Blocks until every browser started so far has ended and its failure, if any, is on the game-thread queue.
void waitForBrowsers();

} // namespace engine::device
