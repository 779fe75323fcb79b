/*
 * Checks the figures that stand for other players in the online story. Reports come in through the
 * native callback, and the scene turns them into figures on a later frame. Each name has one
 * figure, which later reports move or hide.
 */
#include "Support/Exploration.h"

#include "Engine/TileMap/TileMap.h"
#include "MapObject/Cells.h"
#include "Native/CommonNativeBridge.h"

#include <thread>

namespace {

using Norra2dExt::CommonNativeBridge;

class OtherPlayers : public support::Exploration {
protected:
    // The story and the player's own name are set before entering; a report about "Me" must not
    // create a second hero.
    OtherPlayers() {
        state().setPlayerStory({.storyKey = "online"});
        state().editPlayerEntity().ranking_name = "Me";
        enter();
    }

    // Calls from a foreign thread, and joins it so that the report has been handed over before the
    // scene's next two frames.
    void report(const std::string& name, int roomId, const Grid& cell) {
        std::thread(CommonNativeBridge::cbFIR, name, std::to_string(roomId), std::to_string(cell.x),
                    std::to_string(cell.y))
            .join();
        step(2);
    }

    // Hidden figures are included, which is why Ann still counts after leaving for room 2.
    std::vector<Character*> others() const {
        std::vector<Character*> found;
        for (engine::Node* child : findByClass<engine::TileMap>()->children()) {
            auto* figure = dynamic_cast<Character*>(child);
            if (figure && figure != &hero()) found.push_back(figure);
        }
        return found;
    }
};

TEST_F(OtherPlayers, OneFigureANameWalksJumpsAndLeaves) {
    report("Me", 1, {2, 2});
    report("Ann", 1, {2, 8});
    ASSERT_EQ(others().size(), 1U);
    const Character& ann = *others()[0];
    EXPECT_THAT(shownTexts(), testing::Contains("Ann"));

    report("Ann", 1, {6, 8});
    EXPECT_TRUE(ann.isWalking());
    wait(1.5F);
    EXPECT_EQ(cellOf(ann), (Grid{6, 8}));
    // Five cells away she is put there at once, whereas the four cells before were walked.
    report("Ann", 1, {6, 3});
    EXPECT_EQ(ann.position(), footOf({6, 3}));
    report("Ann", 2, {6, 3});
    EXPECT_FALSE(ann.isVisible());
    EXPECT_EQ(others().size(), 1U);
}

TEST_F(OtherPlayers, ReportsOutliveARoomUntilTheyAreCleared) {
    report("Ann", 1, {2, 8});
    leaveAndReturn();
    EXPECT_EQ(others().size(), 1U);
    CommonNativeBridge::cbFirstFIR();
    leaveAndReturn();
    EXPECT_THAT(others(), testing::IsEmpty());
}

TEST_F(OtherPlayers, NobodyAppearsInAnotherStory) {
    state().setPlayerStory({});
    report("Ann", 1, {2, 8});
    EXPECT_THAT(others(), testing::IsEmpty());
}

} // namespace
