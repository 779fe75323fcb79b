/*
 * Sorts one touch at a time into a tap, a long tap or a swipe. The touch handlers and a repeating
 * timer on the node both write gesture_, and whichever sets it first decides the touch, since the
 * other then backs off. The end of the touch reports what was left to report and clears the state
 * for the next one.
 */
#include "Event/EventListenerGesture.h"

#include "Engine/Core/Log.h"
#include "Utils/Callback.h"

#include <cmath>

namespace {

// The hold is summed in ticks of about this length, so a long tap comes on the first tick whose
// sum is above the threshold, a little later than the threshold itself.
constexpr float kHoldCheckSeconds = 0.05F;

} // namespace

bool EventListenerGesture::init() {
    handlers_ = {.began = std::bind_front(&EventListenerGesture::onTouchBegan, this),
                 .moved = std::bind_front(&EventListenerGesture::onTouchMoved, this),
                 .ended = std::bind_front(&EventListenerGesture::onTouchEnded, this),
                 .cancelled = [this](const engine::Touch&) { endTouch(); }};
    return true;
}

// The handlers are not copied: they are bound to this listener, and the copy must have its own.
EventListenerGesture* EventListenerGesture::clone() const {
    auto* copy = create();
    copy->onTapCB = onTapCB;
    copy->onLongTapCB = onLongTapCB;
    copy->onLongTapEndCB = onLongTapEndCB;
    copy->onSwipeCB = onSwipeCB;
    copy->longTapSeconds_ = longTapSeconds_;
    copy->swipeDistance_ = swipeDistance_;
    return copy;
}

void EventListenerGesture::listenOn(engine::Node* node) {
    node_ = node;
    // The owning handle goes into a copy. In handlers_ it would make the listener hold itself, and
    // it would never be freed.
    engine::TouchHandlers handlers = handlers_;
    // The subscription owns this listener through the handle in this closure.
    handlers.swallows = [kept = engine::Ref(this)] { return false; };
    engine::input().listenToTouches(node, std::move(handlers));
}

void EventListenerGesture::setLongTapThreshouldSeconds(float seconds) {
    if (seconds > 0) longTapSeconds_ = seconds;
}

void EventListenerGesture::setSwipeThreshouldDistance(float distance) {
    if (distance > 0) swipeDistance_ = distance;
}

bool EventListenerGesture::onTouchBegan(const engine::Touch& touch) {
    // The state holds one touch, so a second finger is refused until the first is lifted or
    // cancelled.
    if (inTouch_ || !node_) return false;
    inTouch_ = true;
    heldSeconds_ = 0;
    location_ = touch.location;
    // On the node, so that it ends with it.
    node_->schedule(std::bind_front(&EventListenerGesture::_updateInTouch, this), kHoldCheckSeconds, timerKey());
    return true;
}

void EventListenerGesture::_updateInTouch(float dt) {
    if (gesture_ != Gesture::None) return stopHoldTimer();
    heldSeconds_ += dt;
    if (heldSeconds_ <= longTapSeconds_) return;
    gesture_ = Gesture::LongTap;
    runCallback(onLongTapCB, location_);
}

void EventListenerGesture::onTouchMoved(const engine::Touch& touch) {
    if (gesture_ != Gesture::None) return;
    location_ = touch.location;
    const engine::Vec2 way = location_ - touch.startLocation;
    // Fractions are dropped first: with a distance of 10, a way of 10.9 counts as 10 and is no
    // swipe yet, while 11 is one. A tie goes to the horizontal, so (12, -12) is a swipe to the
    // right.
    const float across = std::trunc(std::abs(way.x));
    const float along = std::trunc(std::abs(way.y));
    if (std::max(across, along) <= swipeDistance_) return;

    gesture_ = Gesture::Swipe;
    if (across < along)
        runCallback(onSwipeCB, way.y >= 0 ? SwipeDirection::Up : SwipeDirection::Down);
    else
        runCallback(onSwipeCB, way.x >= 0 ? SwipeDirection::Right : SwipeDirection::Left);
}

void EventListenerGesture::onTouchEnded(const engine::Touch& touch) {
    const engine::Vec2 lastMovement = touch.location - touch.previousLocation;
    if (gesture_ == Gesture::None) runCallback(onTapCB, lastMovement);
    if (gesture_ == Gesture::LongTap) runCallback(onLongTapEndCB, lastMovement);
    endTouch();
}

// A cancelled touch comes straight here, so it reports neither a tap nor the end of a long tap.
void EventListenerGesture::endTouch() {
    stopHoldTimer();
    gesture_ = Gesture::None;
    inTouch_ = false;
}

void EventListenerGesture::stopHoldTimer() {
    if (node_) node_->unschedule(timerKey());
}

// The address keeps the timers of several listeners on one node apart.
std::string EventListenerGesture::timerKey() const {
    return engine::formatText("gesture %p", static_cast<const void*>(this));
}
