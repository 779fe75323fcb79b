/*
 * Logs through the engine while a LogOutput lives, then compares what reached the terminal and the
 * log file. A temporary file stands in for the terminal, and a temporary folder takes the logs. In
 * each test the output is made first, is told its folder by keepIn, and is destroyed at the end of
 * its scope before anything is read back.
 */
#include "Hosts/Desktop/LogOutput.h"

#include "Engine/Core/Log.h"
#include "Support/Folders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace desktop {
namespace {

/// A terminal whose output can be read back.
class Terminal {
public:
    std::FILE* stream() const { return stream_.get(); }
    std::string output() const {
        // The stream has one position for writing and reading, so reading starts by going back to
        // the beginning. C also requires such a move between a write and a read.
        std::rewind(stream());
        std::string text;
        for (int character; (character = std::fgetc(stream())) != EOF;) text += static_cast<char>(character);
        return text;
    }

private:
    // The file of tmpfile has no name to clean up: closing it removes it.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream_{std::tmpfile(), std::fclose};
};

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream stream(file);
    return {std::istreambuf_iterator<char>(stream), {}};
}

TEST(DesktopLog, TheTerminalGetsTheErrorsUnlessVerboseAndTheFileEveryLine) {
    for (const bool verbose : {false, true}) {
        const support::TemporaryFolder folder;
        const Terminal terminal;
        {
            LogOutput output(verbose, terminal.stream());
            output.keepIn(folder.path());
            engine::log("select * from player");
            engine::logError("no word");
        }
        // The output is gone by now, so this line must appear in neither of the two texts below.
        engine::log("after the game");
        EXPECT_EQ(terminal.output(), verbose ? "select * from player\nerror: no word\n" : "error: no word\n");
        EXPECT_EQ(contentOf(folder.path() / LogOutput::kFileName), "select * from player\nerror: no word\n");
    }
}

TEST(DesktopLog, KeepsThisStartAndTheLastOnly) {
    const support::TemporaryFolder folder;
    const Terminal terminal;
    // The second start turns the log of the first into the last one, and the third replaces that
    // with "start 2", so two files remain and "start 1" is gone.
    for (const int start : {1, 2, 3}) {
        LogOutput output(false, terminal.stream());
        output.keepIn(folder.path());
        engine::log("start %d", start);
    }
    EXPECT_EQ(contentOf(folder.path() / LogOutput::kFileName), "start 3\n");
    EXPECT_EQ(contentOf(folder.path() / LogOutput::kLastFileName), "start 2\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

TEST(DesktopLog, KeepsTheNewerWholeLinesOfALongGameUnderItsBound) {
    const support::TemporaryFolder folder;
    const Terminal terminal;
    const std::string filler(1000, 'x');
    // A line has 1000 bytes of filler besides its prefix, so this many come to about three times
    // the bound and the oldest must go.
    constexpr int kLines = 3 * LogOutput::kMostFileBytes / 1000;
    {
        LogOutput output(false, terminal.stream());
        output.keepIn(folder.path());
        for (int line = 1; line <= kLines; ++line) engine::log("line %d %s", line, filler.c_str());
        engine::log("%s", std::string(1'000'000, 'y').c_str());
    }
    const std::string written = contentOf(folder.path() / LogOutput::kFileName);
    EXPECT_LE(written.size(), LogOutput::kMostFileBytes);
    EXPECT_TRUE(written.starts_with("(The older lines of this log went")) << written.substr(0, 100);
    // The search finds the line break before the last "line ", and the 1 steps over it. The 5
    // below skips "line " itself, so that the space found is the one after the number.
    const auto last = written.rfind("\nline ") + 1;
    EXPECT_EQ(written.substr(last, written.find(' ', last + 5) - last), "line " + std::to_string(kLines));

    std::istringstream lines(written);
    std::string line;
    // The first line is the note about the older lines. Those after it must be whole up to the
    // long line of y, which ends the loop and is checked last.
    std::getline(lines, line);
    while (std::getline(lines, line) && line.starts_with("line ")) ASSERT_TRUE(line.ends_with(" " + filler));
    EXPECT_EQ(line, std::string(LogOutput::kMostLineBytes, 'y') + "… (a line of 1000000 bytes)");
}

} // namespace
} // namespace desktop
