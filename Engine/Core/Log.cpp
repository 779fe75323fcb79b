/*
 * Formats printf-style messages and passes each finished line to one process-wide output. The
 * logging calls run through formatList and then write, which picks the installed sink or the
 * standard error stream; formatText stops after the formatting. One mutex guards both the sink and
 * the writing.
 */
#include "Engine/Core/Log.h"

#include "Engine/Core/Immortal.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct Output {
    std::mutex mutex;
    std::function<void(LogLevel, std::string_view)> sink;
};

Output& output() {
    static Immortal<Output> instance;
    return *instance;
}

[[gnu::format(printf, 1, 0)]] std::string formatList(const char* format, va_list arguments) {
    // The measuring pass uses up its argument list, so it works on a copy and leaves the original
    // for the pass that writes.
    va_list measured;
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);
    // A failed measurement is negative and yields an empty text. The size passed below adds one
    // for the terminator: "%d" with 42 measures 2 and passes 3.
    std::string text(length > 0 ? length : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

void write(LogLevel level, const std::string& line) {
    // Held while the sink runs, so lines from several threads arrive one at a time. The mutex is
    // not recursive: a sink must not log or replace itself.
    const std::scoped_lock lock(output().mutex);
    if (output().sink)
        output().sink(level, line);
    else
        std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "error: " : "", line.c_str());
}

} // namespace

void log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    write(LogLevel::Info, formatList(format, arguments));
    va_end(arguments);
}

void logError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    write(LogLevel::Error, formatList(format, arguments));
    va_end(arguments);
}

void logAssertion(const char* file, const char* function, int line) {
    logError("%s function:%s line:%d", file, function, line);
}

std::string formatText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = formatList(format, arguments);
    va_end(arguments);
    return text;
}

void setLogSink(std::function<void(LogLevel, std::string_view)> sink) {
    const std::scoped_lock lock(output().mutex);
    output().sink = std::move(sink);
}

} // namespace engine
