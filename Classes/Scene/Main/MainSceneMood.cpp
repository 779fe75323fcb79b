/*
 * Sets the light, weather and music of a room. The hero's spot of light and the room's own lights
 * hang under one clip, which confineSpot limits to the cells of the room; createSpotClip has to
 * run before anything else that touches them. updateDark picks the shade for a darkness level and
 * shows, hides or tints what stands in the room. Weather layouts are made on first use and kept in
 * their nodes until removeWeather, and rain brings its music only where no monsters are.
 */
#include "Scene/Main/MainScene.h"

#include "Engine/Graph/Renderer.h"
#include "Engine/Layout/Timeline.h"
#include "Engine/TileMap/TileMap.h"
#include "GameState/GameManager.h"
#include "MapObject/Character.h"
#include "MapObject/MapObject.h"
#include "Service/SoundManager.h"
#include "Ui/Ui.h"

#include <algorithm>

namespace {

constexpr int kDarkShade = 128;
constexpr engine::Color kPitchDarkTint{56, 56, 56};

/// Draws what it holds only over the given rectangles of its own coordinates, or everywhere while there are none.
class CellClip : public engine::Node {
public:
    std::vector<engine::Rect> runs;

protected:
    void drawTree(engine::Renderer& renderer, const engine::DrawState& state) override {
        if (runs.empty()) return engine::Node::drawTree(renderer, state);
        for (const engine::Rect& run : runs) {
            // The whole tree is drawn once per rectangle, each time cut to the bounds that the
            // rectangle has after the transform.
            renderer.pushClip(state.transform.bounds(run));
            engine::Node::drawTree(renderer, state);
            renderer.popClip();
        }
    }
};

} // namespace

std::vector<engine::Rect> MainScene::findCellRuns(const engine::TileMap& map) {
    std::vector<const engine::TileLayer*> layers;
    for (const engine::Ref<engine::Node>& child : map.children()) {
        if (const auto* layer = dynamic_cast<const engine::TileLayer*>(child.get())) layers.push_back(layer);
    }
    const auto isRoom = [&](int column, int row) {
        // The top left tile of each layer stands for the outside: a cell belongs to the room as
        // soon as one layer shows something else there.
        return std::ranges::any_of(layers,
                                   [&](const auto* layer) { return layer->gidAt(column, row) != layer->gidAt(0, 0); });
    };
    const engine::Size cell = map.tileSize();
    std::vector<engine::Rect> runs;
    for (int row = 0; row < map.rows(); ++row) {
        // Row 0 is the top one, while the map counts upward.
        const float y = static_cast<float>(map.rows() - 1 - row) * cell.height;
        for (int column = 0; column < map.columns(); ++column) {
            if (!isRoom(column, row)) continue;
            const int first = column;
            while (column + 1 < map.columns() && isRoom(column + 1, row)) ++column;
            const engine::Rect run{static_cast<float>(first) * cell.width, y,
                                   static_cast<float>(column - first + 1) * cell.width, cell.height};
            // A run as wide as one in the row above grows that one, so that a plain room is one clip.
            const auto above = std::ranges::find_if(runs, [&](const engine::Rect& higher) {
                // With 10 rows of height 16, row 2 lies at y 112 and row 3 at 96: 112 = 96 + 16,
                // so an equal column range merges them into one of y 96 and height 32.
                return higher.x == run.x && higher.width == run.width && higher.y == run.y + run.height;
            });
            if (above == runs.end()) {
                runs.push_back(run);
            } else {
                // Its lower edge moves down, which lets the row after this one join it too.
                above->y = run.y;
                above->height += run.height;
            }
        }
    }
    return runs;
}

void MainScene::createSpotClip() {
    auto* clip = engine::create<CellClip>();
    const engine::Ref<engine::Node> keep = spotNode; // While it changes parents.
    engine::Node* area = spotNode->parent();
    spotNode->removeFromParent();
    clip->addChild(spotNode);
    roomLights_ = engine::create<engine::Node>();
    clip->addChild(roomLights_);
    area->addChild(clip);
    spotClip_ = clip;
}

void MainScene::confineSpot(const engine::TileMap* map) {
    // Without a map the list is empty, and CellClip then draws unclipped.
    room.cellRuns = map ? findCellRuns(*map) : std::vector<engine::Rect>{};
    // Holds because createSpotClip stores nothing but a CellClip here.
    auto& clip = static_cast<CellClip&>(*spotClip_);
    const float scale = ui::designScale();
    clip.runs.clear();
    for (const engine::Rect& run : room.cellRuns) {
        // Scaled for the clip alone; room.cellRuns stays in the units of the map.
        clip.runs.push_back({run.x * scale, run.y * scale, run.width * scale, run.height * scale});
    }
}

void MainScene::placeSpot(engine::Vec2 mapPlace, engine::Vec2 heroPlace) {
    spotClip_->setPosition(room.cellRuns.empty() ? engine::Vec2{} : mapPlace);
    // Relative to the clip: with the clip at (100, 40) and the hero at (160, 90), the spot goes to
    // (60, 50).
    spotNode->setPosition(heroPlace - spotClip_->position());
}

void MainScene::initDarkness(int value) {
    darkNode_->setVisible(value > 0);
    // Expects at most 255, as the cast would turn 256 into 0.
    if (value > 0) darkNode_->setOpacity(static_cast<std::uint8_t>(value));
    // Where nothing shades the room, a light drawn over the room would only double what lies under it.
    roomLights_->setVisible(value > 0);
}

void MainScene::hangOverShade(engine::Node* light) {
    roomLights_->addChild(light);
}

void MainScene::updateDark(Darkness level, float spotScale) {
    darknessLevel = level;
    spotNode->setVisible(level == Darkness::Dark);
    spotNode->setScale(std::max(1.0F, spotScale));
    // Normal takes the room's own shade and Dark a fixed one; pitch darkness needs none, as it
    // tints the characters and hides the rest.
    initDarkness(level == Darkness::Normal ? roomDarkness : level == Darkness::Dark ? kDarkShade : 0);
    // Before there is a hero, only the shade and the spot are set.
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
    // The node is a reference to the member, so a second call finds it filled and does not stack
    // another layout.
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
    // A stored "bgm_rain.mp3" is left playing once and its path cleared; the next call then finds
    // the path empty and stops the music.
    if (path.empty() || path == kChaseMusic) soundManager->stopBackgroundMusic();
    gameManager->setBgmPath("");
}
