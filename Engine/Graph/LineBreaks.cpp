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

/// Kana after which a Japanese phrase may end whatever follows: the particles, and the dictionary forms of verbs
/// (their u row), which no ending follows.
constexpr std::u32string_view kPhraseEnds = U"はがをにでのへともやよねぞぜてうくすつぬふむゆるぐずづぶぷ";
/// The particles that close a phrase after a noun of kanji or katakana, though the phrase iterator reads them as
/// the start of the next word, unless another particle follows (には, への). が is also the stem of the verbs that
/// end in がる.
constexpr std::u32string_view kCaseParticles = U"はをにへが";
constexpr std::u32string_view kParticles = U"はがをにでのへともやよねぞぜ";
constexpr std::u32string_view kVerbEndingsAfterGa = U"るっらりれろ";

/// What may follow a verb's or an adjective's stem, or a noun, and never begins a phrase: the て and た forms, the
/// negative, the polite, passive and causative endings, the copula, the particles that go on a noun.
constexpr std::array<std::u32string_view, 23> kEndings{
    U"て",   U"で",   U"た",   U"だ", U"じゃ", U"ない", U"なく", U"なか", U"なけ", U"なきゃ", U"ず",   U"ます",
    U"まし", U"ませ", U"られ", U"れ", U"せ",   U"すぎ", U"そう", U"よう", U"から", U"まで",   U"より",
};
/// The さい of a polite request, which begins words too where more kana follow.
constexpr std::u32string_view kRequestEnding = U"さい";

/// The endings of a phrase that closes a clause: a condition, a reason, a concession.
constexpr std::array<std::u32string_view, 11> kClauseEndings{
    U"ば", U"たら", U"だら", U"なら", U"ながら", U"ので", U"のに", U"けど", U"けれど", U"ても", U"でも",
};
/// The u row: a verb in its dictionary form, which with と or から makes a condition or a reason.
constexpr std::u32string_view kDictionaryForms = U"うくすつぬふむゆるぐずづぶぷ";
/// The last kana of a verb's stem (読み, 受け, 話し), but い, which ends adjectives too.
constexpr std::u32string_view kStemEnds = U"きしちひみりぎじぢびぴえけせめれげぜべぺ";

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
    if (language == Language::Japanese) return LineBreak::BetweenPhrases;
    const bool startsAWord =
        !isIdeographic(lastLetter) || lastLetter == U'を' || (isHiragana(lastLetter) && !isHiragana(after));
    return startsAWord ? LineBreak::BetweenWords : LineBreak::PerhapsInWord;
}

bool isForbidden(char32_t before, char32_t after) {
    // Korean puts its marks to the word before or after, and spaces between words.
    const bool splitsKorean = (isHangul(before) || isHangul(after)) && !isSpace(before);
    return isSpace(after) || kNeverFirst.find(after) != kNeverFirst.npos ||
           kNeverLast.find(before) != kNeverLast.npos || splitsKorean;
}

/// Where the phrases that ICU finds go wrong: a word of kanji, katakana or kanji and its kana endings seldom ends a
/// Japanese phrase, a kanji before katakana is mostly a prefix (大ランプ), and a particle never begins a phrase.
bool isInAWord(char32_t before, char32_t after, Language language) {
    if (isKatakana(before) && isKatakana(after)) return true;
    return language == Language::Japanese && (isKanji(before) || isKatakana(before)) &&
           (isKanji(after) || isHiragana(after) || isKatakana(after));
}

bool isNoun(char32_t character) {
    return isKanji(character) || isKatakana(character);
}

bool isLetter(char32_t character) {
    return isNoun(character) || isHiragana(character);
}

bool contains(std::u32string_view characters, char32_t character) {
    return characters.find(character) != characters.npos;
}

/// A particle after a noun of kanji or katakana, before kana, ends the phrase: 鉄板に｜つながって, 鍵が｜かかって.
bool endsWithACaseParticle(std::u32string_view paragraph, std::size_t at) {
    const char32_t particle = paragraph[at - 1];
    if (particle == U'を') return true;
    const char32_t after = paragraph[at];
    return at >= 2 && contains(kCaseParticles, particle) && isNoun(paragraph[at - 2]) && isHiragana(after) &&
           !contains(kParticles, after) && !(particle == U'が' && contains(kVerbEndingsAfterGa, after));
}

