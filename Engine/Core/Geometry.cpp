/*
 * Computes lengths, overlaps, enclosing rectangles and inverse maps in plain float arithmetic,
 * keeping no state between calls.
 */
#include "Engine/Core/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Vec2::length() const {
    return std::hypot(x, y);
}

Rect Rect::intersection(const Rect& other) const {
    const float left = std::max(x, other.x);
    const float bottom = std::max(y, other.y);
    return {left, bottom, std::max(0.F, std::min(right(), other.right()) - left),
            std::max(0.F, std::min(top(), other.top()) - bottom)};
}

Rect Transform::bounds(const Rect& rect) const {
    const Vec2 middle = apply(rect.center());
    // Absolute values keep mirrored sides from cancelling out. A quarter turn (a=0, b=1, c=-1,
    // d=0) makes a 4 by 2 rectangle 2 wide and 4 high, around the mapped centre.
    const float width = std::abs(a * rect.width) + std::abs(c * rect.height);
    const float height = std::abs(b * rect.width) + std::abs(d * rect.height);
    return {middle.x - width / 2, middle.y - height / 2, width, height};
}

Transform Transform::inverse() const {
    constexpr float kFarAway = -1e9F;
    const float determinant = a * d - b * c;
    // Tested before the division below; only an exact zero counts as flat.
    if (determinant == 0) return {0, 0, 0, 0, kFarAway, kFarAway};
    const float k = 1 / determinant;
    return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}

} // namespace engine
