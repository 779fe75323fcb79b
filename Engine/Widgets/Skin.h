#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Core/Object.h"

#include <optional>
#include <string>

namespace engine {

class Renderer;
class Texture;
struct DrawState;

/// What a widget covers a rectangle with: a picture, a solid colour, or nothing.
struct Skin {
    Ref<Texture> picture;
    /// Above 0 the picture is cut into nine, and a rim of this width keeps its size while the rest stretches.
    float slice = 0;
    /// Serves when there is no picture.
    std::optional<Color> color;
    std::uint8_t opacity = kOpaque;

    /// A missing file is logged and gives an empty skin.
    static Skin fromFile(std::string_view file, float slice = 0);
    static Skin solid(Color color, std::uint8_t opacity = kOpaque) { return {.color = color, .opacity = opacity}; }

    bool isEmpty() const { return !picture && !color; }
    /// The picture's own size; 0 without one.
    Size size() const;
    void draw(Renderer& renderer, const Rect& target, DrawState state) const;
};

} // namespace engine
