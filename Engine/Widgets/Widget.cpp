/*
 * Carries a touch from the input system to onTouch. onEnter subscribes, beginTouch decides whether
 * the widget takes the touch and notes its enclosing list, and continueTouch passes on the later
 * phases, turning some into Cancelled. The list's drag runs before onTouch, so a row and its list
 * follow the same finger.
 */
#include "Engine/Widgets/Widget.h"

#include "Engine/Graph/Renderer.h"
#include "Engine/Graph/Texture.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/ListView.h"

namespace engine {

void Widget::setBackground(Skin skin) {
    background_ = std::move(skin);
    if (contentSize() == Size{}) setContentSize(background_.size());
}

bool Widget::setPicture(std::string_view file) {
    Texture* texture = Texture::load(file);
    if (texture) setTexture(texture);
    return texture != nullptr;
}

void Widget::setTexture(Texture* texture) {
    setBackground({texture, background_.slice});
}

bool Widget::hitTest(Vec2 point) const {
    for (const Node* node = this; node; node = node->parent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        // The widget's own rectangle counts whether it clips or not; of its ancestors just the
        // clipping ones do, so a row scrolled out of its list is not hit.
        const bool confines = widget && (widget == this || widget->clipping_);
        if (confines && !widget->contentRect().contains(widget->toLocal(point))) return false;
    }
    return true;
}

void Widget::onEnter() {
    // Entering again with a live subscription must not add a second one.
    if (listener_ && !listener_->isCancelled()) return;
    const auto forward = [this](TouchPhase phase) {
        return [this, phase](const Touch& touch) { continueTouch(phase, touch); };
    };
    listener_ = input().listenToTouches(this, {.began = [this](const Touch& touch) { return beginTouch(touch); },
                                               .moved = forward(TouchPhase::Moved),
                                               .ended = forward(TouchPhase::Ended),
                                               .cancelled = forward(TouchPhase::Cancelled),
                                               .swallows = [this] { return swallows_; }});
}

void Widget::onExit() {
    // The subscription is not ended here; with touching_ off, continueTouch returns before onTouch
    // for the rest of this touch.
    touching_ = pressed_ = false;
}

void Widget::draw(Renderer& renderer, const DrawState& state) {
    background_.draw(renderer, contentRect(), state);
}

void Widget::drawTree(Renderer& renderer, const DrawState& state) {
    if (clipping_) renderer.pushClip(state.transform.bounds(contentRect()));
    Node::drawTree(renderer, state);
    if (clipping_) renderer.popClip();
}

bool Widget::beginTouch(const Touch& touch) {
    // A handler may drop the last other reference to the widget; this one holds it until the
    // return.
    const Ref<Widget> keep = this;
    const bool takes = enabled_ && touchEnabled_ && isVisibleInTree() && hitTest(touch.location);
    // A touch elsewhere ends editing, also one that is swallowed before the box hears of it.
    if (EditBox* box = EditBox::focused(); box && (box == this ? !takes : takes)) box->endEditing();
    if (!takes) return false;

    touch_ = touch;
    boundsAtTouch_ = worldBounds();
    touching_ = pressed_ = true;
    list_ = ListView::enclosing(*this);
    if (list_) list_->drag(TouchPhase::Began, touch);
    onTouch(TouchPhase::Began, touch);
    return true;
}

void Widget::continueTouch(TouchPhase phase, const Touch& touch) {
    const Ref<Widget> keep = this;
    // This comes before the touching_ test so that dragging goes on after a scroll has cancelled
    // the row's tap.
    if (list_) list_->drag(phase, touch);
    if (!touching_) return;

    touch_ = touch;
    const bool isInside = hitTest(touch.location) || boundsAtTouch_.contains(touch.location);
    // A finger that goes from y 300 to 268 has moved 32, which counts as a scroll, so the widget
    // hears Cancelled even with the finger still on it.
    if ((list_ && ListView::isScroll(touch)) || (phase == TouchPhase::Ended && !isInside))
        phase = TouchPhase::Cancelled;
    // Both flags are set before the call, so isPressed() is already false when onTouch hears
    // Ended.
    touching_ = phase == TouchPhase::Moved;
    pressed_ = touching_ && isInside;
    onTouch(phase, touch);
}

} // namespace engine
