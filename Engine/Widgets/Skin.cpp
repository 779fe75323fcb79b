/*
 * Paints a rectangle with a picture cut into nine, a stretched picture or a flat colour, in that
 * order of preference; an empty skin paints nothing.
 */
#include "Engine/Widgets/Skin.h"

#include "Engine/Graph/Node.h"
#include "Engine/Graph/Renderer.h"
#include "Engine/Graph/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// The four edges of three strips: 0, 30 and a rim of 10 give 0, 10, 20, 30.
std::array<float, 4> cuts(float start, float length, float rim) {
    return {start, start + rim, start + length - rim, start + length};
}

void drawSliced(Renderer& renderer, Texture& picture, float slice, const Rect& target, const DrawState& state) {
    const Size size = picture.size();
    // The source keeps a middle to stretch; a target too small for two rims gets thinner ones.
    const float sourceRim = std::min(slice, std::floor((std::min(size.width, size.height) - 1) / 2));
    // A picture of 21 by 21 with a slice of 12 has a source rim of 10, which leaves a middle of 1.
    // On a target 15 high that rim is drawn 7.5 wide, and the middle has no height.
    const float targetRim = std::min({sourceRim, target.width / 2, target.height / 2});
    const auto u = cuts(0, size.width, sourceRim);
    const auto v = cuts(0, size.height, sourceRim);
    const auto x = cuts(target.x, target.width, targetRim);
    auto y = cuts(target.y, target.height, targetRim);
    // The picture's rows count from v = 0, which belongs at the target's highest edge, so y has to
    // run downward.
    std::ranges::reverse(y);

    for (std::size_t row = 0; row + 1 < y.size(); ++row) {
        for (std::size_t column = 0; column + 1 < x.size(); ++column) {
            renderer.drawTexture(picture, {u[column], v[row], u[column + 1] - u[column], v[row + 1] - v[row]},
                                 {x[column], y[row + 1], x[column + 1] - x[column], y[row] - y[row + 1]}, state);
        }
    }
}

} // namespace

Skin Skin::fromFile(std::string_view file, float slice) {
    return {Texture::load(file), slice};
}

Size Skin::size() const {
    return picture ? picture->size() : Size{};
}

void Skin::draw(Renderer& renderer, const Rect& target, DrawState state) const {
    // state is a copy, so the changed opacity and colour end with this call.
    state.opacity = modulate(state.opacity, opacity);
    if (picture && slice > 0) {
        drawSliced(renderer, *picture, slice, target, state);
    } else if (picture) {
        renderer.drawTexture(*picture, picture->rect(), target, state);
    } else if (color) {
        state.color = modulate(state.color, *color);
        renderer.fillRect(target, state);
    }
}

} // namespace engine