/// Kana that go on the word before, cut from it: 見られ｜ていたら, 書い｜ていた, これ｜で. Only a kanji, katakana or
/// kana that ends no phrase comes before such an ending: after a particle the same kana begin a word (隠れても｜だめ).
bool cutsAnEnding(std::u32string_view paragraph, std::size_t at) {
    const char32_t before = paragraph[at - 1];
    if (!isNoun(before) && (!isHiragana(before) || contains(kPhraseEnds, before))) return false;
    const std::u32string_view rest = paragraph.substr(at);
    const auto startsRest = [&](std::u32string_view ending) { return rest.starts_with(ending); };
    if (std::ranges::any_of(kEndings, startsRest)) return true;
    return rest.starts_with(kRequestEnding) &&
           (rest.size() == kRequestEnding.size() || !isHiragana(rest[kRequestEnding.size()]));
}

/// Where the dictionary of the phrase iterator knows no word of a run of kana, it leaves a kana or two of the word
/// on the phrase before. After a particle (鍵が｜か｜かって, 灯を｜と｜もしに) they are the start of a word, unless
/// they are one that ends there (いる, この). After a kanji (飛びか｜かって, 話し｜かける) they go on to the kana
/// after them, unless they end a word: a particle, a verb in its dictionary or past form (消えた), an adjective.
bool cutsAKanaWord(std::u32string_view paragraph, std::size_t phraseStart, std::size_t at) {
    constexpr std::size_t kLongestStart = 2;
    constexpr std::u32string_view kWordEnds = U"いただな";
    const char32_t last = paragraph[at - 1];
    if (!isHiragana(paragraph[at]) || !isHiragana(last)) return false;
    std::size_t kanaStart = at;
    while (kanaStart > 0 && isHiragana(paragraph[kanaStart - 1])) --kanaStart;
    const bool afterAParticle = phraseStart > kanaStart && at - phraseStart <= kLongestStart &&
                                !contains(kDictionaryForms, paragraph[phraseStart - 1]) &&
                                contains(kPhraseEnds, paragraph[phraseStart - 1]);
    if (afterAParticle) return !contains(kDictionaryForms, last) && last != U'の';
    const bool afterAKanji = kanaStart > 0 && isKanji(paragraph[kanaStart - 1]) && at - kanaStart <= kLongestStart;
    return afterAKanji && !contains(kPhraseEnds, last) && !contains(kWordEnds, last);
}

/// A verb's stem of a kanji and a kana before a kanji and the kana of a verb: one verb made of two (読み｜込める,
/// 受け｜取る), which the phrase iterator takes for two phrases. Before a particle or the copula the kanji is a noun
/// that the stem qualifies (踏み｜台に), and 少し is no stem.
bool joinsACompoundVerb(std::u32string_view paragraph, std::size_t at) {
    constexpr char32_t kCopula = U'だ';
    constexpr std::u32string_view kAdverb = U"少し";
    if (at < 2 || at + 1 >= paragraph.size()) return false;
    const char32_t verbKana = paragraph[at + 1];
    return isKanji(paragraph[at - 2]) && contains(kStemEnds, paragraph[at - 1]) && isKanji(paragraph[at]) &&
           isHiragana(verbKana) && !contains(kParticles, verbKana) && verbKana != kCopula &&
           paragraph.substr(at - 2, kAdverb.size()) != kAdverb;
}

/// The prefix お or ご, which the phrase iterator leaves on the phrase before where it knows no word of what follows.
/// Before a kanji it is the polite prefix of the word (一度｜お試し, ……お日さま). Before kana it begins a word after
/// a verb's or an adjective's end (失われた｜おそれ, 温かい｜ごはん); elsewhere it may end one (かお, なお).
bool endsWithAPrefix(std::u32string_view paragraph, std::size_t at) {
    constexpr std::u32string_view kPrefixes = U"おご";
    constexpr std::u32string_view kFormEnds = U"いただうくすつぬふむゆるぐずづぶぷ";
    if (!contains(kPrefixes, paragraph[at - 1])) return false;
    if (isKanji(paragraph[at])) return true;
    return at >= 2 && isHiragana(paragraph[at]) && contains(kFormEnds, paragraph[at - 2]);
}

