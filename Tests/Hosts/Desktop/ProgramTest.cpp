/*
 * Checks what a player is told when the program cannot start or breaks down: the exit code, the
 * printed text, the log and the language. DesktopProgram starts the built executable through the
 * shell, which covers the command line and the start. AnErrorInTheGame forks and calls runProgram
 * in the child instead, since it must plant a throwing update in the scheduler first. Both send
 * the output to a file in a temporary folder and read it once the process has ended. The locale
 * passes to the program through the environment.
 */
#include "Hosts/Desktop/Program.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Runtime/Scheduler.h"
#include "Hosts/Desktop/DataFolder.h"
#include "Settings.h"
#include "Support/Folders.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>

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

    // Returns once the program has ended, with its exit code and both of its output streams as one
    // text. The arguments are pasted into the shell command unquoted, so the shell splits them at
    // spaces. Relative paths in them are taken from the test's folder, where the command changes
    // to first.
    Result run(const std::string& arguments) const {
        // The two paths go through the environment and are quoted in the command, so a space in
        // them does no harm.
        setenv("FOLDER", folder.path().c_str(), 1);
        setenv("PROGRAM", (support::buildFolder() / "fennik").c_str(), 1);
        // The program inherits this environment. With a display it could open a window and wait
        // for a player.
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(variable);
        // The redirection empties the file at each run, so a result holds nothing of the run
        // before.
        const int status = std::system((R"(cd "$FOLDER" && "$PROGRAM" >output 2>&1 )" + arguments).c_str());
        std::ifstream output(folder.path() / "output");
        return {WEXITSTATUS(status), {std::istreambuf_iterator<char>(output), {}}};
    }

    support::TemporaryFolder folder;
};

TEST_F(DesktopProgram, AnswersQuestionsAndMistakesWithoutStarting) {
    // Exit code 0 is for a question answered and 2 for a command line that is refused. The tests
    // below expect 1 where the start itself fails.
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
    // The last case names a data folder, but its server is refused before that folder is made.
    EXPECT_FALSE(exists(folder.path() / "data"));
}

TEST_F(DesktopProgram, SaysInOneLineWhyItCannotStartAndTriesItsMessageBoxToo) {
    // A plain file called "file" makes the path file/data impossible to create, whoever runs the
    // test.
    folder.write("file", "");
    // This process keeps the data folder taken for the whole test, so the program finds it in use
    // when it is told to use "held".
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
        // One line break means one message: without --verbose, the failed message box must not add
        // a line of its own.
        EXPECT_EQ(std::ranges::count(result.output, '\n'), 1) << result.output;
        // The whole log says that the box was tried, and the start did not wait for one that cannot open.
        const Result verbose = run("--verbose " + arguments);
        EXPECT_EQ(verbose.exitCode, 1) << arguments;
        EXPECT_THAT(verbose.output, HasSubstr("No message box: there is no display")) << arguments;
    }
}

TEST_F(DesktopProgram, SaysWhyInThePlayersLanguageAndKeepsItInTheLogWhereThereIsOne) {
    // Held until the test ends, so that each run fails for the same reason and just the language
    // differs.
    const DataFolder held(folder.path() / "held");
    const std::vector<std::pair<std::string, std::string>> languages{
        {"C", "The game is already running on this data folder."},
        {"ja_JP.UTF-8", "このデータフォルダーでは、すでにゲームが起動しています。"},
        {"zh_CN.UTF-8", "游戏已在使用此数据文件夹。"},
        {"zh_TW.UTF-8", "遊戲已在使用此資料夾。"},
        {"ko_KR.UTF-8", "이 데이터 폴더에서 게임이 이미 실행 중입니다."},
    };
    for (const auto& [locale, sentence] : languages) {
        // LC_ALL takes precedence over LANG and the other LC_ variables, so the language of the
        // machine that runs the test does not matter.
        setenv("LC_ALL", locale.c_str(), 1);
        const Result result = run("--data-dir held");
        EXPECT_EQ(result.exitCode, 1) << locale;
        // The whole output is compared, so a second line or a sentence left in another language
        // fails too.
        EXPECT_EQ(result.output, "fennik: " + sentence + " " + (folder.path() / "held").string() + "\n");
    }

    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    // The data folder can be used here and the missing assets stop the start, so there is a log to
    // hold the reason.
    const Result result = run("--data-dir data --assets nowhere");
    EXPECT_EQ(result.exitCode, 1);
    std::ifstream log(folder.path() / "data/fennik.log");
    EXPECT_THAT(std::string(std::istreambuf_iterator<char>(log), {}), HasSubstr("ゲームのファイルが見つかりません"));
    // The environment belongs to the process, so the locale would otherwise carry over to later
    // tests.
    unsetenv("LC_ALL");
}

