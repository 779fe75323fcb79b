// A database file that cannot be read, alone or with the journal of a save cut short. It is kept beside the new one,
// unchanged and under a name of its own, with its journal; the game carries what still reads into a fresh file, or
// starts afresh, and tells the player so. A journal that mends the file is a save cut short, and the start goes on
// silently.

#include "Backend/Packages.h"
#include "GameState/StartUpTexts.h"
#include "Support/CrashPoints.h"
#include "Support/DamagedFiles.h"
#include "Support/DatabaseTest.h"
#include "Support/Game.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace {

using testing::HasSubstr;

namespace fs = std::filesystem;

constexpr int kOldPlayTime = 111;
constexpr int kNewPlayTime = 222;

class AnUnreadableDatabase : public support::DamagedFiles {
protected:
    /// A saved game in slot 1.
    void saveAGame(int playTime) {
        newGame();
        state().setPlayTime(static_cast<float>(playTime));
        ASSERT_TRUE(state().savePlayerSaveData({.id = 1}) && state().savePlayerData(1));
    }

    /// The database as the last save found it.
    fs::path found() const { return folder.path() / "found.db"; }

    /// Saves another game over slot 1 in a process of its own, which is killed before the step `killAt` by which
    /// SQLite changes the files (0 for none). Answers the steps that the save took, if it was not killed.
    std::optional<std::int64_t> saveKilledAt(std::int64_t killAt) {
        const auto counted = folder.path() / "steps";
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            loadGameData();
            state().getPlayerSaves();
            fs::copy_file(database(), found(), fs::copy_options::overwrite_existing);
            support::CrashPoints::arm(killAt);
            saveAGame(kNewPlayTime);
            std::ofstream(counted) << support::CrashPoints::count();
            _exit(HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return std::nullopt;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS);
        std::int64_t steps = 0;
        std::ifstream(counted) >> steps;
        return steps;
    }

    bool logNamesBoth(const fs::path& keptFile) const {
        return std::ranges::any_of(log.lines(), [&](const std::string& line) {
            return line.find(database().string() + " ") != std::string::npos &&
                   line.find(keptFile.string()) != std::string::npos;
        });
    }
};

TEST_F(AnUnreadableDatabase, IsKeptBesideUnchangedWhileTheGameStartsAfreshAndSaysSo) {
    inOwnProcess([&] {
        startToTitle();
        newGame();
        ASSERT_TRUE(state().savePlayerSaveData({.id = 1}) && state().savePlayerData(1));
    });
    const std::string good = backend::readFile(database()).value();
    struct Damage {
        const char* name;
        std::string bytes;
        const char* locale;
        const char* message;
        /// Saved games that still read, and are carried into the fresh file.
        int carried = 0;
    };
    const Damage damages[] = {
        {"first page damaged", std::string(64, 'Z') + good.substr(64), "en_US.UTF-8", "saved data could not be read"},
        // The player's tables come first in the file; the master tables in the half that is lost are fetched again.
        {"cut to half", good.substr(0, good.size() / 2), "ja_JP.UTF-8", "データファイルが壊れていた", 1},
        {"another file in its place", "\x89PNG\r\n\x1a\n" + std::string(5000, 'p'), "ko_KR.UTF-8", "저장 데이터"},
    };
    for (int number = 1; const auto& [name, bytes, locale, message, carried] : damages) {
        SCOPED_TRACE(name);
        backend::writeFile(database(), bytes);
        inOwnProcess([&] {
            support::setLocale(locale);
            startToTitle();
            ASSERT_EQ(activity->count("showMsg"), 1);
            const std::string told = std::get<std::string>(activity->argumentsOf("showMsg").front().front());
            EXPECT_THAT(told, HasSubstr(message));
            if (carried > 0) {
                EXPECT_EQ(told, salvageText({DatabaseCheck::Finding::SavesDamaged, carried}));
            }
            EXPECT_TRUE(logNamesBoth(kept(number)));
            EXPECT_EQ(state().getPlayerSaves().size(), static_cast<std::size_t>(carried));
        });
        EXPECT_EQ(support::RawDatabase().query("select count(*) from player"), std::vector<std::string>{"1"});
        ++number;
    }
    for (int number = 1; const auto& damage : damages) EXPECT_EQ(backend::readFile(kept(number++)), damage.bytes);
}

TEST_F(AnUnreadableDatabase, IsJudgedTogetherWithItsJournalAndKeptWithIt) {
    inOwnProcess([&] {
        startToTitle();
        saveAGame(kOldPlayTime);
    });
    const std::string saved = backend::readFile(database()).value();
    const auto restore = [&] {
        fs::remove(journal());
        backend::writeFile(database(), saved);
    };
    const auto isChanged = [&](std::int64_t step) {
        restore();
        EXPECT_FALSE(saveKilledAt(step));
        return backend::readFile(database()) != backend::readFile(found());
    };
    // The first kill that leaves the file changed: its journal is complete, and a start plays it back.
    std::int64_t low = 1;
    std::int64_t high = saveKilledAt(0).value();
    while (high - low > 1) (isChanged((low + high) / 2) ? high : low) = (low + high) / 2;
    ASSERT_TRUE(isChanged(high) && fs::exists(journal()));

    struct Case {
        const char* name;
        /// Where 64 bytes of the first page are overwritten, if anywhere.
        std::optional<std::streamoff> damage;
        bool isKept;
    };
    for (int number = 1; const auto& [name, damage, isKept] : {
                             Case{"a save cut short", std::nullopt, false},
                             // The journal's pages are keyed with the salt that begins the file.
                             Case{"a save cut short, and the first page damaged past the salt", 100, false},
                             Case{"a save cut short, and the first page damaged from its start", 0, true},
                         }) {
        SCOPED_TRACE(name);
        restore();
        ASSERT_FALSE(saveKilledAt(high));
        if (damage) {
            std::fstream file(database(), std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(*damage);
            file << std::string(64, 'Z');
        }
        const std::string found = backend::readFile(database()).value();
        const std::string foundJournal = backend::readFile(journal()).value();
        inOwnProcess([&] {
            support::setLocale("ja_JP.UTF-8");
            startToTitle();
            if (isKept) {
                // The salvage reads the file with its journal played back, and so finds the game saved before.
                ASSERT_EQ(activity->count("showMsg"), 1);
                EXPECT_EQ(std::get<std::string>(activity->argumentsOf("showMsg").front().front()),
                          salvageText({DatabaseCheck::Finding::SavesDamaged, 1}));
                EXPECT_TRUE(logNamesBoth(kept(number)));
                ASSERT_EQ(state().getPlayerSaves().size(), 1U);
                EXPECT_EQ(state().getPlayerSaves().front().play_time, kOldPlayTime);
            } else {
                EXPECT_EQ(activity->count("showMsg"), 0);
                ASSERT_EQ(state().getPlayerSaves().size(), 1U);
                EXPECT_EQ(state().getPlayerSaves().front().play_time, kOldPlayTime);
            }
        });
        EXPECT_EQ(fs::exists(kept(number)), isKept);
        if (!isKept) continue;
        EXPECT_EQ(backend::readFile(kept(number)), found);
        EXPECT_EQ(backend::readFile(fs::path(kept(number).string() + "-journal")), foundJournal);
        // Told once: the next start finds the fresh file.
        inOwnProcess([&] {
            startToTitle();
            EXPECT_EQ(activity->count("showMsg"), 0);
        });
        ++number;
    }
}

} // namespace
