#include "Scene/Main/MainScene.h"

#include "Engine/Layout/Timeline.h"
#include "Engine/TileMap/TileMap.h"
#include "GameState/GameManager.h"
#include "MapObject/Character.h"
#include "Popup/PopupGacha.h"
#include "Popup/PopupHintAlert.h"
#include "Service/CommonService.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kHeaderLayout = "game_header.csb";
enum HeaderKey { kMenuKey = 2, kHintKey, kShareKey };

constexpr int kDrawingOrderOffset = -4;
/// In a scroll room the view runs this far ahead of the monster that drives it.
constexpr float kScrollLead = 576;
/// The view travels less than a cell for each cell of the room, which keeps its far edge from the screen's middle.
constexpr float kTravelPerCell = 36;
/// The view stops with this much room left of the map and below it, where the talk window opens.
constexpr int kLeftMarginCells = 1;
constexpr int kBottomMarginCells = 8;

/// One coordinate of the map's place on the screen, kept between the two ends of its travel.
float clampToRoom(float place, float screenMiddle, int cells, int marginCells) {
    const float scale = ui::designScale();
    const float farEnd = std::trunc(screenMiddle - scale * kTravelPerCell * static_cast<float>(cells + 1));
    const float nearEnd = std::trunc(scale * kCellSize) * static_cast<float>(marginCells);
    return std::clamp(place, std::min(farEnd, nearEnd), std::max(farEnd, nearEnd));
}

} // namespace

// Camera

void MainScene::applyLocalZOrder(engine::Node* node, const Grid& cell) const {
    // In 64 bits: a damaged room may name any cell.
    const std::int64_t row = std::int64_t{room.mapSize.y} - cell.y;
    node->setZOrder(static_cast<int>(row * room.mapSize.x + cell.x + kDrawingOrderOffset));
}

void MainScene::moveCamera() {
    const bool isScrolling = gameManager->isScrollMap();
    const Character* followed = isScrolling ? room.cameraTarget : myChara.get();
    // During a room change the game state names the next room already, which may be of the other kind.
    if (!followed || isChangingRoom || followed->position() == room.cameraFocus) return;
    room.cameraFocus = followed->position() - engine::Vec2{0, isScrolling ? kScrollLead : 0};

    const engine::Vec2 middle{contentSize().width / 2, contentSize().height / 2};
    const engine::Vec2 focus = room.cameraFocus * ui::designScale();
    engine::Vec2 place{std::trunc(middle.x - focus.x), std::trunc(middle.y - focus.y)};
    if (!isScrolling) {
        place.x = clampToRoom(place.x, middle.x, room.mapSize.x, kLeftMarginCells);
        place.y = clampToRoom(place.y, middle.y, room.mapSize.y, kBottomMarginCells);
    }
    room.mapNode->setPosition(place);
    placeSpot(place, place + focus + engine::Vec2{0, kCellSize});
    if (isScrolling) recycleScrollMaps();
}

void MainScene::recycleScrollMaps() {
    const int rows = getRoomMap().rows();
    const int count = static_cast<int>(room.tiledMaps.size());
    const float height = static_cast<float>(rows * kCellSize);
    if (room.mapNode->position().y <= height * static_cast<float>(room.loopIndex + 1)) return;

    if (room.loopIndex > room.goalNo - count) {
        room.mapNode->stopAllActions();
        myChara->stop();
        touchEnd(true);
        startEvent(room.goalEventId);
        return;
    }
    const int passed = room.loopIndex % count;
    const int lowest = (room.loopIndex + count - 1) % count;
    gameManager->updateWallsGridInLoop(passed, count * rows);
    room.tiledMaps[passed]->setPositionY(room.tiledMaps[lowest]->position().y - height);
    ++room.loopIndex;
}

// Header

void MainScene::createHeader() {
    ui::setWord(headerNode, "btn_menu/text_menu", "main_menu");
    ui::setWord(headerNode, "btn_hint/text_hint", "main_hint");
    initBtn();
    bindButton(kMenuKey, headerNode, "btn_menu", [this] { onTapMenu(); });
    bindButton(kHintKey, headerNode, "btn_hint", [this] { onTapHint(); });
    bindButton(kShareKey, headerNode, "btn_share", [this] { onTapShare(); });
    getButtonQuon(kShareKey)->setPushSE(CSPopupShare::kCameraSound);
    updateShareNoti();
}

void MainScene::showMenu() {
    if (std::exchange(isShowMenu, true)) return;
    for (const int key : {kMenuKey, kHintKey}) getButtonQuon(key)->unlock();
    headerNode->stopAllActions();
    engine::playAnimation(headerNode, kHeaderLayout, "btn_show");
}

void MainScene::hideMenu(bool animate) {
    if (!std::exchange(isShowMenu, false)) return;
    for (const int key : {kMenuKey, kHintKey}) getButtonQuon(key)->lock(false);
    headerNode->stopAllActions();
    if (animate) {
        engine::playAnimation(headerNode, kHeaderLayout, "btn_hide");
    } else {
        for (const char* button : {"btn_menu", "btn_hint"}) ui::setVisible(headerNode, button, false);
    }
}

void MainScene::onTapMenu() {
    if (!isInTransit() && !isEventBusy()) moveScene(kSceneType::Menu);
}

void MainScene::onTapHint() {
    if (!isInTransit() && !isEventBusy()) hintAlertPopup->show();
}

void MainScene::onTapShare() {
    if (!isInTransit()) showSharePopup(CSPopupShare::kPlace::Normal);
}

void MainScene::updateShareNoti() {
    ui::setVisible(headerNode, "btn_share/noti_share", gameManager->isShareRewardOpen());
}

void MainScene::showSharePopup(CSPopupShare::kPlace place) {
    if (sharePopup) return;
    sharePopup = CSPopupShare::open(*this, place, [this, place] {
        sharePopup = nullptr;
        if (place == CSPopupShare::kPlace::Interruption) gameManager->getCommonSvc()->setEnableToInterruptFlg(false);
        updateShareNoti();
        if (gachaPopup) gachaPopup->updateShareNoti();
    });
}
