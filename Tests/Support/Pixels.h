#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Graph/Bitmap.h"

#include <cstdint>

namespace support {

/// The colour, as 0xRRGGBB, at a point that is counted from the bitmap's bottom-left corner.
inline std::uint32_t colorAt(const engine::Bitmap& bitmap, engine::Vec2 point) {
    const int row = bitmap.height - 1 - static_cast<int>(point.y);
    const int first = (row * bitmap.width + static_cast<int>(point.x)) * engine::Bitmap::kBytesPerPixel;
    return bitmap.pixels.at(first) << 16 | bitmap.pixels.at(first + 1) << 8 | bitmap.pixels.at(first + 2);
}

} // namespace support
