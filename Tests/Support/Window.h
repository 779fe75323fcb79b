#pragma once

#include "Engine/Runtime/Director.h"
#include "Engine/Sdl/Mixer.h"
#include "Engine/Sdl/Window.h"
#include "Engine/Services/Audio.h"
#include "Support/Heap.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace support {

/// A fixture of the game in the host's real window, renderer and mixer. The drivers need no display or sound card
/// unless the environment names others. Each frame is drawn, and the heap is sampled at its end.
template <class Fixture>
class Windowed : public Fixture {
public:
    static constexpr double kBytesPerMegabyte = 1024 * 1024;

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

    static double heapMegabytes() { return static_cast<double>(heapBytes()) / kBytesPerMegabyte; }

    std::unique_ptr<engine::Window> window;
    /// The highest heap at the end of a frame.
    double peakMegabytes = 0;

private:
    static std::unique_ptr<engine::Window> openWindow(engine::Application& application) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        return engine::Window::open(application);
    }
};

} // namespace support
