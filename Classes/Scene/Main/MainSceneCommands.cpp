/*
 * Carries out single steps of scripted events. findCommand turns a step's keyword into a function
 * pointer from one table, and that function works on the scene and the shared GameManager, with
 * its arguments in the step's content_id, move and chara_id. Commands wrapped in `completing` mark
 * their step with setIsMoved as soon as they return. The unwrapped ones report from a callback,
 * choose between setIsMoved and breakEvent, or leave the step unmarked, as those that change to
 * another scene do. A callback that needs the step later holds a copy of it.
 */
#include "Scene/Main/MainScene.h"

#include "Engine/Layout/Timeline.h"
#include "Engine/TileMap/TileMap.h"
#include "Event/PopupTalkWindow.h"
#include "GameState/GameManager.h"
#include "MapObject/Cells.h"
#include "MapObject/Character.h"
#include "MapObject/GamePad.h"
#include "Native/CommonNativeBridge.h"
#include "Popup/PopupGacha.h"
#include "Utils/GridUtil.h"
#include "Utils/MasterRecord.h"

#include <algorithm>
#include <array>

namespace {

using Step = EventInfoEntity;

// Length of one swing. The way back uses the negative value, so each round ends where it began.
constexpr float kSwayPixels = 5;
constexpr float kMonsterIsDueWithin = 1; ///< Seconds.
/// A screen that has only just faded in is shown that long before a script leaves it again.
constexpr float kLingerSeconds = 0.3F;

GameManager& game() {
    return *GameManager::getInstance();
}

// Reads `move` as a whole number. A command for which an empty text means something other than
// zero must test the text first, as needFewMonsters does.
int numberOf(const Step& step) {
    return KTUtils::numberOrZero<int>(step.move);
}

/// What `getGridByName` answers for a name that the room lacks.
bool isNowhere(const Grid& cell) {
    return isSameCell(cell, Grid{});
}

} // namespace

// Being nested in MainScene gives these functions access to its private members. The struct holds
// no state: its functions are static and work on the scene they are handed.
struct MainScene::Commands {
    // Party and actors

    static void placeHero(MainScene& scene, const Step& step) {
        // Only the position name is used from the record. Without a record or a hero nothing
        // happens, not even "movable", but the step still completes and the script goes on.
        const CharaEntity* record = requireRecord(game().charaMap, step.content_id);
        if (!record || !scene.myChara) return;
        // A name that the room lacks leaves the hero where it stands, while "movable" below still
        // takes effect.
        if (const Grid cell = scene.getGridByName(record->posName); !isNowhere(cell)) {
            scene.placeHero(cell);
            scene.myChara->stop(cell.dir);
            // The game state has to follow the hero, because createEnter takes the stored facing
            // from this cell and isArrivingByDoor checks whether there is one.
            game().setCurGrid(cell);
        }
        if (step.move == "movable") scene.myChara->setIsForceMovable(true);
    }

    static void addExtra(MainScene& scene, const Step& step) {
        const CharaEntity* record = requireRecord(game().charaMap, step.content_id);
        if (!record || !scene.myChara) return;
        // A copy, so that filling in the looks below does not alter the shared master record.
        CharaEntity entity = *record;
        // An extra with neither a layout nor an ai borrows the looks of the player's current mask.
        // One that has an ai keeps its zero csbId.
        if (entity.csbId == 0 && entity.ai.empty()) entity.csbId = game().getCharaByMaskId(0).csbId;

        Character* actor = scene.addActor(entity, scene.getRoomMap());
        putAt(scene, *actor, entity.posName);
        // Empty and "0" both leave the opacity alone, so "0" does not make the actor invisible.
        // Clamping comes before the cast because a byte would wrap: 300 would turn into 44.
        if (!step.move.empty() && step.move != "0") {
            actor->setOpacity(static_cast<std::uint8_t>(std::clamp<int>(numberOf(step), 0, engine::kOpaque)));
        }
    }

    static void placePerformer(MainScene& scene, const Step& step) {
        if (Character* performer = scene.findChara(step.chara_id)) putAt(scene, *performer, step.move);
    }

    static void putAt(const MainScene& scene, Character& actor, std::string_view positionName) {
        // The cell's `dir` is the facing of the map object with that name, so one lookup gives
        // both the place and the direction to stand in.
        const Grid cell = scene.getGridByName(positionName);
        actor.updateGrid(cell);
        actor.stop(cell.dir);
    }

    static void changeHero(MainScene& scene, const Step& step) { scene.changeMyChara(step.content_id); }
    static void showPartner(MainScene& scene, const Step& step) {
        scene.createPartner(step.content_id, step.move == "force");
    }
    static void changeSpeed(MainScene&, const Step& step) { game().changeSpeed(step.content_id); }

