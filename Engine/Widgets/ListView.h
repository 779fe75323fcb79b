#pragma once

#include "Engine/Widgets/Widget.h"

namespace engine {

/// Rows from the top down, scrolled by dragging. It clips drawing and touches, and is anchored at its bottom left.
class ListView : public Widget {
public:
    /// A finger that has gone this far up or down scrolls: the tap on its row is cancelled.
    static constexpr float kScrollDistance = 32;

    ListView();

    /// The nearest list that the node lies in, or null.
    static ListView* enclosing(const Node& node);

    /// Puts a row, centred, below the others, and gives it the room of its present content size.
    void addItem(Node* item);
    /// Wraps a loaded layout in a panel of its size, or of the given one, and adds that.
    Node* addRow(Node* content, Size size = {});
    /// Scrolls back to the top, too. A row's own handler may call it.
    void removeAllItems();
    const std::vector<Ref<Node>>& items() const { return rows_->children(); }
    /// The gap before each row that is added from now on, but the first.
    void setItemSpacing(float spacing) { spacing_ = spacing; }

    /// How far the first row's top lies above the list's.
    float scrollOffset() const { return offset_; }
    /// Stops at either end.
    void setScrollOffset(float offset);
    /// Scrolls no further than it takes to show all of a row, or of a node in one.
    void scrollIntoView(const Node& node);

    void setContentSize(Size size) override;

protected:
    void onTouch(TouchPhase phase, const Touch& touch) override { drag(phase, touch); }
    void drawTree(Renderer& renderer, const DrawState& state) override;

private:
    friend class Widget;

    static bool isScroll(const Touch& touch);
    /// It may hear of one event twice: from a row's widget, and by itself.
    void drag(TouchPhase phase, const Touch& touch);
    float maxOffset() const;

    /// Its origin is the first row's top-left corner.
    Ref<Node> rows_;
    float rowsHeight_ = 0;
    float spacing_ = 0;
    float offset_ = 0;
    float fingerY_ = 0;
};

} // namespace engine
