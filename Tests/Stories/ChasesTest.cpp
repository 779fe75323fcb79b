#include "Support/Chases.h"

#include "MapObject/Character.h"
#include "Scene/Main/MainScene.h"

#include <map>

// Every chase, from the line that starts it: the player either runs the way that the line names, a second after
// closing it as one who has only just understood, or stands still.
namespace {

using Chase = support::Chases::Chase;

class Chases : public support::Chases, public testing::WithParamInterface<std::tuple<Chase, bool>> {
public:
    /// With the player standing still: how long the monsters wait before their first step, and whether one of them
    /// was seen or heard before it.
    std::pair<float, bool> watchTheFirstStep() {
        constexpr int kMostFrames = 600;
        const size_t heard = sounds.size();
        std::map<const Character*, std::pair<Grid, bool>> seen; // The cell where each stood, and whether it was seen.
        for (int frame = 0; frame < kMostFrames && isOn(kSceneType::Main); ++frame) {
            for (const auto& monster : scene().getEnemies()) {
                auto& [cell, isSeen] = seen.try_emplace(monster.get(), cellOf(*monster), false).first->second;
                if (!isSameCell(cell, monster->getCurGrid())) return {frame / 60.0F, isSeen || sounds.size() > heard};
                isSeen = isSeen || monster->isVisible();
            }
            step();
        }
        return {kMostFrames / 60.0F, false};
    }

    static Grid cellOf(const Character& figure) { return {figure.getCurGrid().x, figure.getCurGrid().y}; }
};

TEST_P(Chases, AreEscapedWithRoomToSpareByALatePlayerAndCatchWhoStandsStill) {
    constexpr int kLeastMargin = 2;
    const auto& [chase, runs] = GetParam();
    (this->*chase.reach)();
    ASSERT_TRUE(isOn(kSceneType::Main));
    ASSERT_FALSE(scene().getEnemies().empty());
    if (runs) {
        const int margin = flee(chase);
        ASSERT_TRUE(isOn(kSceneType::Main));
        EXPECT_EQ(state().getRoomId(), chase.safeRoom);
        EXPECT_EQ(scene().getPartner() != nullptr, chase.hasPartner);
        EXPECT_GE(margin, kLeastMargin) << "cells between the nearest monster and the party";
    } else {
        tapScreen();
        const auto [seconds, isWarned] = watchTheFirstStep();
        EXPECT_GE(seconds, 1.0F);
        EXPECT_TRUE(isWarned);
        arriveAt(kSceneType::GameOver);
    }
}

std::string nameOf(const testing::TestParamInfo<Chases::ParamType>& info) {
    return std::string(std::get<Chase>(info.param).name) +
           (std::get<bool>(info.param) ? "RunningLate" : "StandingStill");
}

INSTANTIATE_TEST_SUITE_P(BundledStories, Chases, testing::Combine(testing::ValuesIn(Chases::all()), testing::Bool()),
                         nameOf);

} // namespace
