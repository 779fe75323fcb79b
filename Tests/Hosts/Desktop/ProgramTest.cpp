#include "Hosts/Desktop/DataFolder.h"
#include "Settings.h"
#include "Support/Folders.h"

#include <gmock/gmock.h>

#include <sys/wait.h>

#include <fstream>

namespace desktop {
namespace {

using testing::HasSubstr;

/// Runs the real program, in a folder of its own and without a display.
class DesktopProgram : public testing::Test {
protected:
    struct Result {
        int exitCode = 0;
        std::string output;
    };

    Result run(const std::string& arguments) const {
        setenv("FOLDER", folder.path().c_str(), 1);
        setenv("PROGRAM", (support::buildFolder() / "fennik").c_str(), 1);
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(variable);
        const int status = std::system((R"(cd "$FOLDER" && "$PROGRAM" >output 2>&1 )" + arguments).c_str());
        std::ifstream output(folder.path() / "output");
        return {WEXITSTATUS(status), {std::istreambuf_iterator<char>(output), {}}};
    }

    support::TemporaryFolder folder;
};

TEST_F(DesktopProgram, AnswersQuestionsAndMistakesWithoutStarting) {
    const std::vector<std::tuple<std::string, int, std::string>> cases{
        {"--version", 0, std::string(settings::kAppVersion)},
        {"--help", 0, "Usage:"},
        {"--help", 0, "--verbose"},
        {"--fast", 2, "Usage:"},
        {"--data-dir data --server http://example.org", 2, "https"},
    };
    for (const auto& [arguments, exitCode, text] : cases) {
        const Result result = run(arguments);
        EXPECT_EQ(result.exitCode, exitCode) << arguments;
        EXPECT_THAT(result.output, HasSubstr(text));
    }
    EXPECT_FALSE(exists(folder.path() / "data"));
}

TEST_F(DesktopProgram, SaysInOneLineWhyItCannotStartAndTriesItsMessageBoxToo) {
    folder.write("file", "");
    const DataFolder held(folder.path() / "held");
    // File modes do not bind root; a file in the way and the kernel's own folder do.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"--data-dir data", "no display"},        {"--data-dir data --assets nowhere", "files are missing"},
        {"--data-dir file/data", "cannot write"}, {"--data-dir /proc", "cannot write"},
        {"--data-dir held", "already running"},
    };
    for (const auto& [arguments, reason] : cases) {
        const Result result = run(arguments);
        EXPECT_EQ(result.exitCode, 1) << arguments;
        EXPECT_THAT(result.output, HasSubstr(reason));
        EXPECT_EQ(std::ranges::count(result.output, '\n'), 1) << result.output;
        // The whole log says that the box was tried, and the start did not wait for one that cannot open.
        const Result verbose = run("--verbose " + arguments);
        EXPECT_EQ(verbose.exitCode, 1) << arguments;
        EXPECT_THAT(verbose.output, HasSubstr("No message box: there is no display")) << arguments;
    }
}

TEST_F(DesktopProgram, SaysWhyInThePlayersLanguageAndKeepsItInTheLogWhereThereIsOne) {
    const DataFolder held(folder.path() / "held");
    const std::vector<std::pair<std::string, std::string>> languages{
        {"C", "The game is already running on this data folder."},
        {"ja_JP.UTF-8", "このデータフォルダーでは、すでにゲームが起動しています"},
        {"zh_CN.UTF-8", "游戏已在使用此数据文件夹。"},
        {"zh_TW.UTF-8", "遊戲已在使用此資料夾。"},
        {"ko_KR.UTF-8", "이 데이터 폴더에서 게임이 이미 실행 중입니다."},
    };
    for (const auto& [locale, sentence] : languages) {
        setenv("LC_ALL", locale.c_str(), 1);
        const Result result = run("--data-dir held");
        EXPECT_EQ(result.exitCode, 1) << locale;
        EXPECT_EQ(result.output, "fennik: " + sentence + " " + (folder.path() / "held").string() + "\n");
    }

    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    const Result result = run("--data-dir data --assets nowhere");
    EXPECT_EQ(result.exitCode, 1);
    std::ifstream log(folder.path() / "data/fennik.log");
    EXPECT_THAT(std::string(std::istreambuf_iterator<char>(log), {}), HasSubstr("ゲームのファイルが見つかりません"));
    unsetenv("LC_ALL");
}

} // namespace
} // namespace desktop
