#pragma once

#include "Engine/Graph/Bitmap.h"

#include <string_view>

namespace engine {

/// Chooses among the regional shapes of the characters that these languages share.
enum class Script { Japanese, SimplifiedChinese, TraditionalChinese, Korean };

/// The one typeface at a size, in design pixels. Needs no window; the face is opened at its first use.
struct Font {
    float size = 24;
    bool bold = false;

    bool operator==(const Font&) const = default;

    /// Holds for the texts that are drawn for the first time from now on.
    static void setScript(Script script);
    /// Whether the typeface is installed. Without it texts are measured roughly and not drawn.
    static bool isAvailable();

    /// Whether the typeface has a picture of the character. Without a typeface every character counts as drawable.
    static bool canDraw(char32_t character);

    float lineHeight() const { return size * 1.25F; }
    float advance(char32_t character) const;

    /// One line of valid UTF-8 in white, `pixelScale` pixels for each design pixel, and thickened all round by
    /// `outline`. The middle of the line is the middle of the bitmap.
    Bitmap rasterize(std::string_view line, float pixelScale, float outline = 0) const;
};

} // namespace engine
