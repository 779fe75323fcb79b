/*
 * Stacks rows downward in one holder node and scrolls by moving that holder. addItem grows
 * rowsHeight_, from which maxOffset takes its limit; a scroll by finger, by scrollIntoView or
 * after a resize goes through setScrollOffset, which clamps the offset and places the holder.
 */
#include "Engine/Widgets/ListView.h"

#include "Engine/Widgets/Panel.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kScrollBarWidth = 6;
constexpr float kShortestScrollBar = 40;
constexpr std::uint8_t kScrollBarOpacity = 90;
} // namespace

ListView::ListView() : rows_(make<Node>()) {
    setTouchEnabled(true);
    setClipping(true);
    addChild(rows_);
}

ListView* ListView::enclosing(const Node& node) {
    for (Node* ancestor = node.parent(); ancestor; ancestor = ancestor->parent()) {
        if (auto* list = dynamic_cast<ListView*>(ancestor)) return list;
    }
    return nullptr;
}

void ListView::addItem(Node* item) {
    if (!item) return;
    const Rect bounds = item->bounds();
    // y grows upward, so the new total, negated, is this row's bottom: with a spacing of 10, rows
    // 100 high end at -100 and -210.
    rowsHeight_ += (items().empty() ? 0 : spacing_) + bounds.height;
    const Vec2 corner{(contentSize().width - bounds.width) / 2, -rowsHeight_};
    item->setPosition(item->position() + corner - Vec2{bounds.x, bounds.y});
    rows_->addChild(item);
}

Node* ListView::addRow(Node* content, Size size) {
    if (!content) return nullptr;
    auto* row = create<Panel>(size == Size{} ? content->contentSize() : size);
    row->addChild(content);
    addItem(row);
    return row;
}

void ListView::removeAllItems() {
    rows_->removeAllChildren();
    rowsHeight_ = 0;
    setScrollOffset(0);
}

void ListView::setScrollOffset(float offset) {
    offset_ = std::clamp(offset, 0.F, maxOffset());
    rows_->setPosition({0, contentSize().height + offset_});
}

void ListView::scrollIntoView(const Node& node) {
    const Rect bounds = worldTransform().inverse().bounds(node.worldBounds());
    const float above = bounds.top() - contentSize().height;
    // In a list 300 high, a node whose top is at 340 lowers the offset by 40, and one whose bottom
    // is at -25 raises it by 25. A node that sticks out at both ends is aligned by its top.
    setScrollOffset(offset_ - (above > 0 ? above : std::min(bounds.y, 0.F)));
}

void ListView::setContentSize(Size size) {
    Widget::setContentSize(size);
    // The height decides both the limit and the holder's place.
    setScrollOffset(offset_);
}

void ListView::drawTree(Renderer& renderer, const DrawState& state) {
    Widget::drawTree(renderer, state);
    // maxOffset() is a divisor below, so a list whose rows fit leaves here.
    if (maxOffset() <= 0) return;

    const auto [width, height] = contentSize();
    const float length = std::max(kShortestScrollBar, height * height / rowsHeight_);
    const Rect bar{width - kScrollBarWidth, (height - length) * (1 - offset_ / maxOffset()), kScrollBarWidth, length};
    Skin::solid(kWhite, kScrollBarOpacity).draw(renderer, bar, state);
}

bool ListView::isScroll(const Touch& touch) {
    return std::abs(touch.location.y - touch.startLocation.y) >= kScrollDistance;
}

void ListView::drag(TouchPhase phase, const Touch& touch) {
    const float y = toLocal(touch.location).y;
    // A second call for the same event finds y equal to fingerY_ and moves nothing.
    if (phase != TouchPhase::Began) setScrollOffset(offset_ + y - fingerY_);
    fingerY_ = y;
}

float ListView::maxOffset() const {
    return std::max(0.F, rowsHeight_ - contentSize().height);
}

} // namespace engine
