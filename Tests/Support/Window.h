#pragma once

#include "Engine/Runtime/Director.h"
#include "Engine/Sdl/Mixer.h"
#include "Engine/Sdl/Window.h"
#include "Engine/Services/Audio.h"
#include "Support/Heap.h"
#include "Support/Stage.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace support {

/// The host's real window, renderer and mixer in place of the bare director, for as long as it lives. The drivers need
/// no display or sound card unless the environment names others. Each frame of the stage is drawn and shown.
class HostWindow {
public:
    /// `afterFrame` runs at the end of each frame.
    HostWindow(Stage& stage, engine::Application& application, std::function<void()> afterFrame = {})
        : stage_(stage), window_(openWindow(application)) {
        engine::audio().setDevice(engine::openSoundDevice());
        stage_.setFrameRunner([this, afterFrame = std::move(afterFrame)] {
            window_->runFrame();
            if (afterFrame) afterFrame();
        });
    }
    ~HostWindow() {
        stage_.setFrameRunner(nullptr);
        engine::director().shutDown();
        engine::audio().setDevice(nullptr);
    }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

private:
    static std::unique_ptr<engine::Window> openWindow(engine::Application& application) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        return engine::Window::open(application);
    }

    Stage& stage_;
    std::unique_ptr<engine::Window> window_;
};

/// A fixture of the game in the host's real window, renderer and mixer, whose heap is sampled at the end of each frame.
template <class Fixture>
class Windowed : public Fixture {
public:
    static constexpr double kBytesPerMegabyte = 1024 * 1024;

    Windowed()
        : host_(*this, this->application, [this] { peakMegabytes = std::max(peakMegabytes, heapMegabytes()); }) {}

    static double heapMegabytes() { return static_cast<double>(heapBytes()) / kBytesPerMegabyte; }

    /// The highest heap at the end of a frame.
    double peakMegabytes = 0;

private:
    HostWindow host_;
};

} // namespace support
