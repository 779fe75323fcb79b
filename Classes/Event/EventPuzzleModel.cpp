/*
 * Holds the state of a sliding puzzle as flat lists of cells and works out what a swipe does to
 * it. The tile map gives the start and the goal, and the master rows tie tiles to nodes;
 * resetDefaultPosition joins them into CurrentList, which the moves then change. The move callback
 * has to be set before that reset, because the nodes are placed through it. A logical move changes
 * the list first and is reported afterwards, and the solution is looked for when the owner calls
 * moveEnd.
 */
#include "Event/EventPuzzleModel.h"

#include "Engine/Core/Log.h"
#include "Engine/TileMap/TileMap.h"
#include "GameState/GameManager.h"
#include "Utils/Callback.h"

#include <algorithm>

namespace {

/// A slide by one cell. Short, so that a piece swiped again at once, where it is to go, is drawn mostly there already:
/// a touch finds the piece where it is drawn.
constexpr float kSlideSeconds = 0.12F;
/// Setting a piece out at the panel's origin, as the set-up does; the board is checked again as it ends.
constexpr float kSetOutSeconds = 0.25F;
/// A swiped piece may push its neighbour, which pushes nothing.
constexpr int kDeepestPush = 1;

// Row by row, so that a cell's index is row * columns + column, as the wall and neighbour sums
// expect.
std::vector<int> tilesOf(const engine::TileMap& map, const engine::TileLayer& layer) {
    std::vector<int> tiles;
    for (int row = 0; row < map.rows(); ++row)
        for (int column = 0; column < map.columns(); ++column) tiles.push_back(layer.gidAt(column, row));
    return tiles;
}

bool hasLight(const std::string& layoutFile, const std::string& animation) {
    return !layoutFile.empty() && !animation.empty();
}

} // namespace

EventPuzzleModel* EventPuzzleModel::create(int puzzleId, std::string tmxFile, engine::Vec2 origin,
                                           engine::Size pieceSize) {
    auto* model = engine::create<EventPuzzleModel>();
    model->setPuzzleId(puzzleId);
    model->setTmxFile(std::move(tmxFile));
    model->setPuzzleOrigin(origin);
    model->setPieceSize(pieceSize);
    model->initPuzzle();
    return model;
}

void EventPuzzleModel::setTileMap(engine::TileMap* map) {
    TileMap = map;
}

void EventPuzzleModel::initPuzzle() {
    setTileMap(engine::TileMap::fromFile(TmxFile));
    if (!TileMap) return;
    const engine::TileLayer* start = TileMap->layer("default");
    const engine::TileLayer* goal = TileMap->layer("complete");
    // Checked before the lists are touched: on a new model they stay empty, and isComplete stays
    // false.
    if (!start || !goal) return engine::logError("the puzzle %s lacks one of its two layers", TmxFile.c_str());

    TileMapSizeWidth = TileMap->columns();
    TileMapSizeHeight = TileMap->rows();
    ConnectList.clear();
    for (const EventPuzzleEntity& row : GameManager::getInstance()->getPuzzleInfo(PuzzleId))
        ConnectList.push_back({row.maptip_id, row.node_name, row.can_move != 0});
    DefaultList = tilesOf(*TileMap, *start);
    CompleteList = tilesOf(*TileMap, *goal);
}

// Rows with the same tile are handed out in order, one to a cell. With two rows for tile 5, the
// first two cells showing 5 get their nodes, and a third gets a piece without a name that cannot
// move.
EventPuzzleModel::PieceInfo EventPuzzleModel::takePiece(int tileId) {
    const auto row = std::ranges::find_if(ConnectList, [tileId](const Connection& connection) {
        return !connection.taken && connection.maptipId == tileId;
    });
    if (row == ConnectList.end()) return {.id = tileId};
    row->taken = true;
    return {.id = tileId, .nodeName = row->nodeName, .canMove = row->canMove};
}

void EventPuzzleModel::resetDefaultPosition() {
    // Without this a second reset would find its rows taken and leave the pieces nameless.
    for (Connection& connection : ConnectList) connection.taken = false;
    CurrentList.clear();
    for (const int tileId : DefaultList) CurrentList.push_back(takePiece(tileId));

    // Every node goes to the panel's bottom left corner, and from there to its cell in steps that take no time.
    for (int cell = 0; isCell(cell); ++cell) movePiece(cell, direction::None, true, true);
    // On a board of 3 by 3, cell 5 is column 2 of row 1: two steps right and one step up from the
    // bottom row. The steps are not logical, so CurrentList keeps the start while the nodes
    // travel.
    for (int cell = 0; isCell(cell); ++cell) {
        for (int column = cell % TileMapSizeWidth; column > 0; --column)
            movePiece(cell, direction::Right, false, false);
        for (int row = cell / TileMapSizeWidth; row < TileMapSizeHeight - 1; ++row)
            movePiece(cell, direction::Up, false, false);
    }
    setLightAnimation();
}

