/*
 * Keeps node updates, timers and posted closures, and runs them when the director's frame asks.
 * Updates go first, then timers, then closures, so a closure posted by a timer still runs in the
 * same frame. The mutex guards the posted queue alone; updates and timers must be touched from the
 * game thread.
 */
#include "Engine/Runtime/Scheduler.h"

#include "Engine/Core/Immortal.h"

namespace engine {

class Scheduler::Timer : public Subscription {
public:
    Timer(Target target, std::function<void(float)> callback, float interval, bool repeats, std::string_view key)
        : Subscription(target.node), address_(target.address), key_(key), callback_(std::move(callback)),
          interval_(interval), repeats_(repeats) {}

    bool belongsTo(const void* address) const { return address == address_; }
    bool is(const void* address, std::string_view key) const { return belongsTo(address) && key == key_; }

    void advance(float dt) {
        // Lets a sum of steps that rounding left just short of the interval count as reached.
        constexpr double kTolerance = 1e-5;
        elapsed_ += dt;
        if (elapsed_ < interval_ - kTolerance) return;
        // With an interval of 0.025 s and steps of 1/60 s, the second step fires and carries about
        // 0.0083 s over, so the third fires too. An interval shorter than a step fires once per
        // step and reports the step.
        const float passed = std::max(interval_, dt);
        elapsed_ = std::max(0., elapsed_ - passed);
        const Ref<Node> kept(owner());
        if (!repeats_) cancel();
        callback_(passed);
    }

private:
    const void* address_;
    std::string key_;
    const std::function<void(float)> callback_;
    float interval_;
    bool repeats_;
    double elapsed_ = 0;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Target target, std::function<void(float)> callback, float interval, std::string_view key) {
    addTimer(target, std::move(callback), interval, true, key);
}

void Scheduler::scheduleOnce(Target target, std::function<void()> callback, float delay, std::string_view key) {
    if (!callback) return;
    addTimer(
        target, [callback = std::move(callback)](float) { callback(); }, delay, false, key);
}

void Scheduler::addTimer(Target target, std::function<void(float)> callback, float interval, bool repeats,
                         std::string_view key) {
    // Done before the callback is looked at, so an empty callback ends the old timer and adds
    // none. Timers without a target share the null address, so they replace each other by key.
    if (!key.empty()) unschedule(target.address, key);
    if (callback) timers_.add(target, std::move(callback), interval, repeats, key);
}

void Scheduler::unschedule(const void* target, std::string_view key) {
    for (const auto& timer : timers_.snapshot())
        if (timer->is(target, key)) timer->cancel();
}

void Scheduler::unscheduleAll(const void* target) {
    for (const auto& timer : timers_.snapshot())
        if (timer->belongsTo(target)) timer->cancel();
}

bool Scheduler::isScheduled(const void* target, std::string_view key) {
    return std::ranges::any_of(timers_.snapshot(), [&](const Ref<Timer>& timer) { return timer->is(target, key); });
}

Subscription* Scheduler::addUpdate(Node& node) {
    return updates_.add(&node);
}

void Scheduler::runUpdatesAndTimers(float dt) {
    // Both copies first: what an update schedules starts in the next frame.
    const auto updates = updates_.snapshot();
    const auto timers = timers_.snapshot();
    // Checked one by one, because an earlier update may have cancelled a later one.
    for (const auto& update : updates)
        if (update->isActive()) Ref<Node>(update->owner())->update(dt);
    for (const auto& timer : timers)
        if (timer->isActive()) timer->advance(dt);
}

void Scheduler::post(std::function<void()> closure) {
    if (!closure) return;
    const std::scoped_lock lock(postedMutex_);
    posted_.push_back(std::move(closure));
}

void Scheduler::runPosted() {
    std::vector<std::function<void()>> due;
    {
        // Held for the swap only: a closure that posts again would deadlock if the mutex were
        // still locked while it ran.
        const std::scoped_lock lock(postedMutex_);
        due.swap(posted_);
    }
    for (const auto& closure : due) closure();
}

Scheduler& scheduler() {
    static Immortal<Scheduler> instance;
    return *instance;
}

} // namespace engine
