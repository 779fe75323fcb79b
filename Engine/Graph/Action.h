#pragma once

#include "Engine/Graph/Node.h"

#include <initializer_list>
#include <optional>

namespace engine {

/// Something that a node does over time: `node->runAction(sequence({delay(0.5F), call([] { ... })}))`.
///
/// Actions advance once a frame, in the order in which they were run, and never inside the call that runs them. A
/// callback may stop its own action or remove its node.
class Action : public Object {
public:
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    /// The node that runs the action; null before it is run, after its end, and for a part of a sequence.
    Node* target() const { return target_; }

    /// One advance of a running action and of the parts that it is made of.
    struct Step {
        Node& target;
        const Action& root;
        std::uint64_t run;

        /// Whether a callback has stopped the action meanwhile.
        bool isStopped() const { return root.run_ != run; }
    };

    /// Puts the action at its beginning.
    virtual void begin(Node& /*target*/) {}
    /// Lets `dt` seconds pass. Answers the time that is left over if the action has ended, else nothing.
    virtual std::optional<float> advance(const Step& step, float dt) = 0;

    /// Advances every running action whose node is on the stage. The director calls it.
    static void advanceAll(float dt);

protected:
    /// Whether anything but its node refers to the running action. Only meaningful inside advance().
    bool isHeldElsewhere() const;

private:
    friend class Node;

    void attach(Node& target);
    void detach();

    Node* target_ = nullptr;
    std::uint64_t run_ = 0;
    int tag_ = kNoTag;
};

Action* delay(float seconds);
Action* call(std::function<void()> callback);
/// Time left over from one part passes to the next, so that long chains do not drift.
Action* sequence(std::initializer_list<Action*> parts);
/// Of several at once, the one run last decides where the node ends.
Action* moveTo(float seconds, Vec2 position);
/// Several at once add up, and a position set meanwhile is respected.
Action* moveBy(float seconds, Vec2 offset);
Action* fadeTo(float seconds, std::uint8_t opacity);
/// A part that takes no time runs once a frame.
Action* repeatForever(Action* part);

/// A delay and then a call.
inline Action* callAfter(float seconds, std::function<void()> callback) {
    return sequence({delay(seconds), call(std::move(callback))});
}

/// Answers the action, with its tag set.
inline Action* tagged(int tag, Action* action) {
    action->setTag(tag);
    return action;
}

} // namespace engine