/// A phrase that ends a clause without a mark, before what it leads to. A verb's て form before kana goes on to the
/// verb that it helps (隠れて｜いる), so it ends a clause only before a word of kanji or katakana.
bool endsAClause(std::u32string_view paragraph, std::size_t at) {
    const std::u32string_view done = paragraph.substr(0, at);
    const char32_t before = done.back();
    const char32_t beforeThat = done.size() >= 2 ? done[done.size() - 2] : U'\0';
    const bool isTeForm = before == U'て' || (before == U'で' && (beforeThat == U'ん' || beforeThat == U'い'));
    if (isTeForm && isNoun(paragraph[at])) return true;
    if (std::ranges::any_of(kClauseEndings, [&](std::u32string_view ending) { return done.ends_with(ending); }))
        return true;
    // A verb or an adjective in its dictionary form with と makes a condition.
    if (before == U'と' && (contains(kDictionaryForms, beforeThat) || beforeThat == U'い')) return true;
    // From a noun, から is "from"; from a verb or an adjective, "because".
    if (!done.ends_with(U"から") || done.size() < 3) return false;
    const char32_t reason = done[done.size() - 3];
    return contains(kDictionaryForms, reason) || reason == U'い' || reason == U'た' || reason == U'だ';
}

/// A verb in its past form (動かした, 読んだ) or in its dictionary form ending in る (入れる), which before a noun
/// qualifies it: a sentence or a clause that ends there has a mark or a particle.
bool endsAVerbThatQualifies(std::u32string_view paragraph, std::size_t at) {
    const char32_t before = paragraph[at - 1];
    const char32_t beforeThat = at >= 2 ? paragraph[at - 2] : U'\0';
    return before == U'た' || before == U'る' || (before == U'だ' && (beforeThat == U'ん' || beforeThat == U'い'));
}

/// A word that qualifies the noun after it: one with の, an adjective or a verb before a noun of kanji or katakana. A
/// verb's stem before kanji mostly makes one word with them (隠れ｜場所, 踏み｜台), and is kept with them alike.
bool qualifiesANoun(std::u32string_view paragraph, std::size_t at) {
    const char32_t before = paragraph[at - 1];
    const char32_t after = paragraph[at];
    if (before == U'の' || before == U'な') return isLetter(after);
    return (before == U'い' && isNoun(after)) || (contains(kStemEnds, before) && isKanji(after)) ||
           (endsAVerbThatQualifies(paragraph, at) && isNoun(after));
}

/// A stutter: a syllable of its own and its 、, before the word that it begins (こ、来ないで, だ、だめ), which is read
/// as one with that word.
bool beginsAStutteredWord(std::u32string_view paragraph, std::size_t at) {
    constexpr std::u32string_view kSmallKana = U"ぁぃぅぇぉゃゅょァィゥェォャュョ";
    if (paragraph[at - 1] != U'、' || !isLetter(paragraph[at])) return false;
    // The syllable's first kana, before a small one if it has one.
    std::size_t start = at - 1;
    if (start > 0 && contains(kSmallKana, paragraph[start - 1])) --start;
    if (start == 0 || !(isHiragana(paragraph[start - 1]) || isKatakana(paragraph[start - 1]))) return false;
    --start;
    return start == 0 || !isLetter(paragraph[start - 1]);
}

/// How well a line ends between two Japanese phrases.
LineBreak betweenPhrases(std::u32string_view paragraph, std::size_t at) {
    if (endsAClause(paragraph, at)) return LineBreak::AfterUnmarkedClause;
    if (qualifiesANoun(paragraph, at)) return LineBreak::BeforeQualifiedNoun;
    return LineBreak::BetweenPhrases;
}

/// Japanese phrases, mended where ICU's go wrong, and graded by how well a line ends after them.
void gradeJapanesePhrases(std::u32string_view paragraph, std::vector<LineBreak>& breaks) {
    std::size_t phraseStart = 0;
    for (std::size_t i = 1; i < paragraph.size(); ++i) {
        if (breaks[i] == LineBreak::Never) continue;
        if (beginsAStutteredWord(paragraph, i)) {
            breaks[i] = LineBreak::LastResort;
            continue;
        }
        if (breaks[i] <= LineBreak::LastResort || breaks[i] == LineBreak::BetweenPhrases) {
            if (cutsAnEnding(paragraph, i)) {
                breaks[i] = LineBreak::BeforeAnEnding;
                continue;
            }
            if (breaks[i] <= LineBreak::LastResort) continue;
            if (cutsAKanaWord(paragraph, phraseStart, i)) {
                breaks[i] = LineBreak::LastResort;
                continue;
            }
            if (joinsACompoundVerb(paragraph, i)) {
                breaks[i] = LineBreak::InACompound;
                continue;
            }
            if (endsWithAPrefix(paragraph, i)) {
                breaks[i] = LineBreak::LastResort;
                // The phrase ends before the prefix, where the rules of the language let it end at all.
                if (breaks[i - 1] != LineBreak::LastResort) continue;
                breaks[i - 1] = betweenPhrases(paragraph, i - 1);
                phraseStart = i - 1;
                continue;
            }
        }
        phraseStart = i;
        if (breaks[i] == LineBreak::BetweenPhrases) breaks[i] = betweenPhrases(paragraph, i);
    }
}

