#pragma once

#include "Engine/Graph/Node.h"

#include <algorithm>

namespace engine {

/// A standing request to be called back: an update, a timer or a listener. One that has an owner sleeps while that node
/// is off the stage and ends when it is removed. To end it sooner, keep a Ref or a WeakRef and call cancel().
class Subscription : public Object {
public:
    explicit Subscription(Node* owner);

    /// No call follows, not even later in a dispatch that is under way.
    void cancel();
    bool isCancelled() const { return cancelled_; }
    bool isActive() const { return !cancelled_ && (!owner_ || owner_->isRunning()); }
    Node* owner() const { return owner_; }

private:
    Node* owner_;
    bool cancelled_ = false;
};

/// The subscriptions of one kind, in the order in which they were made.
template <class T>
class Subscriptions {
public:
    template <class... Args>
    T* add(Args&&... args) {
        return entries_.emplace_back(make<T>(std::forward<Args>(args)...));
    }

    /// A copy to dispatch over, so that callbacks may add and cancel freely. Cancelled entries are dropped here.
    std::vector<Ref<T>> snapshot() {
        std::vector<Ref<T>> live;
        live.reserve(entries_.size());
        std::ranges::copy_if(entries_, std::back_inserter(live), [](const Ref<T>& e) { return !e->isCancelled(); });
        // Swapped out first: what a dropped callback held may subscribe or cancel as it goes.
        if (live.size() != entries_.size()) std::exchange(entries_, live).clear();
        return live;
    }

    /// The same without the sleeping ones, and with those of nodes sorted top node first.
    std::vector<Ref<T>> topFirst() {
        auto active = snapshot();
        std::erase_if(active, [](const Ref<T>& entry) { return !entry->isActive(); });
        std::ranges::stable_sort(active, [](const Ref<T>& a, const Ref<T>& b) {
            return a->owner() && (!b->owner() || Node::isAbove(*a->owner(), *b->owner()));
        });
        return active;
    }

    void dropCancelled() {
        if (std::ranges::any_of(entries_, [](const Ref<T>& entry) { return entry->isCancelled(); })) snapshot();
    }

private:
    std::vector<Ref<T>> entries_;
};

} // namespace engine
