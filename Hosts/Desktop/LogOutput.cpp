#include "Hosts/Desktop/LogOutput.h"

#include "Engine/Core/Log.h"

#include <cerrno>
#include <cstring>
#include <string_view>

namespace desktop {

namespace fs = std::filesystem;

namespace {

void writeLine(std::FILE* stream, engine::LogLevel level, std::string_view line) {
    std::fprintf(stream, "%s%.*s\n", level == engine::LogLevel::Error ? "error: " : "", static_cast<int>(line.size()),
                 line.data());
}

} // namespace

LogOutput::LogOutput(bool verbose, std::FILE* terminal) : verbose_(verbose), terminal_(terminal) {
    install(nullptr);
}

LogOutput::~LogOutput() {
    engine::setLogSink(nullptr);
}

void LogOutput::keepIn(const fs::path& folder) {
    std::error_code ignored; // There is no last file at the first start.
    fs::rename(folder / kFileName, folder / kLastFileName, ignored);
    // "e" keeps the file from a browser that the game starts.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen((folder / kFileName).c_str(), "we"), std::fclose);
    if (!file) {
        engine::logError("Cannot write the log into %s: %s", folder.c_str(), std::strerror(errno));
        return;
    }
    // A line at a time, so that the file holds everything up to a crash.
    std::setvbuf(file.get(), nullptr, _IOLBF, BUFSIZ);
    install(file.get());
    file_ = std::move(file); // Closes a file of before, which no sink writes to any more.
}

void LogOutput::install(std::FILE* file) {
    // Once setLogSink has returned, no line goes to the sink before.
    engine::setLogSink([verbose = verbose_, terminal = terminal_, file](engine::LogLevel level, std::string_view line) {
        if (file) writeLine(file, level, line);
        if (verbose || level == engine::LogLevel::Error) writeLine(terminal, level, line);
    });
}

} // namespace desktop
