#include "Engine/Runtime/Capture.h"
#include "Event/PopupTalkWindow.h"
#include "Support/Screens.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

using enum kSceneType;

/// Peak signal to noise ratio in decibels over the colours of two frames of one size; infinite for equal ones.
double psnr(const engine::Bitmap& first, const engine::Bitmap& second) {
    constexpr double kPeak = 255;
    double squares = 0;
    std::size_t count = 0;
    for (std::size_t at = 0; at < first.pixels.size(); ++at) {
        if (at % engine::Bitmap::kBytesPerPixel == 3) continue; // Alpha
        const double difference = first.pixels[at] - second.pixels.at(at);
        squares += difference * difference;
        ++count;
    }
    return squares == 0 ? std::numeric_limits<double>::infinity()
                        : 10 * std::log10(kPeak * kPeak / (squares / static_cast<double>(count)));
}

class ThePictureSets : public support::Screens {
protected:
    /// The window that a 1280 x 1024 display opens, which has fewer pixels than the design.
    static constexpr int kWidth = 519;
    static constexpr int kHeight = 921;
    static constexpr double kLeastDecibels = 35;

    /// Compares the screen as the single pictures and the doubled ones draw it. Equal frames would mean that one set
    /// was drawn twice.
    void expectAlike(const std::string& screen) {
        const engine::Bitmap single = engine::drawStage(kWidth, kHeight, engine::PixelSets::ToScale);
        const engine::Bitmap doubled = engine::drawStage(kWidth, kHeight, engine::PixelSets::Densest);
        ASSERT_EQ(single.pixels.size(), doubled.pixels.size()) << screen;
        const double decibels = psnr(single, doubled);
        EXPECT_GE(decibels, kLeastDecibels) << screen;
        EXPECT_LT(decibels, std::numeric_limits<double>::infinity()) << screen;
    }
};

TEST_F(ThePictureSets, LookAlikeOnTheTitleInATalkOverARoomAndInTheSlidingPuzzle) {
    arrive(Title, Menu);
    wait(1);
    expectAlike("the title");

    newGame(StoryEntity::kMainStoryId, word("defName"));
    for (const EventInfoEntity& step : state().eventInfoList) state().saveEvent(step.event_id);
    constexpr int kKitchen = 3;
    state().setRoomId(kKitchen);
    state().setDoorId(1);
    arrive(Main, Main);
    settle();
    findByClass<PopupTalkWindow>()->show(state().talkMap.begin()->second);
    wait(1);
    expectAlike("a talk in the kitchen");

    constexpr int kSlidingPuzzle = 3;
    state().setQuestionId(kSlidingPuzzle);
    arrive(Question, Main);
    wait(1);
    ASSERT_TRUE(isShown("piece_1"));
    expectAlike("the sliding puzzle");
}

} // namespace
