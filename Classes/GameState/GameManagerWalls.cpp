// Which steps the current room allows.

#include "GameState/GameManager.h"
#include "MapObject/Chair.h"
#include "MapObject/Curtain.h"
#include "MapObject/Furniture.h"
#include "MapObject/PrisonDoor.h"
#include "Utils/GridUtil.h"

#include <algorithm>

using KTUtils::GridUtil;

bool GameManager::isWallTile(const Grid& cell) const {
    // Only the lists follow a scrolling room's pieces as they wrap.
    if (isScrollMap()) {
        return std::ranges::any_of(loopWallMap,
                                   [&](const auto& piece) { return GridUtil::contains(piece.second, cell); });
    }
    // Outside scrolling rooms the walls are looked up by column: x picks the entry, which holds
    // the y values. A missing column means no wall.
    const auto column = wallGridMap.find(cell.x);
    return column != wallGridMap.end() && column->second.contains(cell.y);
}

// One hit among the checks is enough to bar the step. The parameter from matters only to the
// planes, which block one way. With movingObjectId set to a chair's own id, that chair does not
// block itself; skipChairs ignores them all.
bool GameManager::isExistsWall(const Grid& target, const Grid& from, bool skipChairs, int movingObjectId) const {
    const auto furnitureBlocks = [&](const Furniture* piece) {
        return GridUtil::contains(piece->getWallGrids(), target);
    };
    const auto chairBlocks = [&](const Chair* chair) {
        return !skipChairs && chair->getObjectId() != movingObjectId &&
               GridUtil::contains(chair->getCurGrids(), target);
    };
    const auto doorBlocks = [&](const PrisonDoor* door) {
        return !door->isOpen() && isSameCell(door->getCurGrid(), target);
    };
    const auto curtainBlocks = [&](const Curtain* curtain) {
        return curtain->getFootprint().blocks(target, curtain->isOpen());
    };

    using std::ranges::any_of;
    return isWallTile(target) || isExistsPlane(target, from) || any_of(shelfList, furnitureBlocks) ||
           any_of(bedList, furnitureBlocks) || any_of(chairList, chairBlocks) || any_of(prisonDoorList, doorBlocks) ||
           any_of(curtainList, curtainBlocks);
}

bool GameManager::isExistsPlane(const Grid& target, const Grid& from) const {
    return std::ranges::any_of(planeList, [&](const Grid& plane) {
        // A plane bars only a step onto its own cell whose direction is the flip of the plane's
        // dir; steps from other sides, or off the cell, pass it.
        return isSameCell(plane, target) &&
               GridUtil::getFlipDirection(plane.dir) == GridUtil::getStepDirection(from, target);
    });
}

// Takes extra over and appends to it; cells that occur twice stay twice. The cells of wallGridMap,
// the planes and the prison doors are not added, so the result is narrower than what isExistsWall
// checks.
std::vector<Grid> GameManager::getWalls(std::vector<Grid> extra) const {
    std::vector<Grid> walls = std::move(extra);
    const auto append = [&](const std::vector<Grid>& cells) { walls.insert(walls.end(), cells.begin(), cells.end()); };
    for (const auto& [index, cells] : loopWallMap) append(cells);
    for (const Shelf* shelf : shelfList) append(shelf->getWallGrids());
    for (const Bed* bed : bedList) append(bed->getWallGrids());
    for (const Chair* chair : chairList) append(chair->getCurGrids());
    for (const Curtain* curtain : curtainList) curtain->getFootprint().appendPathWalls(walls);
    return walls;
}

void GameManager::updateWallsGridInLoop(int pieceIndex, int distance) {
    const auto piece = loopWallMap.find(pieceIndex);
    // An unknown index changes nothing. Otherwise the whole piece shifts: a distance of 10 takes y
    // 4 to -6.
    if (piece == loopWallMap.end()) return;
    for (Grid& cell : piece->second) cell.y -= distance;
}

// Leaves wallGridMap and planeList filled; clearRoom empties those as well.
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
