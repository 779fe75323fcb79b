/*
 * Checks that a game saved to a numbered slot comes back whole, that slots stay apart from one
 * another, and that a failed read or write leaves the stored games alone. The usual path is to
 * begin a game, leave known records with play, save, restart so that the state must come from the
 * database, then load and count the records. The failure tests break the database with a lock, a
 * trigger or a view and compare the file or its rows. The NewGame tests cover what a fresh game
 * starts with and how gaps among character ids are filled.
 */
#include "GameState/GameStateTest.h"

#include <gmock/gmock.h>

#include <functional>

using support::DatabaseLock;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

constexpr int kKey = 6;

class SaveSlots : public GameStateTest {
protected:
    SaveSlots() { startGame(); }

    // The slot's description goes first and the lists after it. If the description is refused, the
    // lists are not written at all.
    bool saveTo(int slot) { return state().savePlayerSaveData({.id = slot}) && state().savePlayerData(slot); }
    // Begins a new game before loading, so whatever is found afterwards came from the slot and not
    // from the game played before. The chain stops at the first list that fails.
    bool load(int slot) {
        startGame();
        GameManager& game = state();
        return game.loadParty(slot) && game.loadEvent(slot) && game.loadItem(slot) && game.loadLongTap(slot) &&
               game.loadAreaEntrance(slot) && game.loadKeyObject(slot);
    }
    /// Leaves a record of this id in each list of the current game.
    void play(int id) {
        state().addParty(id);
        state().saveEvent(id);
        state().updateItem(id, PlayerItemEntity::Held, id);
        state().updateKeyObject(id, "moved", {3, 4}, {48, 48}, "box.csb");
        state().updatePlayerLongTapEntity({.long_tap_id = id, .progress = 0.5f});
        state().updatePlayerAreaEntranceEntity({.ent_id = id, .state = PlayerAreaEntranceEntity::kNew});
    }
    /// In how many of the six lists `play` has left its record.
    int tracesOf(int id) {
        // Each comparison adds 0 or 1, so 6 means that the whole record is there and 0 that
        // nothing is left. A number in between points to a list that was mixed up or lost.
        return (state().getLeader().id == id) + state().isPassedEvent(id) + state().isGotItem(id, id) +
               (state().getKeyObjectValue(id).state == "moved") +
               (state().getPlayerLongTapEntity(id).progress == 0.5f) +
               (state().getPlayerAreaEntranceEntity(id).state == PlayerAreaEntranceEntity::kNew);
    }
};

