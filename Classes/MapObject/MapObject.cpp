/*
 * Loads an object's layout, plays its animations and works out the cells that it covers. `anim`
 * works on the one timeline that `initTimeline` keeps, whereas `play` and `showEndOf` clear the
 * layout's actions and start an animation anew. The cells are counted from `curGrid_`, so that has
 * to be set before they are asked for.
 */
#include "MapObject/MapObject.h"

#include "Engine/Layout/Timeline.h"
#include "Ui/Ui.h"

#include <cmath>

namespace {

constexpr std::string_view kIdleAnimation = "default_loop";
constexpr float kMostCellsAcross = 256; ///< Keeps a damaged size from filling the memory.

// Rounds up, so a partly covered cell counts: one and a half cells give 2. Sizes of zero or less
// give 0. The limit applies before the cast, which keeps the value within an int.
int cellsAcross(float pixels) {
    return pixels > 0 ? static_cast<int>(std::min(std::ceil(pixels / kCellSize), kMostCellsAcross)) : 0;
}

} // namespace

void MapObject::initCsb(const TileEntity& tile) {
    if (tile.csb.empty()) return;
    tile_ = tile;
    loadCsb(tile.csb, middleOf(tile.width));
    initTimeline(tile.csb);
}

void MapObject::initTimeline(const std::string& csbName) {
    timeline_ = csb_->runAction(engine::create<engine::Timeline>(csbName));
    if (timeline_->hasAnimation(kIdleAnimation)) timeline_->play(kIdleAnimation, true);
}

void MapObject::anim(const std::string& name, bool loop, std::function<void()> callback) {
    if (timeline_) {
        timeline_->stop();
        // Passed as a copy, because the fallback below still needs the callback when the animation
        // does not exist.
        timeline_->setLastFrameCallback(callback);
        if (!name.empty() && timeline_->play(name, loop || name.find("loop") != std::string::npos)) return;
    }
    if (callback) runAction(engine::call(std::move(callback)));
}

void MapObject::setCurGridsFromSize(engine::Size size) {
    curGrids_.clear();
    for (int column = 0; column < cellsAcross(size.width); ++column) {
        for (int row = 0; row < cellsAcross(size.height); ++row) {
            curGrids_.push_back({curGrid_.x + column, curGrid_.y + row});
        }
    }
}

std::vector<Grid> MapObject::cellsAt(std::span<const Grid> offsets) const {
    std::vector<Grid> cells;
    for (const Grid& offset : offsets) cells.push_back(cellAt(offset));
    return cells;
}

void MapObject::loadCsb(const std::string& file, float x) {
    // The name is kept since `play` and `showEndOf` look their animations up by it.
    tile_.csb = file;
    csb_ = ui::addLayout(*this, file);
    csb_->setPosition({x, 0});
}

void MapObject::play(std::string_view name, bool loop, std::function<void()> onLastFrame) {
    csb_->stopAllActions();
    engine::playAnimation(csb_, tile_.csb, name, loop, std::move(onLastFrame));
}

void MapObject::showEndOf(std::string_view name) {
    csb_->stopAllActions();
    engine::Timeline* timeline = engine::playAnimation(csb_, tile_.csb, name);
    if (const auto frames = timeline->framesOf(name)) timeline->gotoFrameAndPause(frames->last);
}