bool isEllipsis(char32_t character) {
    return character == U'…' || character == U'‥';
}

/// An ellipsis that begins a sentence, at a paragraph's start or after the end of a sentence (来ないで！　……あなた),
/// is read with the words that it leads to: a line may begin with it, though with no other ellipsis, and does not end
/// after it where any other break fits. Latin full stops make one only after a space.
void keepOpeningEllipsesWithTheirSentences(std::u32string_view paragraph, std::vector<LineBreak>& breaks) {
    for (std::size_t start = 0; start < paragraph.size(); ++start) {
        const bool isLatin = paragraph[start] == U'.';
        const auto isMark = [&](char32_t character) { return isLatin ? character == U'.' : isEllipsis(character); };
        std::size_t end = start;
        while (end < paragraph.size() && isMark(paragraph[end])) ++end;
        if (end == start || (isLatin && end - start < 2)) continue;
        std::size_t before = start;
        while (before > 0 && isSpace(paragraph[before - 1])) --before;
        const bool afterASpace = before < start;
        const bool beginsASentence =
            before == 0 || ((afterASpace || !isLatin) && contains(kSentenceEnds, paragraph[before - 1]));
        if (beginsASentence && before > 0) breaks[start] = LineBreak::AfterSentence;
        if (beginsASentence && end < paragraph.size() && breaks[end] > LineBreak::LastResort)
            breaks[end] = LineBreak::LastResort;
        start = end - 1;
    }
}

/// The word before `at`, if a space comes between.
std::u32string_view wordBeforeASpace(std::u32string_view paragraph, std::size_t at) {
    std::size_t end = at;
    while (end > 0 && isSpace(paragraph[end - 1])) --end;
    if (end == at) return {};
    std::size_t start = end;
    while (start > 0 && !isSpace(paragraph[start - 1])) --start;
    return paragraph.substr(start, end - start);
}

bool isDigit(char32_t character) {
    return (character >= U'0' && character <= U'9') || (character >= U'０' && character <= U'９');
}

/// A word that belongs to the noun after it, as its article (the disk), or a number to the noun that it tells
/// (slot 1, 存档1, 1个): a line ends between them only where no other break fills half of it.
bool isBeforeItsNoun(std::u32string_view paragraph, std::size_t at, Language language) {
    constexpr std::array<std::u32string_view, 6> kArticles{U"the", U"The", U"a", U"A", U"an", U"An"};
    const char32_t before = paragraph[at - 1];
    const char32_t after = paragraph[at];
    if (language == Language::English &&
        std::ranges::find(kArticles, wordBeforeASpace(paragraph, at)) != kArticles.end())
        return true;
    if (isDigit(after) && isLetter(before)) return true;
    if (isDigit(before) && isLetter(after)) return true;
    if (!isDigit(after)) return false;
    const std::u32string_view word = wordBeforeASpace(paragraph, at);
    return !word.empty() && std::ranges::all_of(word, [](char32_t letter) {
        return isHangul(letter) || (letter >= U'a' && letter <= U'z') || (letter >= U'A' && letter <= U'Z');
    });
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
        // A case particle ends a phrase, whatever the phrase iterator thinks.
        const bool isBest =
            best[i] || (lastResort[i] && language == Language::Japanese && endsWithACaseParticle(paragraph, i));
        if (isBest && !isInAWord(before, after, language)) {
            breaks[i] = kindOfBreak(lastLetter, after, language);
        } else if (best[i] || lastResort[i]) {
            breaks[i] = LineBreak::LastResort;
        }
    }
    if (language == Language::Japanese) gradeJapanesePhrases(paragraph, breaks);
    for (std::size_t i = 1; i < paragraph.size(); ++i) {
        if (breaks[i] > LineBreak::BeforeQualifiedNoun && isBeforeItsNoun(paragraph, i, language))
            breaks[i] = LineBreak::BeforeQualifiedNoun;
    }
    keepOpeningEllipsesWithTheirSentences(paragraph, breaks);
    return breaks;
}

} // namespace engine
