#pragma once

#include "Engine/Graph/Scene.h"

#include <optional>

namespace engine {

/// A frame is always this long in game time, whatever the display's rate.
inline constexpr float kFrameSeconds = 1.F / 60;
inline constexpr Size kDesignSize{640, 1136};

/// Runs the frames and the scenes.
class Director {
public:
    /// The size that the game sees, whatever the real window's.
    Size windowSize() const { return designSize_; }
    void setDesignSize(Size size) { designSize_ = size; }

    /// Replaces the running scene at the end of the frame, or starts the first one. With a fade, the old scene darkens
    /// for the first half of the time and the new one brightens for the second. Asked twice, the last wins; asked
    /// during a fade, it follows that fade. No touch or key is delivered from now until the fade has ended.
    void replaceScene(Scene* scene, float fadeSeconds = 0);
    /// During a fade, the scene that is coming.
    Scene* runningScene() const { return scene_; }
    /// Whether a replacement is asked or its fade is under way.
    bool isChangingScene() const { return pending_ || fade_; }

    // Two switches. While either is set no frame runs, and touches and keys are dropped.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    bool isHalted() const { return paused_ || !animating_; }

    /// Asks the host to end the game.
    void quit() { quitting_ = true; }
    bool isQuitting() const { return quitting_; }

    // For the host.

    /// One frame: input, actions, updates and timers, the posted closures, a scene replacement, drawing (if there is a
    /// renderer) and the release of what was auto-released.
    void runFrame(Renderer* renderer = nullptr);
    /// Draws the stage as it is, without letting time pass.
    void draw(Renderer& renderer);
    std::uint64_t frameCount() const { return frameCount_; }
    /// Has the running scene exit and lets go of it.
    void shutDown();

private:
    struct Replacement {
        Ref<Scene> scene;
        float fadeSeconds = 0;
    };
    struct Fade {
        Ref<Scene> leaving;
        int frames = 0;
        int frame = 0;
    };

    void advanceSceneChange();
    void beginSceneChange();
    void finishSceneChange();

    Size designSize_ = kDesignSize;
    Ref<Scene> scene_;
    std::optional<Replacement> pending_;
    std::optional<Fade> fade_;
    std::uint64_t frameCount_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool quitting_ = false;
};

/// The one director.
Director& director();

} // namespace engine
