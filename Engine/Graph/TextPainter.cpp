/*
 * Draws a laid-out text from pictures of its lines, kept from one frame to the next. setLayout()
 * discards them, and draw() makes them anew when there are none or when the pixel scale or outline
 * width has changed. Colours are applied while drawing, so a change of colour rasterizes nothing.
 */
#include "Engine/Graph/TextPainter.h"

#include "Engine/Graph/Node.h"
#include "Engine/Graph/Renderer.h"
#include "Engine/Graph/Texture.h"

#include <utility>

namespace engine {

namespace {

Ref<Texture> pictureOf(const std::string& line, const Font& font, float pixelScale, float outline) {
    Bitmap first = font.rasterize(line, pixelScale, outline);
    if (first.empty()) return nullptr;
    const Size size{static_cast<float>(first.width) / pixelScale, static_cast<float>(first.height) / pixelScale};
    // The pixels that were needed for the size are given away, not kept beside the renderer's copy.
    return make<Texture>(size, [=, first = std::move(first)]() mutable {
        // The exchange leaves the bitmap empty, so the first call gets it and later ones rasterize
        // again.
        return first.empty() ? font.rasterize(line, pixelScale, outline) : std::exchange(first, {});
    });
}

} // namespace

void TextPainter::setLayout(TextLayout layout) {
    layout_ = std::move(layout);
    pictures_.clear();
}

void TextPainter::draw(Renderer& renderer, const Rect& box, const TextStyle& style, const DrawState& state) {
    const float lineHeight = layout_.font.lineHeight();
    // Y runs upward, so the vertical share is turned round: with share 0, text 40 high in a box of
    // 100 starts 60 up and touches the top.
    const Rect block{box.x + (box.width - layout_.size.width) * shareBefore(style.horizontal),
                     box.y + (box.height - layout_.size.height) * (1 - shareBefore(style.vertical)), layout_.size.width,
                     layout_.size.height};
    if (state.opacity == 0 || !renderer.clip().intersects(state.transform.bounds(block))) return;
    if (pictures_.empty() || pixelScale_ != renderer.pixelScale() || outlineWidth_ != style.outlineWidth)
        rasterize(renderer.pixelScale(), style.outlineWidth);

    const auto drawLines = [&](Ref<Texture> LinePictures::*layer, Color color) {
        const DrawState ink{state.transform, modulate(state.color, color), state.opacity};
        // Starts half a line above the top because the loop steps down first: top 100 and line
        // height 20 give 90, then 70. Lines without a picture take their step too.
        float middle = block.top() + lineHeight / 2;
        for (const LinePictures& line : pictures_) {
            middle -= lineHeight;
            Texture* picture = line.*layer;
            if (!picture || !line.fill) continue;
            const float fillWidth = line.fill->size().width;
            // Both layers are centred on the fill's width, so an outline of another width does not
            // shift the text.
            const float centre = box.x + (box.width - fillWidth) * shareBefore(style.horizontal) + fillWidth / 2;
            const auto [width, height] = picture->size();
            renderer.drawTexture(*picture, picture->rect(), {centre - width / 2, middle - height / 2, width, height},
                                 ink);
        }
    };
    // All outlines are drawn first, so that none covers the fill of a neighbouring line.
    drawLines(&LinePictures::outline, style.outlineColor);
    drawLines(&LinePictures::fill, style.color);
}

void TextPainter::rasterize(float pixelScale, float outlineWidth) {
    pixelScale_ = pixelScale;
    outlineWidth_ = outlineWidth;
    pictures_.clear();
    for (const auto& line : layout_.lines) {
        pictures_.push_back({outlineWidth > 0 ? pictureOf(line.text, layout_.font, pixelScale, outlineWidth) : nullptr,
                             pictureOf(line.text, layout_.font, pixelScale, 0)});
    }
}

} // namespace engine
