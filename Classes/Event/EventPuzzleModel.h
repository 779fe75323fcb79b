#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Core/Object.h"
#include "Utils/Grid.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class TileMap;
}

/// The board of a sliding puzzle. It knows nothing of nodes or touches: it reports moves, lights and the solution
/// through callbacks. Cells are numbered row by row from the top left.
class EventPuzzleModel : public engine::Object {
public:
    static constexpr int kNoCell = -1;

    /// What stands in a cell.
    struct PieceInfo {
        int id = 0; ///< Its tile; 0 for an empty cell.
        std::string nodeName;
        bool canMove = false;
        /// The animation that lights it; both empty for none.
        std::string csbName;
        std::string animation;
    };
    /// A master row, which ties a tile to a node.
    struct Connection {
        int maptipId = 0;
        std::string nodeName;
        bool canMove = false;
        bool taken = false;
    };

    /// One cell in that direction, or for no direction to the panel's origin.
    using MoveCallback = std::function<void(const std::string& nodeName, direction, float seconds)>;
    using LightCallback =
        std::function<void(const std::string& nodeName, const std::string& layoutFile, const std::string& animation)>;

    /// A board that cannot be read is logged and stays empty, so it is never solved.
    static EventPuzzleModel* create(int puzzleId, std::string tmxFile, engine::Vec2 origin, engine::Size pieceSize);

    /// Reads the layers "default" (the start) and "complete" (the goal, where 0 accepts anything).
    void initPuzzle();
    /// Puts every piece on its start cell, through the move callback.
    void resetDefaultPosition();
    void setLightAnimation();

    /// Moves the piece into an empty neighbour cell. An occupied one is pushed on instead, if there is room behind it.
    void movePiece(const std::string& nodeName, direction way, bool animate, bool logical);
    /// Without `logical` the move is only reported, and the board stays as it is.
    void movePiece(int index, direction way, bool animate, bool logical, int depth = 0);
    void swapPiece(int a, int b);
    /// The owner calls it when a move's animation has ended.
    void moveEnd() const;
    /// Touching anything but a piece that can move lights the pieces that can.
    void setTouchPieceName(const std::string& name);

    bool isComplete() const;
    bool canMovePiece(int index) const;
    int getNeighborIndex(int index, direction way) const;
    bool isWall(int index, direction way) const;
    int nodeNameToIndex(const std::string& name) const;

    const MoveCallback& getPieceMoveCB() const { return PieceMoveCB; }
    void setPieceMoveCB(MoveCallback callback) { PieceMoveCB = std::move(callback); }
    const LightCallback& getPieceLightCB() const { return PieceLightCB; }
    void setPieceLightCB(LightCallback callback) { PieceLightCB = std::move(callback); }
    /// Called after every move that ends while the board is solved.
    const std::function<void()>& getPuzzleCompleteCB() const { return PuzzleCompleteCB; }
    void setPuzzleCompleteCB(std::function<void()> callback) { PuzzleCompleteCB = std::move(callback); }

    int getPuzzleId() const { return PuzzleId; }
    void setPuzzleId(int id) { PuzzleId = id; }
    const std::string& getTmxFile() const { return TmxFile; }
    void setTmxFile(std::string file) { TmxFile = std::move(file); }
    const std::string& getPanelName() const { return PanelName; }
    void setPanelName(std::string name) { PanelName = std::move(name); }
    engine::Vec2 getPuzzleOrigin() const { return PuzzleOrigin; }
    void setPuzzleOrigin(engine::Vec2 origin) { PuzzleOrigin = origin; }
    engine::Size getPieceSize() const { return PieceSize; }
    void setPieceSize(engine::Size size) { PieceSize = size; }
    engine::TileMap* getTileMap() const { return TileMap; }
    void setTileMap(engine::TileMap* map);
    int getTileMapSizeWidth() const { return TileMapSizeWidth; }
    void setTileMapSizeWidth(int cells) { TileMapSizeWidth = cells; }
    int getTileMapSizeHeight() const { return TileMapSizeHeight; }
    void setTileMapSizeHeight(int cells) { TileMapSizeHeight = cells; }

    const std::vector<int>& getCompleteList() const { return CompleteList; }
    void setCompleteList(std::vector<int> list) { CompleteList = std::move(list); }
    const std::vector<int>& getDefaultList() const { return DefaultList; }
    void setDefaultList(std::vector<int> list) { DefaultList = std::move(list); }
    const std::vector<PieceInfo>& getCurrentList() const { return CurrentList; }
    void setCurrentList(std::vector<PieceInfo> list) { CurrentList = std::move(list); }
    const std::vector<Connection>& getConnectList() const { return ConnectList; }
    void setConnectList(std::vector<Connection> list) { ConnectList = std::move(list); }

    /// The model sets these two, and the owner clears them when the animation ends.
    bool getIsMovePiece() const { return IsMovePiece; }
    void setIsMovePiece(bool moving) { IsMovePiece = moving; }
    bool getIsLightPiece() const { return IsLightPiece; }
    void setIsLightPiece(bool lit) { IsLightPiece = lit; }
    const std::string& getTouchPieceName() const { return TouchPieceName; }

private:
    bool isCell(int index) const { return index >= 0 && index < std::ssize(CurrentList); }
    PieceInfo takePiece(int tileId);

    MoveCallback PieceMoveCB;
    LightCallback PieceLightCB;
    std::function<void()> PuzzleCompleteCB;
    int PuzzleId = 0;
    std::string TmxFile;
    std::string PanelName;
    engine::Vec2 PuzzleOrigin;
    engine::Size PieceSize;
    engine::Ref<engine::TileMap> TileMap;
    int TileMapSizeWidth = 0;
    int TileMapSizeHeight = 0;
    std::vector<int> CompleteList;
    std::vector<int> DefaultList;
    std::vector<PieceInfo> CurrentList;
    std::vector<Connection> ConnectList;
    bool IsMovePiece = false;
    bool IsLightPiece = false;
    std::string TouchPieceName;
};
