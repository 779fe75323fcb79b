#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

/// One line of progress. Any thread may log.
[[gnu::format(printf, 1, 2)]] void log(const char* format, ...);

/// One line about something that is wrong: a missing file, node or record, a failed operation. It never aborts.
[[gnu::format(printf, 1, 2)]] void logError(const char* format, ...);

/// The error line of a failed assertion, which names the caller's file, function and line.
void logAssertion(std::source_location where = std::source_location::current());

/// printf into a string.
[[gnu::format(printf, 1, 2)]] std::string formatText(const char* format, ...);

/// Sends the lines elsewhere than to the standard error stream; null brings that back.
void setLogSink(std::function<void(LogLevel, std::string_view)> sink);

} // namespace engine