TEST_F(DesktopProgram, RefusesWhatTakesTheNameOfItsDatabaseAndLeavesItAsItIs) {
    constexpr std::string_view kOwn = "the player's own";
    // Writing a file inside makes the database's name a folder. The second line does the same with
    // the name of the journal that SQLite keeps beside a database.
    folder.write("folder/fennik3.db/notes", kOwn);
    folder.write("journal/fennik3.db-journal/notes", kOwn);
    create_directories(folder.path() / "pipe");
    // A pipe is a case of its own: opening one to read can block until somebody opens it to write.
    ASSERT_EQ(mkfifo((folder.path() / "pipe/fennik3.db").c_str(), S_IRUSR | S_IWUSR), 0);
    const std::string folderInTheWay = "A folder has the name of one of the game's data files";
    const std::vector<std::pair<std::string, std::string>> cases{
        {"folder/fennik3.db", folderInTheWay},
        {"journal/fennik3.db-journal", folderInTheWay},
        {"pipe/fennik3.db", "Something that is neither a file nor a folder has the name"},
    };
    for (const auto& [name, sentence] : cases) {
        // The name "journal/fennik3.db-journal" gives the data folder "journal", while the message
        // must name the full path of what is in the way.
        const std::string dataFolder = std::filesystem::path(name).parent_path();
        const Result result = run("--data-dir " + dataFolder);
        EXPECT_EQ(result.exitCode, 1) << name;
        EXPECT_THAT(result.output, HasSubstr(sentence)) << name;
        EXPECT_THAT(result.output, HasSubstr(" " + (folder.path() / name).string() + "\n")) << name;
        std::ifstream log(folder.path() / dataFolder / "fennik.log");
        const std::string logged(std::istreambuf_iterator<char>(log), {});
        EXPECT_THAT(logged, HasSubstr(sentence)) << name;
        EXPECT_THAT(logged, HasSubstr("No message box")) << name; // Tried, with no display to show it on.
    }

    const std::vector<std::pair<std::string, std::string>> languages{
        {"C", "A folder has the name of one of the game's data files, so the data cannot be loaded. Move the folder "
              "or rename it."},
        {"ja_JP.UTF-8", "ゲームのデータファイルと同じ名前のフォルダーがあるため、データを読み込めません。"
                        "このフォルダーを移動するか、名前を変えてください。"},
        {"zh_CN.UTF-8", "有一个文件夹与游戏的数据文件同名，因此无法读取数据。请移动该文件夹或将其重命名。"},
        {"zh_TW.UTF-8", "有一個資料夾與遊戲的資料檔案同名，因此無法讀取資料。請移動該資料夾或將其重新命名。"},
        {"ko_KR.UTF-8",
         "게임 데이터 파일과 이름이 같은 폴더가 있어 데이터를 불러올 수 없습니다. 폴더를 옮기거나 이름을 바꿔 주세요."},
    };
    for (const auto& [locale, sentence] : languages) {
        setenv("LC_ALL", locale.c_str(), 1);
        // The same folder is refused once per language, which also shows that an earlier refusal
        // has not moved it away.
        EXPECT_EQ(run("--data-dir folder").output,
                  "fennik: " + sentence + " " + (folder.path() / "folder/fennik3.db").string() + "\n");
    }
    unsetenv("LC_ALL");

    // After all these runs the player's files must still be there with their text unchanged.
    for (const auto& name : {"folder/fennik3.db/notes", "journal/fennik3.db-journal/notes"}) {
        std::ifstream notes(folder.path() / name);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), kOwn) << name;
    }
    EXPECT_TRUE(is_fifo(folder.path() / "pipe/fennik3.db"));
}

