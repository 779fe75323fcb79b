#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Graph/Font.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A text broken into lines.
struct TextLayout {
    struct Line {
        /// Valid UTF-8, whatever the text was.
        std::string text;
        float width = 0;
        /// How many characters of the text come before it.
        std::size_t start = 0;
    };

    Font font;
    std::vector<Line> lines;
    Size size;
    /// A line ends where the language lets none end: inside a word that is wider than a line.
    bool cutsAWord = false;
    /// A line ends where the language lets one end only if no other break fits: inside a Japanese phrase, compound
    /// verb or katakana word, or between two kanji.
    bool splitsAWord = false;

    /// Breaks at line feeds and, when `maxWidth` is above 0, where the rules of the device service's text language let
    /// a line end (see `lineBreaks`). Only a word that is wider than a line is cut.
    static TextLayout wrap(std::string_view text, const Font& font, float maxWidth = 0);

    /// As many lines as `wrap` gives, or more where that splits fewer words or begins no Japanese sentence at a
    /// line's end, but of similar length and ending with a sentence, a clause or at least a word where they can.
    static TextLayout wrapEvenly(std::string_view text, const Font& font, float maxWidth);

    /// As `wrap`, with the font made smaller, down to `smallest`, until the text fits the box. It goes further if
    /// that keeps every word whole, or keeps to one line in a box that is meant for one.
    static TextLayout shrinkToFit(std::string_view text, Font font, const Size& box, float smallest);

    /// One line, line feeds read as spaces, with the font made smaller down to `smallest` until it fits `maxWidth`.
    /// What still does not fit is cut after the last character that leaves room for the `ellipsis`.
    static TextLayout shorten(std::string_view text, Font font, float maxWidth, float smallest,
                              std::string_view ellipsis);

    /// A side of 0 holds anything.
    bool fits(const Size& box) const;
};

} // namespace engine
