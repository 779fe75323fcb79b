/*
 * Loads the textures of a map's tilesets once and draws a tile from its gid. Drawing looks up the
 * tileset by first gid, a binary search that relies on the rising order in which the parser leaves
 * the sets. The id within that set then picks a cell of its sheet or a picture of its own.
 */
#include "Engine/TileMap/TilePictures.h"

#include "Engine/Graph/Node.h"
#include "Engine/Graph/Renderer.h"
#include "Engine/Graph/Texture.h"

#include <algorithm>

namespace engine {

TilePictures::TilePictures(const std::vector<TmxTileset>& tilesets) {
    for (const TmxTileset& source : tilesets) {
        Tileset tileset{source, Texture::load(source.picture)};
        for (const auto& [id, picture] : source.tilePictures) tileset.singles[id] = Texture::load(picture);
        tilesets_.push_back(std::move(tileset));
        const float side = std::max(source.tileSize.width, source.tileSize.height);
        // The longer side counts, because a diagonal flip makes width and height change places.
        reach_ = std::max(reach_, side + source.drawOffset.length());
    }
}

void TilePictures::draw(Renderer& renderer, TmxTile tile, Vec2 corner, DrawState state) const {
    const auto firstGid = [](const Tileset& tileset) { return tileset.source.firstGid; };
    // With first gids 1 and 101, gid 0 finds no set, 100 the first with id 99, and 101 the second
    // with id 0.
    const auto after = std::ranges::upper_bound(tilesets_, tile.gid(), {}, firstGid);
    if (after == tilesets_.begin()) return;
    const Tileset& tileset = *std::prev(after);
    const auto [texture, source] = tileset.find(tile.gid() - firstGid(tileset));
    if (!texture) return;

    corner += tileset.source.drawOffset;
    if (!tile.isFlippedDiagonally()) {
        renderer.drawTexture(*texture, source, {corner.x, corner.y, source.width, source.height}, state,
                             {tile.isFlippedX(), tile.isFlippedY()});
        return;
    }
    // Mirrored about the diagonal through its top-left corner, which also makes the two flips change places.
    state.transform = state.transform * Transform{0, -1, -1, 0, corner.x + source.height, corner.y + source.width};
    // The transform already holds the corner, so the rectangle starts at the origin.
    renderer.drawTexture(*texture, source, {0, 0, source.width, source.height}, state,
                         {tile.isFlippedY(), tile.isFlippedX()});
}

std::pair<Texture*, Rect> TilePictures::Tileset::find(int id) const {
    if (!sheet) {
        const auto single = singles.find(id);
        if (single == singles.end() || !single->second) return {};
        return {single->second, single->second->rect()};
    }
    const auto [width, height] = source.tileSize;
    const auto tilesAlong = [this](float length, float side) {
        // The last tile needs no spacing after it, so one is added: margin 2, spacing 2 and side
        // 32 fit twice into 68, as 68 / 34.
        return static_cast<int>((length - source.margin + source.spacing) / (side + source.spacing));
    };
    const int columns = tilesAlong(sheet->size().width, width);
    // Testing for no columns first avoids a division by zero.
    if (columns < 1 || id / columns >= tilesAlong(sheet->size().height, height)) return {};
    const int column = id % columns;
    const int row = id / columns;
    return {sheet,
            {source.margin + static_cast<float>(column) * (width + source.spacing),
             source.margin + static_cast<float>(row) * (height + source.spacing), width, height}};
}

} // namespace engine
