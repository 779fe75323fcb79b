/*
 * Builds the furniture the hero can push and carries out each push. Every piece is first put where
 * its key object record says, if one applies, and then gets an event cell over the cells it can be
 * pushed from. A tap there moves the piece, after which its sound, drawing order and push cells
 * follow. Shelves and beds share setUpFurniture, while chairs and their kin go through pushChair,
 * which also stores the new place and presses floor plates.
 */
#include "Scene/Main/MainScene.h"

#include "GameState/GameManager.h"
#include "MapObject/Cells.h"
#include "MapObject/Character.h"
#include "Service/SoundManager.h"
#include "Utils/GridUtil.h"

namespace {

constexpr const char* kScrapingSound = "se_move_shelf.mp3";

} // namespace

// Shelves and beds

Shelf* MainScene::createShelf(const Grid& cell, int objectId, Shelf::Type type, bool isThree) {
    Shelf* shelf = addObject(gameManager->shelfList, cell);
    shelf->initMoveObject(type, isThree);
    applyLocalZOrder(shelf, shelf->getSortCell());
    if (gameManager->isExistKeyObjectValue(objectId)) {
        // The stored state of a shelf is its move count, restored before setUpFurniture puts it on
        // the recorded cell.
        shelf->setMoveCount(KTUtils::numberOrZero<int>(gameManager->getKeyObjectValue(objectId).state));
    }
    setUpFurniture(*shelf, objectId, [this, shelf] { applyLocalZOrder(shelf, shelf->getSortCell()); });
    return shelf;
}

Bed* MainScene::createBed(const Grid& cell, int objectId, bool clean) {
    Bed* bed = addObject(gameManager->bedList, cell);
    bed->initMoveObject(!clean);
    // The state is read back as the pushes left, so a bed that was pushed has one more at every visit.
    bed->setOnMovedCB([this, bed] { storeState(*bed, kChanged); });
    setUpFurniture(*bed, objectId, nullptr);
    return bed;
}

void MainScene::setUpFurniture(Furniture& furniture, int objectId, std::function<void()> onPushed) {
    furniture.setObjectId(objectId);
    if (gameManager->isExistKeyObjectValue(objectId)) {
        const PlayerKeyObjectEntity record = gameManager->getKeyObjectValue(objectId);
        // Has to come before jumpTo, because afterwards getCurGrid would give the recorded cell
        // and no longer the one the piece was built on.
        eraseObject(furniture.getCurGrid());
        furniture.jumpTo({record.grid_x, record.grid_y});
    }
    furniture.updateWalls();

    EventCell& cell = addEventCell(furniture.getPushCells(), nullptr);
    cell.setIsCheckOnly(true);
    // The action keeps references to the piece and to its own event cell, so both must stay at
    // their address for as long as the cell can be tapped.
    cell.setEventAction([this, &furniture, &cell, onPushed = std::move(onPushed)](bool, bool, EventStartType start) {
        if (start != EventStartType::Tap) return false;
        // The event is saved before the move is tried, so it counts even when the piece does not
        // budge.
        gameManager->saveEvent(furniture.getEventId());
        if (!furniture.move(myChara->getCurGrid())) return false;

        soundManager->playEffect(kScrapingSound, false);
        furniture.updateWalls();
        // The push cells move along with the piece. Left as they were, the next tap would be
        // answered at its old place.
        furniture.updateEvents(&cell);
        runCallback(onPushed);
        return false;
    });
}

// Chairs and their kin

Chair* MainScene::createChair(const Grid& cell, engine::Size size, int objectId, Chair::Mode mode, bool isSave,
                              bool isFreeze, const std::string& csbName) {
    Chair* chair = addObject(gameManager->chairList, cell);
    chair->initMoveObject(mode, csbName, size.width);
    chair->setIsSave(isSave);
    chair->setIsFreeze(isFreeze);
    chair->setObjectId(objectId);
    chair->setIsExistsCharaCB([this](direction dir, Grid from) { return isExistsChara(dir, from); });

    // A chair with isSave returns to its recorded cell at every visit. One without it does so only
    // when the hero is not coming from a room, and otherwise stands where the map has it.
    if ((isSave || !isComingFromRoom()) && gameManager->isExistKeyObjectValue(objectId)) {
        const PlayerKeyObjectEntity record = gameManager->getKeyObjectValue(objectId);
        chair->jumpTo({record.grid_x, record.grid_y});
        sortMovedChair(*chair);
        // A record without a full size, such as width 2 and height 0, leaves the size that was
        // passed in.
        if (record.grid_width > 0 && record.grid_height > 0) size = record.size();
    }
    chair->setSize(size);
    if (KTUtils::GridUtil::contains(chair->getCurGrids(), myChara->getCurGrid())) myChara->setHighPos();

    EventCell& eventCell = addEventCell(chair->getPushCells(), nullptr);
    eventCell.setEventAction([this, chair, &eventCell](bool isPassable, bool isCheck, EventStartType start) {
        // A real chair is pushed by a tap that is not a check, its kin by one that is. The other
        // kind of tap returns false and moves nothing.
        const bool isItsWayOfPushing = chair->isChair() ? !isCheck : isCheck;
        return start == EventStartType::Tap && isItsWayOfPushing && pushChair(*chair, eventCell, isPassable || isCheck);
    });
    return chair;
}

// Returns true in one case only: a real chair that did not move and is not too heavy. A push that
// succeeds returns false, as does a piece that is too heavy, which answers with its event unless
// it is a real chair.
bool MainScene::pushChair(Chair& chair, EventCell& cell, bool mayCloseTalk) {
    myChara->setChair(&chair);
    const direction dir = myChara->getLastDir();
    if (!chair.move(myChara->getCurGrid(), dir)) {
        if (!chair.isTooHeavy()) return chair.isChair();
        if (!chair.isChair()) refuseWithEvent(chair.getEventId(), mayCloseTalk);
        return false;
    }

    soundManager->playEffect(kScrapingSound, false);
    sortMovedChair(chair);
    cell.grids = chair.getPushCells();
    // Not when the slide ends: by then the plate's event may have left the scene, or stored a record of its own.
    storeChair(chair, kChanged);
    // The plate is given the cell the chair has just moved to, along with the direction of the
    // push.
    pressPlate(room.weights, chair.getCurGrid(), dir, chair.getObjectId());
    return false;
}

void MainScene::sortMovedChair(Chair& chair) const {
    // Behind a hero who climbs it.
    applyLocalZOrder(&chair, neighbour(chair.getCurGrid(), direction::Left));
}

void MainScene::storeChair(const Chair& chair, const std::string& state) {
    updateKeyObject(chair.getObjectId(), state, chair.getCurGrid(), chair.getSize(), chair.getCsbName());
}

void MainScene::pinChair(const Chair& chair, const Grid& cell, int roomId) {
    storeChair(chair, kChanged); // The other room builds it from the record alone, size and layout included.
    // Comes second, so that the record ends with the cell and room given here and not with the
    // chair's present cell.
    updateKeyObject(chair.getObjectId(), kChanged, cell, cell, roomId, static_cast<int>(chair.getChairMode()),
                    chair.getHeavy(), chair.getEventId(), chair.getIsSave(), chair.getIsFreeze());
}
