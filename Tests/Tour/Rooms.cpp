/*
 * Walks the rooms and what can appear over them, from weather and talk lines to hiding places and
 * questions, and hands each state to look or check under a name. Most visits start from
 * enterQuietRoom, a new game with its events marked as saved, and put one thing at a time on the
 * scene it returns. The content comes from the tables in state(), so a new row there is visited
 * without a change here. State and player are shared between visits, so order matters wherever one
 * of them is changed.
 */
#include "Tour/Tour.h"

#include "Engine/Layout/Timeline.h"
#include "Event/PopupTalkWindow.h"
#include "MapObject/InCloset.h"
#include "Popup/PopupChoice.h"
#include "Popup/PopupCoinAlert.h"
#include "Popup/PopupCommon.h"
#include "Popup/PopupGet.h"
#include "Popup/PopupHint.h"
#include "Popup/PopupHintAlert.h"
#include "Popup/PopupLongTap.h"
#include "Scene/Main/MainScene.h"

#include <set>

using std::to_string;

// Room, door and previous scene are set before open, so that the scene starts with them. The cast
// to a reference throws std::bad_cast if another kind of scene comes up.
MainScene& Tour::enterRoom(int roomId) {
    state().setRoomId(roomId);
    state().setDoorId(1);
    state().setBeforeScene(kSceneType::Main);
    return dynamic_cast<MainScene&>(open(kSceneType::Main));
}

// The events are saved after newGame, so that they belong to the new game, and before the room is
// entered. Each call opens another scene, so take the new reference instead of keeping an earlier
// one.
MainScene& Tour::enterQuietRoom() {
    constexpr int kKitchen = 3;
    newGame(StoryEntity::kMainStoryId, word("defName"));
    for (const EventInfoEntity& step : state().eventInfoList) state().saveEvent(step.event_id);
    MainScene& scene = enterRoom(kKitchen);
    settle();
    return scene;
}

void Tour::visitRooms() {
    state().setIsDebugSkipCinemaAndMonologue(true);
    for (const auto& [id, room] : state().roomMap) {
        // A story's rooms follow its first.
        int storyId = StoryEntity::kMainStoryId;
        // The last match wins, so this relies on later stories starting at higher rooms. With
        // starts at 1 and 50, room 60 matches both and gets the second story, while room 49 gets
        // the first.
        for (const auto& [candidate, story] : state().storyMap)
            if (story.startRoom <= id) storyId = candidate;
        newGame(storyId, word("defName"));
        enterRoom(id);
        look("room_" + to_string(id), 1);
    }
    state().setIsDebugSkipCinemaAndMonologue(false);
}

void Tour::visitWeather() {
    enterQuietRoom().rain(true);
    look("weather_rain");
    enterQuietRoom().rainThunder(true);
    look("weather_storm");
    enterQuietRoom().cold();
    look("weather_cold");
    enterQuietRoom().thunder();
    look("weather_thunder", 0.1F);
    enterQuietRoom().updateDark(MainScene::Darkness::Dark, 4);
    look("darkness", 1);
    enterQuietRoom();
    press({320, 420});
    slide({240, 420});
    look("stick", 0.2F);
    release();
}

void Tour::visitLines() {
    enterQuietRoom();
    PopupTalkWindow& window = *findByClass<PopupTalkWindow>();
    // Lines of the other kind count as length 0, so one search over the whole map finds the
    // longest of the wanted kind. With a spoken line of 40 and a plain one of 90, longest(true)
    // compares 40 with 0. Lengths are bytes, not characters.
    const auto longest = [&](bool isSpoken) {
        const auto length = [&](const auto& line) {
            return (line.second.charaId >= 0) == isSpoken ? line.second.text.size() : 0;
        };
        return std::ranges::max_element(state().talkMap, {}, length)->second;
    };
    window.show(longest(true));
    look("talk");
    window.show(longest(false));
    look("talk_plain");

    player().ranking_name = kWidestName;
    state().charaMap.at(1).charaName = kWidestName;
    const auto read = [&](const auto& line) {
        window.show(line);
        wait(0.25F);
        check("talk");
    };
    for (const auto& [id, line] : state().talkMap) read(line);
    for (const auto& [id, item] : state().itemMap) read(item.name + word("useItem"));
    read(word("cantUseItem"));
    state().initCharaData();
}

void Tour::visitChoices() {
    std::vector<std::vector<EventChoiceEntity>> choices;
    std::set<int> seen;
    // The test for choices comes first, so a step without them does not use up its content_id.
    // Later steps with the same id are skipped.
    for (const EventInfoEntity& step : state().eventInfoList)
        if (!step.choices.empty() && seen.insert(step.content_id).second) choices.push_back(step.choices);
    for (const auto& [id, combine] : state().combineMap)
        choices.push_back({{.text = combine.choiceA}, {.text = combine.choiceB}});

    MainScene& scene = enterQuietRoom();
    for (const auto& options : choices) {
        auto* popup = addPopup<PopupChoice>(&scene);
        popup->initChoice(options);
        popup->show();
        look("choice");
        popup->removeFromParent();
    }
}

