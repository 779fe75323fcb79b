#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

/// How gladly a reader sees a line end before a character, from the worst to the best.
enum class LineBreak : std::uint8_t {
    /// Inside a word, before a space or a closing mark, after an opening one: only a word wider than a line is cut.
    Never,
    /// Inside a Japanese phrase, between a word and its ending (見られ｜ていた, なっ｜た): only where no other last
    /// resort fits.
    BeforeAnEnding,
    /// Inside a Japanese phrase or a katakana word, or between two kanji: only where no better break fits.
    LastResort,
    /// Between the two verbs of a Japanese compound verb (読み｜込む, 受け｜取る): only where no break that keeps
    /// every word whole fits, but before a last resort.
    InACompound,
    /// Between a Japanese word and the noun that it qualifies (after の, between an adjective and its noun): only
    /// where no other break fills half the line.
    BeforeQualifiedNoun,
    /// Between two ideographs outside Japanese, which may belong to one word.
    PerhapsInWord,
    /// Between two Japanese phrases.
    BetweenPhrases,
    BetweenWords,
    /// After a Japanese phrase that ends a clause without a mark: a condition, a reason, a verb's て form.
    AfterUnmarkedClause,
    AfterClause,
    AfterSentence,
};

/// Where the lines of a paragraph without line feeds may end, one entry a character: the entry of a character tells
/// the break before it, so the first is Never. The rules are those of the device service's text language: Japanese
/// breaks between phrases, Korean between words, Chinese between characters, and no line begins with a space, half
/// or full width.
std::vector<LineBreak> lineBreaks(std::u32string_view paragraph);

} // namespace engine
