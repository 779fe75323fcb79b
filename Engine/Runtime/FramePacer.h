#pragma once

#include <chrono>

namespace engine {

/// Turns real time into frames of 1/60 s.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// Time that more frames than this would have to make up for is given up.
    static constexpr int kMostFramesAtOnce = 4;

    /// Forgets the time that has passed: one frame is due now.
    void restart(Clock::time_point now) { next_ = now; }
    /// How many frames to run now; they count as run.
    int takeDueFrames(Clock::time_point now);
    Clock::time_point nextFrameTime() const { return next_; }

private:
    Clock::time_point next_;
};

} // namespace engine
