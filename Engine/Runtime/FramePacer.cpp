/*
 * Converts elapsed clock time into a count of due frames.
 */
#include "Engine/Runtime/FramePacer.h"

namespace engine {

int FramePacer::takeDueFrames(Clock::time_point now) {
    constexpr auto kPeriod = Clock::duration(std::chrono::seconds(1)) / 60;
    if (now < next_) return 0;

    // A lag of 2.5 periods makes 3 frames due, and next_ lands half a period ahead.
    const auto due = 1 + (now - next_) / kPeriod;
    if (due > kMostFramesAtOnce) {
        next_ = now + kPeriod;
        return kMostFramesAtOnce;
    }
    next_ += due * kPeriod;
    return static_cast<int>(due);
}

} // namespace engine
