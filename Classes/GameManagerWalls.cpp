// Which steps the current room allows.

#include "GameManager.h"
#include "Utils/GridUtil.h"

#include <algorithm>

using KTUtils::GridUtil;

bool GameManager::isWallTile(const Grid& cell) const {
    // Only the lists follow a scrolling room's pieces as they wrap.
    if (isScrollMap()) {
        return std::ranges::any_of(loopWallMap,
                                   [&](const auto& piece) { return GridUtil::contains(piece.second, cell); });
    }
    // Looks the column up with `find`, since a column without walls has no entry and this const
    // method cannot add one.
    const auto column = wallGridMap.find(cell.x);
    return column != wallGridMap.end() && column->second.contains(cell.y);
}

bool GameManager::isExistsWall(const Grid& target, const Grid& from, bool /*skipChairs*/,
                               int /*movingObjectId*/) const {
    return isWallTile(target) || isExistsPlane(target, from);
}

bool GameManager::isExistsPlane(const Grid& target, const Grid& from) const {
    return std::ranges::any_of(planeList, [&](const Grid& plane) {
        // A plane blocks a step that runs against its facing: one that faces up flips to down,
        // which is the direction of a step from above. Other steps onto the cell pass.
        return isSameCell(plane, target) &&
               GridUtil::getFlipDirection(plane.dir) == GridUtil::getStepDirection(from, target);
    });
}

std::vector<Grid> GameManager::getWalls(std::vector<Grid> extra) const {
    std::vector<Grid> walls = std::move(extra);
    for (const auto& [index, cells] : loopWallMap) walls.insert(walls.end(), cells.begin(), cells.end());
    return walls;
}

// Changes `loopWallMap` alone, so `wallGridMap` keeps the cells as they were built. A distance of
// 20 takes a cell from row 25 to row 5; an unknown piece is ignored.
void GameManager::updateWallsGridInLoop(int pieceIndex, int distance) {
    const auto piece = loopWallMap.find(pieceIndex);
    if (piece == loopWallMap.end()) return;
    for (Grid& cell : piece->second) cell.y -= distance;
}

// Drops the pointers without deleting anything, as the room's nodes own the objects. Planes and
// `wallGridMap` survive this call; `clearRoom` empties them too.
void GameManager::forgetRoomObjects() {
    loopWallMap.clear();
    chairList.clear();
    shelfList.clear();
    bedList.clear();
    prisonDoorList.clear();
    curtainList.clear();
    crackWallList.clear();
    crackFloorList.clear();
}

void GameManager::clearRoom() {
    forgetRoomObjects();
    wallGridMap.clear();
    planeList.clear();
}
