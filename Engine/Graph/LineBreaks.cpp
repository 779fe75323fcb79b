#include "Engine/Graph/LineBreaks.h"

#include "Engine/Services/Device.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>

namespace engine {

namespace {

using device::Language;

constexpr std::u32string_view kNeverFirst =
    U"、。，．・：；？！ー～〜…‥）」』】》〉”’ぁぃぅぇぉっゃゅょァィゥェォッャュョ々,.:;?!)";
constexpr std::u32string_view kNeverLast = U"（「『【《〈“‘(";
constexpr std::u32string_view kSentenceEnds = U"。！？.!?";
constexpr std::u32string_view kClauseEnds = U"、，：；…」）";

/// The locales whose line iterators answer for a language: the breaks that readers like best, and those that they
/// put up with where none of the first fits.
struct Rules {
    Language language;
    const char* best;
    const char* lastResort;
};

constexpr std::array kRules{
    Rules{Language::English, "en", nullptr}, Rules{Language::Japanese, "ja@lw=phrase", "ja"},
    Rules{Language::Chinese, "zh", nullptr}, Rules{Language::Korean, "ko", nullptr},
    Rules{Language::Other, "", nullptr},
};

bool isSpace(char32_t character) {
    return character == U' ' || character == U'\u3000';
}

/// Written without spaces. Hangul is not: Korean breaks between words.
bool isIdeographic(char32_t character) {
    return (character >= U'\u2E80' && character <= U'\u312F') || (character >= U'\u31F0' && character <= U'\u9FFF') ||
           (character >= U'\uF900' && character <= U'\uFFEF');
}

bool isKanji(char32_t character) {
    return (character >= U'\u3400' && character <= U'\u4DBF') || (character >= U'\u4E00' && character <= U'\u9FFF') ||
           (character >= U'\uF900' && character <= U'\uFAFF') ||
           (character >= U'\U00020000' && character <= U'\U0003FFFF');
}

bool isHiragana(char32_t character) {
    return character >= U'\u3041' && character <= U'\u3096';
}

/// The prolonged sound mark belongs to the word, the middle dot parts two.
bool isKatakana(char32_t character) {
    return (character >= U'\u30A1' && character <= U'\u30FA') || (character >= U'\u30FC' && character <= U'\u30FF') ||
           (character >= U'\u31F0' && character <= U'\u31FF') || (character >= U'\uFF66' && character <= U'\uFF9F');
}

bool isHangul(char32_t character) {
    return (character >= U'\uAC00' && character <= U'\uD7FF') || (character >= U'\u1100' && character <= U'\u11FF') ||
           (character >= U'\u3130' && character <= U'\u318F') || (character >= U'\uA960' && character <= U'\uA97F');
}

/// ICU's line iterator of a locale, with the text that it reads, which it does not copy.
struct LineIterator {
    std::unique_ptr<icu::BreakIterator> iterator;
    icu::UnicodeString text;
};

/// Creating a line iterator costs far more than using one, so each thread keeps one a locale for good. It has no
/// iterator where ICU has none.
LineIterator& lineIterator(const char* locale) {
    thread_local std::map<std::string, LineIterator> iterators;
    auto [place, isNew] = iterators.try_emplace(locale);
    if (isNew) {
        UErrorCode status = U_ZERO_ERROR;
        place->second.iterator.reset(icu::BreakIterator::createLineInstance(icu::Locale(locale), status));
        if (U_FAILURE(status)) place->second.iterator.reset();
    }
    return place->second;
}

/// The paragraph in ICU's UTF-16, and for each of its code units the character that it belongs to.
struct Utf16Text {
    explicit Utf16Text(std::u32string_view paragraph) {
        characterAt.reserve(paragraph.size() + 1);
        for (std::size_t i = 0; i < paragraph.size(); ++i) {
            text.append(static_cast<UChar32>(paragraph[i]));
            characterAt.resize(static_cast<std::size_t>(text.length()), i);
        }
        characterAt.push_back(paragraph.size());
    }

