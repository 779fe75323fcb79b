/*
 * Plays frame animations on a node and its descendants. play() and playFrames() go through seek(),
 * which numbers the play, binds the tracks to nodes and writes the first frame. Each advance()
 * then moves the frame, writes it, fires events and calls back at the end. Timelines on the same
 * node share the node's animatedBy_ table, where the highest play number owns a property.
 */
#include "Engine/Layout/Timeline.h"

#include "Engine/Core/Log.h"
#include "Engine/Layout/LayoutData.h"
#include "Engine/Runtime/Scheduler.h"

#include <algorithm>

namespace engine {

Timeline::Timeline(std::string_view file) : layout_(LayoutData::get(file)) {
    // Track properties index Node's animatedBy_, so that table needs exactly one entry for each.
    static_assert(Node::kAnimatedProperties == static_cast<std::size_t>(Property::Count));
}

Timeline::~Timeline() = default;

bool Timeline::play(std::string_view name, bool loop) {
    const Animation* animation = layout_ ? layout_->animationNamed(name) : nullptr;
    if (!animation) {
        if (layout_) logError("missing animation: \"%s\" of %s", std::string(name).c_str(), layout_->file.c_str());
        return false;
    }
    seek({animation->first, animation->last}, animation);
    playing_ = true;
    loop_ = loop;
    return true;
}

void Timeline::playFrames(FrameRange range, bool loop) {
    if (!layout_) return;
    // A reversed range shrinks to its first frame. The animation is null if that frame lies in a
    // gap, and playOn() looks again as the frames move on.
    seek({range.first, std::max(range.first, range.last)}, layout_->animationAt(range.first));
    playing_ = true;
    loop_ = loop;
}

void Timeline::gotoFrameAndPause(int frame) {
    playFrames({frame, frame}, false);
    // seek() has already written the frame. Halting before the next advance() keeps events and the
    // last-frame callback from firing.
    stop();
}

bool Timeline::hasAnimation(std::string_view name) const {
    return framesOf(name).has_value();
}

std::optional<FrameRange> Timeline::framesOf(std::string_view name) const {
    const Animation* animation = layout_ ? layout_->animationNamed(name) : nullptr;
    if (!animation) return std::nullopt;
    return FrameRange{animation->first, animation->last};
}

// Takes the maximum, since the animation listed last need not end last.
int Timeline::lastFrame() const {
    int last = 0;
    if (!layout_) return last;
    for (const Animation& animation : layout_->animations) last = std::max(last, animation.last);
    return last;
}

void Timeline::seek(FrameRange range, const Animation* animation) {
    static std::uint32_t playCount = 0;
    // Must precede bind(), which claims properties with this number.
    play_ = ++playCount;
    range_ = range;
    frame_ = static_cast<float>(range.first);
    nextEventFrame_ = range.first;
    bind(animation);
    writeFrame();
}

void Timeline::begin(Node& /*target*/) {
    // A play() before the timeline had a target could bind nothing, so it is made up for here. The
    // play number stays, so a timeline played in between keeps its properties.
    bind(animation_);
    writeFrame();
}

void Timeline::bind(const Animation* animation) {
    animation_ = animation;
    trackNodes_.clear();
    if (!animation || !target()) return;
    trackNodes_.reserve(animation->tracks.size());
    for (const Track& track : animation->tracks) {
        Node* node = track.path.empty() ? target() : target()->find(track.path);
        // Missing nodes get an entry too, which keeps the indices in step with the tracks.
        trackNodes_.emplace_back(node);
        if (!node) continue;
        auto& latestPlay = node->animatedBy_[static_cast<std::size_t>(track.property)];
        // The maximum keeps an older play that binds again from taking a property back from a
        // newer one.
        latestPlay = std::max(latestPlay, play_);
    }
}

Node* Timeline::nodeOfTrack(std::size_t index) const {
    Node* node = trackNodes_[index].get();
    const auto property = static_cast<std::size_t>(animation_->tracks[index].property);
    return node && node->animatedBy_[property] == play_ ? node : nullptr;
}

void Timeline::writeFrame() {
    for (std::size_t i = 0; i < trackNodes_.size(); ++i)
        if (Node* node = nodeOfTrack(i)) animation_->tracks[i].write(*node, frame_ - float(animation_->first));
}

std::optional<float> Timeline::advance(const Step& step, float /*dt*/) {
    if (playing_) playOn(step);
    if (isSpent()) return 0.F;
    return std::nullopt;
}

void Timeline::playOn(const Step& step) {
    const auto last = static_cast<float>(range_.last);
    // Moves by timeSpeed_ frames a step, whatever the time passed: at 0.5 a frame lasts two steps.
    // Negative speeds stand still, and the clamp makes sure that the last frame is hit exactly.
    frame_ = std::min(frame_ + std::max(timeSpeed_, 0.F), last);
    // Only a range of frames can run from one animation into another.
    if (!animation_ || currentFrame() < animation_->first || currentFrame() > animation_->last)
        bind(layout_->animationAt(currentFrame()));
    writeFrame();
    if (!fireEventsUpTo(step, currentFrame()) || frame_ < last) return;

    // The state is settled before the callback, which may stop or replay the timeline. In a loop
    // the last frame stays visible until the next step, so frames 0 to 10 at speed 1 take ten
    // steps a pass.
    if (loop_) {
        frame_ = static_cast<float>(range_.first);
        nextEventFrame_ = range_.first;
    } else {
        playing_ = false;
    }
    // Calls a copy, because the callback may replace onLastFrame_ while it runs.
    if (const auto onLastFrame = onLastFrame_) onLastFrame();
}

bool Timeline::fireEventsUpTo(const Step& step, int frame) {
    // Moved on before any callback, so that a seek() made inside one is not overwritten, and even
    // without a callback, so that one set later gets no old events.
    const int from = std::exchange(nextEventFrame_, frame + 1);
    if (!onEvent_) return true;
    const auto play = play_;
    for (const Animation& animation : layout_->animations) {
        for (const auto& event : animation.events) {
            // Event frames count from the start of their animation: frame 5 of one that starts at
            // 20 fires at 25. Animations that a fast step jumps over are searched too.
            const int at = animation.first + event.frame;
            if (at < from || at > std::min(frame, animation.last)) continue;
            if (const auto onEvent = onEvent_) onEvent(event.node, event.text);
            if (step.isStopped() || !playing_ || play_ != play) return false;
        }
    }
    return true;
}

bool Timeline::isSpent() const {
    if (tag() != kNoTag || isHeldElsewhere()) return false;
    if (!playing_) return true;
    // A loop that has lost all its tracks and has nobody to call would otherwise run unseen for ever.
    if (onLastFrame_ || onEvent_ || !animation_ || range_.first < animation_->first || range_.last > animation_->last)
        return false;
    for (std::size_t i = 0; i < trackNodes_.size(); ++i)
        if (nodeOfTrack(i)) return false;
    // Playing once without tracks still runs to its end; only a loop is given up here.
    return loop_;
}

Timeline* playAnimation(Node* node, std::string_view file, std::string_view name, bool loop,
                        std::function<void()> onLastFrame) {
    auto* timeline = create<Timeline>(file);
    // Comes before play(), so that the timeline is already on its node when the first frame is
    // written.
    if (node) node->runAction(timeline);
    if (timeline->play(name, loop) && node)
        timeline->setLastFrameCallback(std::move(onLastFrame));
    else if (node && onLastFrame)
        node->runAction(call(std::move(onLastFrame)));
    else
        scheduler().post(std::move(onLastFrame));
    return timeline;
}

} // namespace engine
