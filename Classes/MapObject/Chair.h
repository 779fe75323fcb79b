#pragma once

#include "MapObject/Pushable.h"

/// Chairs, rocks, pots and the like: they go whichever way the hero pushes, as often as he likes. Its `EventId` is
/// what the hero says when the party is too small for one that is no chair.
class Chair : public Pushable {
public:
    /// The numbers are stored with a pinned object. `Ride` and `Press` bring a layout of their own.
    enum class Mode { Chair, School, ChairUp, Rock, BigPot, Ride, Press };
    using CharaTest = std::function<bool(direction dir, Grid cell)>;

    void initMoveObject(Mode mode, const std::string& csbName, float width);
    /// Answers whether it has moved. `pusher` is the hero's cell.
    bool move(const Grid& pusher, direction dir);
    /// Whether a wall or another object holds that one of its cells back.
    bool isExistsWallChair(const Grid& cell, direction dir) const;
    /// A chair is pushed by walking into it, and climbed when it cannot move. The other kinds are pushed by examining.
    bool isChair() const;
    bool isTooHeavy() const;
    std::vector<Grid> getPushCells() const override;

    /// In pixels. Setting it covers the cells that it touches from the present one.
    engine::Size getSize() const { return size_; }
    void setSize(engine::Size size);
    /// The smallest party that can push it. A number below 1 changes nothing.
    int getHeavy() const { return heavy_; }
    void setHeavy(int heavy);
    Mode getChairMode() const { return mode_; }
    void setChairMode(Mode mode) { mode_ = mode; }
    /// Whether it stays where it was pushed when the party leaves the room.
    bool getIsSave() const { return isSave_; }
    void setIsSave(bool isSave) { isSave_ = isSave; }
    bool getIsFreeze() const { return isFreeze_; }
    void setIsFreeze(bool isFreeze) { isFreeze_ = isFreeze; }
    /// Tells whether a figure stands next to a cell, in that direction.
    const CharaTest& getIsExistsCharaCB() const { return isExistsCharaCB_; }
    void setIsExistsCharaCB(CharaTest test) { isExistsCharaCB_ = std::move(test); }

private:
    engine::Size size_;
    int heavy_ = 1;
    Mode mode_ = Mode::Chair;
    bool isSave_ = false;
    bool isFreeze_ = false;
    CharaTest isExistsCharaCB_;
};
