#pragma once

#include "Engine/Runtime/Input.h"

/// Turns the touches that reach a node into taps, long taps and swipes. A touch makes one gesture: a swipe must have
/// gone its distance before the touch has been held long enough for a long tap.
class EventListenerGesture : public engine::Object {
public:
    enum class SwipeDirection { Up = 1, Down, Left, Right };

    static EventListenerGesture* create() { return engine::create<EventListenerGesture>(); }
    bool init();
    /// A listener with the same callbacks and thresholds, on no node yet.
    EventListenerGesture* clone() const;

    /// Starts listening. The node keeps the listener until it is removed; no touch is swallowed.
    void listenOn(engine::Node* node);
    bool checkAvailable() const { return static_cast<bool>(handlers_.began); }

    /// Values that are not above 0 are ignored.
    void setLongTapThreshouldSeconds(float seconds);
    void setSwipeThreshouldDistance(float distance);

    /// At the end of a touch that made no other gesture, with its last movement.
    std::function<void(engine::Vec2)> onTapCB;
    /// With the finger's place.
    std::function<void(engine::Vec2)> onLongTapCB;
    /// With the touch's last movement.
    std::function<void(engine::Vec2)> onLongTapEndCB;
    std::function<void(SwipeDirection)> onSwipeCB;

private:
    enum class Gesture { None, LongTap, Swipe };

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void endTouch();
    void _updateInTouch(float dt);
    void stopHoldTimer();
    std::string timerKey() const;

    engine::TouchHandlers handlers_;
    engine::WeakRef<engine::Node> node_;
    float longTapSeconds_ = 0.1F;
    float swipeDistance_ = 10;

    bool inTouch_ = false;
    Gesture gesture_ = Gesture::None;
    float heldSeconds_ = 0;
    engine::Vec2 location_;
};
