/*
 * Plays one game from the title to the score screen by tapping through the real screens. The first
 * half goes through inOwnProcess and ends with quitting the game; the second half starts again and
 * goes on from what that run saved. start() has to come first in both, as it builds the room and
 * its two events. go() and useFirstSlot() then lead from screen to screen, and the log is checked
 * for errors at the end of each half.
 */
#include "Engine/Runtime/Director.h"
#include "Engine/Widgets/EditBox.h"
#include "Support/Exploration.h"

namespace {

using enum kSceneType;

/// The real start and the real screens around a main story of one room.
class AWholeRun : public support::Exploration {
protected:
    static constexpr Grid kDoor{5, 5};
    static constexpr Grid kSavedCell{5, 6};

    AWholeRun() : Exploration(NotStarted{}) {}

    void start() {
        startToTitle();
        support::RoomPlan room{door(1, kDoor, "down", 1, 1)};
        // The two events lie next to kSavedCell {5, 6}: the one above it at {5, 7} ends in death,
        // the one to its right at {6, 6} in the clear. After loading, the direction walked picks
        // the ending.
        room.things.push_back({"check", {5, 7}, {{"event", 5000}}});
        room.things.push_back({"check", {6, 6}, {{"event", 5001}}});
        addRoom(1, room);
        addEvent(5000, {{1, "gameover", kMonster, "dead"}});
        addEvent(5001, {{1, "gameclear", 2}});

        settle();
        if (isShown("node_popup/btn_close")) tapWhenReady("node_popup/btn_close"); // The title's greeting.
    }

    void go(std::string_view button, kSceneType screen) {
        tapWhenReady(button);
        // A failed assertion leaves just this method; the test goes on with its next line.
        ASSERT_TRUE(reaches(screen)) << button;
    }

    /// Confirms the first slot, and closes the progress popup.
    void useFirstSlot() {
        settle();
        tap(shownNodes("btn_save").at(0));
        tapWhenReady("btn_yes");
        tapWhenReady("node_popup/btn_close");
        settle();
    }
};

TEST_F(AWholeRun, LeadsFromANameThroughASaveARestartAndADeathToTheScore) {
    inOwnProcess([&] {
        start();
        go("btn_new", Story);
        tap(shownNodes("btn_play/btn_play").at(0));
        go("node_popup/btn_play", Name);
        tap("name_box");
        for (int letter = 0; letter < 4; ++letter) engine::EditBox::focused()->press(engine::EditKey::Backspace);
        type("Marigold");
        go("btn_ok", Main);
        EXPECT_EQ(cellOf(hero()), kDoor);

        walk(direction::Up);
        go("btn_menu", Menu);
        // Eight letters were typed and seven are kept.
        EXPECT_EQ(textOf("chara_0/text_name"), "Marigol");
        go("btn/btn_save", Save);
        useFirstSlot();
        go("btn_close", Menu);
        tapWhenReady("btn_setting");
        go("btn_yes", Title);
        pressBack();
        tapWhenReady("btn_yes");
        EXPECT_TRUE(engine::director().isQuitting());
        EXPECT_THAT(log.errors(), testing::IsEmpty());
    });

    start();
    go("btn_load", Save);
    useFirstSlot();
    ASSERT_TRUE(reaches(Main));
    // The step up from the door came before the save, so loading leads to {5, 6} and not back to
    // {5, 5}.
    EXPECT_EQ(cellOf(hero()), kSavedCell);

    walk(direction::Up);
    examine();
    ASSERT_TRUE(reaches(GameOver, 30));
    wait(2.5F);
    EXPECT_THAT(textOf("node_contents/text_description"), testing::StartsWith("Marigol "));
    go("btn_continue", Save);
    useFirstSlot();
    ASSERT_TRUE(reaches(Main));
    EXPECT_EQ(cellOf(hero()), kSavedCell);

    walk(direction::Right);
    examine();
    ASSERT_TRUE(reaches(Clear, 60));
    wait(5);
    EXPECT_EQ(textOf("text_dead"), "1") << "loading does not undo a death";
    EXPECT_EQ(textOf("text_step"), "2");
    EXPECT_GT(std::stoi(textOf("text_score")), 0);
    // No clear came before this one, so its score is also the highest.
    EXPECT_EQ(textOf("text_score"), textOf("text_maxscore"));
    EXPECT_TRUE(isShown("icon_update"));
    EXPECT_EQ(state().getPlayerRanking().rank, 1);

    go("btn_save", Save);
    useFirstSlot();
    EXPECT_TRUE(isShown("star"));
    go("btn_close", Clear);
    go("btn_title", Title);
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

} // namespace
