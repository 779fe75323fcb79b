#include "Engine/Widgets/Text.h"

#include <utility>

namespace engine {

Text::Text(std::string text, Font font) : text_(std::move(text)), font_(font) {
    setAnchor({0.5F, 0.5F});
    invalidate();
}

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    invalidate();
}

void Text::setFont(Font font) {
    font_ = font;
    invalidate();
}

void Text::setMinFontSize(float size) {
    minFontSize_ = size;
    invalidate();
}

void Text::setContentSize(Size size) {
    box_ = size;
    invalidate();
}

const TextLayout& Text::layout() {
    if (std::exchange(stale_, false))
        painter_.setLayout(TextLayout::shrinkToFit(text_, font_, box_, minFontSize_ > 0 ? minFontSize_ : font_.size));
    return painter_.layout();
}

void Text::draw(Renderer& renderer, const DrawState& state) {
    layout();
    painter_.draw(renderer, {0, 0, contentSize().width, contentSize().height}, style_, state);
}

// In a box of a given size the text is not measured before it is drawn.
void Text::invalidate() {
    stale_ = true;
    Node::setContentSize(
        {box_.width > 0 ? box_.width : layout().size.width, box_.height > 0 ? box_.height : layout().size.height});
}

} // namespace engine
