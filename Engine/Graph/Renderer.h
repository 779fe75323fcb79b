#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Graph/Bitmap.h"

namespace engine {

class Texture;
struct DrawState;

struct Flip {
    bool x = false;
    bool y = false;
};

/// Which of a picture's sets a renderer draws from.
enum class PixelSets {
    ToScale, ///< The one that suits its pixels for each design pixel.
    Densest,
};

/// Draws in design coordinates: origin at the bottom left, y upward.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Clears to black. Nothing drawn afterwards leaves the design area.
    virtual void beginFrame() = 0;
    /// Shows the frame.
    virtual void endFrame() = 0;

    /// Stretches `source`, counted in the texture's size from its top-left corner, over `target`.
    virtual void drawTexture(Texture& texture, const Rect& source, const Rect& target, const DrawState& state,
                             Flip flip = {}) = 0;
    virtual void fillRect(const Rect& target, const DrawState& state) = 0;

    /// Confines drawing to the part of `area` (design coordinates) that the earlier clips leave.
    virtual void pushClip(const Rect& area) = 0;
    virtual void popClip() = 0;
    /// What can be drawn on now, in design coordinates.
    virtual Rect clip() const = 0;

    /// Real pixels for each design pixel.
    virtual float pixelScale() const = 0;

    /// The design area as drawn so far, in real pixels. Call it before `endFrame`.
    virtual Bitmap readFrame() = 0;
};

} // namespace engine
