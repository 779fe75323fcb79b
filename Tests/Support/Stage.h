#pragma once

#include "Engine/Graph/Scene.h"
#include "Support/CapturedLog.h"
#include "Support/Folders.h"

#include <gmock/gmock.h>

namespace support {

/// The engine without a window: the real assets, an empty data folder, and a clock that only the test moves.
/// Touches and keys take the real path, and each runs one frame.
class Stage : public testing::Test {
protected:
    Stage();
    ~Stage() override;

    /// Runs a scene, by default an empty one, without a fade.
    static engine::Scene* show(engine::Scene* scene = engine::create<engine::Scene>());
    static void step(int frames = 1);
    static void stepSeconds(float seconds);

    /// The first visible node of the running scene with that name, else a hidden one, else null. "a/b" is the child b
    /// of an a.
    static engine::Node* find(std::string_view path);

    // In window coordinates.
    static void press(engine::Vec2 point);
    static void moveTo(engine::Vec2 point);
    static void release(engine::Vec2 point);
    static void tapAt(engine::Vec2 point);
    static void drag(engine::Vec2 from, engine::Vec2 to);

    /// Taps the node's middle, after scrolling it into view if it is in a list. A missing node fails the test.
    static void tap(engine::Node* node);
    static void tap(std::string_view path);
    /// Into the edit box that has the focus.
    static void type(std::string_view text);
    static void pressBack();

    /// Writes screenshots/<name>.png in the build folder, as a window of this size would show the stage.
    static void screenshot(const std::string& name, int width = 640, int height = 1136);

    TemporaryFolder dataFolder;
    CapturedLog log;
    /// The paths of all sounds that were asked for, in order.
    std::vector<std::string> soundsPlayed;
};

} // namespace support