    icu::UnicodeString text;
    std::vector<std::size_t> characterAt;
};

/// Which characters a line may begin with by the locale's rules alone. Without an iterator, after spaces and around
/// ideographs.
std::vector<bool> opportunities(const char* locale, const Utf16Text& text, std::u32string_view paragraph) {
    std::vector<bool> marks(paragraph.size(), false);
    LineIterator& line = lineIterator(locale);
    if (!line.iterator) {
        for (std::size_t i = 1; i < paragraph.size(); ++i)
            marks[i] = isSpace(paragraph[i - 1]) || isIdeographic(paragraph[i - 1]) || isIdeographic(paragraph[i]);
        return marks;
    }
    line.text = text.text;
    icu::BreakIterator* iterator = line.iterator.get();
    iterator->setText(line.text);
    for (std::int32_t unit = iterator->first(); unit != icu::BreakIterator::DONE; unit = iterator->next()) {
        const std::size_t at = text.characterAt.at(static_cast<std::size_t>(unit));
        if (at < marks.size()) marks[at] = true;
    }
    return marks;
}

/// How gladly, given that both the locale and our own rules allow a break there.
LineBreak kindOfBreak(char32_t lastLetter, char32_t after, Language language) {
    if (kSentenceEnds.find(lastLetter) != kSentenceEnds.npos) return LineBreak::AfterSentence;
    if (kClauseEnds.find(lastLetter) != kClauseEnds.npos) return LineBreak::AfterClause;
    // Japanese breaks only between phrases, which are words enough. Elsewhere Japanese gets a guess.
    const bool startsAWord = language == Language::Japanese || !isIdeographic(lastLetter) || lastLetter == U'を' ||
                             (isHiragana(lastLetter) && !isHiragana(after));
    return startsAWord ? LineBreak::BetweenWords : LineBreak::PerhapsInWord;
}

bool isForbidden(char32_t before, char32_t after) {
    // Korean puts its marks to the word before or after, and spaces between words.
    const bool splitsKorean = (isHangul(before) || isHangul(after)) && !isSpace(before);
    return isSpace(after) || kNeverFirst.find(after) != kNeverFirst.npos ||
           kNeverLast.find(before) != kNeverLast.npos || splitsKorean;
}

/// Where the phrases that ICU finds go wrong: a word of kanji, katakana or kanji and its kana endings seldom ends a
/// Japanese phrase, and a particle never begins one.
bool isInAWord(char32_t before, char32_t after, Language language) {
    if (isKatakana(before) && isKatakana(after)) return true;
    return language == Language::Japanese && (isKanji(before) || isKatakana(before)) &&
           (isKanji(after) || isHiragana(after));
}

} // namespace

std::vector<LineBreak> lineBreaks(std::u32string_view paragraph) {
    const Language language = device::textLanguage();
    const Rules& rules = *std::ranges::find(kRules, language, &Rules::language);
    const Utf16Text text(paragraph);
    const std::vector<bool> best = opportunities(rules.best, text, paragraph);
    const std::vector<bool> lastResort = rules.lastResort ? opportunities(rules.lastResort, text, paragraph) : best;

    std::vector<LineBreak> breaks(paragraph.size(), LineBreak::Never);
    char32_t lastLetter = 0;
    for (std::size_t i = 1; i < paragraph.size(); ++i) {
        const char32_t before = paragraph[i - 1];
        const char32_t after = paragraph[i];
        if (!isSpace(before)) lastLetter = before;
        // A line of nothing but spaces is no line.
        if (lastLetter == 0 || isForbidden(before, after)) continue;
        // The object particle ends a phrase, whatever the phrase iterator thinks.
        const bool isBest = best[i] || (lastResort[i] && before == U'を');
        if (isBest && !isInAWord(before, after, language)) {
            breaks[i] = kindOfBreak(lastLetter, after, language);
        } else if (best[i] || lastResort[i]) {
            breaks[i] = LineBreak::LastResort;
        }
    }
    return breaks;
}

} // namespace engine
