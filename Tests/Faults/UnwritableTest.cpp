// A database that can be read but not written: the disk is full, or another program holds it. A save says that it
// failed, and what was stored stays.

#include "DataModel/DAO/PlayerDAO_special.h"
#include "MapObject/Character.h"
#include "Scene/Main/MainScene.h"
#include "Support/DatabaseTest.h"
#include "Support/Game.h"
#include "Support/Screens.h"

#include <sys/resource.h>

#include <csignal>

namespace {

using testing::Contains;

/// While it lives, no file of this process can grow by a byte, as on a full disk. File modes do not bind root; this
/// does.
class FullDisk {
public:
    FullDisk() {
        std::signal(SIGXFSZ, SIG_IGN); // Else the first write that fails ends the process.
        getrlimit(RLIMIT_FSIZE, &before_);
        const rlimit none{.rlim_cur = 0, .rlim_max = before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit before_{};
};

/// Another program that keeps the database to itself.
struct LockedDatabase {
    support::DatabaseLock lock;
};

class AnUnwritableDatabase : public support::Screens {
protected:
    static constexpr int kOldEvent = 4101;
    static constexpr int kNewEvent = 4102;

    AnUnwritableDatabase() {
        state().saveEvent(kOldEvent);
        saveTo(1);
        newGame();
        state().saveEvent(kNewEvent);
    }

    /// Saves into the first slot from the menu, while the database cannot be written.
    template <class Obstacle>
    void saveThroughTheScreen() {
        openSlots(SaveSceneMode::Save, kSceneType::Menu);
        const Obstacle obstacle;
        tap(shownNodes("btn_save").at(0));
        settle();
        tap("btn_yes");
        wait(1);
        EXPECT_THAT(shownTexts(), Contains(word("save_failed")));
        EXPECT_EQ(state().getSaveCount(), 0);
    }

    /// What the first slot holds, read again from the file.
    void expectTheOldGameInTheFirstSlot() {
        newGame();
        ASSERT_TRUE(state().loadEvent(1));
        EXPECT_TRUE(state().isPassedEvent(kOldEvent));
        EXPECT_FALSE(state().isPassedEvent(kNewEvent));
    }
};

TEST_F(AnUnwritableDatabase, OnAFullDiskASaveFailsAndTheOldGameStays) {
    saveThroughTheScreen<FullDisk>();
    expectTheOldGameInTheFirstSlot();
}

TEST_F(AnUnwritableDatabase, WhileAnotherProgramHoldsItASaveFailsAndTheOldGameStays) {
    saveThroughTheScreen<LockedDatabase>();
    expectTheOldGameInTheFirstSlot();
}

TEST_F(AnUnwritableDatabase, ASettingThatCannotBeWrittenLeavesTheStoredOne) {
    const int volume = state().getPlayerEntity().enable_bgm;
    {
        const FullDisk disk;
        state().editPlayerEntity().enable_bgm = volume + 10;
        EXPECT_FALSE(state().savePlayerEntityData());
    }
    PlayerEntity stored;
    ASSERT_TRUE(PlayerDAO<PlayerEntity>::getInstance()->getEntityDataById(PlayerEntity::kRowId, stored));
    EXPECT_EQ(stored.enable_bgm, volume);
}

using AStartOnAFullDisk = support::Game;

TEST_F(AStartOnAFullDisk, StillRunsOnTheInstalledData) {
    inOwnProcess([&] { startToTitle(); });
    const FullDisk disk;
    startToTitle();
    EXPECT_THAT(requests(), testing::ElementsAre(support::paths::kVersionFile, support::paths::kTime));

    newGame();
    open(kSceneType::Main);
    ASSERT_TRUE(reaches(kSceneType::Main));
    EXPECT_EQ(findByClass<MainScene>()->getMyChara()->getCharaEntity().charaName, "Wren");
}

} // namespace
