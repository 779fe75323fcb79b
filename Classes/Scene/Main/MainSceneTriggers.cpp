/*
 * Turns the named objects of a room's map into things that start events. The readers either start
 * an event outright or fill the room's lists of mines and plates. A press is then matched against
 * such a list by cell, direction and pressing object, so the lists must be filled before anything
 * can be pressed.
 */
#include "Scene/Main/MainScene.h"

#include "MapObject/Cells.h"

#include <algorithm>

namespace {

MainScene::Mine readPlate(const RoomObject& object) {
    return {.cell = object.cell(),
            .actionId = object.integer("event"),
            .offEventId = object.integer("off"),
            .facing = object.facing(),
            .needId = object.integer("need"),
            .needlessId = object.integer("needless"),
            .weightObjectId = object.objectId()};
}

} // namespace

void MainScene::createAllEvent(const engine::TileMap& map) {
    for (const RoomObject& object : RoomObject::allOf(map, "all")) {
        // The search ends at the first open object whose event startEvent accepts. If it refuses
        // the first of three, the second is tried, and a success there leaves the third unasked.
        if (object.presenceGate().isOpen() && startEvent(object.integer("event"), !object.has("nosave"))) return;
    }
}

void MainScene::createMine(const engine::TileMap& map) {
    for (const RoomObject& object : RoomObject::allOf(map, "mine")) {
        if (!object.presenceGate().isOpen()) continue;
        room.mines.push_back({.cell = object.cell(), .actionId = object.integer("event"), .facing = object.facing()});
    }
    for (const RoomObject& object : RoomObject::allOf(map, "weight")) room.weights.push_back(readPlate(object));
    for (const RoomObject& object : RoomObject::allOf(map, "vorn_weight")) {
        room.vornWeights.push_back(readPlate(object));
    }
    for (const RoomObject& object : RoomObject::allOf(map, "vorn")) {
        // These share a list with the mines above, but actionId holds an enemy id here;
        // Kind::Monster tells the two apart.
        room.mines.push_back({.cell = object.cell(),
                              .actionId = object.integer("enemy_id"),
                              .facing = object.facing(),
                              .needId = object.integer("need"),
                              .needlessId = object.integer("needless"),
                              .kind = Mine::Kind::Monster});
    }
}

void MainScene::pressPlate(const std::vector<Mine>& plates, const Grid& cell, direction dir, int objectId) {
    const auto pressed = std::ranges::find_if(plates, [&](const Mine& plate) {
        // A weightObjectId below 1 lets whatever arrives press the plate, while 7 answers to
        // object 7 alone.
        return isSameCell(plate.cell, cell) && acceptsFacing(plate.facing, dir) &&
               (plate.weightObjectId < 1 || plate.weightObjectId == objectId);
    });
    if (pressed != plates.end()) startEvent(pressed->actionId);
}
