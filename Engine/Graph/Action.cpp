#include "Engine/Graph/Action.h"

#include "Engine/Core/Immortal.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Sums of frame times miss a round length by less than this.
constexpr double kTimeTolerance = 1e-5;

struct Run {
    Ref<Action> action;
    std::uint64_t number;
};

/// In the order in which they were run. A stopped action stays until the next frame, so that it outlives its callbacks.
std::vector<Run>& runs() {
    static Immortal<std::vector<Run>> list;
    return *list;
}

} // namespace

/// An action of a fixed length.
class TimedAction : public Action {
public:
    explicit TimedAction(float seconds) : seconds_(seconds > 0 ? seconds : 0) {}

    void begin(Node& /*target*/) override { elapsed_ = 0; }

    std::optional<float> advance(const Step& step, float dt) override {
        elapsed_ += dt;
        const bool ended = elapsed_ >= seconds_ - kTimeTolerance;
        apply(step.target, ended ? 1 : static_cast<float>(elapsed_ / seconds_));
        if (!ended) return std::nullopt;
        return static_cast<float>(std::max(0., elapsed_ - seconds_));
    }

protected:
    virtual void apply(Node& /*target*/, float /*progress*/) {}

private:
    double seconds_;
    double elapsed_ = 0;
};

class MoveTo : public TimedAction {
public:
    MoveTo(float seconds, Vec2 end) : TimedAction(seconds), end_(end) {}

    void begin(Node& target) override {
        TimedAction::begin(target);
        start_ = target.position();
        target.movedBy_ = this;
    }

private:
    // The later one decides: an earlier one keeps its time but moves the node no more.
    void apply(Node& target, float progress) override {
        if (target.movedBy_ != this) return;
        target.setPosition({std::lerp(start_.x, end_.x, progress), std::lerp(start_.y, end_.y, progress)});
    }

    Vec2 start_;
    Vec2 end_;
};

namespace {

class MoveBy : public TimedAction {
public:
    MoveBy(float seconds, Vec2 offset) : TimedAction(seconds), offset_(offset) {}

    void begin(Node& target) override {
        TimedAction::begin(target);
        start_ = written_ = target.position();
    }

private:
    // Counted from the start, not added up frame by frame, so that an undisturbed move ends exactly.
    void apply(Node& target, float progress) override {
        start_ += target.position() - written_;
        written_ = start_ + offset_ * progress;
        target.setPosition(written_);
    }

    Vec2 offset_;
    Vec2 start_;
    Vec2 written_;
};

class FadeTo : public TimedAction {
public:
    FadeTo(float seconds, std::uint8_t end) : TimedAction(seconds), end_(end) {}

    void begin(Node& target) override {
        TimedAction::begin(target);
        start_ = target.opacity();
    }

private:
    void apply(Node& target, float progress) override {
        target.setOpacity(static_cast<std::uint8_t>(std::lround(std::lerp(start_, end_, progress))));
    }

    float start_ = 0;
    float end_;
};

class Call : public Action {
public:
    explicit Call(std::function<void()> callback) : callback_(std::move(callback)) {}

    std::optional<float> advance(const Step& /*step*/, float dt) override {
        if (callback_) callback_();
        return dt;
    }

private:
    const std::function<void()> callback_;
};

class Sequence : public Action {
public:
    explicit Sequence(std::initializer_list<Action*> parts) {
        for (Action* part : parts)
            if (part) parts_.emplace_back(part);
    }

    void begin(Node& target) override {
        current_ = 0;
        if (!parts_.empty()) parts_.front()->begin(target);
    }

    std::optional<float> advance(const Step& step, float dt) override {
        while (current_ < parts_.size()) {
            const auto left = parts_[current_]->advance(step, dt);
            if (!left || step.isStopped()) return std::nullopt;
            dt = *left;
            if (++current_ < parts_.size()) parts_[current_]->begin(step.target);
        }
        return dt;
    }

private:
    std::vector<Ref<Action>> parts_;
    std::size_t current_ = 0;
};

class RepeatForever : public Action {
public:
    explicit RepeatForever(Action* part) : part_(part) {}

    void begin(Node& target) override {
        part_->begin(target);
        carried_ = 0;
    }

    // At most one pass ends in a frame, so a part that takes no time cannot spin.
    std::optional<float> advance(const Step& step, float dt) override {
        const auto left = part_->advance(step, dt + std::exchange(carried_, 0.F));
        if (left && !step.isStopped()) {
            part_->begin(step.target);
            carried_ = std::min(*left, dt);
        }
        return std::nullopt;
    }

private:
    Ref<Action> part_;
    float carried_ = 0;
};

} // namespace

void Action::attach(Node& target) {
    static std::uint64_t runCount = 0;
    target_ = &target;
    run_ = ++runCount;
    runs().push_back({this, run_});
    begin(target);
}

void Action::detach() {
    target_ = nullptr;
    run_ = 0;
}

bool Action::isHeldElsewhere() const {
    constexpr int kNodeAndRunList = 2;
    return referenceCount() > kNodeAndRunList;
}

void Action::advanceAll(float dt) {
    auto& list = runs();
    // By index and up to the present end: callbacks run further actions, which start in the next frame.
    for (std::size_t i = 0, count = list.size(); i < count; ++i) {
        Action& action = *list[i].action;
        if (action.run_ != list[i].number || !action.target_->isRunning()) continue;
        const Ref<Node> target(action.target_);
        const Step step{*target, action, action.run_};
        if (action.advance(step, dt) && !step.isStopped()) target->stopAction(&action);
    }
    // Freed only after the list is whole again: what their callbacks held may run or stop actions as it goes.
    std::vector<Ref<Action>> ended;
    std::erase_if(list, [&](const Run& run) {
        if (run.action->run_ == run.number) return false;
        ended.push_back(run.action);
        return true;
    });
}

Action* delay(float seconds) {
    return create<TimedAction>(seconds);
}

Action* call(std::function<void()> callback) {
    return create<Call>(std::move(callback));
}

Action* sequence(std::initializer_list<Action*> parts) {
    return create<Sequence>(parts);
}

Action* moveTo(float seconds, Vec2 position) {
    return create<MoveTo>(seconds, position);
}

Action* moveBy(float seconds, Vec2 offset) {
    return create<MoveBy>(seconds, offset);
}

Action* fadeTo(float seconds, std::uint8_t opacity) {
    return create<FadeTo>(seconds, opacity);
}

Action* repeatForever(Action* part) {
    return create<RepeatForever>(part);
}

} // namespace engine
