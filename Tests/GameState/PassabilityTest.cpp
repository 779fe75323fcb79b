/*
 * Checks which cells stop a step and which cells a path must avoid. isExistsWall() answers for one
 * step, getWalls() lists the cells for a path, and the two differ for furniture that can be
 * opened. The Passability tests put walls and planes straight into the state, Furnishings enters a
 * room with objects in it, and the curtain's shape is tested without a game.
 */
#include "GameState/CurtainFootprint.h"
#include "GameState/GameStateTest.h"
#include "MapObject/PrisonDoor.h"
#include "Support/Exploration.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class Passability : public GameStateTest {
protected:
    void addWall(const Grid& cell) {
        // A wall is kept twice, in the list of scrolling piece 0 and in the grid by cell. The
        // first test moves the piece and sees which of the two counts.
        state().loopWallMap[0].push_back(cell);
        state().wallGridMap[cell.x][cell.y] = cell;
    }
    // isExistsWall() takes the target first and the cell left behind second.
    bool isBlocked(const Grid& from, const Grid& to) { return state().isExistsWall(to, from, false, 0); }
};

TEST_F(Passability, OnlyAScrollingRoomsWallsMoveWithTheirPiece) {
    addWall({4, 7});
    // Piece 0 takes its wall from row 7 to 7 - 30 = -23. The call for piece 1 must leave that wall
    // alone, or it would end at -53.
    state().updateWallsGridInLoop(0, 30);
    state().updateWallsGridInLoop(1, 30);
    EXPECT_TRUE(isBlocked({3, 7}, {4, 7}));
    EXPECT_FALSE(isBlocked({3, -23}, {4, -23}));

    state().scrollMapList.push_back({.room_id = state().getRoomId()});
    EXPECT_FALSE(isBlocked({3, 7}, {4, 7}));
    EXPECT_TRUE(isBlocked({3, -23}, {4, -23}));
    EXPECT_THAT(state().getWalls({{1, 1}}), ElementsAre(Grid{1, 1}, Grid{4, -23}));
}

TEST_F(Passability, APlaneBlocksEntryFromTheSideThatItFaces) {
    state().planeList = {{2, 5, direction::Up}, {2, 5, direction::Left}};
    // A diagonal step is judged by its sideways part: {1, 4} comes from the left and is stopped,
    // while {3, 6} comes from above, but from the right, and passes.
    for (const Grid& from : {Grid{2, 6}, Grid{1, 5}, Grid{1, 4}}) EXPECT_TRUE(isBlocked(from, {2, 5}));
    for (const Grid& from : {Grid{2, 4}, Grid{3, 5}, Grid{3, 6}}) EXPECT_FALSE(isBlocked(from, {2, 5}));
    EXPECT_FALSE(isBlocked({2, 5}, {2, 6}));
}

using Furnishings = support::Exploration;

TEST_F(Furnishings, BlockStepsAndPathsEachInItsOwnWay) {
    enter({{{"curtain", {1, 1}, {{"type", 2}}},
            {"chair", {6, 6}, {{"id", 7}}},
            {"bed", {9, 2}},
            {"bookshelf", {2, 9}},
            {"prisonDoor", {3, 3}}}});
    const auto blocks = [](const Grid& cell, bool skipChairs = false, int movingObjectId = 0) {
        return state().isExistsWall(cell, cell, skipChairs, movingObjectId);
    };
    for (const Grid& cell : {Grid{2, 9}, Grid{3, 9}, Grid{9, 2}, Grid{9, 3}, Grid{3, 3}, Grid{1, 1}}) {
        EXPECT_TRUE(blocks(cell, true)) << cell.x << ", " << cell.y;
    }
    EXPECT_TRUE(blocks({6, 6}));
    // A chair is passed over when chairs are skipped, or when the moving object is the chair
    // itself, by its id 7.
    EXPECT_FALSE(blocks({6, 6}, true) || blocks({6, 6}, false, 7));

    state().prisonDoorList[0]->open(false);
    state().curtainList[0]->open();
    EXPECT_FALSE(blocks({3, 3}) || blocks({1, 1}));
    // The curtain's post at {3, 2} blocks even while the curtain is open.
    EXPECT_TRUE(blocks({3, 2}));

    // Without the room's own walls the list shows the furniture alone. A path still avoids the
    // cells of the open curtain, but not the open prison door at {3, 3}.
    state().loopWallMap.clear();
    EXPECT_THAT(state().getWalls({}), ElementsAre(Grid{2, 9}, Grid{3, 9}, Grid{9, 2}, Grid{9, 3}, Grid{6, 6},
                                                  Grid{1, 1}, Grid{2, 1}, Grid{3, 1}, Grid{3, 2}));
}

/// Four columns of three rows from the curtain's cell, top row first: '#' always blocks, '~' only while it is closed.
std::string pictureOf(int type) {
    const CurtainFootprint curtain(type, {10, 2});
    std::string picture;
    // Rows count upwards in the grid, so the top one, 4, is drawn first.
    for (int y = 4; y >= 2; --y, picture += ' ') {
        for (int x = 10; x < 14; ++x)
            picture += curtain.blocks({x, y}, true) ? '#' : curtain.blocks({x, y}, false) ? '~' : '.';
    }
    return picture;
}

TEST(CurtainFootprint, EachTypeHasItsShapeAndAnUnknownOneHasNone) {
    EXPECT_EQ(pictureOf(0), "#..# #..# #~~# ");
    EXPECT_EQ(pictureOf(1), ".~.. .~.. ~~.. ");
    for (int type = 2; type <= 5; ++type) EXPECT_EQ(pictureOf(type), ".... ..#. ~~~. ");
    for (const int type : {-1, 6}) EXPECT_EQ(pictureOf(type), ".... .... .... ");
}

TEST(CurtainFootprint, APathAvoidsThePostsOfOneTypeAllOfAnotherAndNothingOfAThird) {
    std::vector<Grid> walls;
    // All three types write into one list: type 0 adds its six post cells, type 1 nothing and type
    // 2 its four cells. Only the curtain's own cell carries its direction.
    for (const int type : {0, 1, 2}) CurtainFootprint(type, {0, 0, direction::Up}).appendPathWalls(walls);
    EXPECT_THAT(walls, ElementsAre(Grid{0, 0, direction::Up}, Grid{3, 0}, Grid{0, 1}, Grid{0, 2}, Grid{3, 1},
                                   Grid{3, 2}, Grid{0, 0, direction::Up}, Grid{1, 0}, Grid{2, 0}, Grid{2, 1}));
}

} // namespace
