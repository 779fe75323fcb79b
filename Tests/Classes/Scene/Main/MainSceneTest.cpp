/*
 * Checks the room screen as a whole: leaving it, the back key, hints, the ending, light and
 * weather. Most tests enter a room, call the scene or press a key, and then look at the current
 * screen, the state or the nodes shown. What a room reads on entry, such as a use event or its own
 * darkness, has to be set before enter() or resume(). The back key leaves for the menu when
 * nothing is open or pending.
 */
#include "Support/Exploration.h"

#include "Engine/Runtime/Capture.h"
#include "Engine/TileMap/TileMap.h"
#include "MapObject/Item.h"
#include "Service/CommonService.h"
#include "Support/Pixels.h"

namespace {

using enum direction;
using TheRoomScreen = support::Exploration;
using Darkness = MainScene::Darkness;

TEST_F(TheRoomScreen, TheFirstExitWinsAndAStepUnderWaySpendsNoEvent) {
    enter({{{"mine", {5, 6}, {{"event", 10}}}}});
    hold(Up);
    // Long enough to set off towards the mine at {5, 6}, yet too short to arrive there.
    step(10);
    // A request for Save leads to the Menu scene, so arriving there shows that the later request
    // for Title was ignored.
    scene().moveScene(kSceneType::Save);
    scene().moveScene(kSceneType::Title);
    ASSERT_TRUE(reaches(kSceneType::Menu));
    EXPECT_FALSE(state().isPassedEvent(10));
    // The position kept is the cell he set out from, which agrees with the mine's event still
    // being unspent.
    EXPECT_EQ(state().getCurGrid(), (Grid{5, 5, Up}));
    EXPECT_EQ(state().getBeforeScene(), kSceneType::Main);
}

TEST_F(TheRoomScreen, TheBackKeyWaitsForWhatAScriptStillOwes) {
    // Allows a single frame, so a true result means that the key did not leave the room at once.
    const auto staysOnBack = [&] {
        pressBack();
        step();
        return isOn(kSceneType::Main);
    };
    enter({{{"item", {5, 6}, {{"id", kKey}, {"event", 12}}}}});
    // The line and the choice are in separate groups, so the choice is still owed while the line
    // is shown.
    addEvent(10, {say(1, "One."), {2, "choice"}});
    addChoices(10, {{"A", 11}, {"B", 0}});
    scene().startEvent(10);
    EXPECT_TRUE(staysOnBack()) << "a further group";
    // Closes the line, which brings up the choice.
    examine();
    EXPECT_TRUE(staysOnBack()) << "an open choice";
    tapWhenReady("btn_0");
    EXPECT_TRUE(staysOnBack()) << "a choice that is hiding";
    wait(0.3F);
    examine(); // Closes the line.
    wait(0.3F);
    // Takes the item, whose event 12 is held back until its popup has gone.
    examine();
    EXPECT_TRUE(staysOnBack()) << "closes the item's popup";
    EXPECT_TRUE(staysOnBack()) << "which is hiding";
    wait(0.3F);
    EXPECT_TRUE(state().isPassedEvent(11) && state().isPassedEvent(12));
    // Nothing is open or owed any more, so the same key now leaves.
    EXPECT_FALSE(staysOnBack());
}

TEST_F(TheRoomScreen, TheBackKeyClosesAnOpenHintAndNothingElse) {
    state().hintMap = {{1, {1, 1, "Try the door."}}};
    enter();
    const auto openAlert = [&] { tapWhenReady("btn_hint"); };
    const auto openHint = [&] {
        openAlert();
        tapWhenReady("btn_watch");
        watchVideo();
    };
    // The two lambdas have different types; wrapping the first in std::function gives the list one
    // element type that the second can convert to.
    for (const auto& [what, open, shownNode] :
         {std::tuple{"the offer of a video", std::function<void()>(openAlert), "btn_watch"},
          {"the hint", std::function<void()>(openHint), "hint_bg/text_hint"}}) {
        open();
        wait(0.3F);
        ASSERT_TRUE(isShown(shownNode)) << what;
        pressBack();
        wait(0.3F);
        EXPECT_FALSE(isShown(shownNode)) << what;
        EXPECT_TRUE(isOn(kSceneType::Main)) << what;
    }
    pressBack();
    EXPECT_TRUE(reaches(kSceneType::Menu));
}

TEST_F(TheRoomScreen, NothingInterruptsTheEnding) {
    enter({{{"gameclear", {5, 5}, {{"id", 2}}}}});
    examine();
    wait(0.5F);
    pressBack();
    examine();
    tapAt(node("btn_menu").worldBounds().center());
    EXPECT_TRUE(reaches(kSceneType::Clear, 30));
    // The second examine() touched the same object again, yet the ending counts once.
    EXPECT_EQ(state().getClearCount(), 1);
}

TEST_F(TheRoomScreen, ASideStoryEndsAtTheTitle) {
    state().setPlayerStory({.id = 2});
    // Without cinema and monologue the one second allowed below is enough. Story 2 goes to Title
    // where the test above ended in Clear.
    state().setIsDebugSkipCinemaAndMonologue(true);
    enter().gameclear(2);
    EXPECT_TRUE(reaches(kSceneType::Title, 1));
}

TEST_F(TheRoomScreen, AUsedItemStartsItsEventOrIsOfNoUse) {
    addEvent(10, {say(1, "It fits.")});
    // Event -1 stands for an item that fits nothing here and yields the general refusal. The
    // string type is spelled out because the second pair has to convert to the first one's type.
    for (const auto& [eventId, text] : {std::pair{10, std::string("It fits.")}, {-1, word("cantUseItem")}}) {
        state().setUseEventId(eventId);
        enter();
        EXPECT_EQ(talkText(), text);
        // Reset on entry, or the next visit to a room would use the item again.
        EXPECT_EQ(state().getUseEventId(), 0);
    }
    wait(0.3F);
    screenshot("room_plain_text");
}

TEST_F(TheRoomScreen, TheShareRewardIsPaidOnceAndWritten) {
    enter();
    // Worked out before the flag is raised, so that the sum holds exactly one reward.
    const int coins = state().getPlayerEntity().mo_zeni + state().getIntParam("shareCoin");
    state().getCommonSvc()->setStartFeverFlg(true);
    // Several frames pass, so a reward paid once per frame would show in the coins.
    step(3);
    EXPECT_THAT(textOf("node_popup/text_name"), testing::HasSubstr(std::to_string(state().getIntParam("shareCoin"))));
    // A newly built GameManager knows only what was stored, so this proves that the sum was
    // written and not just kept in memory.
    EXPECT_EQ(GameManager().getPlayerEntity().mo_zeni, coins);
}

TEST_F(TheRoomScreen, HintsComeOneAfterAnotherBehindAVideo) {
    // Hints 2 and 5 both carry the 3 that the script names, and hint 2 comes first although it is
    // listed second. Hint 9 carries 4 and is not given; the script's 8 matches no hint.
    state().hintMap = {{5, {5, 3, "Second."}}, {2, {2, 3, "Try the door."}}, {9, {9, 4, "Elsewhere."}}};
    enter();
    run(10, {{.type = "none", .hint = "3"}, {.type = "none", .hint = "8"}});
    const auto askForHint = [&] {
        tapWhenReady("btn_hint");
        wait(0.3F);
        screenshot("popup_hint_alert");
        tapWhenReady("btn_watch");
        watchVideo();
        return textOf("hint_bg/text_hint");
    };
    EXPECT_EQ(askForHint(), "Try the door.");
    wait(0.3F);
    screenshot("popup_hint");
    tapWhenReady("btn_web");
    EXPECT_THAT(openedUrls, testing::ElementsAre(word("siteUrl")));
    tapWhenReady("btn_watch");
    watchVideo();
    EXPECT_EQ(textOf("hint_bg/text_hint"), "Second.");
    wait(1);
    tapWhenReady("btn_close");
    wait(0.3F);
    // After the last hint has been seen, asking again starts over with the first.
    EXPECT_EQ(askForHint(), "Try the door.");
}

TEST_F(TheRoomScreen, DarknessShadesTheRoomAndPitchDarknessLeavesOnlyHeroAndMonsters) {
    enter({.things = {{"item", {3, 3}, {{"id", kKey}}}, {"chara", {7, 7}, {{"id", kStranger}}}},
           .tiles = {{"Tile_Darkness", {2, 2}, 54}}});
    EXPECT_FALSE(isShown("dark") || isShown("spot") || isShown("Tile_Darkness"));

    scene().updateDark(Darkness::PitchDark, 1);
    EXPECT_TRUE(hero().isVisible() && isShown("Tile_Darkness"));
    EXPECT_FALSE(findByClass<Item>()->isVisible() || scene().findChara(kStranger)->isVisible());

    scene().updateDark(Darkness::Dark, 0.5F);
    // Half of the full opacity of 255 is 127.5, which is rounded up to 128.
    EXPECT_EQ(node("dark").opacity(), 128);
    EXPECT_EQ(node("spot").scaleX(), 1);
    EXPECT_TRUE(findByClass<Item>()->isVisible() && scene().findChara(kStranger)->isVisible());
    wait(0.3F);
    screenshot("room_dark");

    // The room's own value is used as the opacity directly, here 100, and is picked up when the
    // room is built again.
    state().roomMap[1].darkness = 100;
    resume();
    EXPECT_TRUE(isShown("dark"));
    EXPECT_EQ(node("dark").opacity(), 100);
}

TEST_F(TheRoomScreen, TheLightOfADarkRoomEndsAtItsWalls) {
    // So close to the wall, the circle of light around the hero would reach beyond the map if
    // nothing cut it off.
    enter({}, {1, 5, Up}); // Beside the left wall.
    scene().updateDark(Darkness::Dark, 2);
    wait(0.3F);
    const engine::Rect map = findByClass<engine::TileMap>()->worldBounds();
    const engine::Bitmap frame = engine::drawStage();
    const float outside = map.x - 8;
    // Compares a point just outside the wall at the hero's height with one outside the map and far
    // from him; light spilling over would make the first one brighter.
    EXPECT_EQ(support::colorAt(frame, {outside, hero().worldBounds().center().y}),
              support::colorAt(frame, {outside, map.y - 100}))
        << "beside the hero the black around the map is as dark as far from him";
    screenshot("room_dark_by_the_wall");
}

TEST_F(TheRoomScreen, WeatherIsMadeOnceBehindItsGateAndEndsWithTheRoom) {
    addRoom(2, {});
    enter({{{"rain", {}}, {"cold", {}, {{"need", 0}}}}});
    const size_t nodes = scene().children().size();
    scene().initWeather();
    scene().rain(false);
    scene().thunder();
    scene().thunder();
    // Four calls add two nodes, so asking again for weather that is already there creates nothing.
    EXPECT_EQ(scene().children().size(), nodes + 2);
    scene().moveArea(2, 1, "");
    waitForRoomChange();
    // Room 2 has no weather, so the count falls back to what it was on entry.
    EXPECT_EQ(scene().children().size(), nodes);
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

} // namespace