void Tour::visitHints() {
    MainScene& scene = enterQuietRoom();
    lookAtPopup<PopupHintAlert>("hint_offer");
    lookAtPopup<PopupHint>("hint_default", "tour");

    std::map<int, int> readInGroup;
    const int longestId =
        std::ranges::max_element(state().hintMap, {}, [](const auto& hint) { return hint.second.hint.size(); })->first;
    for (const auto& [id, hint] : state().hintMap) {
        auto* popup = addPopup<PopupHint>(&scene);
        popup->updateHints(hint.eventId);
        // The progress is the number of hints of this event already read: 0 for its first, 1 for
        // its second. This needs hintMap to hold an event's hints in reading order, which the
        // comparison below verifies.
        state().setHintProgress(readInGroup[hint.eventId]++);
        popup->show("tour");
        wait(0.25F);
        EXPECT_EQ(textOf("hint_bg/text_hint"), hint.hint);
        id == longestId ? look("hint") : check("hint");
        popup->removeFromParent();
    }
}

void Tour::visitRoomPopups() {
    constexpr int kUnusedEvent = 5000;
    state().eventInfoList.push_back({.event_id = kUnusedEvent, .action_order = 1, .type = "tutorial"});
    MainScene& scene = enterQuietRoom();
    // The added step was in the list when enterQuietRoom saved the events, so this one event has
    // to be taken back before it is started.
    state().nosaveEvent(kUnusedEvent);
    scene.startEvent(kUnusedEvent);
    look("tutorial");
    EXPECT_THAT(shownTexts(), testing::Contains(word("tutorial_walk")));

    enterQuietRoom();
    lookAtPopup<PopupCommon>("notifications", word("pushPopDesc"), word("pushPopNo"), word("pushPopYes"));
    for (const auto& [id, item] : state().itemMap) lookAtPopup<PopupGet>(id == 1 ? "get_item" : "", id, 0);
    lookAtPopup<PopupGet>("get_coins", 0, 30);
    lookAtPopup<PopupCoinAlert>("coin_offer", 30);
    for (const auto& [id, action] : state().longTapMap) {
        auto* popup = addPopup<PopupLongTap>(screen());
        popup->show(id);
        look("long_press");
        popup->show(id);
        look("long_press_held");
        popup->removeFromParent();
    }
}

void Tour::visitMonologues() {
    std::set<int> ids;
    for (const MonologueEntity& line : state().monologueList) ids.insert(line.monologue_id);
    MainScene& scene = enterQuietRoom();
    for (const int id : ids) {
        bool isOver = false;
        // The callback writes to a variable of this pass, so the next pass must wait for it. The
        // assertion leaves the visit if it has not come within waitUntil's ten seconds.
        scene.monologue(id, [&] { isOver = true; });
        look("monologue_" + to_string(id), 6);
        ASSERT_TRUE(waitUntil([&] { return isOver; }));
    }
}

void Tour::visitCutScenes() {
    std::set<int> ids{0}; // The first one, in the player's mask.
    for (const EventInfoEntity& step : state().eventInfoList)
        if (step.type == "cinema" || step.type == "gameclear") ids.insert(step.content_id);
    MainScene& scene = enterQuietRoom();
    for (const int id : ids) {
        bool isOver = false;
        // The scene is looked at after each 2.4 seconds of game time until the callback comes. One
        // of 6 seconds is seen at about 2.4 and 4.8 and ends during the third wait.
        scene.cinema(id, [&] { isOver = true; });
        while (!waitUntil([&] { return isOver; }, 2.4F)) look("cut_scene_" + to_string(id), 0);
    }
}

void Tour::visitHidingPlaces() {
    using enum Closet::Mode;
    MainScene& scene = enterQuietRoom();
    for (const auto mode : {Closet, Locker, Toilet, DustBox, Well}) {
        // Before a scope operator the name Closet can only mean the type. On its own, here, it is
        // the enumerator that using enum brought in.
        const Closet::Kind& kind = Closet::kindOf(mode);
        auto* view = engine::create<InCloset>();
        view->initMode(mode);
        view->initEnemyImage(state().getCharaByMaskId(0).csbId);
        view->getCsb()->setVisible(true);
        scene.addChild(view, MainScene::kCinemaZOrder);
        const auto play = [&](const char* animation, float seconds) {
            // Stops the previous animation, so that it does not go on moving the same nodes under
            // the new one.
            view->getCsb()->stopAllActions();
            engine::playAnimation(view->getCsb(), kind.insideLayout, animation);
            wait(seconds);
        };
        for (const char* animation : {"open", "walk_turn", "close"}) play(animation, 0.7F);
        play("walk", 2.5F);
        look(std::string("hiding_") + kind.deathName, 0);
        play("open_death", 1);
        mode == Closet ? look("hiding_found", 0) : check("hiding_found");
        view->removeFromParent();
    }
}

void Tour::visitQuestions() {
    newGame(StoryEntity::kMainStoryId, word("defName"));
    for (const auto& [id, question] : state().questionMap) {
        state().setQuestionId(id);
        arrive(kSceneType::Question, kSceneType::Main);
        look("question_" + to_string(id));
        // A tap on a sliding piece says how pieces move.
        if (engine::Node* piece = findNode("panel_puzzle/piece_1")) {
            tap(piece);
            look("question_" + to_string(id) + "_tapped");
        }
    }
}
