/*
 * Implements a scene tree whose nodes share ownership of their children and point back to their
 * parent. Entering, finishing the transition, exiting and cleaning up each run down the tree
 * through hooks that may add or remove nodes, so the code sets its flags before calling a hook and
 * walks copies of the child lists. Transforms, color and opacity combine from parent to child
 * during rendering. Changes to children or their z order only mark the draw order stale, and the
 * next draw sorts it. Hit order in isAbove follows that same drawing order.
 */
#include "Engine/Graph/Node.h"

#include "Engine/Core/Log.h"
#include "Engine/Graph/Action.h"
#include "Engine/Graph/Subscription.h"
#include "Engine/Runtime/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr std::string_view kAnyDepth = "//";

/// Splits "a/b/c" into "a" and "b/c".
std::pair<std::string_view, std::string_view> splitFirst(std::string_view path) {
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

/// The node and its ancestors, root first.
std::vector<const Node*> lineage(const Node& node) {
    std::vector<const Node*> line;
    for (const Node* step = &node; step; step = step->parent()) line.push_back(step);
    std::ranges::reverse(line);
    return line;
}

/// Visits the children that the node has now, but for those that a visit has removed meanwhile.
template <class Visit>
void forEachChild(const Node& node, Visit visit) {
    // The copy lets a visit change the child list without upsetting the loop. Children added
    // during the visit are not visited.
    for (const auto& child : std::vector(node.children()))
        if (child->parent() == &node) visit(*child);
}

} // namespace

Node::Node() = default;

// Children may outlive the node through other references, so their parent pointers are cleared
// here.
Node::~Node() {
    endOwnWork();
    for (const auto& child : children_) child->parent_ = nullptr;
}

bool Node::isVisibleInTree() const {
    return visible_ && (!parent_ || parent_->isVisibleInTree());
}

bool Node::setPicture(std::string_view /*file*/) {
    logError("node \"%s\" cannot show a picture", name_.c_str());
    return false;
}

// Scale applies first, then rotation in degrees with its sign flipped, then a shift that puts the
// anchor point at position_. With position (100, 50), anchor (0.5, 0.5), content 40 by 20, scale 2
// and no rotation, the anchor lies at (40, 20) after scaling, so the corner goes to (60, 30).
Transform Node::localTransform() const {
    Transform transform{scale_.x, 0, 0, scale_.y, 0, 0};
    if (rotation_ != 0) {
        const float radians = -rotation_ * std::numbers::pi_v<float> / 180;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        transform = {cosine * scale_.x, sine * scale_.x, -sine * scale_.y, cosine * scale_.y, 0, 0};
    }
    const Vec2 corner = position_ - transform.apply({anchor_.x * contentSize_.width, anchor_.y * contentSize_.height});
    transform.tx = corner.x;
    transform.ty = corner.y;
    return transform;
}

// Multiplies up to the root on each call, without a cache, so the cost grows with depth.
Transform Node::worldTransform() const {
    return parent_ ? parent_->worldTransform() * localTransform() : localTransform();
}

