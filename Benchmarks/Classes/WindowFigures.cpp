#include "Benchmarks/Figures.h"
#include "Benchmarks/Support/Measure.h"
#include "Support/MainStory.h"
#include "Support/Window.h"

namespace figures {
namespace {

/// Time for the title's first frames to be drawn after its fade.
constexpr float kTitleSeconds = 1;

template <class Fixture>
using Windowed = support::Windowed<Rig<Fixture>>;

} // namespace

double windowMegabytes() {
    Windowed<support::Game> game;
    game.startToTitle();
    game.wait(kTitleSeconds);
    require(game.isOn(kSceneType::Title), "the game reaches its title");
    return game.heapMegabytes();
}

double windowPeakMegabytes() {
    Windowed<support::MainStory> story;
    story.playMainStory();
    require(story.isOn(kSceneType::Clear) && !testing::Test::HasFailure(), "the story is played to its end");
    return story.peakMegabytes;
}

} // namespace figures
