#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Core/Value.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One cell of a layer: a gid, with the flips in its top bits.
struct TmxTile {
    std::uint32_t bits = 0;

    int gid() const { return static_cast<int>(bits & 0x0FFFFFFFU); }
    bool isFlippedX() const { return (bits & 0x80000000U) != 0; }
    bool isFlippedY() const { return (bits & 0x40000000U) != 0; }
    /// Rows and columns change places; this comes before the other two flips.
    bool isFlippedDiagonally() const { return (bits & 0x20000000U) != 0; }
};

struct TmxTileset {
    int firstGid = 1;
    Size tileSize;
    float margin = 0;
    float spacing = 0;
    /// y upward.
    Vec2 drawOffset;
    /// The picture that the tiles are cut from, or else a picture for each tile id.
    std::string picture;
    std::map<int, std::string> tilePictures;
};

struct TmxLayer {
    std::string name;
    int columns = 0;
    int rows = 0;
    bool visible = true;
    float opacity = 1;
    /// y upward.
    Vec2 offset;
    /// Row by row from the top.
    std::vector<TmxTile> tiles;
};

struct ObjectGroup {
    std::string name;
    /// In file order. Each has "name", "type", "width", "height", and in "x" and "y" its bottom-left corner counted
    /// upward, with the custom properties merged over them. "id" is there only as a custom property.
    std::vector<ValueMap> objects;
};

/// What an orthogonal, finite TMX map says. Layer groups are flattened.
struct TmxDocument {
    int columns = 0;
    int rows = 0;
    Size tileSize;
    /// By rising first gid.
    std::vector<TmxTileset> tilesets;
    std::vector<TmxLayer> layers;
    std::vector<ObjectGroup> objectGroups;

    /// Nothing, and an error line, for bad text. Tilesets and pictures are looked for from `folder`, if one is given,
    /// and then by their file names through the search paths.
    static std::optional<TmxDocument> parse(std::string_view text, const std::string& folder = {});
};

} // namespace engine
