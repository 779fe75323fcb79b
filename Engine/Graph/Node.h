#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Core/Object.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Subscription;

inline constexpr int kNoTag = -1;

/// What a node hands down while it is drawn: its place on the screen, and its tint with all its ancestors' in it.
struct DrawState {
    Transform transform;
    Color color;
    std::uint8_t opacity = kOpaque;
};

/// A member of the scene graph. A parent owns its children, whose coordinates start at its bottom-left corner.
///
/// Removing a node ends the actions, updates, timers and listeners of it and of all below it. A node that must survive
/// being moved to another parent therefore starts them in onEnter().
class Node : public Object {
public:
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Place and look. Visibility, colour and opacity reach the children; the getters answer the node's own value.

    Vec2 position() const { return position_; }
    virtual void setPosition(Vec2 position) { position_ = position; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    /// The point of the content, in fractions of its size, that lies at the position and that it turns around.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor) { anchor_ = anchor; }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size) { contentSize_ = size; }
    float scaleX() const { return scale_.x; }
    float scaleY() const { return scale_.y; }
    void setScale(float scale) { scale_ = {scale, scale}; }
    void setScale(float x, float y) { scale_ = {x, y}; }
    void setScaleX(float scale) { scale_.x = scale; }
    void setScaleY(float scale) { scale_.y = scale; }
    /// Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    /// Whether the node and all its ancestors are visible.
    bool isVisibleInTree() const;
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    std::uint8_t opacity() const { return opacity_; }
    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    /// Shows a picture file, on the kinds of node that show one; false leaves the node as it was.
    virtual bool setPicture(std::string_view file);

    /// From the node's coordinates to its parent's.
    Transform localTransform() const;
    Transform worldTransform() const;
    Vec2 toWorld(Vec2 local) const { return worldTransform().apply(local); }
    Vec2 toLocal(Vec2 world) const { return worldTransform().inverse().apply(world); }
    /// The content's rectangle in the parent's coordinates.
    Rect bounds() const;
    Rect worldBounds() const;

    // Identity and order.

    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_ = name; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    /// Among siblings, the higher draws above and is touched first, and at equal z the one added later. Children below
    /// 0 lie under their parent's own content.
    int zOrder() const { return zOrder_; }
    void setZOrder(int z);
    /// Only stored: it changes neither drawing nor touches.
    float globalZOrder() const { return globalZOrder_; }
    void setGlobalZOrder(float z) { globalZOrder_ = z; }

    // The tree.

    Node* parent() const { return parent_; }
    /// In the order in which they were added. Walk a copy if the walk may add or remove any.
    const std::vector<Ref<Node>>& children() const { return children_; }
    /// Null, or a node that has a parent already, is logged and left out.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    /// The child lives at least until the end of the frame.
    void removeChild(Node* child);
    void removeAllChildren();
    void removeFromParent();

    /// The first direct child of that name, or null.
    Node* childByName(std::string_view name) const;
    Node* childByTag(int tag) const;
    /// "a/b" is the child b of the child a. "//a" is an a at any depth, never this node: a node's own children are
    /// looked at first, then what lies below each in turn. "//a/b" is the child b of such an a. Null if there is none.
    Node* find(std::string_view path) const;
    /// Null, too, if the node is of another class.
    template <class T>
    T* find(std::string_view path) const {
        return dynamic_cast<T*>(find(path));
    }
    /// Every node of that name at any depth, in the order in which find() looks.
    std::vector<Node*> findAll(std::string_view name) const;

    // Life on the stage. The hooks are for overriding and need not call their base in this class.

    bool isRunning() const { return running_; }
    /// Before the children's.
    virtual void onEnter() {}
    virtual void onEnterTransitionFinished() {}
    virtual void onExitTransitionStarted() {}
    /// After the children's.
    virtual void onExit() {}

    // Actions and timelines. One that is run before the node enters waits for it.

    template <class T>
    T* runAction(T* action) {
        startAction(action);
        return action;
    }
    void stopAction(Action* action);
    /// The first action with that tag.
    void stopActionByTag(int tag);
    /// This node's only, its timelines included. Values stay where they are.
    void stopAllActions();
    Action* actionByTag(int tag) const;
    int actionCount() const { return static_cast<int>(actions_.size()); }

    // Updates and timers. They run only while the node is on the stage, visible or not.

    /// Has update() called once a frame. Asking again changes nothing.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    /// Calls back every `interval` seconds (0: every frame) with the time passed. It replaces a timer of the same key.
    void schedule(std::function<void(float)> callback, float interval, std::string_view key);
    /// Timers with the empty key do not replace one another.
    void scheduleOnce(std::function<void()> callback, float delay, std::string_view key = {});
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;

    // Drawing.

    /// Draws the node and all below it.
    void render(Renderer& renderer, const DrawState& parentState);
    /// Whether `a` is drawn after `b`, the order in which touches and keys are offered. Both must be in one tree.
    static bool isAbove(const Node& a, const Node& b);

protected:
    /// Draws the node's own content, which fills (0, 0) to its content size in `state.transform`.
    virtual void draw(Renderer& /*renderer*/, const DrawState& /*state*/) {}
    /// Draws the children below 0, the node's own content and the other children. Override it to clip them.
    virtual void drawTree(Renderer& renderer, const DrawState& state);

private:
    friend class Director;
    friend class MoveTo;
    friend class Subscription;
    friend class Timeline;

    static constexpr std::size_t kAnimatedProperties = 9;

    void startAction(Action* action);
    void enter();
    void finishEnterTransition();
    void startExitTransition();
    void exit();
    /// Ends what this node and all below it have running.
    void cleanUp();
    void endOwnWork();
    Node* findBelow(std::string_view name, std::string_view rest) const;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    Vec2 scale_{1, 1};
    float rotation_ = 0;
    Color color_;
    std::uint8_t opacity_ = kOpaque;
    bool visible_ = true;

    std::string name_;
    int tag_ = kNoTag;
    int zOrder_ = 0;
    float globalZOrder_ = 0;
    std::uint64_t arrival_ = 0;

    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    std::vector<Node*> drawOrder_;
    bool drawOrderStale_ = false;

    bool running_ = false;
    bool transitionFinished_ = false;
    std::vector<Ref<Action>> actions_;
    std::vector<Ref<Subscription>> subscriptions_;
    WeakRef<Subscription> update_;
    const Action* movedBy_ = nullptr; ///< The latest move-to; only ever compared.
    /// For each property, the number of the latest play of a timeline that keys it; only that play may write it.
    std::array<std::uint32_t, kAnimatedProperties> animatedBy_{};
};

} // namespace engine
