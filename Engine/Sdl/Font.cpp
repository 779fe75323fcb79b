#include "Engine/Graph/Font.h"

#include "Engine/Sdl/Handles.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <cmath>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

/// In the order of `Script`.
constexpr std::array kFamilies{"Noto Sans CJK JP", "Noto Sans CJK SC", "Noto Sans CJK TC", "Noto Sans CJK KR"};

/// The library takes whole points only, so sizes are set as this many points at a varying resolution.
constexpr int kPoints = 9;
constexpr float kDpiPerPixel = 72.F / kPoints;
/// Advances are whole pixels; at this size they are the face's own units.
constexpr float kMeasuringSize = 1000;
/// The middle of a line lies this share of the size above the baseline.
constexpr float kMiddleHeight = 0.38F;

using TtfFont = sdl::Handle<TTF_Font, TTF_CloseFont>;

TtfFont openFace(Script script, bool bold) {
    using Pattern = sdl::Handle<FcPattern, FcPatternDestroy>;
    const sdl::Handle<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
    const Pattern wanted(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, kFamilies.at(static_cast<int>(script)),
                                        FC_WEIGHT, FcTypeInteger, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR, nullptr));
    if (!config || !wanted) return nullptr;
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result{};
    const Pattern match(FcFontMatch(config.get(), wanted.get(), &result));
    FcChar8* file = nullptr;
    int index = 0;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return nullptr;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);

    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    TtfFont font(TTF_OpenFontIndex(reinterpret_cast<const char*>(file), kPoints, index));
    if (!font) return nullptr;
    // With unrounded advances and no kerning, a line is as wide as it was measured at every window size.
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT_SUBPIXEL);
    TTF_SetFontKerning(font.get(), 0);
    return font;
}

/// One weight of one script. A single open font serves all sizes, since each would hold its own copy of large tables.
class Face {
public:
    Face(Script script, bool bold) : font_(openFace(script, bold)) {}

    bool isOpen() const { return font_ != nullptr; }

    /// As a share of the size.
    float advance(char32_t character) {
        const auto [entry, isNew] = advances_.try_emplace(character, 1.F);
        if (isNew && font_) {
            select(kMeasuringSize, 0);
            int units = 0;
            if (TTF_GlyphMetrics32(font_.get(), character, nullptr, nullptr, nullptr, nullptr, &units) == 0)
                entry->second = static_cast<float>(units) / kMeasuringSize;
        }
        return entry->second;
    }

    bool provides(char32_t character) const { return !font_ || TTF_GlyphIsProvided32(font_.get(), character) != 0; }

    Bitmap rasterize(const std::string& line, float pixelSize, int outline) {
        if (!font_ || line.empty()) return {};
        select(pixelSize, 0);
        const int middle = TTF_FontAscent(font_.get()) - static_cast<int>(std::lround(pixelSize * kMiddleHeight));
        select(pixelSize, outline);
        constexpr SDL_Color kInk{255, 255, 255, 255};
        Bitmap bitmap = sdl::toBitmap(sdl::Surface(TTF_RenderUTF8_Blended(font_.get(), line.c_str(), kInk)));
        if (bitmap.empty()) return {};

        // Cut or filled up at the bottom so that the middle of the line is that of the bitmap.
        bitmap.height = 2 * (middle + outline);
        bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height * Bitmap::kBytesPerPixel);
        return bitmap;
    }

private:
    /// Either change empties the library's glyph cache, so neither is made needlessly.
    void select(float pixelSize, int outline) {
        const auto dpi = static_cast<unsigned>(std::max(1L, std::lround(pixelSize * kDpiPerPixel)));
        if (outline != TTF_GetFontOutline(font_.get())) TTF_SetFontOutline(font_.get(), outline);
        if (dpi != dpi_) TTF_SetFontSizeDPI(font_.get(), kPoints, dpi, dpi);
        dpi_ = dpi;
    }

    TtfFont font_;
    unsigned dpi_ = 0;
    std::unordered_map<char32_t, float> advances_;
};

Script currentScript = Script::Japanese;

Face& face(bool bold) {
    static std::map<std::pair<Script, bool>, Face> faces;
    return faces.try_emplace({currentScript, bold}, currentScript, bold).first->second;
}

} // namespace

void Font::setScript(Script script) {
    currentScript = script;
}

bool Font::isAvailable() {
    return face(false).isOpen();
}

bool Font::canDraw(char32_t character) {
    return face(false).provides(character);
}

float Font::advance(char32_t character) const {
    return face(bold).advance(character) * size;
}

Bitmap Font::rasterize(std::string_view line, float pixelScale, float outline) const {
    const int outlinePixels = outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * pixelScale))) : 0;
    return face(bold).rasterize(std::string(line), size * pixelScale, outlinePixels);
}

} // namespace engine
