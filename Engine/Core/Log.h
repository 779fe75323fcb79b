#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

/// One line of progress. Any thread may log.
[[gnu::format(printf, 1, 2)]] void log(const char* format, ...);

/// One line about something that is wrong: a missing file, node or record, a failed operation. It never aborts.
[[gnu::format(printf, 1, 2)]] void logError(const char* format, ...);

/// The error line of a failed assertion, which names the caller's file, function and line. (Debian 12's clang-tidy does
/// not know std::source_location.)
void logAssertion(const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
                  int line = __builtin_LINE());

/// printf into a string.
[[gnu::format(printf, 1, 2)]] std::string formatText(const char* format, ...);

/// Sends the lines elsewhere than to the standard error stream; null brings that back.
void setLogSink(std::function<void(LogLevel, std::string_view)> sink);

} // namespace engine
