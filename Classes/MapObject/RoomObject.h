#pragma once

#include "Engine/Core/Value.h"
#include "Utils/Grid.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TileMap;
}

/// A condition on passed events, from an object's "need" and "needless".
struct EventGate {
    std::optional<int> needId; ///< Must be passed. An id below 1 never is.
    int needlessId = 0;        ///< Must not be passed.

    /// A gate in which an id below 1 sets no condition.
    static EventGate byValue(int needId, int needlessId);
    /// A gate in which only an id of 0 sets no condition: a "need" below 0 is never met.
    static EventGate byNonZero(int needId, int needlessId);

    bool isOpen() const;
};

/// One object of a room map's group "Objects". It reads the map's own properties and must not outlive the map.
/// An absent property reads as 0, empty or false.
class RoomObject {
public:
    explicit RoomObject(const engine::ValueMap& properties) : properties_(&properties) {}

    /// Whether the map has the group at all.
    static bool hasGroup(const engine::TileMap& map);
    /// The map's objects in file order: all of them, or those of one "name".
    static std::vector<RoomObject> allOf(const engine::TileMap& map);
    static std::vector<RoomObject> allOf(const engine::TileMap& map, std::string_view name);

    const engine::ValueMap& properties() const { return *properties_; }
    bool has(std::string_view key) const { return properties_->contains(key); }
    int integer(std::string_view key) const { return engine::valueAt(*properties_, key).asInt(); }
    float number(std::string_view key) const { return engine::valueAt(*properties_, key).asFloat(); }
    const std::string& text(std::string_view key) const { return engine::valueAt(*properties_, key).asString(); }
    bool flag(std::string_view key) const { return text(key) == "true"; }
    const std::string& name() const { return text("name"); }
    /// The first of "objectId", "object_id", "ob_id" and "id" that is present.
    int objectId() const;

    direction facing(std::string_view key = "dir") const;
    /// The cell that holds the object's bottom-left corner.
    Grid cell(direction dir = direction::None) const;
    /// The same from half a cell farther right, which forgives an object that was drawn off the grid.
    Grid centredCell(direction dir = direction::None) const;

    /// The gate in which a "need" that is present always counts, so that one of 0 keeps it shut.
    EventGate presenceGate() const;
    /// The gate in which a "need" below 1 is as good as none: that of a door.
    EventGate valueGate() const;
    /// The gate of a map object while its room is built, in which only a "need" of 0 is as good as none.
    EventGate buildGate() const;

private:
    const engine::ValueMap* properties_;
};
