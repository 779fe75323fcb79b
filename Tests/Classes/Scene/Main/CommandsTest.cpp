/*
 * Runs the keywords of event steps one by one in a prepared room and checks what each does to the
 * scene, the hero or the state. enterStage builds the room, and perform queues steps on the hero
 * with a marker behind them, so its answer tells whether the queue was let through. Commands that
 * act and go on answer true; failed gates, exits that take effect and cut scenes hold the queue or
 * break it off. Exits are checked by the screen they reach.
 */
#include "Support/Exploration.h"

#include "Engine/TileMap/TileMap.h"
#include "MapObject/Item.h"
#include "Popup/PopupLongTap.h"
#include "Popup/PopupMonologue.h"

namespace {

using enum direction;
using support::Step;
using testing::IsEmpty;

class Commands : public support::Exploration {
protected:
    static constexpr int kGate = 7;
    static constexpr int kRock = 8;

    Commands() {
        // The kind of object that the gate in the stage is made of.
        state().tileList = {{1, 3, "portcullis", "gimmick_portcullis.csb", 1, 2}};
        state().longTapMap[1] = {.id = 1};
        // The right-hand side copies question 2 before the map is replaced, which leaves that
        // question as the only one.
        state().questionMap = {{2, state().questionMap.at(2)}};
        // The room that the moveArea step leads to.
        addRoom(2, {});
    }

    // The hero stands at 5,5, on the item spot. The place named Tam lies apart from him and faces
    // left, so a move there shows in both cell and direction. The monsters' start point is far
    // off.
    void enterStage() {
        enter({{{"position", {2, 3}, {{"posName", "Tam"}, {"dir", "left"}}},
                {"vorn_start", {10, 10}},
                {"itemSpot", {5, 5}, {{"id", kRope}, {"dir", "up"}}},
                {"portcullis", {8, 8}, {{"id", kGate}}},
                {"rock", {2, 8}, {{"id", kRock}}}}});
    }

    /// Runs the steps on the hero's queue. Answers whether he gets on to a step behind them.
    bool perform(std::vector<Step> steps) {
        // Fresh ids for each call, counted from 1000, keep clear of the small event numbers that
        // the tests use themselves.
        const int eventId = nextEventId_++;
        const int markId = nextEventId_++;
        // The marker saves an event of its own and is reached only if none of the steps before it
        // held the queue or broke it off.
        steps.push_back({1, "save", markId});
        // One performer for all steps puts them in a single queue, so they run in order.
        for (Step& step : steps) step.performer = kHero;
        run(eventId, steps, 0.1F);
        return state().isPassedEvent(markId);
    }

