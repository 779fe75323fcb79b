// An hour of game time of random taps, drags, back keys and trips to the background, from fixed seeds, in four
// quarters that run side by side. Whatever the player did, some screen follows the one he is on within minutes.

#include "Engine/Runtime/Director.h"
#include "Engine/Widgets/Button.h"
#include "Support/Game.h"

#include <random>

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kQuarterHour = 15 * 60 * kFramesPerSecond;
/// Longer than any talk, cut-scene or chase that random taps and the back key cannot cut short.
constexpr int kLongestStay = 3 * 60 * kFramesPerSecond;
constexpr float kScreenWidth = 640;
constexpr float kScreenHeight = 1136;

enum class Move { TapAButton, TapAnywhere, Drag, Back, Minimise, Wait, kCount };
/// How often each move is made, in the order above.
constexpr std::array kWeights{45.0, 20.0, 15.0, 10.0, 3.0, 7.0};
static_assert(kWeights.size() == static_cast<std::size_t>(Move::kCount));

class RandomPlay : public support::Game, public testing::WithParamInterface<int> {
protected:
    RandomPlay() : random_(static_cast<unsigned>(GetParam())) {}

    /// Makes one move and lets the frames after it run. Answers how many frames passed.
    int play() {
        const int before = frames_;
        switch (static_cast<Move>(std::discrete_distribution<int>(kWeights.begin(), kWeights.end())(random_))) {
        case Move::TapAButton: tapAButton(); break;
        case Move::TapAnywhere: tapAt(anywhere()); break;
        case Move::Drag: drag(anywhere(), anywhere(), between(2, 60)); break;
        case Move::Back: pressBack(); break;
        case Move::Minimise: minimise(); break;
        case Move::Wait: run(between(30, 300)); break;
        case Move::kCount: break;
        }
        run(between(5, 40));
        answerVideos();
        return frames_ - before + 4; // The touch itself takes a few frames.
    }

private:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    engine::Vec2 anywhere() {
        return {std::uniform_real_distribution<float>(0, kScreenWidth)(random_),
                std::uniform_real_distribution<float>(0, kScreenHeight)(random_)};
    }
    void run(int frames) {
        step(frames);
        frames_ += frames;
    }

    void tapAButton() {
        std::vector<engine::Node*> buttons;
        collectButtons(engine::director().runningScene(), buttons);
        if (buttons.empty()) return tapAt(anywhere());
        tap(buttons[static_cast<std::size_t>(between(0, static_cast<int>(buttons.size()) - 1))]);
    }
    static void collectButtons(engine::Node* node, std::vector<engine::Node*>& buttons) {
        if (!node || !node->isVisible()) return;
        if (auto* button = dynamic_cast<engine::Button*>(node); button && button->isEnabled()) buttons.push_back(node);
        for (const auto& child : node->children()) collectButtons(child.get(), buttons);
    }

    void minimise() {
        application.onEnterBackground();
        run(between(1, 120));
        application.onEnterForeground();
    }

    /// A video that the game asked for is watched, to its end or not.
    void answerVideos() {
        const int asked = activity->count("showMovieAd");
        for (; videosAnswered_ < asked; ++videosAnswered_) watchVideo(between(0, 1) == 1);
    }

    std::mt19937 random_;
    int frames_ = 0;
    int videosAnswered_ = 0;
};

TEST_P(RandomPlay, NeverLeavesThePlayerOnAScreenThatCannotBeLeft) {
    startToTitle();
    const engine::Scene* scene = engine::director().runningScene();
    int framesOnScene = 0;
    for (int frame = 0; frame < kQuarterHour;) {
        const int passed = play();
        frame += passed;
        framesOnScene += passed;
        if (engine::director().runningScene() != scene) {
            scene = engine::director().runningScene();
            framesOnScene = 0;
        }
        ASSERT_LT(framesOnScene, kLongestStay)
            << "stuck on screen " << (screen() ? static_cast<int>(screen()->getSceneType()) : -1) << " after "
            << frame / kFramesPerSecond << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Quarter, RandomPlay, testing::Values(1, 2, 3, 4));

} // namespace
