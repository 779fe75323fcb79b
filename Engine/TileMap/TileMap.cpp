/*
 * Builds a node tree from a parsed tile map and draws the part of it in view. TileMap turns the
 * document's layers into TileLayer children, which share one TilePictures. A layer keeps its tiles
 * row by row with row 0 at the top, while node coordinates grow upwards, so draw() flips rows both
 * when it picks them and when it places them.
 */
#include "Engine/TileMap/TileMap.h"

#include "Engine/Core/Log.h"
#include "Engine/Graph/Renderer.h"
#include "Engine/Services/Files.h"
#include "Engine/TileMap/TilePictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {

namespace {

Size sizeOf(int columns, int rows, Size cell) {
    return {static_cast<float>(columns) * cell.width, static_cast<float>(rows) * cell.height};
}

/// The cell that a coordinate lies in, or the nearest one.
int cellAt(float coordinate, float side, int count) {
    // Clamped before the cast, since a float beyond the range of int has no defined conversion.
    // With a side of 32 and 10 cells, 70 gives 2, -5 gives 0 and 400 gives 9. A count of 0 gives
    // -1, which draw() passes over as outside the layer.
    return static_cast<int>(std::fmin(std::fmax(coordinate / side, 0.F), static_cast<float>(count - 1)));
}

TileMap* mapOf(std::optional<TmxDocument> document) {
    return document ? create<TileMap>(std::move(*document)) : nullptr;
}

} // namespace

// Everything after the first initializer reads layer_, as `layer` has been moved from.
TileLayer::TileLayer(TmxLayer layer, Size cellSize, std::shared_ptr<const TilePictures> pictures)
    : layer_(std::move(layer)), hidden_(layer_.tiles.size()), cellSize_(cellSize), pictures_(std::move(pictures)) {
    setName(layer_.name);
    setVisible(layer_.visible);
    setOpacity(static_cast<std::uint8_t>(std::lround(layer_.opacity * kOpaque)));
    Node::setPosition(layer_.offset);
    Node::setContentSize(sizeOf(columns(), rows(), cellSize));
}

int TileLayer::gidAt(int column, int row) const {
    return contains(column, row) ? layer_.tiles[indexOf(column, row)].gid() : 0;
}

void TileLayer::setTileVisible(int column, int row, bool visible) {
    if (contains(column, row)) hidden_[indexOf(column, row)] = !visible;
}

bool TileLayer::isTileVisible(int column, int row) const {
    // gidAt() comes first: outside the layer it gives 0, which keeps the index from running past
    // hidden_.
    return gidAt(column, row) != 0 && !hidden_[indexOf(column, row)];
}

void TileLayer::removeTile(int column, int row) {
    if (contains(column, row)) layer_.tiles[indexOf(column, row)] = {};
}

void TileLayer::draw(Renderer& renderer, const DrawState& state) {
    const Rect view = state.transform.inverse().bounds(renderer.clip());
    const float reach = pictures_->reach();
    const int firstColumn = cellAt(view.x - reach, cellSize_.width, columns());
    const int lastColumn = cellAt(view.right() + reach, cellSize_.width, columns());
    const int firstRow = cellAt(contentSize().height - view.top() - reach, cellSize_.height, rows());
    const int lastRow = cellAt(contentSize().height - view.y + reach, cellSize_.height, rows());

    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (!isTileVisible(column, row)) continue;
            const auto [x, y] = sizeOf(column, rows() - 1 - row, cellSize_);
            pictures_->draw(renderer, layer_.tiles[indexOf(column, row)], {x, y}, state);
        }
    }
}

bool TileLayer::contains(int column, int row) const {
    return column >= 0 && column < columns() && row >= 0 && row < rows();
}

std::size_t TileLayer::indexOf(int column, int row) const {
    // The cast makes the product a std::size_t. In 10 columns, row 2 and column 3 give 23.
    return static_cast<std::size_t>(row) * columns() + column;
}

TileMap* TileMap::fromText(std::string_view text) {
    return mapOf(TmxDocument::parse(text));
}

TileMap* TileMap::fromFile(std::string_view file) {
    const auto text = files::read(file);
    if (!text) {
        logError("Missing tile map: %s", std::string(file).c_str());
        return nullptr;
    }
    // The folder comes from the resolved path, so it fits whichever search path held the file.
    return mapOf(TmxDocument::parse(*text, std::filesystem::path(files::resolve(file)).parent_path()));
}

TileMap::TileMap(TmxDocument document)
    : columns_(document.columns), rows_(document.rows), tileSize_(document.tileSize),
      objectGroups_(std::move(document.objectGroups)) {
    Node::setContentSize(sizeOf(columns_, rows_, tileSize_));
    const auto pictures = std::make_shared<const TilePictures>(document.tilesets);
    for (TmxLayer& source : document.layers) {
        // Taken before the layer is added: the first gets 0, the next 1.
        const auto z = static_cast<int>(layers_.size());
        addChild(layers_.emplace_back(make<TileLayer>(std::move(source), tileSize_, pictures)), z);
    }
}

TileLayer* TileMap::layer(std::string_view name) const {
    const auto found = std::ranges::find_if(layers_, [&](const auto& layer) { return layer->name() == name; });
    return found == layers_.end() ? nullptr : found->get();
}

const ObjectGroup* TileMap::objectGroup(std::string_view name) const {
    const auto found = std::ranges::find(objectGroups_, name, &ObjectGroup::name);
    // Points into the map's own groups, so it must not outlive the map.
    return found == objectGroups_.end() ? nullptr : &*found;
}

} // namespace engine