    static void stopHero(MainScene& scene, const Step&) {
        // The touch is dropped along with the walk and the pad, so that no part of the steering is
        // left on. The step is not marked as finished here.
        scene.isTouching = false;
        if (scene.myChara) scene.myChara->stop();
        scene.gamePad->hide();
    }

    // Items and objects

    static void putItem(MainScene& scene, const Step& step) {
        // The place is checked before the record, and if either is missing no item is created.
        const Grid cell = scene.getGridByName(step.move);
        if (isNowhere(cell)) return;
        if (const ItemEntity* item = requireRecord(game().itemMap, step.content_id)) scene.createItem(cell, *item);
    }

    // Takes the same path as changeObject, so whatever shares the id is affected, not just items.
    static void removeItem(MainScene& scene, const Step& step) { scene.effectObject(step.content_id, "", nullptr); }
    static void changeObject(MainScene& scene, const Step& step) {
        scene.effectObject(step.content_id, step.move, nullptr);
    }

    static void changeObjectAndGoOn(MainScene& scene, const Step& step) {
        // Stays set until the effect reports its end; goOn is the one place here that clears it.
        scene.isWaitingEffect = true;
        // The step is captured by value because the effect may end long after the caller's
        // reference is gone. The flag is cleared and the step marked before progressEvent, so that
        // the event moves on from a finished step.
        const auto goOn = [&scene, step] {
            scene.isWaitingEffect = false;
            scene.setIsMoved(step);
            scene.progressEvent(true);
        };
        // Never from inside this step, which would drop the rest of its group.
        if (step.content_id < 1) {
            // effectObject answers an id below 1 at once, inside the call, so this case is put off
            // with an action instead.
            scene.runAction(engine::call(goOn));
        } else {
            scene.effectObject(step.content_id, step.move, goOn);
        }
    }

    static void storeObject(MainScene& scene, const Step& step) {
        // Stores the state without playing an animation. Chairs are kept in another list and are
        // not reached from here.
        for (const MapObject* object : withObjectId(scene.room.mapObjects, step.content_id)) {
            scene.storeState(*object, step.move);
        }
    }

    static void forgetObject(MainScene&, const Step& step) { game().eraseKeyObject(step.content_id); }

    static void freezeObject(MainScene& scene, const Step& step) {
        for (Chair* chair : withObjectId(game().chairList, step.content_id)) {
            // Any number other than 0 freezes the chair, and 0 releases it.
            chair->setIsFreeze(numberOf(step) != 0);
            // Done after freezing and after releasing alike, with the cell where the chair stands
            // now.
            scene.pinChair(*chair, chair->getCurGrid(), game().getRoomId());
        }
    }

    static void pinObject(MainScene& scene, const Step& step) {
        for (const Chair* chair : withObjectId(game().chairList, step.content_id)) {
            // `move` is the number of a door in this room. With 0 the chair is pinned to its
            // present cell.
            if (const int doorId = numberOf(step); doorId != 0) {
                pinBehindDoor(scene, *chair, doorId);
            } else {
                scene.pinChair(*chair, chair->getCurGrid(), game().getRoomId());
            }
        }
    }

    /// Into the room that the door leads to, one cell in from the door on that side.
    static void pinBehindDoor(MainScene& scene, const Chair& chair, int doorId) {
        // Follows the link between two doors. If door 3 here has room 12 and door 2, the map of
        // room 12 is loaded and its door 2 is looked up; if that one faces up, the chair is pinned
        // one cell below it.
        const engine::ValueMap nearSide = getDoorObject(scene.getRoomMap(), "id", doorId);
        const int roomId = RoomObject(nearSide).integer("room");
        const engine::TileMap* map = nearSide.empty() ? nullptr : loadMap(roomId);
        const engine::ValueMap farSide =
            map ? getDoorObject(*map, "id", RoomObject(nearSide).integer("door")) : engine::ValueMap{};
        // Catches three failures at once: no such door here, no map for the other room, and no
        // matching door on that map. The chair is then left as it was.
        if (farSide.empty()) {
            scene.showDebugMessageWindow(engine::formatText(
                "指定したドアが見つかりませんでした room: %i, key: %s, value: %i", roomId, "id", doorId));
            engine::logError("Object %d cannot be pinned: door %d leads to no door", chair.getObjectId(), doorId);
            return;
        }
        const RoomObject door(farSide);
        scene.pinChair(chair, neighbour(door.cell(), KTUtils::GridUtil::getFlipDirection(door.facing())), roomId);
    }

