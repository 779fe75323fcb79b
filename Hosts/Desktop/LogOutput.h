#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace desktop {

/// Where the desktop game's log goes while the object lives: to the terminal only the errors, or every line when it
/// is verbose; and, once a folder is given, every line into a file there.
///
/// A line longer than `kMostLineBytes` is cut there, with its length said. The file keeps to `kMostFileBytes`: when a
/// line would take it further, the older half of it goes, so that it holds the latest lines of a long game.
class LogOutput {
public:
    static constexpr const char* kFileName = "fennik.log";
    /// The file of the start before, so that a player can still send it after starting again.
    static constexpr const char* kLastFileName = "fennik.log.1";
    static constexpr std::size_t kMostLineBytes = 64 * 1024;
    static constexpr std::size_t kMostFileBytes = 4 * 1024 * 1024;

    explicit LogOutput(bool verbose, std::FILE* terminal = stderr);
    ~LogOutput();
    LogOutput(const LogOutput&) = delete;
    LogOutput& operator=(const LogOutput&) = delete;

    /// Keeps the log of this start in the folder, and that of the last start beside it; an older one goes. The
    /// folder must be held against other copies of the game. A file that cannot be written is an error line.
    void keepIn(const std::filesystem::path& folder);

    class File;

private:
    void install(const std::shared_ptr<File>& file);

    bool verbose_;
    std::FILE* terminal_;
    std::shared_ptr<File> file_;
};

} // namespace desktop
