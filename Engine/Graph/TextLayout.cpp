#include "Engine/Graph/TextLayout.h"

#include "Engine/Core/Utf8.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace engine {

namespace {

constexpr float kTolerance = 0.5F;

constexpr std::u32string_view kNeverFirst =
    U"、。，．・：；？！ー～〜…‥）」』】》〉”’ぁぃぅぇぉっゃゅょァィゥェォッャュョ々,.:;?!)";
constexpr std::u32string_view kNeverLast = U"（「『【《〈“‘(";

/// Written without spaces. Hangul is not: Korean breaks between words.
bool isIdeographic(char32_t character) {
    return (character >= U'\u2E80' && character <= U'\u312F') || (character >= U'\u31F0' && character <= U'\u9FFF') ||
           (character >= U'\uF900' && character <= U'\uFFEF');
}

bool mayBreakBetween(char32_t before, char32_t after) {
    if (before == U' ') return after != U' ';
    if (after == U' ' || kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos)
        return false;
    return before == U'-' || isIdeographic(before) || isIdeographic(after);
}

/// How many characters of the paragraph go on its first line: at least one. Spaces may hang over the edge.
std::size_t firstLineLength(std::u32string_view paragraph, const Font& font, float maxWidth) {
    if (maxWidth <= 0) return paragraph.size();
    float width = 0;
    std::size_t lastBreak = 0;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        if (i > 0 && mayBreakBetween(paragraph[i - 1], paragraph[i])) lastBreak = i;
        width += font.advance(paragraph[i]);
        if (i > 0 && width > maxWidth + kTolerance && paragraph[i] != U' ') return lastBreak > 0 ? lastBreak : i;
    }
    return paragraph.size();
}

void appendParagraph(TextLayout& layout, std::u32string_view paragraph, std::size_t start, float maxWidth) {
    do {
        auto line = paragraph.substr(0, firstLineLength(paragraph, layout.font, maxWidth));
        paragraph.remove_prefix(line.size());
        if (!paragraph.empty() && !mayBreakBetween(line.back(), paragraph.front())) layout.cutsAWord = true;
        const std::size_t lineStart = std::exchange(start, start + line.size());
        while (maxWidth > 0 && line.ends_with(U' ')) line.remove_suffix(1);

        float width = 0;
        for (const char32_t character : line) width += layout.font.advance(character);
        layout.lines.push_back({utf8::encode(line), width, lineStart});
        layout.size.width = std::max(layout.size.width, width);
        layout.size.height += layout.font.lineHeight();
    } while (!paragraph.empty());
}

} // namespace

TextLayout TextLayout::wrap(std::string_view text, const Font& font, float maxWidth) {
    std::u32string characters = utf8::decode(text);
    std::ranges::replace(characters, U'\t', U' ');
    std::erase_if(characters, [](char32_t character) { return character < U' ' && character != U'\n'; });

    TextLayout layout{font, {}, {}};
    for (std::size_t start = 0; start < characters.size();) {
        const std::size_t end = std::min(characters.find(U'\n', start), characters.size());
        appendParagraph(layout, std::u32string_view(characters).substr(start, end - start), start, maxWidth);
        start = end + 1;
    }
    return layout;
}

TextLayout TextLayout::shrinkToFit(std::string_view text, Font font, const Size& box, float smallest) {
    const bool isCaption = box.height > 0 && box.height < 2 * font.lineHeight();
    std::optional<TextLayout> untidy;
    for (;; --font.size) {
        TextLayout layout = wrap(text, font, box.width);
        if (layout.fits(box)) {
            if (!layout.cutsAWord && (!isCaption || layout.lines.size() <= 1)) return layout;
            if (!untidy) untidy = layout;
        }
        if (font.size - 1 < smallest) return untidy.value_or(layout);
    }
}

bool TextLayout::fits(const Size& box) const {
    return (box.width <= 0 || size.width <= box.width + kTolerance) &&
           (box.height <= 0 || size.height <= box.height + kTolerance);
}

} // namespace engine
