#include "Hosts/Desktop/LogOutput.h"

#include "Engine/Core/Log.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

namespace desktop {

namespace fs = std::filesystem;

namespace {

std::string_view prefixOf(engine::LogLevel level) {
    return level == engine::LogLevel::Error ? "error: " : "";
}

/// The line as it is written: one longer than `kMostLineBytes` is cut there, followed by its whole length.
std::string boundedLine(engine::LogLevel level, std::string_view line) {
    std::string text(prefixOf(level));
    if (line.size() <= LogOutput::kMostLineBytes) return text.append(line) + '\n';
    std::size_t cut = LogOutput::kMostLineBytes;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0U) == 0x80U) --cut; // Splits no character.
    return text.append(line.substr(0, cut)) + engine::formatText("… (a line of %zu bytes)\n", line.size());
}

} // namespace

/// The log's file, with the bytes that it holds. The engine's log writes one line at a time.
class LogOutput::File {
public:
    explicit File(std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream) : stream_(std::move(stream)) {}

    void write(const std::string& line) {
        if (size_ + line.size() > kMostFileBytes) dropOlderHalf();
        size_ += std::fwrite(line.data(), 1, line.size(), stream_.get());
    }

private:
    /// Keeps the lines of the newer half, from the first whole one.
    void dropOlderHalf() {
        std::FILE* stream = stream_.get();
        std::fflush(stream);
        std::string kept(size_ - size_ / 2, '\0');
        if (std::fseek(stream, static_cast<long>(size_ / 2), SEEK_SET) != 0) return;
        kept.resize(std::fread(kept.data(), 1, kept.size(), stream));
        const auto lineStart = kept.find('\n');
        kept.erase(0, lineStart == std::string::npos ? kept.size() : lineStart + 1);
        std::rewind(stream);
        if (ftruncate(fileno(stream), 0) != 0) return;
        const std::string mark =
            engine::formatText("(The older lines of this log went, to keep it under %zu bytes.)\n", kMostFileBytes);
        size_ = std::fwrite(mark.data(), 1, mark.size(), stream) + std::fwrite(kept.data(), 1, kept.size(), stream);
    }

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream_;
    std::size_t size_ = 0;
};

LogOutput::LogOutput(bool verbose, std::FILE* terminal) : verbose_(verbose), terminal_(terminal) {
    install(nullptr);
}

LogOutput::~LogOutput() {
    engine::setLogSink(nullptr);
}

void LogOutput::keepIn(const fs::path& folder) {
    std::error_code ignored; // There is no last file at the first start.
    fs::rename(folder / kFileName, folder / kLastFileName, ignored);
    // "e" keeps the file from a browser that the game starts; "+" lets the older half be read back.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen((folder / kFileName).c_str(), "w+e"),
                                                           std::fclose);
    if (!stream) {
        engine::logError("Cannot write the log into %s: %s", folder.c_str(), std::strerror(errno));
        return;
    }
    // A line at a time, so that the file holds everything up to a crash.
    std::setvbuf(stream.get(), nullptr, _IOLBF, BUFSIZ);
    auto file = std::make_shared<File>(std::move(stream));
    install(file);
    file_ = std::move(file); // Closes a file of before, which no sink writes to any more.
}

void LogOutput::install(const std::shared_ptr<File>& file) {
    // Once setLogSink has returned, no line goes to the sink before.
    engine::setLogSink([verbose = verbose_, terminal = terminal_, file](engine::LogLevel level, std::string_view line) {
        const std::string bounded = boundedLine(level, line);
        if (file) file->write(bounded);
        if (verbose || level == engine::LogLevel::Error) std::fwrite(bounded.data(), 1, bounded.size(), terminal);
    });
}

} // namespace desktop