Rect Node::bounds() const {
    return localTransform().bounds({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::worldBounds() const {
    return worldTransform().bounds({0, 0, contentSize_.width, contentSize_.height});
}

void Node::setZOrder(int z) {
    if (z == zOrder_) return;
    zOrder_ = z;
    if (parent_) parent_->drawOrderStale_ = true;
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->zOrder_ : 0);
}

void Node::addChild(Node* child, int z) {
    if (!child || child->parent_ || child == this) {
        logError("node \"%s\" was given a child that is missing or has a parent", name_.c_str());
        return;
    }
    // One counter serves the whole program, so no two arrivals are equal. A child that is removed
    // and added again gets a new number and draws after its siblings of equal z.
    static std::uint64_t arrivals = 0;
    child->parent_ = this;
    child->zOrder_ = z;
    child->arrival_ = ++arrivals;
    children_.emplace_back(child);
    drawOrderStale_ = true;
    if (!running_) return;
    // The enter hook may remove the child; this reference keeps it valid for the parent check that
    // follows.
    const Ref<Node> kept(child);
    child->enter();
    // If this node's own transition is still under way, its finishEnterTransition reaches the
    // child later.
    if (child->parent_ == this && transitionFinished_) child->finishEnterTransition();
}

void Node::removeChild(Node* child) {
    if (!child || child->parent_ != this) return;
    child->autorelease();
    if (child->running_) {
        child->startExitTransition();
        child->exit();
    }
    // Runs for a child that never entered too, since it can still hold actions and subscriptions.
    child->cleanUp();
    if (child->parent_ != this) return; // An exit hook has removed it already.
    child->parent_ = nullptr;
    std::erase_if(children_, [child](const Ref<Node>& other) { return other.get() == child; });
    drawOrderStale_ = true;
}

void Node::removeAllChildren() {
    forEachChild(*this, [this](Node& child) { removeChild(&child); });
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

Node* Node::childByName(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Node* Node::childByTag(int tag) const {
    for (const auto& child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

// Splits "//panel/ok" into the name "panel", sought at any depth, and the rest "ok", sought below
// it. An empty name, as in "/ok", finds nothing. Without the leading "//", only the first child
// with a matching name is followed, even if a later namesake holds the rest.
Node* Node::find(std::string_view path) const {
    const bool anyDepth = path.starts_with(kAnyDepth);
    const auto [name, rest] = splitFirst(anyDepth ? path.substr(kAnyDepth.size()) : path);
    if (name.empty()) return nullptr;
    if (anyDepth) return findBelow(name, rest);
    Node* child = childByName(name);
    return child && !rest.empty() ? child->find(rest) : child;
}

// Tries every matching child before going deeper, and moves on when a match lacks the rest of the
// path.
Node* Node::findBelow(std::string_view name, std::string_view rest) const {
    for (const auto& child : children_) {
        if (child->name_ != name) continue;
        if (Node* found = rest.empty() ? child.get() : child->find(rest)) return found;
    }
    for (const auto& child : children_)
        if (Node* found = child->findBelow(name, rest)) return found;
    return nullptr;
}

std::vector<Node*> Node::findAll(std::string_view name) const {
    std::vector<Node*> found;
    for (const auto& child : children_)
        if (child->name_ == name) found.push_back(child);
    for (const auto& child : children_) std::ranges::copy(child->findAll(name), std::back_inserter(found));
    return found;
}

void Node::enter() {
    if (running_) return;
    // Set before the hook so that children added in onEnter enter at once through addChild; the
    // loop below then meets them again, and the check above makes that harmless.
    running_ = true;
    onEnter();
    forEachChild(*this, [this](Node& child) {
        // An earlier child's hook may have taken this node out of the running tree.
        if (running_) child.enter();
    });
}

void Node::finishEnterTransition() {
    if (!running_ || transitionFinished_) return;
    transitionFinished_ = true;
    onEnterTransitionFinished();
    forEachChild(*this, [](Node& child) { child.finishEnterTransition(); });
}

void Node::startExitTransition() {
    onExitTransitionStarted();
    forEachChild(*this, [](Node& child) { child.startExitTransition(); });
}

// Children leave before their parent's onExit, the reverse of enter.
void Node::exit() {
    if (!running_) return;
    running_ = false;
    transitionFinished_ = false;
    forEachChild(*this, [](Node& child) { child.exit(); });
    onExit();
}

void Node::cleanUp() {
    endOwnWork();
    forEachChild(*this, [](Node& child) { child.cleanUp(); });
}

void Node::endOwnWork() {
    stopAllActions();
    // The list is emptied before the first cancel, so the loop walks a list that nothing else can
    // change.
    for (const auto& subscription : std::exchange(subscriptions_, {})) subscription->cancel();
}

void Node::startAction(Action* action) {
    if (!action) return;
    // Stopping the action on its former node drops that node's reference, which may be the last
    // one.
    const Ref<Action> kept(action);
    if (action->target_) action->target_->stopAction(action);
    actions_.push_back(kept);
    action->attach(*this);
}

void Node::stopAction(Action* action) {
    if (!action || action->target_ != this) return;
    action->detach();
    std::erase_if(actions_, [action](const Ref<Action>& other) { return other.get() == action; });
}

void Node::stopActionByTag(int tag) {
    stopAction(actionByTag(tag));
}

void Node::stopAllActions() {
    for (const auto& action : std::exchange(actions_, {})) action->detach();
}

Action* Node::actionByTag(int tag) const {
    for (const auto& action : actions_)
        if (action->tag() == tag) return action;
    return nullptr;
}

void Node::scheduleUpdate() {
    // A live update is kept, so repeated calls do not register the node twice; a cancelled one is
    // replaced.
    if (!update_ || update_->isCancelled()) update_ = scheduler().addUpdate(*this);
}

void Node::unscheduleUpdate() {
    if (update_) update_->cancel();
}

void Node::schedule(std::function<void(float)> callback, float interval, std::string_view key) {
    scheduler().schedule(this, std::move(callback), interval, key);
}

void Node::scheduleOnce(std::function<void()> callback, float delay, std::string_view key) {
    scheduler().scheduleOnce(this, std::move(callback), delay, key);
}

void Node::unschedule(std::string_view key) {
    scheduler().unschedule(this, key);
}

bool Node::isScheduled(std::string_view key) const {
    return scheduler().isScheduled(this, key);
}

void Node::render(Renderer& renderer, const DrawState& parentState) {
    if (!visible_) return;
    const std::uint8_t opacity = modulate(parentState.opacity, opacity_);
    // Opacity multiplies down the tree, so zero here hides the whole subtree.
    if (opacity == 0) return;
    drawTree(renderer, {parentState.transform * localTransform(), modulate(parentState.color, color_), opacity});
}

void Node::drawTree(Renderer& renderer, const DrawState& state) {
    if (std::exchange(drawOrderStale_, false)) {
        drawOrder_.assign(children_.begin(), children_.end());
        // Arrival breaks ties in z, so the order is fixed even though the sort is not stable.
        std::ranges::sort(drawOrder_, {}, [](const Node* child) { return std::pair(child->zOrder_, child->arrival_); });
    }
    auto child = drawOrder_.begin();
    // Children with negative z draw behind this node's own content, the others in front: z values
    // -1, 0 and 2 give -1, the node, 0, 2.
    for (; child != drawOrder_.end() && (*child)->zOrder_ < 0; ++child) (*child)->render(renderer, state);
    draw(renderer, state);
    for (; child != drawOrder_.end(); ++child) (*child)->render(renderer, state);
}

// Compares the two paths from the root where they first part. If one node is an ancestor of the
// other, the sign of z on the branch below it decides, as in drawTree; otherwise the greater z
// wins, then the later arrival. A node is not above itself.
bool Node::isAbove(const Node& a, const Node& b) {
    const auto lineA = lineage(a);
    const auto lineB = lineage(b);
    const auto [branchA, branchB] = std::ranges::mismatch(lineA, lineB);
    if (branchA == lineA.end()) return branchB != lineB.end() && (*branchB)->zOrder_ < 0;
    if (branchB == lineB.end()) return (*branchA)->zOrder_ >= 0;
    return std::pair((*branchA)->zOrder_, (*branchA)->arrival_) > std::pair((*branchB)->zOrder_, (*branchB)->arrival_);
}

} // namespace engine
