/*
 * Reads walls, safe cells and planes out of the room's tile maps into lists that the game state
 * and the room share with other code, and takes placeholder tiles out of sight. Tile layers count
 * rows from the top and the grid counts them from the bottom, so rows are flipped wherever the two
 * meet.
 */
#include "Scene/Main/MainScene.h"

#include "Engine/TileMap/TileMap.h"
#include "GameState/GameManager.h"

#include <algorithm>

namespace {

constexpr std::string_view kObjectLayer = "Tile_Objects";
constexpr int kItemPlaceholderGid = 1;

/// Like the object layer, this leaves the leftmost column and the bottom row alone.
void hideTiles(engine::TileLayer* layer, const std::function<bool(int gid)>& isPlaceholder) {
    // A map without the layer is left as it is.
    if (!layer) return;
    for (int column = 1; column < layer->columns(); ++column) {
        for (int row = 0; row < layer->rows() - 1; ++row) {
            const int gid = layer->gidAt(column, row);
            if (gid > 0 && isPlaceholder(gid)) layer->setTileVisible(column, row, false);
        }
    }
}

} // namespace

void MainScene::searchWalls() {
    for (int piece = 0; piece < std::ssize(room.tiledMaps); ++piece) {
        const engine::TileMap& map = *room.tiledMaps[piece];
        const engine::TileLayer* walls = map.layer("Tile_Wall");
        if (!walls) return;

        // The later maps of a scroll room go on below the first, in negative rows.
        const int topRow = map.rows() - 1 - (piece > 0 ? room.tiledMaps[piece - 1]->rows() * piece : 0);
        // With maps of 20 rows, piece 0 has topRow 19 and fills rows 19 to 0, and piece 1 has
        // topRow -1 and fills -1 to -20. The pieces join without a gap as long as they are equally
        // high.
        for (int column = map.columns() - 1; column >= 0; --column) {
            for (int row = 0; row < map.rows(); ++row) {
                if (walls->gidAt(column, row) == 0) continue;
                const Grid cell{column, topRow - row};
                gameManager->loopWallMap[piece].push_back(cell);
                gameManager->wallGridMap[cell.x][cell.y] = cell;
            }
        }
        for (const RoomObject& safe : RoomObject::allOf(map, "safe")) {
            if (safe.presenceGate().isOpen()) room.safeGrids.push_back(safe.cell());
        }
    }
}

void MainScene::searchPlanes(const engine::TileMap& map) {
    for (const RoomObject& plane : RoomObject::allOf(map, "plane")) {
        gameManager->planeList.push_back(plane.cell(plane.facing()));
    }
}

void MainScene::eraseObjects(engine::TileMap& map) {
    const std::vector<TileEntity>& kinds = gameManager->tileList;
    // Object tiles whose gid is not a tileId in tileList stay visible as scenery.
    hideTiles(map.layer(kObjectLayer),
              [&](int gid) { return std::ranges::find(kinds, gid, &TileEntity::tileId) != kinds.end(); });
    hideTiles(map.layer("Tile_Items"), [](int gid) { return gid == kItemPlaceholderGid; });
}

void MainScene::eraseObject(const Grid& grid) {
    if (engine::TileLayer* layer = getRoomMap().layer(kObjectLayer)) {
        // In a layer of 20 rows, grid row 0 is layer row 19.
        layer->removeTile(grid.x, layer->rows() - 1 - grid.y);
    }
}
