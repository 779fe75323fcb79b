/*
 * Moves pictures between the engine's tightly packed RGBA pixels and SDL surfaces. Decoding copies
 * pixels out of a surface; saving lends them to one without a copy. Failures come back as an empty
 * bitmap or false.
 */
#include "Engine/Graph/Bitmap.h"

#include "Engine/Sdl/Handles.h"

#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {
constexpr int kBitsPerPixel = 32;
constexpr int kJpegQuality = 90;
} // namespace

Bitmap sdl::toBitmap(const Surface& surface) {
    if (!surface) return {};
    // Pixels in the bitmap's order already are copied once, not converted into a second surface first.
    const bool isRgba = surface->format->format == SDL_PIXELFORMAT_RGBA32;
    const Surface converted(isRgba ? nullptr : SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    const SDL_Surface* rgba = isRgba ? surface.get() : converted.get();
    if (!rgba) return {};

    const auto rowBytes = static_cast<std::size_t>(rgba->w) * Bitmap::kBytesPerPixel;
    Bitmap bitmap{rgba->w, rgba->h, std::vector<std::uint8_t>(rowBytes * rgba->h)};
    const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
    // A surface may pad its rows: 3 pixels take 12 bytes, but with a pitch of 16 the second row is
    // read at 16 and written at 12. Counting in bytes ends the loop at once for an empty picture.
    for (std::size_t row = 0; row * rowBytes < bitmap.pixels.size(); ++row)
        std::memcpy(&bitmap.pixels[row * rowBytes], rows + row * rgba->pitch, rowBytes);
    return bitmap;
}

sdl::Surface sdl::viewOf(const Bitmap& bitmap) {
    if (bitmap.empty()) return nullptr;
    // The surface borrows the pixels, so the bitmap must outlive it. The cast drops const, so the
    // surface may only be read.
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bitmap.pixels.data()), bitmap.width,
                                                      bitmap.height, kBitsPerPixel,
                                                      bitmap.width * Bitmap::kBytesPerPixel, SDL_PIXELFORMAT_RGBA32));
}

Bitmap Bitmap::decode(std::string_view bytes) {
    if (bytes.empty()) return {};
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // SDL_TRUE has the loader close the source, on failure too.
    return sdl::toBitmap(sdl::Surface(IMG_Load_RW(source, SDL_TRUE)));
}

bool Bitmap::savePng(const std::string& path) const {
    const auto surface = sdl::viewOf(*this);
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

bool Bitmap::saveJpeg(const std::string& path) const {
    const auto surface = sdl::viewOf(*this);
    return surface && IMG_SaveJPG(surface.get(), path.c_str(), kJpegQuality) == 0;
}

} // namespace engine