/// The program's own code in a process of its own, in a window of the driver that needs no display, while an update of
/// the game throws in a frame of the test's choosing.
class AnErrorInTheGame : public testing::Test {
protected:
    static constexpr std::string_view kFault = "the test's own fault";
    static constexpr int kFirstFrame = 1;
    /// Past the first pass of the frame loop, which shows its last frame, however many frames it runs at once.
    static constexpr int kFrameAfterTheFirstShown = 10;

    struct Result {
        int exitCode = 0;
        std::string output;
        std::string log;
    };

    // Returns what the child printed and logged, or the exit code -1 if it did not exit by itself,
    // as after a crash.
    Result runFailingInFrame(int frame, const std::string& locale) const {
        // The child gets a copy of whatever is still buffered, which could then be written twice.
        std::fflush(nullptr);
        const pid_t child = fork();
        // The child leaves by _exit, so it never returns into the test runner and runs none of the
        // exit handlers that it inherited.
        if (child == 0) _exit(runProgramInChild(frame, locale));
        int status = -1;
        waitpid(child, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read("output"), read("data/fennik.log")};
    }

    support::TemporaryFolder folder;

private:
    // Runs in the child alone, so the changed streams, environment and scheduler do not reach the
    // other tests.
    int runProgramInChild(int frame, const std::string& locale) const {
        const int output = open((folder.path() / "output").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Both streams share one open file and its position, so neither overwrites the other.
        for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) dup2(output, stream);
        close(output);
        setenv("LC_ALL", locale.c_str(), 1);
        // SDL's dummy drivers need neither a screen nor a sound device.
        for (const char* variable : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) setenv(variable, "dummy", 1);
        // Where the message box finds no display, it cannot wait for a player.
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(variable);
        // Planted before the program starts, so the update is there from its first frame. It
        // throws as soon as the count has reached the frame: with 10, a count of 9 passes and 10
        // throws. Comparing with "at least" does not depend on the update seeing that exact count.
        engine::scheduler().schedule(
            nullptr,
            [frame](float) {
                if (engine::director().frameCount() >= static_cast<std::uint64_t>(frame))
                    throw std::runtime_error(std::string(kFault));
            },
            0, "fault");
        return runProgram({"--data-dir", (folder.path() / "data").c_str()});
    }

    std::string read(const std::string& name) const {
        std::ifstream file(folder.path() / name);
        return {std::istreambuf_iterator<char>(file), {}};
    }
};

TEST_F(AnErrorInTheGame, SaysInThePlayersLanguageWhetherTheGameDidNotStartOrStopped) {
    // The frame decides the sentence: an error in frame 1 comes before anything was shown and
    // counts as a failed start, one in frame 10 as a game that stopped.
    const std::vector<std::tuple<int, std::string, std::string>> cases{
        {kFirstFrame, "C", "The game could not start."},
        {kFirstFrame, "ja_JP.UTF-8", "ゲームを開始できませんでした。"},
        {kFrameAfterTheFirstShown, "C", "The game stopped because of an error."},
        {kFrameAfterTheFirstShown, "ja_JP.UTF-8", "エラーが発生したため、ゲームを終了しました。"},
        {kFrameAfterTheFirstShown, "zh_CN.UTF-8", "游戏发生错误，已停止运行。"},
        {kFrameAfterTheFirstShown, "zh_TW.UTF-8", "遊戲發生錯誤，已停止執行。"},
        {kFrameAfterTheFirstShown, "ko_KR.UTF-8", "오류가 발생하여 게임이 종료되었습니다."},
    };
    for (const auto& [frame, locale, sentence] : cases) {
        const Result result = runFailingInFrame(frame, locale);
        EXPECT_EQ(result.exitCode, EXIT_FAILURE) << locale;
        // The translated sentence comes first and the error's own text follows untranslated.
        const std::string told = sentence + " " + std::string(kFault);
        EXPECT_THAT(result.output, HasSubstr("fennik: " + told + "\n")) << locale;
        EXPECT_THAT(result.log, HasSubstr(told)) << locale;
        EXPECT_THAT(result.log, HasSubstr("No message box")) << locale; // Tried, with no display to show it on.
    }
}

} // namespace
} // namespace desktop