    static void promptLongPress(MainScene& scene, const Step& step) {
        // The step completes as soon as the prompt is started, so the script does not wait for the
        // press itself.
        const LongTapEntity* action = requireRecord(game().longTapMap, step.content_id);
        if (action) scene.longCheck(EventStartType::Tap, *action);
    }

    // Monsters and gates

    static void startChase(MainScene& scene, const Step& step) { scene.startVorn(step.content_id, step.move); }
    // Only raises a flag; the chase is not ended within this step.
    static void endChase(MainScene& scene, const Step&) { scene.isEscapePending = true; }

    static void needMonsterDue(MainScene& scene, const Step& step) {
        // All three conditions must hold: the interval has run down to a second or less, the party
        // comes from a room, and no monster is present. Otherwise the event is broken off here.
        const bool isDue =
            game().getEnemyInterval() <= kMonsterIsDueWithin && scene.isComingFromRoom() && scene.enemies.empty();
        isDue ? scene.setIsMoved(step) : scene.breakEvent(step);
    }

    /// Without a limit not even an empty room is quiet enough.
    static void needFewMonsters(MainScene& scene, const Step& step) {
        // The count is never below 0, so a limit of -1 always fails. With "1" the event goes on
        // for no or one hunting monster and breaks off at two.
        const int limit = step.move.empty() ? -1 : numberOf(step);
        // Monsters that still have an enterWait above 0 are left out of the count.
        const auto hunting = std::ranges::count_if(
            scene.enemies, [](const Character* monster) { return monster->getCharaEntity().enterWait <= 0; });
        // Unlike the other conditions, this one hands its content_id to breakEvent.
        hunting <= limit ? scene.setIsMoved(step) : scene.breakEvent(step, step.content_id);
    }

    static void needItemSpot(MainScene& scene, const Step& step) {
        // Having the item is not enough: the leader must have got or used it, and the party must
        // be on its spot.
        const bool canUseItem =
            game().isGotOrUsedItem(step.content_id, game().getLeader().id) && scene.isOnItemSpot(step.content_id);
        canUseItem ? scene.setIsMoved(step) : scene.breakEvent(step);
    }

    // Darkness, weather and camera

    static void putLightsOut(MainScene& scene, const Step& step) {
        scene.candleEventId = step.content_id;
        // This is the level that strikeLight asks for, so a light can be struck after this step.
        scene.updateDark(Darkness::PitchDark, 1);
    }

    static void restoreLight(MainScene& scene, const Step& step) { scene.restoreLight(step.content_id); }

    static void strikeLight(MainScene& scene, const Step& step) {
        // At any other level the player only gets the message. The step completes all the same.
        if (scene.darknessLevel != Darkness::PitchDark) return scene.talkWindow->show(game().getWord("cantUseItem"));
        scene.updateDark(Darkness::Dark, KTUtils::numberOrZero<float>(step.move));
    }

    static void shadeRoom(MainScene& scene, const Step& step) {
        scene.roomDarkness = step.content_id;
        scene.initDarkness(step.content_id);
    }

    static void rain(MainScene& scene, const Step& step) { scene.rain(step.move != "nosound"); }
    static void rainThunder(MainScene& scene, const Step& step) { scene.rainThunder(step.move != "nosound"); }
    static void stopCamera(MainScene& scene, const Step&) { scene.room.mapNode->stopAllActions(); }

    static void swayRoom(MainScene& scene, const Step& step) {
        // Stopping first keeps a repeated step from adding a second endless sway. It also means
        // that an id other than 1 or 2 simply ends the movement.
        stopCamera(scene, step);
        if (step.content_id != 1 && step.content_id != 2) return;
        const int seconds = std::max(numberOf(step), 0);
        // Whole-number division: 5 seconds of movement give a pause of 2, and 1 second gives none.
        const int pauseSeconds = seconds / 2;
        const auto swing = [&](float pixels) {
            return engine::sequence({engine::moveBy(static_cast<float>(seconds), {pixels, 0}),
                                     engine::delay(static_cast<float>(pauseSeconds))});
        };
        // With "4" the map moves 5 pixels in 4 seconds, rests for 2, moves back in 4 and rests for
        // 2, a round of 12 seconds. It repeats until the map node's actions are stopped.
        scene.room.mapNode->runAction(
            engine::repeatForever(engine::sequence({swing(kSwayPixels), swing(-kSwayPixels)})));
    }

    // Header, popups and cut-scenes

    static void hideMenu(MainScene& scene, const Step& step) { scene.hideMenu(step.move != "noanim"); }

