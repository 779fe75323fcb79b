/*
 * Pushes shelves and beds about the room. move() asks isWayFree() about the cells that getShape()
 * covers, spends one of the counted pushes and slides the piece; a shelf then also stores its new
 * state. getPushCells() lists where the hero must stand and which way to face, and updateEvents()
 * copies that list into the event cell, so it has to be called again after a move.
 */
#include "MapObject/Furniture.h"

#include "GameState/GameManager.h"
#include "MapObject/Cells.h"
#include "MapObject/EventCell.h"
#include "Utils/GridUtil.h"

#include <algorithm>
#include <array>

using enum direction;

namespace {

constexpr std::array kWideShelfShape{Grid{0, 0}, Grid{1, 0}, Grid{2, 0}};
constexpr std::array kBedShape{Grid{0, 0}, Grid{0, 1}};

struct ShelfLayouts {
    const char* twoCells;
    const char* threeCells;
};

constexpr const char* kPlainShelf = "gimmick_bookShelf2.csb";
constexpr ShelfLayouts kUnknownShelf{kPlainShelf, kPlainShelf};
/// By type.
constexpr std::array kShelfLayouts{
    ShelfLayouts{kPlainShelf, "gimmick_bookShelf3.csb"},
    ShelfLayouts{"gimmick_bookShelfDirt2.csb", "gimmick_bookShelfDirt3.csb"},
    ShelfLayouts{kPlainShelf, "gimmick_bookShelfTurned.csb"},
    ShelfLayouts{kPlainShelf, "gimmick_bookShelfHigh.csb"},
};

} // namespace

bool Furniture::move(const Grid& pusher) {
    if (moveCount_ < 1 || !isMovable || !isCompassDirection(moveDir_) || !isWayFree(pusher)) return false;
    // Nothing here sets this again, so the next push has to wait until the caller does.
    isMovable = false;
    --moveCount_;
    slide(moveDir_);
    return true;
}

bool Furniture::isWayFree(const Grid& pusher) const {
    const std::vector<Grid> covered = cellsAt(getShape());
    const bool isSideways = moveDir_ == Left || moveDir_ == Right;
    return std::ranges::none_of(covered, [&](const Grid& cell) {
        const Grid next = neighbour(cell, moveDir_);
        // The piece does not block itself: a shelf on columns 2 to 4 pushed right is tested at
        // column 5 only.
        if (KTUtils::GridUtil::contains(covered, next)) return false;
        // Going up or down, only the left end can catch on a wall.
        const bool meetsWalls = isSideways || next.x == getCurGrid().x;
        return isSameCell(next, pusher) ||
               (meetsWalls && GameManager::getInstance()->isExistsWall(next, getCurGrid(), false, 0));
    });
}

void Furniture::updateEvents(EventCell* cell) const {
    cell->grids = getPushCells();
}

Grid Furniture::getSortCell() const {
    // The right end of the bottom row: column 2 of a three-cell shelf, column 0 of a bed.
    return cellAt({getShape().back().x, 0});
}

void Shelf::initMoveObject(Type type, bool isThree) {
    isThree_ = isThree;
    const auto index = static_cast<size_t>(type);
    const ShelfLayouts& layouts = index < kShelfLayouts.size() ? kShelfLayouts[index] : kUnknownShelf;
    loadCsb(isThree ? layouts.threeCells : layouts.twoCells, middleOf(static_cast<int>(getShape().size())));
}

bool Shelf::move(const Grid& pusher) {
    if (!Furniture::move(pusher)) return false;
    // Comes after the base move, so that the push just spent is already taken off the stored
    // count.
    GameManager::getInstance()->updateKeyObject(getObjectId(), std::to_string(getMoveCount()), getCurGrid(), {}, {});
    return true;
}

std::vector<Grid> Shelf::getPushCells() const {
    const int columns = static_cast<int>(getShape().size());
    // `columns` is the cell just past the right end, 2 or 3 by width. The third column's cells
    // above and below are added next.
    std::vector<Grid> offsets{{0, -1, Up}, {1, -1, Up}, {-1, 0, Right}, {columns, 0, Left}, {0, 1, Down}, {1, 1, Down}};
    if (isThree_) offsets.insert(offsets.end(), {{2, -1, Up}, {2, 1, Down}});
    return cellsAt(offsets);
}

std::span<const Grid> Shelf::getShape() const {
    return std::span(kWideShelfShape).first(isThree_ ? 3 : 2);
}

void Bed::initMoveObject(bool dirty) {
    loadCsb(dirty ? "gimmick_bed_dirty.csb" : "gimmick_bed.csb");
}

std::vector<Grid> Bed::getPushCells() const {
    // The bed is one column wide and two rows high, so each long side has two cells and each end
    // one.
    return cellsAt(std::array{Grid{0, -1, Up}, Grid{-1, 0, Right}, Grid{-1, 1, Right}, Grid{1, 0, Left},
                              Grid{1, 1, Left}, Grid{0, 2, Down}});
}

std::span<const Grid> Bed::getShape() const {
    return kBedShape;
}
