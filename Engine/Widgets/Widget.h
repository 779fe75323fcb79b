#pragma once

#include "Engine/Runtime/Input.h"
#include "Engine/Widgets/Skin.h"

namespace engine {

class ListView;

/// A rectangle with a background, which can take touches. One that it takes goes no further down, unless it is told
/// not to swallow; an enclosing list scrolls either way.
class Widget : public Node {
public:
    const Skin& background() const { return background_; }
    /// A widget that has no size yet takes the picture's; any other keeps its own.
    void setBackground(Skin skin);
    /// Both change the background's picture and keep its slicing.
    bool setPicture(std::string_view file) override;
    virtual void setTexture(Texture* texture);

    /// Each of these two refuses new touches by itself, as does an invisible ancestor. A begun touch still ends.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallows) { swallows_ = swallows; }
    bool swallowsTouches() const { return swallows_; }
    /// Confines the drawing and the touches of all below it to its rectangle.
    void setClipping(bool clipping) { clipping_ = clipping; }

    /// Whether a finger at this window point lies on a part of the widget that is not clipped away.
    bool hitTest(Vec2 point) const;
    /// In window coordinates, of the latest touch that it took.
    Vec2 touchStartPosition() const { return touch_.startLocation; }
    Vec2 touchEndPosition() const { return touch_.location; }

    void onEnter() override;
    void onExit() override;

protected:
    Widget() = default;

    /// Began, any number of moves, and then ended if the finger lifts on the widget, or else cancelled.
    virtual void onTouch(TouchPhase /*phase*/, const Touch& /*touch*/) {}
    /// Whether a finger that began here is still on the widget.
    bool isPressed() const { return pressed_; }
    Rect contentRect() const { return {0, 0, contentSize().width, contentSize().height}; }

    void draw(Renderer& renderer, const DrawState& state) override;
    void drawTree(Renderer& renderer, const DrawState& state) override;

private:
    bool beginTouch(const Touch& touch);
    void continueTouch(TouchPhase phase, const Touch& touch);

    Skin background_;
    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool swallows_ = true;
    bool clipping_ = false;

    WeakRef<Subscription> listener_;
    WeakRef<ListView> list_;
    Touch touch_;
    /// Counts as the widget for the whole touch: a pressed look may move it from under the finger.
    Rect boundsAtTouch_;
    bool touching_ = false;
    bool pressed_ = false;
};

} // namespace engine
