#include "Engine/Graph/TextLayout.h"

#include "Engine/Core/Utf8.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace engine {

namespace {

constexpr float kTolerance = 0.5F;

constexpr std::u32string_view kNeverFirst =
    U"、。，．・：；？！ー～〜…‥）」』】》〉”’ぁぃぅぇぉっゃゅょァィゥェォッャュョ々,.:;?!)";
constexpr std::u32string_view kSentenceEnds = U"。！？.!?";
constexpr std::u32string_view kClauseEnds = U"、，：；…」）";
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

/// How much a reader minds a break there. A line that is left empty would cost 1.
float breakCost(char32_t before, char32_t after) {
    constexpr float kAfterClause = 0.1F;
    constexpr float kBetweenWords = 0.3F;
    constexpr float kPerhapsInWord = 0.8F;
    const auto isHiragana = [](char32_t character) { return character >= U'ぁ' && character <= U'ゖ'; };
    if (kSentenceEnds.find(before) != kSentenceEnds.npos) return 0;
    if (kClauseEnds.find(before) != kClauseEnds.npos) return kAfterClause;
    const bool startsAWord = !isIdeographic(before) || before == U'を' || (isHiragana(before) && !isHiragana(after));
    return startsAWord ? kBetweenWords : kPerhapsInWord;
}

/// The first line of the best way to break the whole paragraph: the fewest lines, then the most even ones.
std::size_t evenFirstLineLength(std::u32string_view paragraph, const Font& font, float maxWidth) {
    constexpr float kLineCost = 100;
    constexpr float kImpossible = std::numeric_limits<float>::infinity();
    const std::size_t length = paragraph.size();
    std::vector<float> costFrom(length + 1, kImpossible);
    costFrom[length] = 0;
    std::size_t bestEnd = 0;
    for (std::size_t start = length; start-- > 0;) {
        float width = 0;
        char32_t lastLetter = U' ';
        for (std::size_t end = start + 1; end <= length; ++end) {
            width += font.advance(paragraph[end - 1]);
            if (paragraph[end - 1] != U' ') {
                if (width > maxWidth + kTolerance) break;
                lastLetter = paragraph[end - 1];
            }
            if (end < length && !mayBreakBetween(paragraph[end - 1], paragraph[end])) continue;
            const float gap = 1 - width / maxWidth;
            const float cost =
                kLineCost + gap * gap + (end < length ? breakCost(lastLetter, paragraph[end]) : 0) + costFrom[end];
            if (cost >= costFrom[start]) continue;
            costFrom[start] = cost;
            bestEnd = end;
        }
    }
    return length > 0 && costFrom[0] < kImpossible ? bestEnd : firstLineLength(paragraph, font, maxWidth);
}

using LineBreaker = std::size_t (*)(std::u32string_view paragraph, const Font& font, float maxWidth);

void appendParagraph(TextLayout& layout, std::u32string_view paragraph, std::size_t start, float maxWidth,
                     LineBreaker lineLength) {
    do {
        auto line = paragraph.substr(0, lineLength(paragraph, layout.font, maxWidth));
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

TextLayout layOut(std::string_view text, const Font& font, float maxWidth, LineBreaker lineLength) {
    std::u32string characters = utf8::decode(text);
    std::ranges::replace(characters, U'\t', U' ');
    std::erase_if(characters, [](char32_t character) { return character < U' ' && character != U'\n'; });

    TextLayout layout{font, {}, {}};
    for (std::size_t start = 0; start < characters.size();) {
        const std::size_t end = std::min(characters.find(U'\n', start), characters.size());
        appendParagraph(layout, std::u32string_view(characters).substr(start, end - start), start, maxWidth,
                        lineLength);
        start = end + 1;
    }
    return layout;
}

} // namespace

TextLayout TextLayout::wrap(std::string_view text, const Font& font, float maxWidth) {
    return layOut(text, font, maxWidth, firstLineLength);
}

TextLayout TextLayout::wrapEvenly(std::string_view text, const Font& font, float maxWidth) {
    return layOut(text, font, maxWidth, maxWidth > 0 ? evenFirstLineLength : firstLineLength);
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
