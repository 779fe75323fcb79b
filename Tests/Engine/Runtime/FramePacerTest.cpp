/*
 * Feeds the pacer made-up points in time and counts the frames it hands out, so no test has to
 * wait.
 */
#include "Engine/Runtime/FramePacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(FramePacer, ASecondHasSixtyFramesAtAnyDisplayRate) {
    for (const int rate : {30, 50, 60, 75, 144}) {
        FramePacer pacer;
        int frames = 0;
        for (int look = 0; look <= 10 * rate; ++look)
            frames += pacer.takeDueFrames(FramePacer::Clock::time_point(10'000'000'000ns * look / (10 * rate)));
        // Ten seconds make 600 frames, and the look at time zero gives one more.
        EXPECT_EQ(frames, 601) << rate;
    }
}

TEST(FramePacer, AStallIsCaughtUpByAFewFramesAndAStopByNone) {
    FramePacer pacer;
    const FramePacer::Clock::time_point late(5s);
    // Five seconds would be 300 frames; what exceeds the limit is dropped, not owed, as the next
    // look shows.
    EXPECT_EQ(pacer.takeDueFrames(late), FramePacer::kMostFramesAtOnce);
    EXPECT_EQ(pacer.takeDueFrames(late + 1ms), 0);

    pacer.restart(late + 1h);
    EXPECT_EQ(pacer.takeDueFrames(late + 1h), 1);
}

} // namespace
} // namespace engine
