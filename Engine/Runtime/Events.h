#pragma once

#include "Engine/Graph/Subscription.h"

#include <any>

namespace engine {

/// Custom events, by name and delivered inside post(). Listeners of a priority below 0 hear first, then those of
/// nodes, top node first, then the other priorities in ascending order.
class Events {
public:
    using Handler = std::function<void(const std::any& data)>;

    Events();
    ~Events();

    Subscription* listen(Node* owner, std::string_view name, Handler handler);
    /// A listener that belongs to no node, and lasts until it is cancelled.
    Subscription* listenWithPriority(int priority, std::string_view name, Handler handler);
    void removeListeners(std::string_view name);
    /// A listener that is added meanwhile does not hear this event.
    void post(std::string_view name, const std::any& data = {});

private:
    friend class Director;
    class Listener;

    void dropCancelled();

    Subscriptions<Listener> listeners_;
};

/// The one dispatcher of custom events.
Events& events();

} // namespace engine
