/*
 * Plays cut-scenes and monologues and changes map objects by their id, telling the caller through
 * a callback when it is over. effectObject is the hub: it moves prison doors, lets changeScenery
 * handle walls, floors and ornaments, then animates chairs and other objects, storing new states
 * as it goes.
 */
#include "Scene/Main/MainScene.h"

#include "Engine/Layout/Timeline.h"
#include "GameState/GameManager.h"
#include "MapObject/PrisonDoor.h"
#include "Popup/PopupMonologue.h"
#include "Service/SoundManager.h"
#include "Utils/StringUtil.h"

namespace {

/// Gives the figure of the first cut-scene the looks of the mask that the player wears.
void dressInMask(const engine::Node& cutScene) {
    // The id is used without padding: 7 gives "7_body.png".
    const std::string number = std::to_string(GameManager::getInstance()->getCharaByMaskId(0).id);
    ui::setPicture(&cutScene, "//hand_close_right", number + "_hand_1.png");
    ui::setPicture(&cutScene, "//hand_close_left", number + "_hand_1.png");
    ui::setPicture(&cutScene, "//body", number + "_body.png");
    ui::setPicture(&cutScene, "//head", number + "_head.png");
}

/// All copies of the answer together run `callback` only once.
std::function<void()> once(std::function<void()> callback) {
    // Copying a std::function copies its callable as well, so the copies share one through a
    // pointer.
    return [shared = std::make_shared<std::function<void()>>(std::move(callback))] { runCallbackOnce(*shared); };
}

} // namespace

void MainScene::cinema(int id, std::function<void()> then) {
    // An id of 0 plays the same file as 1, "cinema_01.csb", but with the player's mask and the
    // prison sound.
    const std::string file = "cinema_" + KTUtils::StringUtil::zeroPadNumber(std::max(id, 1), 2) + ".csb";
    engine::Node* cutScene = addScreenLayout(file, kCinemaZOrder);
    isCinema = cutScene != nullptr;
    // A missing layout must not stall the caller, so the callback runs at once.
    if (!cutScene) return runCallback(then);

    if (id < 1) {
        dressInMask(*cutScene);
        soundManager->playEffect("se_animation_prison.mp3", false);
    }
    // The flag is cleared before the callback, which may start another cut-scene and set it again.
    engine::Timeline* timeline = engine::playAnimation(cutScene, file, "play", false, [this, cutScene, then] {
        cutScene->removeFromParent();
        isCinema = false;
        runCallback(then);
    });
    const auto frames = timeline ? timeline->framesOf("play") : std::nullopt;
    if (!frames) return;
    soundManager->playEffectWithFrameEvent(timeline, "node_sound");
    if (gameManager->getIsDebugSkipCinemaAndMonologue()) {
        // Leaves just the last step: frames 0 to 120 start at 119. The maximum keeps a clip of one
        // frame from starting before its beginning.
        timeline->playFrames({std::max(frames->first, frames->last - 1), frames->last}, false);
    }
}

void MainScene::monologue(int id, std::function<void()> then) {
    auto* popup = addPopup<PopupMonologue>(this);
    initSceneScaleAndPosition(popup);
    // The callback runs while the popup is still visible.
    popup->show(id, [popup, then = std::move(then)] {
        runCallback(then);
        popup->setVisible(false);
    });
}

void MainScene::effectObject(int objectId, const std::string& state, std::function<void()> then) {
    if (objectId < 1) return runCallback(then);
    for (PrisonDoor* door : withObjectId(gameManager->prisonDoorList, objectId)) {
        door->move(state);
        storeState(*door, state);
    }
    changeScenery(objectId);

    // Several objects may share the id, and a looping animation reports every pass.
    std::function<void()>& onEnd = room.effectEnds[objectId];
    // A call without a callback keeps the one stored for this id, which then goes to the new
    // animation.
    if (then) onEnd = once(std::move(then));
    bool isAnimated = false;
    for (Chair* chair : withObjectId(gameManager->chairList, objectId)) {
        chair->anim(state, false, onEnd);
        storeChair(*chair, state);
        isAnimated = true;
    }
    for (MapObject* object : withObjectId(room.mapObjects, objectId)) {
        // Hiding is neither stored nor counted as an animation.
        if (state == "invisible") {
            object->setVisible(false);
            continue;
        }
        object->anim(state, false, onEnd);
        storeState(*object, state);
        isAnimated = true;
    }
    // Prison doors and scenery do not report an end, so without an animation the callback is run
    // by an action, after this call.
    if (onEnd && !isAnimated) runAction(engine::call(onEnd));
}

void MainScene::changeScenery(int objectId) {
    const auto changeAll = [&](const auto& list, const auto& change) {
        for (auto* object : withObjectId(list, objectId)) {
            // std::invoke accepts member functions and lambdas alike.
            std::invoke(change, object);
            storeState(*object, kChanged);
        }
    };
    changeAll(gameManager->crackWallList, &Crack::changeState);
    changeAll(gameManager->crackFloorList, &Crack::changeState);
    changeAll(room.wallDirts, &Ornament::open);
    changeAll(room.statues, [this](Statue* statue) {
        constexpr int kRowsBack = 3; // It has made way, and whoever walks past is drawn in front of it.
        statue->open();
        // A statue in row 5 is sorted as if in row 8; its cell stays the same.
        applyLocalZOrder(statue, {statue->getCurGrid().x, statue->getCurGrid().y + kRowsBack});
    });
    changeAll(room.pellinos, &Ornament::open);
}