void EventPuzzleModel::setLightAnimation() {
    const auto rows = GameManager::getInstance()->getPuzzleInfo(PuzzleId);
    for (PieceInfo& piece : CurrentList) {
        const auto row = std::ranges::find(rows, piece.nodeName, &EventPuzzleEntity::node_name);
        if (!piece.canMove || row == rows.end() || !hasLight(row->csb_name, row->animation)) continue;
        piece.csbName = row->csb_name;
        piece.animation = row->animation;
    }
}

// Only this overload asks whether the piece can move. The one by index does not, as the set-up
// must place fixed pieces too. An unknown name becomes kNoCell, which is refused here.
void EventPuzzleModel::movePiece(const std::string& nodeName, direction way, bool animate, bool logical) {
    const int index = nodeNameToIndex(nodeName);
    if (canMovePiece(index)) movePiece(index, way, animate, logical);
}

void EventPuzzleModel::movePiece(int index, direction way, bool animate, bool logical, int depth) {
    if (!isCell(index) || depth > kDeepestPush || CurrentList[index].nodeName.empty()) return;
    // A copy, because after the swap this index holds the empty cell.
    const std::string nodeName = CurrentList[index].nodeName;
    if (logical && way != direction::None) {
        const int neighbor = getNeighborIndex(index, way);
        // Both tests are needed: with three columns, right of cell 2 is 3, which is a cell, but on
        // the next row.
        if (isWall(index, way) || !isCell(neighbor)) return;
        // With pieces in 3 and 4 and nothing in 5, a swipe of 3 to the right moves 4 into 5 and
        // leaves 3 where it is; a second swipe brings 3 into 4. Were 5 taken as well, the depth
        // would reach 2 and nothing would move.
        if (CurrentList[neighbor].id != 0) return movePiece(neighbor, way, animate, true, depth + 1);
        swapPiece(index, neighbor);
    }
    // Set before the callback, so that an owner who ends the move at once can clear it there.
    IsMovePiece = true;
    // No direction sets the piece out at the panel's origin.
    const float seconds = way == direction::None ? kSetOutSeconds : kSlideSeconds;
    runCallback(PieceMoveCB, nodeName, way, animate ? seconds : 0);
}

void EventPuzzleModel::swapPiece(int a, int b) {
    if (isCell(a) && isCell(b)) std::swap(CurrentList[a], CurrentList[b]);
}

void EventPuzzleModel::moveEnd() const {
    if (isComplete()) runCallback(PuzzleCompleteCB);
}

void EventPuzzleModel::setTouchPieceName(const std::string& name) {
    TouchPieceName = name;
    // While a light is still playing, a further touch only records the name.
    if (name.empty() || IsLightPiece) return;
    if (canMovePiece(nodeNameToIndex(name)) && name != PanelName) return;
    for (const PieceInfo& piece : CurrentList) {
        if (!hasLight(piece.csbName, piece.animation)) continue;
        // Set only when there is a piece to light; otherwise no animation would follow whose end
        // could clear it.
        IsLightPiece = true;
        runCallback(PieceLightCB, piece.nodeName, piece.csbName, piece.animation);
    }
}

// A goal of 1, 0, 3 is met by 1, 7, 3 but not by 1, 7, 2. Lists of different lengths never match,
// and the test for empty keeps two empty lists from counting as solved.
bool EventPuzzleModel::isComplete() const {
    return !CurrentList.empty() && std::ranges::equal(CompleteList, CurrentList, [](int goal, const PieceInfo& piece) {
        return goal == 0 || goal == piece.id;
    });
}

bool EventPuzzleModel::canMovePiece(int index) const {
    return isCell(index) && CurrentList[index].canMove;
}

// Knows no edges: the result may lie on another row or off the board, so it goes together with
// isWall.
int EventPuzzleModel::getNeighborIndex(int index, direction way) const {
    switch (way) {
    case direction::Up: return index - TileMapSizeWidth;
    case direction::Left: return index - 1;
    case direction::Right: return index + 1;
    case direction::Down: return index + TileMapSizeWidth;
    default: return kNoCell;
    }
}

bool EventPuzzleModel::isWall(int index, direction way) const {
    // Guards the remainders and the division below against a width of 0.
    if (TileMapSizeWidth < 1) return true;
    switch (way) {
    case direction::Up: return index < TileMapSizeWidth;
    case direction::Left: return index % TileMapSizeWidth == 0;
    case direction::Right: return index % TileMapSizeWidth == TileMapSizeWidth - 1;
    case direction::Down: return index / TileMapSizeWidth >= TileMapSizeHeight - 1;
    default: return false;
    }
}

int EventPuzzleModel::nodeNameToIndex(const std::string& name) const {
    const auto found = std::ranges::find(CurrentList, name, &PieceInfo::nodeName);
    return found == CurrentList.end() ? kNoCell : static_cast<int>(found - CurrentList.begin());
}
