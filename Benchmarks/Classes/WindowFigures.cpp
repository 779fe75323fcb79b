#include "Benchmarks/Figures.h"
#include "Benchmarks/Support/Measure.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Sdl/Mixer.h"
#include "Engine/Sdl/Window.h"
#include "Engine/Services/Audio.h"
#include "Support/Heap.h"
#include "Support/MainStory.h"

#include <cstdlib>

namespace figures {
namespace {

constexpr double kBytesPerMegabyte = 1024 * 1024;
/// Time for the title's first frames to be drawn after its fade.
constexpr float kTitleSeconds = 1;

double heapMegabytes() {
    return static_cast<double>(support::heapBytes()) / kBytesPerMegabyte;
}

/// The fixture in the host's real window, renderer and mixer. The drivers need no display or sound card unless the
/// environment names others.
template <class Fixture>
struct Windowed : Rig<Fixture> {
    Windowed() : window(openWindow(this->application)) {
        engine::audio().setDevice(engine::openSoundDevice());
        this->setFrameRunner([this] {
            window->runFrame();
            peakMegabytes = std::max(peakMegabytes, heapMegabytes());
        });
    }
    ~Windowed() override {
        this->setFrameRunner(nullptr);
        engine::director().shutDown();
        engine::audio().setDevice(nullptr);
    }

    static std::unique_ptr<engine::Window> openWindow(engine::Application& application) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        return engine::Window::open(application);
    }

    std::unique_ptr<engine::Window> window;
    /// Sampled at the end of each frame.
    double peakMegabytes = 0;
};

} // namespace

double windowMegabytes() {
    Windowed<support::Game> game;
    game.startToTitle();
    game.wait(kTitleSeconds);
    require(game.isOn(kSceneType::Title), "the game reaches its title");
    return heapMegabytes();
}

double windowPeakMegabytes() {
    Windowed<support::MainStory> story;
    story.playMainStory();
    require(story.isOn(kSceneType::Clear) && !testing::Test::HasFailure(), "the story is played to its end");
    return story.peakMegabytes;
}

} // namespace figures
