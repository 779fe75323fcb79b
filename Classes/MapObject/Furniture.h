#pragma once

#include "MapObject/Pushable.h"

class EventCell;

/// Shelves and beds: a wall to everybody, which an examine moves along one fixed direction a limited number of times.
/// Every attempt marks its `EventId` as passed.
class Furniture : public Pushable {
public:
    /// Answers whether it has moved. `pusher` is the hero's cell, onto which it never goes.
    virtual bool move(const Grid& pusher);

    /// The cells that it blocks, as of the last `updateWalls`.
    const std::vector<Grid>& getWallGrids() const { return wallGrids; }
    void updateWalls() { wallGrids = cellsAt(getShape()); }
    /// Has the cell answer around the present place.
    void updateEvents(EventCell* cell) const;
    /// The cell by which it is sorted: the right end of its bottom row.
    Grid getSortCell() const;

    /// Pushes left.
    int getMoveCount() const { return moveCount_; }
    void setMoveCount(int count) { moveCount_ = count; }
    direction getMoveDir() const { return moveDir_; }
    void setMoveDir(direction dir) { moveDir_ = dir; }

protected:
    /// The cells that it covers, counted from its own.
    virtual std::span<const Grid> getShape() const = 0;
    void onCameToRest() override { isMovable = true; }

private:
    bool isWayFree(const Grid& pusher) const;

    bool isMovable = true; ///< False during a slide.
    int moveCount_ = 0;
    direction moveDir_ = direction::None;
    std::vector<Grid> wallGrids;
};

/// A book shelf, two or three cells wide. It stores its cell and its remaining pushes as soon as it moves.
class Shelf : public Furniture {
public:
    /// Numbered as in the room maps.
    enum class Type { Plain, Dirty, Turned, High };

    void initMoveObject(Type type, bool isThree);
    bool move(const Grid& pusher) override;
    std::vector<Grid> getPushCells() const override;
    bool getIsThree() const { return isThree_; }

private:
    std::span<const Grid> getShape() const override;

    bool isThree_ = false;
};

/// A bed, two cells long.
class Bed : public Furniture {
public:
    void initMoveObject(bool dirty);
    std::vector<Grid> getPushCells() const override;

private:
    std::span<const Grid> getShape() const override;
};
