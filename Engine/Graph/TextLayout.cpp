#include "Engine/Graph/TextLayout.h"

#include "Engine/Core/Utf8.h"
#include "Engine/Graph/LineBreaks.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <span>
#include <utility>

namespace engine {

namespace {

constexpr float kTolerance = 0.5F;

bool isSpace(char32_t character) {
    return character == U' ' || character == U'\u3000';
}

/// A break that splits no word, which a line takes before any that does.
bool keepsWordsWhole(LineBreak kind) {
    return kind > LineBreak::InACompound;
}

/// Of the breaks that split a word, the best is taken where a line has room for no other.
constexpr std::array kSplitsFromTheBest{LineBreak::InACompound, LineBreak::LastResort, LineBreak::BeforeAnEnding};

/// The breaks between the phrases of a Japanese sentence. Its readers would rather have a line more than one that
/// holds the end of a sentence and then only the first phrases of the next, less than half a line of them.
bool isBetweenJapanesePhrases(LineBreak kind) {
    return kind == LineBreak::BeforeQualifiedNoun || kind == LineBreak::BetweenPhrases ||
           kind == LineBreak::AfterUnmarkedClause;
}

bool leavesASentenceBegun(LineBreak kind, float sentenceWidth, float maxWidth) {
    return isBetweenJapanesePhrases(kind) && sentenceWidth >= 0 && sentenceWidth < maxWidth / 2;
}

/// A line may end before a qualified noun only where it could end nowhere else that fills half of it: a reader would
/// rather have a line more than a word cut from the noun that it qualifies.
bool cutsAQualifier(LineBreak kind, float unqualifiedWidth, float maxWidth) {
    return kind == LineBreak::BeforeQualifiedNoun && unqualifiedWidth >= maxWidth / 2;
}

/// How many characters of the paragraph go on its first line: at least one. A line ends at the last break that fits,
/// of the best kind that fits, but not a few Japanese phrases after the end of a sentence, and not before a
/// qualified noun where another break fills half the line. Spaces may hang over the edge.
std::size_t greedyLineLength(std::u32string_view paragraph, std::span<const LineBreak> breaks, const Font& font,
                             float maxWidth) {
    struct Place {
        std::size_t at = 0;
        float width = 0;
    };
    if (maxWidth <= 0) return paragraph.size();
    float width = 0;
    Place lastBreak;
    Place lastSentenceEnd;
    Place lastUnqualifiedBreak;
    std::array<std::size_t, static_cast<std::size_t>(LineBreak::InACompound) + 1> lastSplit{};
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        const LineBreak kind = breaks[i];
        if (keepsWordsWhole(kind)) lastBreak = {i, width};
        if (keepsWordsWhole(kind) && kind != LineBreak::BeforeQualifiedNoun) lastUnqualifiedBreak = {i, width};
        if (kind == LineBreak::AfterSentence) lastSentenceEnd = {i, width};
        if (kind != LineBreak::Never && !keepsWordsWhole(kind)) lastSplit.at(static_cast<std::size_t>(kind)) = i;
        width += font.advance(paragraph[i]);
        if (i == 0 || width <= maxWidth + kTolerance || isSpace(paragraph[i])) continue;
        if (lastBreak.at == 0) {
            const auto* split = std::ranges::find_if(
                kSplitsFromTheBest, [&](LineBreak split) { return lastSplit.at(static_cast<std::size_t>(split)) > 0; });
            return split != kSplitsFromTheBest.end() ? lastSplit.at(static_cast<std::size_t>(*split)) : i;
        }
        const LineBreak end = breaks[lastBreak.at];
        const float sentenceWidth = lastSentenceEnd.at > 0 ? lastBreak.width - lastSentenceEnd.width : -1;
        if (leavesASentenceBegun(end, sentenceWidth, maxWidth)) return lastSentenceEnd.at;
        if (lastUnqualifiedBreak.at > 0 && cutsAQualifier(end, lastUnqualifiedBreak.width, maxWidth))
            return lastUnqualifiedBreak.at;
        return lastBreak.at;
    }
    return paragraph.size();
}

/// As `greedyLineLength`, but a paragraph does not end on a line of one short word after a space (name., over.):
/// the line before gives it its last word where that line stays over half full and the last line fits.
std::size_t firstLineLength(std::u32string_view paragraph, std::span<const LineBreak> breaks, const Font& font,
                            float maxWidth) {
    constexpr float kShortLine = 1.F / 3;
    const std::size_t end = greedyLineLength(paragraph, breaks, font, maxWidth);
    if (end >= paragraph.size() || paragraph[end - 1] != U' ') return end;
    float lastWidth = 0;
    for (std::size_t i = end; i < paragraph.size(); ++i) {
        if (i > end && keepsWordsWhole(breaks[i])) return end;
        lastWidth += font.advance(paragraph[i]);
    }
    if (lastWidth >= kShortLine * maxWidth) return end;
    float width = 0;
    std::size_t previous = 0;
    float previousWidth = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (i > 0 && keepsWordsWhole(breaks[i]) && breaks[i] != LineBreak::BeforeQualifiedNoun) {
            previous = i;
            previousWidth = width;
        }
        width += font.advance(paragraph[i]);
    }
    const bool fits = width - previousWidth + lastWidth <= maxWidth + kTolerance;
    return previous > 0 && previousWidth >= maxWidth / 2 && fits ? previous : end;
}

/// How much a reader minds a line ending there. A line more costs more than any break but one that splits a word.
float breakCost(LineBreak kind) {
    // In the order of the kinds: never, before an ending, last resort, in a compound, before a qualified noun,
    // perhaps in a word, between phrases, between words, after an unmarked clause, after a clause, after a sentence.
    // Japanese readers mind the kind of a break more than an uneven line.
    constexpr std::array kCosts{0.F, 2000.F, 1000.F, 500.F, 2.F, 0.8F, 0.5F, 0.3F, 0.25F, 0.1F, 0.F};
    return kCosts.at(static_cast<std::size_t>(kind));
}

