#pragma once

#include "Engine/Graph/Node.h"
#include "Engine/Graph/TextPainter.h"

namespace engine {

/// UTF-8 text, anchored at its centre. Bad bytes show as replacement marks.
class Text : public Node {
public:
    explicit Text(std::string text = {}, Font font = {});

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    void setFont(Font font);
    /// Lets the font shrink, as far as this, until the text fits its box. 0 keeps it as it is.
    void setMinFontSize(float size);
    /// Keeps the text on one line of the box's width: the font shrinks as far as it may, and what still does not fit
    /// is cut with an ellipsis.
    void setSingleLine(bool singleLine);
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style) { style_ = style; }
    /// Unlike the node's colour, this reaches neither outline nor children.
    void setTextColor(Color color) { style_.color = color; }

    /// The box that the text wraps and is aligned in. A side of 0 follows the text, as both do at first.
    void setContentSize(Size size) override;

    /// The lines as they are drawn, in the font that they shrank to.
    const TextLayout& layout();
    bool fits() { return layout().fits(box_); }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void invalidate();
    TextLayout wrapped(const std::string& shown, float smallest) const;

    std::string text_;
    Font font_;
    float minFontSize_ = 0;
    bool singleLine_ = false;
    TextStyle style_;
    Size box_;
    TextPainter painter_;
    bool stale_ = false;
};

} // namespace engine
