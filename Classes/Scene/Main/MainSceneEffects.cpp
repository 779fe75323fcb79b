#include "Scene/Main/MainScene.h"

#include "Engine/Layout/Timeline.h"
#include "GameManager.h"
#include "Popup/PopupMonologue.h"
#include "SoundManager.h"
#include "Utils/StringUtil.h"

namespace {

/// Gives the figure of the first cut-scene the looks of the mask that the player wears.
void dressInMask(const engine::Node& cutScene) {
    const std::string number = std::to_string(GameManager::getInstance()->getCharaByMaskId(0).id);
    ui::setPicture(&cutScene, "//hand_close_right", number + "_hand_1.png");
    ui::setPicture(&cutScene, "//hand_close_left", number + "_hand_1.png");
    ui::setPicture(&cutScene, "//body", number + "_body.png");
    ui::setPicture(&cutScene, "//head", number + "_head.png");
}

} // namespace

void MainScene::cinema(int id, std::function<void()> then) {
    const std::string file = "cinema_" + KTUtils::StringUtil::zeroPadNumber(std::max(id, 1), 2) + ".csb";
    engine::Node* cutScene = addScreenLayout(file, kCinemaZOrder);
    isCinema = cutScene != nullptr;
    if (!cutScene) return runCallback(then);

    if (id < 1) {
        dressInMask(*cutScene);
        soundManager->playEffect("se_animation_prison.mp3", false);
    }
    engine::Timeline* timeline = engine::playAnimation(cutScene, file, "play", false, [this, cutScene, then] {
        cutScene->removeFromParent();
        isCinema = false;
        runCallback(then);
    });
    const auto frames = timeline ? timeline->framesOf("play") : std::nullopt;
    if (!frames) return;
    soundManager->playEffectWithFrameEvent(timeline, "node_sound");
    if (gameManager->getIsDebugSkipCinemaAndMonologue()) {
        timeline->playFrames({std::max(frames->first, frames->last - 1), frames->last}, false);
    }
}

void MainScene::monologue(int id, std::function<void()> then) {
    auto* popup = addPopup<PopupMonologue>(this);
    initSceneScaleAndPosition(popup);
    popup->show(id, [popup, then = std::move(then)] {
        runCallback(then);
        popup->setVisible(false);
    });
}
