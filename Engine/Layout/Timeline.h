#pragma once

#include "Engine/Graph/Action.h"

#include <memory>

namespace engine {

struct Animation;
struct LayoutData;

struct FrameRange {
    int first = 0;
    int last = 0;
};

/// Plays the animations of a layout file on whichever node runs it, finding each track's node by name below that one.
///
/// Several may run on one node: playing takes each property that it keys away from those played earlier. One that is
/// not playing is dropped unless it has a tag or a Ref holds it, so keep no plain pointer beyond the frame.
class Timeline : public Action {
public:
    /// Made by `create<Timeline>("name.csb")`, which is cheap. A missing or malformed file gives one with no
    /// animations.
    explicit Timeline(std::string_view file);
    ~Timeline() override;

    /// Plays the animation from its first frame, which it writes at once (or when the timeline is run). Played once, it
    /// holds its last frame. An unknown name is logged, plays nothing and answers false.
    bool play(std::string_view name, bool loop);
    /// The animations lie one after another on one axis of frames; this plays a stretch of it.
    void playFrames(FrameRange range, bool loop);
    void gotoFrameAndPause(int frame);
    /// Only halts; it can be played again without being run again.
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    int currentFrame() const { return static_cast<int>(frame_); }

    float timeSpeed() const { return timeSpeed_; }
    void setTimeSpeed(float speed) { timeSpeed_ = speed; }

    bool hasAnimation(std::string_view name) const;
    /// Nothing for an unknown name.
    std::optional<FrameRange> framesOf(std::string_view name) const;
    /// Where the last animation ends.
    int lastFrame() const;

    /// Called at the last frame of every pass, never inside play and never after a stop.
    void setLastFrameCallback(std::function<void()> callback) { onLastFrame_ = std::move(callback); }
    /// Called for every event frame that is passed, with the name of its node and its text.
    void setEventCallback(std::function<void(const std::string& node, const std::string& text)> callback) {
        onEvent_ = std::move(callback);
    }

    void begin(Node& target) override;
    std::optional<float> advance(const Step& step, float dt) override;

private:
    void seek(FrameRange range, const Animation* animation);
    void playOn(const Step& step);
    void bind(const Animation* animation);
    /// Null if the node is missing, or a later play has taken the property.
    Node* nodeOfTrack(std::size_t index) const;
    void writeFrame();
    /// False if a callback has stopped the timeline or played it anew.
    bool fireEventsUpTo(const Step& step, int frame);
    bool isSpent() const;

    std::shared_ptr<const LayoutData> layout_;
    const Animation* animation_ = nullptr;
    std::vector<WeakRef<Node>> trackNodes_; ///< Beside the tracks of animation_.
    FrameRange range_;
    float frame_ = 0;
    int nextEventFrame_ = 0;
    std::uint32_t play_ = 0; ///< Counted over all timelines; 0 until the first.
    float timeSpeed_ = 1;
    bool playing_ = false;
    bool loop_ = false;
    std::function<void()> onLastFrame_;
    std::function<void(const std::string&, const std::string&)> onEvent_;
};

/// Runs a fresh timeline of `file` on the node and plays the animation. `onLastFrame` is called even if the node or the
/// animation is missing (then in the next frame), so that nobody waits for it in vain.
Timeline* playAnimation(Node* node, std::string_view file, std::string_view name, bool loop = false,
                        std::function<void()> onLastFrame = nullptr);

} // namespace engine