TEST_F(SaveSlots, EachSlotBringsBackItsOwnGameAfterARestart) {
    play(2);
    ASSERT_TRUE(saveTo(1));
    startGame();
    play(5);
    ASSERT_TRUE(saveTo(2));
    restart();

    ASSERT_TRUE(load(1));
    // A pair shows both games at once: all six records of game 2 and none of game 5.
    EXPECT_EQ(std::pair(tracesOf(2), tracesOf(5)), std::pair(6, 0));
    ASSERT_TRUE(saveTo(1));
    // Slot 1 was saved first and again last. Now slot 2's row has id 1 and slot 1's comes after it
    // with id 2, so a row's id says nothing about its slot; only save_id does.
    EXPECT_THAT(query("select id, event_id, save_id from player_party"), ElementsAre("1|5|2", "2|2|1"));
    ASSERT_TRUE(load(2));
    EXPECT_EQ(std::pair(tracesOf(2), tracesOf(5)), std::pair(0, 6));
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(SaveSlots, ASlotDescribesTheGameAndCountsItsOwnSave) {
    GameManager& game = state();
    game.setPlayTime(61.9f);
    game.setWalkCount(40);
    game.setDeadCount(2);
    game.changeSpeed(5);
    game.setCurGrid({8, 9});
    game.setNewDataNum(11);
    game.setClearCount(12);
    game.setCurHintId(13);
    game.setIsEnableMap(false);
    game.setPartnerId(14);
    ASSERT_TRUE(saveTo(1));
    // The play time of 61.9 is stored as 61, cut and not rounded. The row already counts the save
    // that writes it.
    EXPECT_THAT(query("select * from player_chara_album"),
                ElementsAre("1|Ada|1|61|1000000|40|1|2|5|8|9|7|0|11|12|13|Cellar|hero.png|0|14"));
}

TEST_F(SaveSlots, OverwritingASlotDropsAllOfTheOldGame) {
    play(2);
    saveTo(1);
    // The second game has no records of its own, so a trace of 2 after the load could only be a
    // row that the second save left behind.
    startGame();
    saveTo(1);
    load(1);
    EXPECT_EQ(tracesOf(2), 0);
}

TEST_F(SaveSlots, AnErasedKeyObjectStaysAway) {
    play(2);
    state().eraseKeyObject(2);
    saveTo(1);
    // The item that play handed out is still held, yet this table is empty: held items go to
    // player_save_data, despite the name of this one.
    EXPECT_THAT(query("select * from player_item"), IsEmpty());
}

TEST_F(SaveSlots, LoadingReplaysWhoJoinedAndLeft) {
    // Three rows of slot 1, for characters 1, 5 and 2 in turn. They end as a party of two led by
    // 2, so the rows are replayed as events and not simply counted as members.
    run("insert into player_purchase_log values (1, 1, 1, 0), (2, 1, 5, 2), (3, 1, 2, 1)");
    load(1);
    EXPECT_THAT(state().getParty(), SizeIs(2));
    EXPECT_EQ(state().getLeader().id, 2);
}

TEST_F(SaveSlots, ASaveWithoutASlotWritesWhatAllGamesShareAndLeavesTheSlots) {
    play(2);
    saveTo(1);
    startGame();
    play(5);
    state().updatePlayerUnlockStory({.story_id = 2, .state = PlayerUnlockStoryEntity::kUnlocked});
    state().updatePlayerRanking({.id = 2, .best_score = 900});
    state().editPlayerEntity().mo_zeni = 30;
    // Saves without a preceding savePlayerSaveData, as no slot is to be described.
    ASSERT_TRUE(state().savePlayerData(GameManager::kNoSlot));
    restart();

    EXPECT_EQ(state().getPlayerUnlockStoryEntity(2).state, PlayerUnlockStoryEntity::kUnlocked);
    EXPECT_TRUE(state().isCleard(2));
    EXPECT_EQ(state().getPlayerEntity().mo_zeni, 30);
    // The party of the game in progress is written under save_id 0, beside the row of slot 1,
    // which stays as it was.
    EXPECT_THAT(query("select save_id, chara_id from player_purchase_log"), ElementsAre("1|2", "0|5"));
    load(1);
    EXPECT_EQ(std::pair(tracesOf(2), tracesOf(5)), std::pair(6, 0));
}

TEST_F(SaveSlots, MasksAndCoinsAreWrittenOnTheirOwn) {
    state().getMask(3);
    state().getCoin(7, false);
    EXPECT_TRUE(state().savePlayerMasks());
    EXPECT_TRUE(state().savePlayerCoins());
    restart();
    // Mask 3 was collected, so a list of it alone has nothing missing; adding 4, which was not,
    // makes the answer true.
    EXPECT_FALSE(state().isExistsNoGetMasks({3}));
    EXPECT_TRUE(state().isExistsNoGetMasks({3, 4}));
    EXPECT_EQ(state().getCoinState(7), PlayerCoinEntity::kTakenForGood);
}

TEST_F(SaveSlots, AGameOverCountsInEverySlotOfThisGame) {
    // Slots 1 and 3 belong to game 8 and slot 2 to game 9. The loop ends on 8, so that is the
    // current game when the deaths are counted.
    for (const auto& [slot, game] : {std::pair{1, 8}, {2, 9}, {3, 8}}) {
        state().setNewDataNum(game);
        saveTo(slot);
    }
    state().changeSpeed(3);
    state().setDeadCount(2);
    EXPECT_TRUE(state().saveGameOverCount());
    // Only the two slots of game 8 take the count of 2; slot 2 keeps its 0.
    EXPECT_THAT(query("select dead_count from player_chara_album"), ElementsAre("2", "0", "2"));

    startGame(2);
    state().saveGameOverCount();
    using Arguments = std::vector<engine::java::Value>;
    // The label is built from the kind of game, its speed and its deaths: speed 3 with two deaths
    // gives main_x3_2. Story 2 is reported as easy, without a speed, and its count begins at 0
    // again.
    EXPECT_THAT(activity->argumentsOf("trackInAppActivity"),
                ElementsAre(Arguments{"gameover", "main_x3_2"}, Arguments{"gameover", "easy_0"}));
}

// ---- Failures ----

TEST_F(SaveSlots, ASlotOutOfRangeIsRefusedAndNotCounted) {
    EXPECT_FALSE(saveTo(0));
    // Slots are filled in order. With none saved yet, 2 would leave a gap, so it is refused just
    // as 0 is.
    EXPECT_FALSE(saveTo(2));
    EXPECT_EQ(state().getSaveCount(), 0);
}

TEST_F(SaveSlots, ASaveThatFailsAtItsLastTableLeavesNoTrace) {
    play(2);
    saveTo(1);
    // The trigger aborts the insert into the last table, when the others have already been
    // written. Only undoing the whole save can then keep the file unchanged.
    run("create trigger full before insert on player_area begin select raise(abort, 'disk full'); end");
    // Taken after the trigger is created, since that changes the file too.
    const std::string before = fileBytes();

    startGame(1, "Bea");
    play(5);
    state().updatePlayerUnlockStory({.story_id = 2});
    EXPECT_FALSE(saveTo(1));
    // Slot 1 tries the failure on an existing slot, slot 2 on a new one.
    EXPECT_FALSE(saveTo(2));
    EXPECT_EQ(state().getSaveCount(), 0);
    EXPECT_EQ(fileBytes(), before);

    // Had the failed save changed the list of slots in memory, this write would carry the name Bea
    // into the file.
    state().saveGameOverCount(); // Writes the slots as they are in memory.
    EXPECT_THAT(query("select player_name from player_chara_album"), ElementsAre("Ada"));
}

TEST_F(SaveSlots, ASaveThatCannotReadTheOtherSlotsDoesNotWipeThem) {
    // The failing expression is only computed for a row, so the table needs at least one.
    state().updateItem(kKey, PlayerItemEntity::Held, 0);
    saveTo(1);
    // The table still takes writes, but reading it breaks off.
    run("alter table player_save_data rename to items;"
        "create view player_save_data as select *, abs(-9223372036854775807 - 1) from items;"
        "create trigger wipe instead of delete on player_save_data begin delete from items; end;"
        "create trigger fill instead of insert on player_save_data begin select 1; end");

    EXPECT_FALSE(saveTo(2));
    EXPECT_TRUE(log.contains("player_save_data cannot be read"));
    EXPECT_THAT(query("select item_id from items"), SizeIs(1));
}

TEST_F(SaveSlots, WhatCouldNotBeReadAtTheStartIsNeverOverwritten) {
    state().editPlayerEntity().mo_zeni = 30;
    state().getMask(3);
    state().savePlayerMasks();
    saveTo(1);
    const std::string before = fileBytes();
    {
        // Held only during the restart. The database can be written again afterwards, so the
        // refusals below come from the failed read and not from the lock.
        const DatabaseLock lock;
        restart();
    }
    // Gives the masks something new to write. Memory lacks mask 3 now, and a save would lose it.
    state().getMask(4);

    EXPECT_FALSE(state().savePlayerMasks());
    EXPECT_FALSE(state().savePlayerEntityData());
    EXPECT_FALSE(state().savePlayerData(GameManager::kNoSlot));
    EXPECT_FALSE(saveTo(1));
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(SaveSlots, AFailedListingKeepsTheSlotsAndBlocksSavingUntilAGoodOne) {
    saveTo(1);
    {
        const DatabaseLock lock;
        // The listing fails under the lock, and the slot known from before is returned instead of
        // an empty list.
        EXPECT_THAT(state().getPlayerSaves(), SizeIs(1));
    }
    EXPECT_FALSE(saveTo(2));
    // A listing that succeeds lifts the block.
    state().getPlayerSaves();
    EXPECT_TRUE(saveTo(2));
}

TEST_F(SaveSlots, AHalfLoadedGameCannotBeSaved) {
    // The lock ends with the lambda, so what is refused later is refused because of the failed
    // load.
    const auto failToLoad = [this] {
        const DatabaseLock lock;
        EXPECT_FALSE(state().loadItem(1));
    };
    saveTo(1);
    failToLoad();
    EXPECT_FALSE(saveTo(1));
    // What all games share does not depend on the half-loaded lists and may still be written.
    EXPECT_TRUE(state().savePlayerData(GameManager::kNoSlot));
    state().loadItem(1);
    EXPECT_TRUE(saveTo(1));

    failToLoad();
    // A new game replaces the incomplete one, which lifts the block just as a successful load
    // does.
    startGame();
    EXPECT_TRUE(saveTo(1));
}

// ---- New games ----

using NewGame = GameStateTest;

TEST_F(NewGame, InheritsNothingOfTheLastButWhatAllGamesShare) {
    startGame(2);
    EXPECT_EQ(state().getSpeedRate(), SpeedRate::Beginner);
    state().setIsEnableMap(false);
    state().setWalkCount(9);
    state().setNewDataNum(4);
    state().updateKiller(2, "inCloset");
    state().getMask(3);
    // Of the values set above, only the game's number and the mask outlive the reset.
    state().resetData();

    EXPECT_TRUE(state().getIsEnableMap());
    EXPECT_EQ(state().getWalkCount(), 0);
    EXPECT_EQ(state().getSpeedRate(), SpeedRate::Normal);
    EXPECT_EQ(state().getKiller(), GameManager::Killer(5, "dead"));
    EXPECT_EQ(std::pair(state().getRoomId(), state().getDoorId()), std::pair(1, 3));
    EXPECT_EQ(state().getPlayerEntity().ranking_name, "ぽてり");
    EXPECT_EQ(state().getNewDataNum(), 4);
    EXPECT_TRUE(state().isGotMask(3));
}

TEST_F(NewGame, OnlyTheMainAndTheOnlineStoryNameTheirHero) {
    // Story, then the names of characters 1 and 2. The player's name Ada goes to character 1 in
    // story 99, to character 2 in story 3 and to neither in story 2.
    const std::tuple<int, const char*, const char*> cases[] = {
        {99, "Ada", "Friend"},
        {3, "Hero", "Ada"},
        {2, "Hero", "Friend"},
    };
    for (const auto& [story, first, second] : cases) {
        startGame(story);
        EXPECT_EQ(state().charaMap.at(1).charaName, first);
        EXPECT_EQ(state().charaMap.at(2).charaName, second);
    }
}

std::vector<int> charaIds(const GameManager& game) {
    std::vector<int> ids;
    for (const auto& [id, chara] : game.charaMap) ids.push_back(id);
    return ids;
}

TEST_F(NewGame, AndALoadFindABlankCharacterUnderEachIdThatTheTableLacks) {
    // Follows the steps of a real load: list the slots, reset, set up the player from the slot's
    // story and name, then load the party. The restart makes the character map be built anew.
    const auto loadSlotOne = [this] {
        startGame();
        ASSERT_TRUE(state().savePlayerSaveData({.id = 1}) && state().savePlayerData(1));
        restart();
        const PlayerSaveDataEntity slot = state().getPlayerSaves().front();
        state().resetData();
        state().initPlayer(slot.story_id, slot.player_name);
        EXPECT_TRUE(state().loadParty(1));
    };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a new game", [this] { startGame(); }},
        {"a load", loadSlotOne},
    };
    for (const auto& [what, begin] : cases) {
        SCOPED_TRACE(what);
        restart();
        begin();
        EXPECT_THAT(charaIds(state()), ElementsAre(0, 1, 2, 3, 4, 5));
        for (const int blank : {0, 3, 4}) {
            // A blank character keeps id 0 whatever key it lies under, so key 3 does not hold an
            // id of 3.
            EXPECT_EQ(state().charaMap.at(blank).id, 0);
            EXPECT_EQ(state().charaMap.at(blank).charaName, "");
        }
        EXPECT_EQ(state().charaMap.at(5).charaName, "Monster");
    }
}

TEST_F(NewGame, FillsTheGapsOnlyWhileTheLargestIdIsWithinTenThousandOfTheRows) {
    // With the three of the fixture, four rows.
    const std::pair<int, std::size_t> cases[] = {{10'004, 10'005}, {10'005, 5}};
    for (const auto& [largest, characters] : cases) {
        SCOPED_TRACE(largest);
        master("chara", "id, charaName",
               "(1, 'Hero'), (2, 'Friend'), (5, 'Monster'), (" + std::to_string(largest) + ", 'Far')");
        restart();
        log.clear();
        startGame();
        // A second game shows that the error about unfilled gaps is logged once and not for each
        // game.
        startGame();
        EXPECT_THAT(state().charaMap, SizeIs(characters));
        EXPECT_EQ(state().charaMap.at(largest).charaName, "Far");
        EXPECT_EQ(log.errors().size(), characters == 5 ? 1U : 0U);
    }
}

TEST_F(NewGame, KeepsTheTablesCharactersAndABlankOneWhateverTheirIds) {
    // A negative id, one far above the limit and the largest int, beyond which counting would
    // overflow. All must be kept, with no gaps filled between them.
    run("insert into chara values (-3, 'Odd', ''), (100000, 'Far', ''), (2147483647, 'Last', '')");
    restart();
    startGame();
    std::vector<int> ids;
    for (const auto& [id, chara] : state().charaMap) ids.push_back(id);
    EXPECT_THAT(ids, ElementsAre(-3, CharaEntity::kBlankId, 1, 2, 5, 100000, 2147483647));
    EXPECT_EQ(state().charaMap.at(CharaEntity::kBlankId).charaName, "");
    EXPECT_EQ(state().charaMap.at(100000).charaName, "Far");
}

} // namespace