/// The first line of the best way to break the whole paragraph: the fewest last resorts, then the fewest compound
/// verbs cut, then the fewest Japanese sentences barely begun at a line's end and qualifiers cut from their nouns, then
/// the fewest lines, then the best kinds of break and the most even lines.
std::size_t evenFirstLineLength(std::u32string_view paragraph, std::span<const LineBreak> breaks, const Font& font,
                                float maxWidth) {
    constexpr float kLineCost = 100;
    constexpr float kSentenceBegunCost = 1.5F * kLineCost;
    constexpr float kQualifierCutCost = 1.5F * kLineCost;
    constexpr float kImpossible = std::numeric_limits<float>::infinity();
    const std::size_t length = paragraph.size();
    std::vector<float> costFrom(length + 1, kImpossible);
    costFrom[length] = 0;
    std::size_t bestEnd = 0;
    for (std::size_t start = length; start-- > 0;) {
        float width = 0;
        float sentenceEndWidth = -1;
        float unqualifiedWidth = -1;
        for (std::size_t end = start + 1; end <= length; ++end) {
            const LineBreak inside = end - 1 > start ? breaks[end - 1] : LineBreak::Never;
            if (inside == LineBreak::AfterSentence) sentenceEndWidth = width;
            if (keepsWordsWhole(inside) && inside != LineBreak::BeforeQualifiedNoun) unqualifiedWidth = width;
            width += font.advance(paragraph[end - 1]);
            if (!isSpace(paragraph[end - 1]) && width > maxWidth + kTolerance) break;
            if (end < length && breaks[end] == LineBreak::Never) continue;
            const LineBreak kind = end < length ? breaks[end] : LineBreak::AfterSentence;
            const float sentenceWidth = sentenceEndWidth >= 0 ? width - sentenceEndWidth : -1;
            const float gap = 1 - width / maxWidth;
            const float cost = kLineCost + gap * gap + breakCost(kind) +
                               (leavesASentenceBegun(kind, sentenceWidth, maxWidth) ? kSentenceBegunCost : 0) +
                               (cutsAQualifier(kind, unqualifiedWidth, maxWidth) ? kQualifierCutCost : 0) +
                               costFrom[end];
            if (cost >= costFrom[start]) continue;
            costFrom[start] = cost;
            bestEnd = end;
        }
    }
    return length > 0 && costFrom[0] < kImpossible ? bestEnd : firstLineLength(paragraph, breaks, font, maxWidth);
}

using LineBreaker = std::size_t (*)(std::u32string_view paragraph, std::span<const LineBreak> breaks, const Font& font,
                                    float maxWidth);

void appendParagraph(TextLayout& layout, std::u32string_view paragraph, std::size_t start, float maxWidth,
                     LineBreaker lineLength) {
    // Without a width nothing breaks, and nothing needs to know where it could.
    const std::vector<LineBreak> allBreaks = maxWidth > 0 ? lineBreaks(paragraph) : std::vector<LineBreak>{};
    std::span<const LineBreak> breaks = allBreaks;
    do {
        auto line = paragraph.substr(0, lineLength(paragraph, breaks, layout.font, maxWidth));
        paragraph.remove_prefix(line.size());
        if (!paragraph.empty()) {
            layout.cutsAWord = layout.cutsAWord || breaks[line.size()] == LineBreak::Never;
            layout.splitsAWord = layout.splitsAWord ||
                                 (breaks[line.size()] != LineBreak::Never && !keepsWordsWhole(breaks[line.size()]));
            breaks = breaks.subspan(line.size());
        }
        const std::size_t lineStart = std::exchange(start, start + line.size());
        while (maxWidth > 0 && !line.empty() && isSpace(line.back())) line.remove_suffix(1);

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
            if (!layout.cutsAWord && !layout.splitsAWord && (!isCaption || layout.lines.size() <= 1)) return layout;
            if (!untidy) untidy = layout;
        }
        if (font.size - 1 < smallest) return untidy.value_or(layout);
    }
}

TextLayout TextLayout::shorten(std::string_view text, Font font, float maxWidth, float smallest,
                               std::string_view ellipsis) {
    std::u32string characters = utf8::decode(text);
    std::ranges::replace_if(
        characters, [](char32_t character) { return character == U'\n' || character == U'\t'; }, U' ');
    std::erase_if(characters, [](char32_t character) { return character < U' '; });
    for (;; --font.size) {
        TextLayout layout = wrap(utf8::encode(characters), font);
        if (maxWidth <= 0 || layout.size.width <= maxWidth + kTolerance) return layout;
        if (font.size - 1 < smallest) break;
    }
    const std::u32string mark = utf8::decode(ellipsis);
    float width = 0;
    for (const char32_t character : mark) width += font.advance(character);
    std::size_t kept = 0;
    while (kept < characters.size() && width + font.advance(characters[kept]) <= maxWidth + kTolerance)
        width += font.advance(characters[kept++]);
    // A separator before the ellipsis only stands in its way.
    constexpr std::u32string_view kSeparators = U" \u3000\u30FB\u3001,-";
    while (kept > 0 && kSeparators.find(characters[kept - 1]) != std::u32string_view::npos) --kept;
    return wrap(utf8::encode(characters.substr(0, kept) + mark), font);
}

bool TextLayout::fits(const Size& box) const {
    return (box.width <= 0 || size.width <= box.width + kTolerance) &&
           (box.height <= 0 || size.height <= box.height + kTolerance);
}

} // namespace engine
