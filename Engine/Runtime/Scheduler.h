#pragma once

#include "Engine/Graph/Subscription.h"

#include <mutex>

namespace engine {

/// Per-frame updates, timers, and the queue through which other threads reach the game thread.
class Scheduler {
public:
    /// What a timer belongs to: a node, which it follows on and off the stage, any other object's address, or nothing.
    struct Target {
        Target(std::nullptr_t) {}
        Target(Node* node) : address(node), node(node) {}
        Target(const void* object) : address(object) {}

        const void* address = nullptr;
        Node* node = nullptr;
    };

    Scheduler();
    ~Scheduler();

    /// Calls back every `interval` seconds (0: every frame) with the time passed, first in a later frame. A timer
    /// replaces the target's timer of the same key, unless that is empty.
    void schedule(Target target, std::function<void(float)> callback, float interval, std::string_view key);
    void scheduleOnce(Target target, std::function<void()> callback, float delay, std::string_view key = {});
    void unschedule(const void* target, std::string_view key);
    void unscheduleAll(const void* target);
    bool isScheduled(const void* target, std::string_view key);

    /// Queues a closure for the game thread. Any thread may call it, and it never runs the closure itself.
    void post(std::function<void()> closure);

private:
    friend class Director;
    friend class Node;
    class Timer;

    Subscription* addUpdate(Node& node);
    void addTimer(Target target, std::function<void(float)> callback, float interval, bool repeats,
                  std::string_view key);
    void runUpdatesAndTimers(float dt);
    /// What is queued meanwhile waits for the next frame.
    void runPosted();

    Subscriptions<Subscription> updates_;
    Subscriptions<Timer> timers_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
};

/// The one scheduler.
Scheduler& scheduler();

} // namespace engine
