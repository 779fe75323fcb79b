#include "Engine/Widgets/Text.h"

#include "Engine/Core/Utf8.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

/// In a longer text nobody minds a short last line.
constexpr std::size_t kMostEvenLines = 6;

constexpr std::string_view kEllipsis = "…";
constexpr std::string_view kLatinEllipsis = "...";

bool hasEastAsianCharacters(std::string_view text) {
    constexpr char32_t kFirstEastAsian = U'\u2E80';
    return std::ranges::any_of(utf8::decode(text), [](char32_t character) { return character >= kFirstEastAsian; });
}

/// The typeface's ellipsis floats at half height, which is right only among East Asian characters.
std::string_view ellipsisFor(std::string_view text) {
    return hasEastAsianCharacters(text) ? kEllipsis : kLatinEllipsis;
}

std::string withLatinEllipses(std::string text) {
    if (hasEastAsianCharacters(text)) return text;
    for (auto at = text.find(kEllipsis); at != text.npos; at = text.find(kEllipsis, at))
        text.replace(at, kEllipsis.size(), kLatinEllipsis);
    return text;
}

} // namespace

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

void Text::setSingleLine(bool singleLine) {
    singleLine_ = singleLine;
    invalidate();
}

void Text::setContentSize(Size size) {
    box_ = size;
    invalidate();
}

const TextLayout& Text::layout() {
    if (std::exchange(stale_, false)) {
        const float smallest = minFontSize_ > 0 ? minFontSize_ : font_.size;
        const std::string shown = withLatinEllipses(text_);
        painter_.setLayout(singleLine_ ? TextLayout::shorten(shown, font_, box_.width, smallest, ellipsisFor(shown))
                                       : wrapped(shown, smallest));
    }
    return painter_.layout();
}

TextLayout Text::wrapped(const std::string& shown, float smallest) const {
    TextLayout fitted = TextLayout::shrinkToFit(shown, font_, box_, smallest);
    if (fitted.lines.size() > 1 && fitted.lines.size() <= kMostEvenLines && !fitted.cutsAWord) {
        // Even lines may be more, to split fewer words, but no more than the box holds.
        TextLayout even = TextLayout::wrapEvenly(shown, fitted.font, box_.width);
        if (even.lines.size() <= fitted.lines.size() || even.fits(box_)) fitted = std::move(even);
    }
    return fitted;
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
