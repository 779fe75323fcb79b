#pragma once

#include "Engine/Core/Object.h"
#include "Engine/TileMap/TmxDocument.h"

namespace engine {

class Renderer;
class Texture;
struct DrawState;

/// The pictures of a map's tilesets, which its layers share.
class TilePictures {
public:
    explicit TilePictures(const std::vector<TmxTileset>& tilesets);

    /// How far from its cell's bottom-left corner a tile may reach.
    float reach() const { return reach_; }
    /// With its bottom-left corner at `corner`. A gid that has no picture draws nothing.
    void draw(Renderer& renderer, TmxTile tile, Vec2 corner, DrawState state) const;

private:
    struct Tileset {
        TmxTileset source;
        Ref<Texture> sheet;
        std::map<int, Ref<Texture>> singles;

        /// The texture and the part of it; null when the set has no such tile.
        std::pair<Texture*, Rect> find(int id) const;
    };

    std::vector<Tileset> tilesets_;
    float reach_ = 0;
};

} // namespace engine
