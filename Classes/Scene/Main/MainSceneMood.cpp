#include "Scene/Main/MainScene.h"

#include "Engine/Layout/Timeline.h"
#include "Engine/TileMap/TileMap.h"
#include "GameManager.h"
#include "MapObject/Character.h"
#include "MapObject/MapObject.h"
#include "SoundManager.h"
#include "Ui.h"

#include <algorithm>

namespace {

constexpr int kDarkShade = 128;
constexpr engine::Color kPitchDarkTint{56, 56, 56};

} // namespace

engine::Rect MainScene::findTiledArea(const engine::TileMap& map) {
    int left = map.columns(), right = -1, top = map.rows(), bottom = -1;
    for (const engine::Ref<engine::Node>& child : map.children()) {
        const auto* layer = dynamic_cast<const engine::TileLayer*>(child.get());
        if (!layer) continue;
        for (int row = 0; row < layer->rows(); ++row) {
            for (int column = 0; column < layer->columns(); ++column) {
                if (layer->gidAt(column, row) == 0) continue;
                left = std::min(left, column);
                right = std::max(right, column);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
    }
    if (right < left) return {};
    // Row 0 is the top one, while the map counts upward.
    const engine::Size cell = map.tileSize();
    return {static_cast<float>(left) * cell.width, static_cast<float>(map.rows() - 1 - bottom) * cell.height,
            static_cast<float>(right - left + 1) * cell.width, static_cast<float>(bottom - top + 1) * cell.height};
}

void MainScene::placeSpot(engine::Vec2 mapPlace, engine::Vec2 heroPlace) {
    const engine::Rect& area = room.tiledArea;
    if (area.isEmpty()) {
        spotArea_->setPosition({});
        spotArea_->setContentSize(sceneCsb->contentSize());
    } else {
        const float scale = ui::designScale();
        spotArea_->setPosition(mapPlace + engine::Vec2{area.x, area.y} * scale);
        spotArea_->setContentSize({area.width * scale, area.height * scale});
    }
    spotNode->setPosition(heroPlace - spotArea_->position());
}

void MainScene::initDarkness(int value) {
    darkNode_->setVisible(value > 0);
    if (value > 0) darkNode_->setOpacity(static_cast<std::uint8_t>(value));
}

void MainScene::updateDark(Darkness level, float spotScale) {
    darknessLevel = level;
    spotNode->setVisible(level == Darkness::Dark);
    spotNode->setScale(std::max(1.0F, spotScale));
    initDarkness(level == Darkness::Normal ? roomDarkness : level == Darkness::Dark ? kDarkShade : 0);
    if (!myChara) return;

    // In pitch darkness only the hero and the monsters can be made out.
    const bool isLit = level != Darkness::PitchDark;
    const engine::Color tint = isLit ? engine::kWhite : kPitchDarkTint;
    myChara->updateColor(tint);
    for (Character* monster : enemies) monster->updateColor(tint);
    for (const auto& [id, actor] : charas) {
        if (id != myChara->getCharaEntity().id && !actor->getCharaEntity().isEnemy) actor->setVisible(isLit);
    }
    for (MapObject* object : room.mapObjects) object->setVisible(isLit && !object->isGone());
    showFurniture(isLit);
    if (engine::Node* layer = getRoomMap().layer("Tile_Darkness")) layer->setVisible(!isLit);
}

void MainScene::initWeather() {
    if (room.tiledMaps.empty()) return;
    for (const RoomObject& object : RoomObject::allOf(getRoomMap())) {
        if (!object.presenceGate().isOpen()) continue;
        if (object.name() == "rain") rain(false);
        if (object.name() == "cold") cold();
        if (object.name() == "rainThunder") rainThunder(false);
    }
}

void MainScene::rain(bool withMusic) {
    startRain(rainNode, "effect_rain.csb", withMusic);
}

void MainScene::rainThunder(bool withMusic) {
    startRain(rainThunderNode, "effect_rainThunder.csb", withMusic);
}

void MainScene::startRain(engine::Node*& node, const std::string& file, bool withMusic) {
    if (!node) node = addScreenLayout(file, kOverlayZOrder);
    if (withMusic && enemies.empty()) playBgm("bgm_rain.mp3");
}

void MainScene::cold() {
    if (!coldNode) coldNode = addScreenLayout("effect_cold.csb", kOverlayZOrder);
}

void MainScene::thunder() {
    constexpr const char* kLayout = "effect_thunder.csb";
    if (!thunderNode) thunderNode = addScreenLayout(kLayout, kOverlayZOrder);
    engine::playAnimation(thunderNode, kLayout, "action");
}

void MainScene::removeWeather() {
    for (engine::Node** node : {&rainNode, &coldNode, &thunderNode, &rainThunderNode}) {
        if (*node) std::exchange(*node, nullptr)->removeFromParent();
    }
}

void MainScene::initBgm() {
    if (!enemies.empty()) return;
    // Music that a script started lasts for one more room; the chase's ends with the chase.
    const std::string& path = gameManager->getBgmPath();
    if (path.empty() || path == kChaseMusic) soundManager->stopBackgroundMusic();
    gameManager->setBgmPath("");
}
