#pragma once

#include "DataModel/WorldEntities.h"
#include "Engine/Graph/Node.h"
#include "Utils/Grid.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Timeline;
}

/// Something that stands on the room map and shows one layout. By itself it serves the tile kinds that have no
/// behaviour of their own. Its origin is the bottom-left corner of its cell.
class MapObject : public engine::Node {
public:
    /// Shows the layout of a tile kind, if it has one, in the middle of the kind's width.
    void initCsb(const TileEntity& tile);
    /// Keeps a timeline of that layout file for `anim`, and loops its "default_loop".
    void initTimeline(const std::string& csbName);
    /// Plays on the kept timeline, looping also when the name contains "loop". `callback` runs at the end of every
    /// pass, or in the next frame when there is no such animation.
    void anim(const std::string& name, bool loop, std::function<void()> callback = nullptr);

    engine::Node* getCsb() const { return csb_; }
    void setCsb(engine::Node* csb) { csb_ = csb; }
    /// The file of the layout shown.
    const std::string& getCsbName() const { return tile_.csb; }
    engine::Vec2 getCurPos() const { return curPos_; }
    void setCurPos(engine::Vec2 position) { curPos_ = position; }
    const Grid& getCurGrid() const { return curGrid_; }
    void setCurGrid(const Grid& cell) { curGrid_ = cell; }
    /// Every cell that the object covers.
    const std::vector<Grid>& getCurGrids() const { return curGrids_; }
    void setCurGrids(std::vector<Grid> cells) { curGrids_ = std::move(cells); }
    /// Covers, column by column, the cells that a size in pixels touches from the object's own cell.
    void setCurGridsFromSize(engine::Size size);
    /// By which scripts and stored states find the object; 0 for none.
    int getObjectId() const { return objectId_; }
    void setObjectId(int id) { objectId_ = id; }

    /// Whether the object has left the room for this visit, so that no light shows it again.
    virtual bool isGone() const { return false; }

protected:
    static constexpr float kMiddleOfCell = kCellSize / 2.0F;

    /// The middle of an object that is so many cells wide.
    static constexpr float middleOf(int columns) { return static_cast<float>(columns) * kMiddleOfCell; }
    /// The cell that lies so far from the object's own, with the offset's facing.
    Grid cellAt(const Grid& offset) const { return {curGrid_.x + offset.x, curGrid_.y + offset.y, offset.dir}; }
    std::vector<Grid> cellsAt(std::span<const Grid> offsets) const;

    /// Shows a layout with its origin `x` pixels right of the object's.
    void loadCsb(const std::string& file, float x = kMiddleOfCell);
    /// Ends what the layout is playing, and plays this.
    void play(std::string_view name, bool loop = false, std::function<void()> onLastFrame = nullptr);
    /// The same, but only the pose in which the animation ends.
    void showEndOf(std::string_view name);

private:
    TileEntity tile_;
    engine::Node* csb_ = nullptr;
    engine::Ref<engine::Timeline> timeline_;
    engine::Vec2 curPos_;
    Grid curGrid_;
    std::vector<Grid> curGrids_;
    int objectId_ = 0;
};

/// Those of the list that have that object id.
template <class Kind>
std::vector<Kind*> withObjectId(std::vector<Kind*> objects, int objectId) {
    std::erase_if(objects, [objectId](const Kind* object) { return object->getObjectId() != objectId; });
    return objects;
}