    static void monologue(MainScene& scene, const Step& step) {
        // The step is marked only when the monologue calls back, so the script waits for it.
        scene.monologue(step.content_id, [&scene, step] { scene.setIsMoved(step); });
    }

    static void cinema(MainScene& scene, const Step& step) {
        // The performer must count as not moved before the cut-scene starts, since a missing
        // layout makes cinema call back at once and the hold would then come after the step was
        // marked.
        holdPerformer(scene, step);
        scene.cinema(step.content_id, [&scene, step] { scene.setIsMoved(step); });
    }

    static void holdPerformer(const MainScene& scene, const Step& step) {
        if (Character* performer = scene.findChara(step.chara_id)) performer->setIsMoved(false);
    }

    static void showTutorial(MainScene& scene, const Step&) {
        constexpr const char* kLayout = "game_tutorial.csb";
        // A node from an earlier tutorial step is used again, so its loop starts over instead of a
        // second layout being laid on top.
        if (!scene.tutorialNode) scene.tutorialNode = scene.addScreenLayout(kLayout, kPopupZOrder);
        if (scene.tutorialNode) scene.tutorialNode->stopAllActions();
        engine::playAnimation(scene.tutorialNode, kLayout, "loop", true);
        scene.talkWindow->hide(false);
    }

    /// The reward at the end of a story.
    static void giveMask(MainScene& scene, const Step& step) {
        // For an unknown mask the popup never opens, and with it goes the return to the title.
        const MaskEntity* mask = requireRecord(game().maskMap, step.content_id);
        if (!mask) return;

        PopupGacha& popup = *scene.ensurePopup(scene.gachaPopup);
        popup.show(mask->id);
        // Closing the popup is what leads back to the title. The masks are saved once more
        // beforehand, because the player may have picked a mask in the meantime.
        popup.setOnHideCB([&scene] {
            game().savePlayerMasks();
            scene.moveScene(kSceneType::Title);
        });
        popup.setOnOKCB([](int maskId) { game().editPlayerEntity().current_mask_id = maskId; });
        popup.setOnShareCB([&scene] { scene.showSharePopup(CSPopupShare::kPlace::Normal); });
        popup.updateShareNoti();

        // The mask is granted and saved while the popup is still open, so the reward does not
        // depend on the popup being closed.
        game().getMask(mask->id);
        game().savePlayerMasks();
        Norra2dExt::CommonNativeBridge::trackInAppActivity("clear", game().getPlayerStory().storyKey);
    }

    // Leaving

    static void clearStory(MainScene& scene, const Step& step) { scene.gameclear(step.content_id); }
    static void leaveForTitle(MainScene& scene, const Step&) { scene.moveScene(kSceneType::Title); }
    static void markNextArea(MainScene&, const Step& step) { game().editPlayerEntity().next_dungeon = step.content_id; }
    // Room first, then door, as in Doorway::pass, but with no sound named.
    static void changeRoom(MainScene& scene, const Step& step) { scene.moveArea(step.content_id, numberOf(step), ""); }

    // A Command receives only the scene and the step, so the difference between the two keywords
    // has to be a template argument.
    template <bool isEnabled>
    static void enableWorldMap(MainScene&, const Step&) {
        game().setIsEnableMap(isEnabled);
    }

    template <bool hasBackButton>
    static void leaveForWorldMap(MainScene& scene, const Step& step) {
        if (!mayLeave(scene, step)) return;
        game().setIsNoBackBtnInWorldMap(!hasBackButton);
        leave(scene, step, kSceneType::World);
    }

    static void askQuestion(MainScene& scene, const Step& step) {
        const QuestionEntity* question = requireRecord(game().questionMap, step.content_id);
        if (!question || !mayLeave(scene, step)) return;
        // Must be set before `leave`, which may change the scene at once.
        game().setQuestionId(question->id);
        leave(scene, step, kSceneType::Question);
    }

    static bool mayLeave(const MainScene& scene, const Step& step) {
        // Monsters hold the party back unless the script says "force".
        return scene.enemies.empty() || step.move == "force";
    }

    static void leave(MainScene& scene, const Step& step, kSceneType target) {
        holdPerformer(scene, step);
        // The event is broken off before the scene changes, in the delayed case too, so it does
        // not run on during the wait.
        scene.breakEvent(step, 0);
        const kSceneType before = game().getBeforeScene();
        // Only a return from the item or menu screen needs the pause, as the room has then just
        // faded in. In other cases the scene changes straight away.
        if (before != kSceneType::Item && before != kSceneType::Menu) return scene.moveScene(target);
        // Marks the 0.3 seconds in which the scene still runs although its end is decided.
        scene.isAboutToLeave_ = true;
        scene.runAction(engine::callAfter(kLingerSeconds, [&scene, target] { scene.moveScene(target); }));
    }

