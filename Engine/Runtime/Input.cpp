/*
 * Queues host input and delivers it in arrival order when the director's frame starts. The
 * beginning of a touch is offered to the listeners, and those that claim it are kept in claimers_
 * to hear its moves and its end. Ending, cancelling or restarting a touch empties that list
 * through the same path. A listener cancelled during the frame is skipped from then on.
 */
#include "Engine/Runtime/Input.h"

#include "Engine/Core/Immortal.h"

namespace engine {

class Input::TouchListener : public Subscription {
public:
    TouchListener(Node* owner, TouchHandlers handlers) : Subscription(owner), handlers(std::move(handlers)) {}

    const TouchHandlers handlers;
};

class Input::KeyListener : public Subscription {
public:
    KeyListener(Node* owner, std::function<void(int)> released) : Subscription(owner), released(std::move(released)) {}

    const std::function<void(int)> released;
};

Input::Input() = default;
Input::~Input() = default;

Subscription* Input::listenToTouches(Node* owner, TouchHandlers handlers) {
    return touchListeners_.add(owner, std::move(handlers));
}

Subscription* Input::listenToKeyReleases(Node* owner, std::function<void(int)> released) {
    return keyListeners_.add(owner, std::move(released));
}

void Input::touch(TouchPhase phase, Vec2 location) {
    queue_.push_back({[this, phase, location] { deliverTouch(phase, location); }, phase});
}

void Input::releaseKey(int keyCode) {
    queue_.push_back({[this, keyCode] { deliverKey(keyCode); }});
}

void Input::dispatch(const std::function<bool()>& isBlocked) {
    // Taken out first, so handlers that queue input append to a fresh list and leave this walk's
    // iterators valid.
    std::vector<Queued> queued = std::exchange(queue_, {});
    auto next = queued.begin();
    for (bool hasBegun = false; next != queued.end(); ++next) {
        const bool ends = next->phase == TouchPhase::Ended || next->phase == TouchPhase::Cancelled;
        // With Began, Ended, Began in one frame, the first is delivered and the other two go back
        // to the queue. In the next frame hasBegun starts false again, so both can be delivered.
        if (hasBegun && ends) break;
        // Asked anew for each event, as a handler may pause the game or ask for a scene change,
        // which blocks the events after it.
        if (isBlocked()) {
            touchLost_ = true;
        } else {
            next->deliver();
            hasBegun = hasBegun || next->phase == TouchPhase::Began;
        }
    }
    // Ahead of what the listeners may have queued meanwhile.
    queue_.insert(queue_.begin(), std::make_move_iterator(next), std::make_move_iterator(queued.end()));
    // Its end may be among what was dropped, and a claimer that stays on the stage must not wait for it for ever.
    if (touchLost_ && !isBlocked()) cancelTouch();
}

void Input::deliverTouch(TouchPhase phase, Vec2 location) {
    // A new touch first cancels one whose end never came, so its claimers are not left holding it.
    if (touchLost_ || phase == TouchPhase::Began) cancelTouch();
    if (phase == TouchPhase::Began) return beginTouch(location);
    touch_.previousLocation = std::exchange(touch_.location, location);
    tellClaimers(phase);
}

void Input::beginTouch(Vec2 location) {
    touch_ = {location, location, location};
    for (const auto& listener : touchListeners_.topFirst()) {
        if (!listener->isActive()) continue;
        // Keeps the node alive while its handler runs, even if the handler takes it off the stage.
        const Ref<Node> kept(listener->owner());
        const TouchHandlers& handlers = listener->handlers;
        if (!handlers.began || !handlers.began(touch_)) continue;
        claimers_.push_back(listener);
        if (handlers.swallows && handlers.swallows()) break;
    }
}

void Input::cancelTouch() {
    touchLost_ = false;
    tellClaimers(TouchPhase::Cancelled);
}

void Input::tellClaimers(TouchPhase phase) {
    const auto handler = phase == TouchPhase::Moved   ? &TouchHandlers::moved
                         : phase == TouchPhase::Ended ? &TouchHandlers::ended
                                                      : &TouchHandlers::cancelled;
    // The loop owns its list either way: a move walks a copy, while an end or a cancel empties
    // claimers_ before the handlers run, so none is told twice.
    for (const auto& listener : phase == TouchPhase::Moved ? claimers_ : std::exchange(claimers_, {})) {
        if (!listener->isActive() || !(listener->handlers.*handler)) continue;
        const Ref<Node> kept(listener->owner());
        (listener->handlers.*handler)(touch_);
    }
}

void Input::deliverKey(int keyCode) {
    for (const auto& listener : keyListeners_.topFirst()) {
        if (!listener->isActive() || !listener->released) continue;
        const Ref<Node> kept(listener->owner());
        listener->released(keyCode);
    }
}

void Input::dropCancelled() {
    touchListeners_.dropCancelled();
    keyListeners_.dropCancelled();
}

Input& input() {
    static Immortal<Input> instance;
    return *instance;
}

} // namespace engine