    engine::Node& mapNode() const { return *findByClass<engine::TileMap>()->parent(); }

private:
    int nextEventId_ = 1000;
};

TEST_F(Commands, EveryKeywordThatStaysInTheRoomHasItsEffect) {
    struct Case {
        // Different spellings of one command, which must have the same effect.
        std::vector<std::string> keywords;
        int content;
        std::string move;
        std::function<bool()> hasWorked;
        // Steps that first bring about the opposite state, so that the effect cannot have been
        // there from the start.
        std::vector<Step> before;
    };
    const auto isPlayingRain = [&] { return isPlaying("bgm_rain.mp3"); };
    const auto addsLayer = [&](int z) {
        // Captures by value, because the check is called long after this helper has returned.
        // Exactly one child may lie at that height.
        return [this, z] { return std::ranges::count(scene().children(), z, &engine::Node::zOrder) == 1; };
    };
    const auto stores = [](const std::string& pose) {
        return
            [pose] { return state().isExistKeyObjectValue(kGate) && state().getKeyObjectValue(kGate).state == pose; };
    };
    // A row gives the spellings, the content, the move, the check and, if needed, the steps
    // before. The checks look right after the command: a monster sent in with a wait of 9 has used
    // up a little of it, hence the test for more than 8. Some commands appear twice, for the two
    // ways they can go, such as the light that works in the dark and is refused otherwise.
    const std::vector<Case> cases{
        {{"myChara"},
         kFriend,
         "movable",
         [&] {
             // He takes over the cell and the direction of the place named after the friend.
             return state().getCurGrid() == Grid{2, 3, Left} && hero().getIsForceMovable();
         }},
        {{"myChara"},
         kStranger,
         "",
         [&] {
             // A character without a place of his name leaves the hero where he was.
             return cellOf(hero()) == Grid{5, 5};
         }},
        {{"chara"},
         kFriend,
         "99",
         [&] {
             // For an extra the move gives the opacity.
             return scene().findChara(kFriend)->getCurGrid() == Grid{2, 3, Left} &&
                    scene().findChara(kFriend)->opacity() == 99;
         }},
        {{"position"},
         0,
         "Tam",
         [&] {
             return hero().getCurGrid() == Grid{2, 3, Left};
         }},
        {{"partner_hide", "hide_partner"},
         0,
         "",
         [&] { return !scene().getPartner(); },
         {{1, "partner_show", kFriend}}},
        {{"speedrate", "speedRate", "SpeedRate"},
         5,
         "",
         [] { return state().getSpeedRate() == SpeedRate::Quintuple; },
         {{1, "speedrate", 1}}},
        {{"put_item", "putItem"},
         kKey,
         "Tam",
         [&] {
             // Only the cell is compared, as the direction of an item does not matter here.
             return isSameCell(findByClass<Item>()->getCurGrid(), {2, 3});
         }},
        {{"put_item"}, kKey, "nowhere", [&] { return !findByClass<Item>(); }},
        {{"remove_item", "remove"}, kGate, "", stores(""), {{1, "eraseKeyObject", kGate}}},
        {{"effectObject", "effectObjectWithNext", "updateKeyObject"},
         kGate,
         "open",
         stores("open"),
         {{1, "eraseKeyObject", kGate}}},
        {{"eraseKeyObject"}, kGate, "", [] { return !state().isExistKeyObjectValue(kGate); }},
        {{"pinObject"}, kRock, "0", [] { return state().getKeyObjectValue(kRock).pin_room_id == 1; }},
        {{"freezeObject"}, kRock, "1", [] { return state().getKeyObjectValue(kRock).pin_is_freeze == 1; }},
        {{"long_check", "long_check_show"}, 1, "", [&] { return findByClass<PopupLongTap>()->getIsShown(); }},
        {{"vorn", "mouse"}, kMonster, "9", [&] { return monster().getCharaEntity().enterWait > 8; }},
        {{"escape"}, 0, "", [&] { return scene().getEnemies().empty(); }, {{1, "vorn", kMonster, "9"}}},
        {{"dark"}, 0, "", [] { return !state().chairList[0]->isVisible(); }},
        {{"brightnessRefresh"},
         20,
         "",
         [] { return state().chairList[0]->isVisible() && state().isPassedEvent(20); },
         {{1, "dark"}}},
        {{"light"}, 0, "2.5", [&] { return isShown("spot") && node("spot").scaleX() == 2.5F; }, {{1, "dark"}}},
        {{"light"}, 0, "2.5", [&] { return talkText() == word("cantUseItem"); }},
        {{"roomdarkness"}, 77, "", [&] { return isShown("dark") && node("dark").opacity() == 77; }},
        {{"rain", "rainThunder"}, 0, "nosound", std::not_fn(isPlayingRain), {{1, "sound"}}},
        {{"rain", "rainThunder"}, 0, "", isPlayingRain, {{1, "sound"}}},
        {{"rain", "rainThunder", "cold", "thunder"}, 0, "", addsLayer(MainScene::kOverlayZOrder)},
        {{"elevator"}, 2, "1", [&] { return mapNode().actionCount() == 1; }, {{1, "elevator", 1, "0"}}},
        {{"elevator", "stopCamera"}, 3, "", [&] { return mapNode().actionCount() == 0; }, {{1, "elevator", 1, "2"}}},
        {{"hidemenu", "hideMenu", "hide_menu"}, 0, "noanim", [&] { return !isShown("btn_menu"); }},
        {{"showmenu", "showMenu"}, 0, "", [&] { return isShown("btn_menu"); }, {{1, "hideMenu", 0, "noanim"}}},
        {{"monologue"}, 1, "", [&] { return findByClass<PopupMonologue>() != nullptr; }},
        {{"tutorial"}, 0, "", [&] { return scene().children().back()->actionCount() == 1; }, {{1, "tutorial"}}},
        {{"next_area"}, 2, "", [] { return state().getPlayerEntity().next_dungeon == 2; }},
        {{"disable_world_map"}, 0, "", [] { return !state().getIsEnableMap(); }},
        {{"enable_world_map"}, 0, "", [] { return state().getIsEnableMap(); }},
        {{"moveArea"}, 2, "4", [] { return state().getRoomId() == 2 && state().getDoorId() == 4; }},
        {{"partner_show"}, kFriend, "", [&] { return scene().getPartner() != nullptr; }},
    };
    for (const Case& command : cases) {
        for (const std::string& keyword : command.keywords) {
            SCOPED_TRACE(keyword + " " + command.move);
            // A new stage for each spelling, so that none profits from what the one before has
            // done.
            enterStage();
            // A copy, since the list of the case is needed again for its next spelling.
            std::vector<Step> steps = command.before;
            steps.push_back({1, keyword, command.content, command.move});
            EXPECT_TRUE(perform(steps));
            EXPECT_TRUE(command.hasWorked());
        }
    }
    // Covers the whole table, so even an item for an unknown place is passed over without an
    // error.
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(Commands, TheHeroIsChangedAndStopped) {
    enterStage();
    run(10, {{1, "changeMyChara", kFriend}});
    EXPECT_EQ(hero().getCharaEntity().id, kFriend);
    run(11, {{1, "change_my_chara", kHero}});
    EXPECT_EQ(hero().getCharaEntity().id, kHero);
    hold(Up);
    // He is on his way up when the stop comes, so he ends one cell further, at 5,6, although the
    // key is still held.
    run(12, {{1, "stop"}}, 1);
    EXPECT_EQ(cellOf(hero()), (Grid{5, 6}));
}

TEST_F(Commands, TheHeroStillPerformsWhenAPartnerOfHisOwnIdHasGone) {
    enterStage();
    // Partner and hero share an id for a moment. When the partner goes, the id must lead to the
    // hero again, or his next steps would find no performer.
    run(10, {{1, "partner_show", kHero, "force"}, {1, "partner_hide"}}, 0.1F);
    EXPECT_TRUE(perform({}));
    // The same from the other side: the hero takes on the id of the partner who is already there.
    run(11, {{1, "partner_show", kFriend}, {1, "changeMyChara", kFriend}, {1, "partner_hide"}}, 0.1F);
    EXPECT_EQ(scene().findChara(kFriend), &hero());
}

TEST_F(Commands, AnExtraWithoutLooksWearsTheMask) {
    // Set before the stage is built. An extra with no looks of his own gets those of the monster.
    state().charaMap[kFriend].csbId = 0;
    enterStage();
    run(10, {{1, "chara", kFriend, "0"}});
    EXPECT_EQ(scene().findChara(kFriend)->getCharaEntity().csbId, kMonster);
    // An opacity of 0 counts as none given, so the extra is fully visible.
    EXPECT_EQ(scene().findChara(kFriend)->opacity(), engine::kOpaque);
}

TEST_F(Commands, AMissingRecordIsLoggedAndSkipped) {
    enterStage();
    for (const char* keyword : {"myChara", "chara", "put_item", "long_check", "mask", "question", "cinema"}) {
        // Cleared each time, so that the error found belongs to this keyword and not to an earlier
        // one.
        log.clear();
        // There is no record 77; the step is dropped and the queue goes on to the marker.
        EXPECT_TRUE(perform({{1, keyword, 77, "Tam"}})) << keyword;
        EXPECT_THAT(log.errors(), testing::Not(IsEmpty())) << keyword;
    }
}

TEST_F(Commands, AGateThatFailsBreaksToItsFollowUp) {
    enterStage();
    // The move names the follow-up event. The rope is not held yet, so the gate breaks to 20; once
    // it is held, the same step passes and 30 is not run.
    for (const char* keyword : {"itemSpot", "itemspot"}) EXPECT_FALSE(perform({{1, keyword, kRope, "20"}}));
    state().updateItem(kRope, PlayerItemEntity::Held, 0);
    for (const char* keyword : {"itemSpot", "itemspot"}) EXPECT_TRUE(perform({{1, keyword, kRope, "30"}}));
    walk(Left);
    // Off the spot the gate fails even with the rope in hand. Without a follow-up the queue just
    // ends.
    EXPECT_FALSE(perform({{1, "itemSpot", kRope}}));

    state().setEnemyInterval(0);
    EXPECT_FALSE(perform({{1, "enemyInterval", 0, "21"}})) << "back from the menu";
    // With Main as the scene before, an interval of 0 passes; with 5 it fails again below.
    state().setBeforeScene(kSceneType::Main);
    EXPECT_TRUE(perform({{1, "enemyInterval", 0, "30"}}));
    state().setEnemyInterval(5);
    EXPECT_FALSE(perform({{1, "enemyInterval"}}));

    // Here the content is the follow-up and the move is the limit, the reverse of the other gates.
    EXPECT_FALSE(perform({{1, "enemyless", 22}})) << "no limit";
    scene().startVorn(kMonster, "9");
    state().setEnemyInterval(0);
    // The interval is 0 again, but now a monster is about, and that alone makes the gate fail.
    EXPECT_FALSE(perform({{1, "enemyInterval"}}));
    EXPECT_TRUE(perform({{1, "enemyless", 30, "0"}})) << "it only waits";
    // With its wait over the monster counts as present, and the same limit of 0 now breaks to 23.
    monster().updateWaitTime(0);
    EXPECT_FALSE(perform({{1, "enemyless", 23, "0"}}));

    // The failed gates must have run their follow-ups. Event 30 was named only by gates that
    // passed.
    for (const int followUp : {20, 21, 22, 23}) EXPECT_TRUE(state().isPassedEvent(followUp)) << followUp;
    EXPECT_FALSE(state().isPassedEvent(30));
}

TEST_F(Commands, EveryExitLeadsToItsScreen) {
    // With cut scenes and monologues skipped, no exit has to wait for one.
    state().setIsDebugSkipCinemaAndMonologue(true);
    int eventId = 10;
    for (const auto& [keyword, target] : std::map<std::string, kSceneType>{{"title", kSceneType::Title},
                                                                           {"gameclear", kSceneType::Clear},
                                                                           {"game_clear", kSceneType::Clear},
                                                                           {"exit", kSceneType::World},
                                                                           {"exit_with_no_back_btn", kSceneType::World},
                                                                           {"question", kSceneType::Question}}) {
        SCOPED_TRACE(keyword);
        enterStage();
        // After the menu an exit lingers for a while, which would break the short limit below.
        state().setBeforeScene(kSceneType::Main);
        // Starts from 1, so that a 2 can only come from the question command.
        state().setQuestionId(1);
        run(++eventId, {{1, keyword, 2}});
        // Asked at once: the next screen uses these up.
        EXPECT_EQ(state().getIsNoBackBtnInWorldMap(), keyword == "exit_with_no_back_btn");
        EXPECT_EQ(state().getQuestionId() == 2, keyword == "question");
        ASSERT_TRUE(reaches(target, 0.45F)) << "without lingering";
    }
}

TEST_F(Commands, MonstersBarAnExitThatIsNotForcedAndLeaveThePerformerFree) {
    enterStage();
    scene().startVorn(kMonster, "9");
    // With a monster about, both exits are refused and the queue still reaches the marker.
    EXPECT_TRUE(perform({{1, "exit"}, {1, "question", 2}}));
    // The forced exit goes through, so the performer is held and the marker is not reached.
    EXPECT_FALSE(perform({{1, "question", 2, "force"}}));
    EXPECT_TRUE(isOn(kSceneType::Main)) << "after the menu it lingers";
    EXPECT_TRUE(reaches(kSceneType::Question, 1));
}

TEST_F(Commands, TheBackKeyDoesNotOvertakeAnExitThatLingers) {
    enterStage();
    run(10, {{1, "question", 2}});
    // Pressed while the exit is still pending; the question must come up all the same.
    pressBack();
    EXPECT_TRUE(reaches(kSceneType::Question, 1));
}

TEST_F(Commands, ACutSceneHoldsItsPerformerAndTheTouches) {
    enterStage();
    // Both steps name the same performer, so event 20 has to wait until the cut scene is over.
    run(10, {{1, "cinema", 0, "", kHero}, {1, "save", 20, "", kHero}}, 1);
    screenshot("cinema_masked");
    EXPECT_EQ(timesPlayed("se_animation_prison.mp3"), 1);
    EXPECT_FALSE(state().isPassedEvent(20));
    ASSERT_TRUE(waitUntil([] { return state().isPassedEvent(20); }, 20));

    run(11, {{1, "cinema", 1}});
    // The touch is swallowed during the scene, so he stays at 5,5; the same walk works once the
    // scene has ended.
    walk(Left);
    EXPECT_EQ(cellOf(hero()), (Grid{5, 5}));
    wait(20);
    walk(Left);
    EXPECT_EQ(cellOf(hero()), (Grid{4, 5}));
    // Still once: the second scene does not play this sound.
    EXPECT_EQ(timesPlayed("se_animation_prison.mp3"), 1);
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(Commands, TheMaskIsStoredAtOnceAndItsPopupLeadsToTheTitle) {
    // The record has to be there before the step runs, since a mask without one is only logged and
    // skipped.
    state().maskMap[2] = {.id = 2, .mask_chara_id = kMonster, .thumb = "thumb_mask_2.png", .rare = 1};
    enterStage();
    run(10, {{1, "mask", 2}});
    // Asked before the popup is answered, so the mask is owned whatever the player does next.
    EXPECT_TRUE(GameManager().isGotMask(2));
    EXPECT_EQ(activity->count("trackInAppActivity"), 1);
    tapWhenReady("btn_use");
    EXPECT_TRUE(reaches(kSceneType::Title));
    // The button does more than leave: it also puts the mask on.
    EXPECT_EQ(state().getPlayerEntity().current_mask_id, 2);

    enterStage();
    run(11, {{1, "mask", 2}}, 5);
    // The back key on the popup must lead where its button leads.
    pressBack();
    EXPECT_TRUE(reaches(kSceneType::Title)) << "and not the menu";
}

} // namespace