    /// A command that is an operation of the scene without arguments.
    template <void (MainScene::*operation)()>
    static void call(MainScene& scene, const Step&) {
        (scene.*operation)();
    }

    /// A command whose step is finished as soon as it returns. Any other says so itself, or never does.
    template <Command command>
    static void completing(MainScene& scene, const Step& step) {
        // The mark comes after the command and does not depend on its success: a command that
        // returns early for want of a record is completed too. Work that goes on after the return
        // must therefore not be wrapped.
        command(scene, step);
        scene.setIsMoved(step);
    }

    struct Row {
        std::string_view keyword;
        Command command;
    };

    // Keywords are compared exactly, including case, which is why one command may appear under
    // several spellings. The first matching row wins. Whether a row uses `completing` decides if
    // the script waits, so choose it with care for a new command.
    static constexpr std::array kRows{
        Row{"myChara", completing<placeHero>},
        Row{"changeMyChara", completing<changeHero>},
        Row{"change_my_chara", completing<changeHero>},
        Row{"chara", completing<addExtra>},
        Row{"position", completing<placePerformer>},
        Row{"partner_show", completing<showPartner>},
        Row{"partner_hide", completing<call<&MainScene::hidePartner>>},
        Row{"hide_partner", completing<call<&MainScene::hidePartner>>},
        Row{"stop", stopHero},
        Row{"speedrate", completing<changeSpeed>},
        Row{"speedRate", completing<changeSpeed>},
        Row{"SpeedRate", completing<changeSpeed>},

        Row{"put_item", completing<putItem>},
        Row{"putItem", completing<putItem>},
        Row{"remove_item", completing<removeItem>},
        Row{"remove", completing<removeItem>},
        Row{"effectObject", completing<changeObject>},
        Row{"effectObjectWithNext", changeObjectAndGoOn},
        Row{"updateKeyObject", completing<storeObject>},
        Row{"eraseKeyObject", completing<forgetObject>},
        Row{"freezeObject", completing<freezeObject>},
        Row{"pinObject", completing<pinObject>},
        Row{"long_check", completing<promptLongPress>},
        Row{"long_check_show", completing<promptLongPress>},

        Row{"vorn", startChase},
        Row{"mouse", startChase},
        Row{"enemyInterval", needMonsterDue},
        Row{"enemyless", needFewMonsters},
        Row{"itemSpot", needItemSpot},
        Row{"itemspot", needItemSpot},
        Row{"escape", completing<endChase>},

        Row{"dark", completing<putLightsOut>},
        Row{"brightnessRefresh", completing<restoreLight>},
        Row{"light", completing<strikeLight>},
        Row{"roomdarkness", completing<shadeRoom>},
        Row{"rain", completing<rain>},
        Row{"rainThunder", completing<rainThunder>},
        Row{"cold", completing<call<&MainScene::cold>>},
        Row{"thunder", completing<call<&MainScene::thunder>>},
        Row{"elevator", completing<swayRoom>},
        Row{"stopCamera", completing<stopCamera>},

        Row{"showmenu", completing<call<&MainScene::showMenu>>},
        Row{"showMenu", completing<call<&MainScene::showMenu>>},
        Row{"hidemenu", completing<hideMenu>},
        Row{"hideMenu", completing<hideMenu>},
        Row{"hide_menu", completing<hideMenu>},
        Row{"monologue", monologue},
        Row{"cinema", cinema},
        Row{"tutorial", showTutorial},
        Row{"mask", giveMask},

        Row{"gameclear", clearStory},
        Row{"game_clear", clearStory},
        Row{"title", leaveForTitle},
        Row{"next_area", markNextArea},
        Row{"exit", leaveForWorldMap<true>},
        Row{"exit_with_no_back_btn", leaveForWorldMap<false>},
        Row{"question", askQuestion},
        Row{"moveArea", completing<changeRoom>},
        Row{"enable_world_map", completing<enableWorldMap<true>>},
        Row{"disable_world_map", completing<enableWorldMap<false>>},
    };
};

// Searches the rows in order and answers null for an unknown keyword, so the result must be tested
// before it is called.
MainScene::Command MainScene::findCommand(std::string_view keyword) {
    const auto row = std::ranges::find(Commands::kRows, keyword, &Commands::Row::keyword);
    return row != Commands::kRows.end() ? row->command : nullptr;
}
