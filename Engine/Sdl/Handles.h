#pragma once

#include "Engine/Graph/Bitmap.h"

#include <SDL.h>

#include <memory>

namespace engine::sdl {

template <auto Free>
struct Deleter {
    template <class T>
    void operator()(T* resource) const {
        Free(resource);
    }
};

/// Owns a resource of a C library and gives it back through `Free`.
template <class T, auto Free>
using Handle = std::unique_ptr<T, Deleter<Free>>;

using Surface = Handle<SDL_Surface, SDL_FreeSurface>;

/// A copy of the pixels; empty for a null surface.
Bitmap toBitmap(const Surface& surface);
/// A surface over the bitmap's own pixels, for reading only.
Surface viewOf(const Bitmap& bitmap);

} // namespace engine::sdl
