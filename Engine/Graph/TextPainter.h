#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Graph/TextLayout.h"

#include <vector>

namespace engine {

class Renderer;
class Texture;
struct DrawState;

/// Start is the left or the top.
enum class Alignment { Start, Center, End };

/// How much of the free room lies before the text.
constexpr float shareBefore(Alignment alignment) {
    return static_cast<float>(alignment) / 2;
}

struct TextStyle {
    Color color;
    Alignment horizontal = Alignment::Start;
    Alignment vertical = Alignment::Start;
    /// In design pixels; 0 for none.
    float outlineWidth = 0;
    Color outlineColor = kBlack;
};

/// Draws laid-out text, and keeps its pixels for as long as the text and the window's size stay the same.
class TextPainter {
public:
    const TextLayout& layout() const { return layout_; }
    void setLayout(TextLayout layout);

    void draw(Renderer& renderer, const Rect& box, const TextStyle& style, const DrawState& state);

private:
    struct LinePictures {
        Ref<Texture> outline;
        Ref<Texture> fill;
    };

    void rasterize(float pixelScale, float outlineWidth);

    TextLayout layout_;
    std::vector<LinePictures> pictures_;
    float pixelScale_ = 0;
    float outlineWidth_ = 0;
};

} // namespace engine
