/*
 * Lists an owned subscription with its node, first dropping the node's cancelled ones so that they
 * do not pile up.
 */
#include "Engine/Graph/Subscription.h"

namespace engine {

Subscription::Subscription(Node* owner) : owner_(owner) {
    if (!owner) return;
    std::erase_if(owner->subscriptions_, [](const Ref<Subscription>& other) { return other->isCancelled(); });
    owner->subscriptions_.emplace_back(this);
}

void Subscription::cancel() {
    cancelled_ = true;
    owner_ = nullptr;
}

} // namespace engine
