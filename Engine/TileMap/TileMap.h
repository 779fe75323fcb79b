#pragma once

#include "Engine/Graph/Node.h"
#include "Engine/TileMap/TmxDocument.h"

#include <memory>

namespace engine {

class TilePictures;

/// A grid of tiles, named as in its file. Row 0 is the top one.
class TileLayer : public Node {
public:
    TileLayer(TmxLayer layer, Size cellSize, std::shared_ptr<const TilePictures> pictures);

    int columns() const { return layer_.columns; }
    int rows() const { return layer_.rows; }

    /// Without the flip flags; 0 for an empty cell and outside the layer.
    int gidAt(int column, int row) const;
    /// A hidden tile keeps its gid. Like `removeTile`, it does nothing outside the layer.
    void setTileVisible(int column, int row, bool visible);
    /// False where there is no tile.
    bool isTileVisible(int column, int row) const;
    void removeTile(int column, int row);

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    bool contains(int column, int row) const;
    std::size_t indexOf(int column, int row) const;

    TmxLayer layer_;
    std::vector<bool> hidden_;
    Size cellSize_;
    std::shared_ptr<const TilePictures> pictures_;
};

/// A TMX map. Its layers are its children, in file order at z 0, 1, 2 ..., and sort with whatever else is added.
class TileMap : public Node {
public:
    /// Auto-released; null, and an error line, for bad text.
    static TileMap* fromText(std::string_view text);
    /// Through the search paths; null for a missing file, too.
    static TileMap* fromFile(std::string_view file);

    explicit TileMap(TmxDocument document);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    Size tileSize() const { return tileSize_; }

    /// The first of that name, or null.
    TileLayer* layer(std::string_view name) const;
    const ObjectGroup* objectGroup(std::string_view name) const;

private:
    int columns_;
    int rows_;
    Size tileSize_;
    std::vector<Ref<TileLayer>> layers_;
    std::vector<ObjectGroup> objectGroups_;
};

} // namespace engine
