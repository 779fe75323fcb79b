/*
 * Reads the entries of a room map's "Objects" group and turns their properties into cells,
 * directions and event gates. The three gate methods differ only in which values of `need` count
 * as a condition; `isOpen` then checks the gate against the events passed so far.
 */
#include "MapObject/RoomObject.h"

#include "Engine/TileMap/TileMap.h"
#include "GameState/GameManager.h"
#include "Utils/GridUtil.h"
#include "Utils/ValueMapUtil.h"

namespace {

constexpr std::string_view kGroupName = "Objects";

} // namespace

// Only a positive id is a condition; 0 and negative ids mean none.
EventGate EventGate::byValue(int needId, int needlessId) {
    return {needId > 0 ? std::optional(needId) : std::nullopt, needlessId};
}

// Unlike `byValue`, this keeps a negative id as a condition.
EventGate EventGate::byNonZero(int needId, int needlessId) {
    return {needId != 0 ? std::optional(needId) : std::nullopt, needlessId};
}

bool EventGate::isOpen() const {
    GameManager& game = *GameManager::getInstance();
    // A passed `needlessId` shuts the gate even when the needed event has passed.
    return (!needId || game.isPassedEvent(*needId)) && !game.isPassedEvent(needlessId);
}

bool RoomObject::hasGroup(const engine::TileMap& map) {
    return map.objectGroup(kGroupName) != nullptr;
}

std::vector<RoomObject> RoomObject::allOf(const engine::TileMap& map) {
    const auto* group = map.objectGroup(kGroupName);
    // A map without the group simply yields no objects.
    if (!group) return {};
    return std::vector<RoomObject>(group->objects.begin(), group->objects.end());
}

std::vector<RoomObject> RoomObject::allOf(const engine::TileMap& map, std::string_view name) {
    std::vector<RoomObject> objects = allOf(map);
    std::erase_if(objects, [name](const RoomObject& object) { return object.name() != name; });
    return objects;
}

int RoomObject::objectId() const {
    return KTUtils::ValueMapUtil::getIntegerByObjectId(*properties_);
}

direction RoomObject::facing(std::string_view key) const {
    return KTUtils::GridUtil::getDirection(text(key));
}

// The division drops the remainder, so any point inside a cell gives that cell.
Grid RoomObject::cell(direction dir) const {
    return {integer("x") / kCellSize, integer("y") / kCellSize, dir};
}

Grid RoomObject::centredCell(direction dir) const {
    Grid centred = cell(dir);
    // Rounds the column to the nearest one, with an exact half going right; the row is left as it
    // is.
    if (integer("x") % kCellSize >= kCellSize / 2) ++centred.x;
    return centred;
}

// Here the mere presence of `need` makes a condition, even with the value 0, which the other two
// gates ignore.
EventGate RoomObject::presenceGate() const {
    return {has("need") ? std::optional(integer("need")) : std::nullopt, integer("needless")};
}

EventGate RoomObject::valueGate() const {
    return EventGate::byValue(integer("need"), integer("needless"));
}

EventGate RoomObject::buildGate() const {
    return EventGate::byNonZero(integer("need"), integer("needless"));
}
