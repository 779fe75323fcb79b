#pragma once

#include "Engine/Graph/Subscription.h"

#include <optional>

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

inline constexpr int kBackKey = 6;

/// The one finger, in window coordinates.
struct Touch {
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

struct TouchHandlers {
    /// Answers whether it claims the touch. Only claimers hear the rest of it.
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    /// Asked after a claim: true keeps the touch from the listeners further down. Empty never swallows.
    std::function<bool()> swallows;
};

/// Carries touches and keys from the host to the listeners, top node first. Listeners of hidden nodes are asked too.
/// Everything is delivered in the order in which it came. A touch that ends in the frame in which it began ends in the
/// next one, with what came after it, so that the game sees it held for one frame at least: a quick click at a low
/// frame rate is still a tap, and a quick drag still a step.
class Input {
public:
    Input();
    ~Input();

    Subscription* listenToTouches(Node* owner, TouchHandlers handlers);
    /// Every listener hears every release; none can consume it.
    Subscription* listenToKeyReleases(Node* owner, std::function<void(int keyCode)> released);

    /// For the host: queues an event for the next frame.
    void touch(TouchPhase phase, Vec2 location);
    void releaseKey(int keyCode);
    /// Any other input, such as typed text: it is delivered, or dropped, in its turn among the touches.
    void enqueue(std::function<void()> deliver) { queue_.push_back({std::move(deliver)}); }

private:
    friend class Director;
    class TouchListener;
    class KeyListener;
    struct Queued {
        std::function<void()> deliver;
        std::optional<TouchPhase> phase; ///< Of a touch; none for a key or an edit.
    };

    /// Delivers what is queued, and drops it from the moment `isBlocked` answers true.
    void dispatch(const std::function<bool()>& isBlocked);
    void deliverTouch(TouchPhase phase, Vec2 location);
    void beginTouch(Vec2 location);
    void deliverKey(int keyCode);
    void cancelTouch();
    void tellClaimers(TouchPhase phase);
    void dropCancelled();

    Subscriptions<TouchListener> touchListeners_;
    Subscriptions<KeyListener> keyListeners_;
    std::vector<Queued> queue_;
    std::vector<Ref<TouchListener>> claimers_;
    Touch touch_;
    bool touchLost_ = false;
};

/// The one input.
Input& input();

} // namespace engine
