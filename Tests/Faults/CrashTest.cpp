// The process is killed at many points of a save and of an update of the master data. Whatever the point, the next
// start works, and every slot holds wholly the old game or wholly the new one.

#include "Backend/Packages.h"
#include "Engine/Services/Json.h"
#include "Engine/Services/Zip.h"
#include "Support/CrashPoints.h"
#include "Support/Game.h"
#include "Utils/Codec/Scramble.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

namespace {

using support::CrashPoints;

/// Of each kind of work, so many points in all, over this many tests that CTest can run side by side.
constexpr int kPoints = 100;
constexpr int kShards = 5;

/// What a game leaves behind, so that a slot can be told to be one game or the other, or a mixture.
struct Trace {
    int firstId;
    int playTime;
};
constexpr Trace kOldGame{101, 111};
constexpr Trace kNewGame{201, 222};
constexpr Trace kOtherGame{301, 333};
constexpr int kTraceLength = 12;

class Crashes : public support::Game, public testing::WithParamInterface<int> {
protected:
    /// The game's database with two saved slots, kept beside it to begin every try afresh.
    void prepare() {
        inOwnProcess([&] {
            startToTitle();
            ASSERT_TRUE(saveGame(kOldGame, 1));
            ASSERT_TRUE(saveGame(kOtherGame, 2));
        });
        std::filesystem::copy_file(database(), snapshot());
    }

    /// Runs the work in a process of its own on a fresh copy of the prepared database. Answers how many steps the work
    /// took, or nothing if it was killed.
    std::optional<std::int64_t> interrupt(const std::function<void()>& work) {
        std::filesystem::remove(journal());
        std::filesystem::copy_file(snapshot(), database(), std::filesystem::copy_options::overwrite_existing);
        const auto counted = folder.path() / "steps";
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            work();
            std::ofstream(counted) << CrashPoints::count();
            _exit(HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return std::nullopt;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != EXIT_SUCCESS) throw std::runtime_error("the work failed");
        std::int64_t steps = 0;
        std::ifstream(counted) >> steps;
        return steps;
    }

    /// Spreads this test's share of the points over the steps, from a seed of its own.
    std::vector<std::int64_t> pointsOf(std::int64_t steps) const {
        std::mt19937 random(static_cast<unsigned>(GetParam()));
        std::uniform_int_distribution<std::int64_t> anyStep(1, steps);
        std::vector<std::int64_t> points;
        for (int i = 0; i < kPoints / kShards; ++i) points.push_back(anyStep(random));
        return points;
    }

    /// Starts the game again to its title, and tells which game each slot holds.
    void expectWholeSlotsAfterARestart(std::int64_t point, bool mayHoldTheNewGame) {
        SCOPED_TRACE(testing::Message() << "killed before step " << point);
        inOwnProcess([&] {
            startToTitle();
            const int firstSlot = holdsWhole(1);
            EXPECT_TRUE(firstSlot == kOldGame.firstId || (mayHoldTheNewGame && firstSlot == kNewGame.firstId))
                << "slot 1 holds " << firstSlot;
            EXPECT_EQ(holdsWhole(2), kOtherGame.firstId);
            EXPECT_GT(state().getWord("logo_text_loading").size(), 0U);
            EXPECT_THAT(log.errors(), testing::IsEmpty());
        });
    }

    /// A new game that leaves its trace, saved into that slot.
    bool saveGame(const Trace& trace, int slot) {
        newGame();
        state().setPlayTime(static_cast<float>(trace.playTime));
        for (int id = trace.firstId; id < trace.firstId + kTraceLength; ++id) {
            state().saveEvent(id);
            state().updateItem(id, PlayerItemEntity::Held, 1);
        }
        return state().savePlayerSaveData({.id = slot}) && state().savePlayerData(slot);
    }

    /// The first id of the game that the slot holds whole, or -1 for a mixture or a failed load.
    int holdsWhole(int slot) {
        newGame();
        GameManager& game = state();
        if (!game.loadEvent(slot) || !game.loadItem(slot)) return -1;
        for (const Trace& trace : {kOldGame, kNewGame, kOtherGame}) {
            const auto isThere = [&](int id) { return game.isPassedEvent(id) && game.isGotItem(id, 1); };
            int found = 0;
            for (int id = trace.firstId; id < trace.firstId + kTraceLength; ++id) found += isThere(id);
            const auto& saves = game.getPlayerSaves();
            const bool described = std::ranges::any_of(
                saves, [&](const auto& save) { return save.id == slot && save.play_time == trace.playTime; });
            if (found == kTraceLength && described) return trace.firstId;
            if (found > 0 || described) return -1;
        }
        return -1;
    }

    /// Has the server offer newer tables and rooms than those installed.
    void offerNewerMasterData() {
        const auto file = support::buildFolder() / "packages" / backend::packageFileName("version-master");
        auto document =
            engine::json::parse(scramble(engine::zip::readFirstEntry(backend::readFile(file).value()).value()));
        auto& rows = document.get("gameMaster").get("version_info");
        for (const auto& [key, name] : rows.get(0).get<picojson::object>())
            if (name.to_str() == "game_version" || name.to_str() == "tmx_version")
                rows.get(2).get(key).get<double>() += 1;
        replacePackage("version-master", backend::makePackage(document.serialize()));
    }

private:
    std::filesystem::path database() const { return folder.path() / "fennik3.db"; }
    std::filesystem::path journal() const { return folder.path() / "fennik3.db-journal"; }
    std::filesystem::path snapshot() const { return folder.path() / "snapshot.db"; }
};

TEST_P(Crashes, DuringASaveLeaveTheOldGameOrTheNewOne) {
    prepare();
    const auto save = [&](std::int64_t killAt) {
        return interrupt([&] {
            loadGameData();
            state().getPlayerSaves(); // As the save screen does.
            CrashPoints::arm(killAt);
            ASSERT_TRUE(saveGame(kNewGame, 1));
        });
    };
    const std::int64_t steps = save(0).value();
    ASSERT_GT(steps, 2);
    for (const std::int64_t point : pointsOf(steps)) {
        ASSERT_FALSE(save(point)) << "the save went on past step " << point;
        expectWholeSlotsAfterARestart(point, true);
    }
}

TEST_P(Crashes, DuringAnUpdateOfTheMasterDataLoseNoSaveAndAreMendedAtTheNextStart) {
    prepare();
    offerNewerMasterData();
    const auto update = [&](std::int64_t killAt) {
        return interrupt([&] {
            CrashPoints::arm(killAt);
            startToTitle();
        });
    };
    const std::int64_t steps = update(0).value();
    ASSERT_GT(steps, 2);
    for (const std::int64_t point : pointsOf(steps)) {
        ASSERT_FALSE(update(point)) << "the start went on past step " << point;
        expectWholeSlotsAfterARestart(point, false);
    }
}

INSTANTIATE_TEST_SUITE_P(Shard, Crashes, testing::Range(1, kShards + 1));

} // namespace
