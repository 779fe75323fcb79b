#pragma once

#include "Engine/Graph/Scene.h"
#include "Support/CapturedLog.h"
#include "Support/Folders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace support {

/// The engine without a window or a game: a temporary data folder, the real assets, a stepped clock, and a finger.
///
/// Nodes are named by paths: "btn_ok" is a node of that name at any depth of the running scene, "node_popup/btn_ok" the
/// child of one. Of several, the visible one that lies on top is meant.
class Stage : public testing::Test {
public:
    /// The device clock at the first frame: noon UTC on 1 June 2026.
    static constexpr std::int64_t kStartTime = 1'780'315'200;

    Stage();
    ~Stage() override;

    // Time. It passes only here, and an HTTP request is answered in the frame after it was sent.

    void step(int frames = 1);
    /// Runs each frame in place of the bare director, as a host that draws and shows it does.
    void setFrameRunner(std::function<void()> runFrame) { runFrame_ = std::move(runFrame); }
    void wait(float seconds);
    /// Lets the release interval of the last tap run out, and with it any popup's animation.
    void settle() { wait(0.55F); }
    /// Steps until the condition holds. False if it does not within that much game time.
    [[nodiscard]] bool waitUntil(const std::function<bool()>& condition, float seconds = 10);
    /// Moves the clocks on without running frames.
    void skipSeconds(std::int64_t seconds) { skippedSeconds_ += seconds; }
    /// Any thread may ask.
    std::int64_t now() const;

    // Looking.

    /// Runs the scene, or an empty one, at once.
    engine::Scene* showScene(engine::Scene* scene = nullptr);
    /// Adds a node to the running scene, starting an empty one if need be.
    template <class T>
    T* add(T* node, int z = 0) {
        const engine::Ref<T> kept(node); // Starting the scene runs a frame.
        stage()->addChild(node, z);
        return node;
    }
    /// Writes a layout file into the data folder, and answers the name to load it by.
    std::string writeLayout(const std::string& name, std::string_view xml);

    /// The nodes of that path that can be seen, in the order of the tree.
    std::vector<engine::Node*> shownNodes(std::string_view path) const;
    bool isShown(std::string_view path) const { return !shownNodes(path).empty(); }
    /// A hidden one if none is shown, and null if there is none.
    engine::Node* findNode(std::string_view path) const;
    /// Ends the test, by an exception, if there is no such node of that class.
    template <class T = engine::Node>
    T& node(std::string_view path) const {
        auto* found = dynamic_cast<T*>(findNode(path));
        if (!found) throw std::runtime_error("there is no node " + std::string(path));
        return *found;
    }
    /// The first node of that class in the running scene, or null.
    template <class T>
    T* findByClass() const {
        return dynamic_cast<T*>(firstNode([](engine::Node& node) { return dynamic_cast<T*>(&node) != nullptr; }));
    }
    std::string textOf(std::string_view path) const;
    /// Every text that can be seen.
    std::vector<std::string> shownTexts() const;
    /// Writes screenshots/`name`.png in the build folder, or in $FENNIK_SCREENSHOTS.
    void screenshot(const std::string& name, int width = 640, int height = 1136) const;

    // Doing, through the real input path. Each call runs the frames that deliver it.

    void press(engine::Vec2 point);
    void slide(engine::Vec2 point);
    /// Where the finger is, unless a point is given.
    void release(std::optional<engine::Vec2> point = {});
    void tapAt(engine::Vec2 point);
    /// Taps the middle of the node, after scrolling it into view if it lies in a list.
    void tap(engine::Node* target);
    /// Ends the test if no such node is shown.
    void tap(std::string_view path);
    void drag(engine::Vec2 from, engine::Vec2 to, int frames = 2);
    /// Down, over to `to` and up again before the next frame, as a quick click or drag comes at a low frame rate; then
    /// runs the frames that deliver it.
    void flick(engine::Vec2 from, engine::Vec2 to);
    /// Types into the field that is being edited.
    void type(std::string_view text);
    void pressBack();

    /// How often a sound of that file was started.
    int timesPlayed(std::string_view file) const;
    bool isPlaying(std::string_view file) const;

    TemporaryFolder folder;
    CapturedLog log;
    /// Every sound that was started, in order.
    std::vector<std::string> sounds;
    /// Every link that was opened.
    std::vector<std::string> openedUrls;

protected:
    /// While false, frames run without waiting for the server.
    bool waitsForNetwork = true;

private:
    engine::Scene* stage();
    engine::Node* firstNode(const std::function<bool(engine::Node&)>& matches) const;

    std::function<void()> runFrame_;
    engine::Vec2 finger_;
    std::atomic<std::int64_t> frames_ = 0;
    std::atomic<std::int64_t> skippedSeconds_ = 0;
};

/// Puts the process into a locale such as "ja_JP.UTF-8". A stage begins in English.
void setLocale(const char* locale);

} // namespace support
