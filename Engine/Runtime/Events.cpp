/*
 * Delivers named events to their handlers before post() returns. Listeners with and without a node
 * share one list, and each post filters and orders its own copy of it. Cancelled entries are
 * cleared out at the end of the director's frame.
 */
#include "Engine/Runtime/Events.h"

#include "Engine/Core/Immortal.h"

namespace engine {

class Events::Listener : public Subscription {
public:
    Listener(Node* owner, int priority, std::string_view name, Handler handler)
        : Subscription(owner), priority(priority), name(name), handler(std::move(handler)) {}

    const int priority; ///< 0 for a node's listener.
    // A copy, since the caller's view may not outlive the call.
    const std::string name;
    const Handler handler;
};

Events::Events() = default;
Events::~Events() = default;

Subscription* Events::listen(Node* owner, std::string_view name, Handler handler) {
    return listeners_.add(owner, 0, name, std::move(handler));
}

Subscription* Events::listenWithPriority(int priority, std::string_view name, Handler handler) {
    return listeners_.add(nullptr, priority, name, std::move(handler));
}

void Events::removeListeners(std::string_view name) {
    for (const auto& listener : listeners_.snapshot())
        if (listener->name == name) listener->cancel();
}

void Events::post(std::string_view name, const std::any& data) {
    auto listeners = listeners_.topFirst();
    std::erase_if(listeners, [&](const Ref<Listener>& listener) { return listener->name != name; });
    // Stable, so equal priorities keep their top-first order: 5, 0 (top), 0 (bottom), -1 becomes
    // -1, top, bottom, 5.
    std::ranges::stable_sort(listeners, {}, [](const Ref<Listener>& listener) { return listener->priority; });
    for (const auto& listener : listeners) {
        // Checked right before the call, because an earlier handler may have cancelled this
        // listener.
        if (!listener->isActive() || !listener->handler) continue;
        const Ref<Node> kept(listener->owner());
        listener->handler(data);
    }
}

void Events::dropCancelled() {
    listeners_.dropCancelled();
}

Events& events() {
    static Immortal<Events> instance;
    return *instance;
}

} // namespace engine
