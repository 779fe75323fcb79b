#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Core/Object.h"
#include "Engine/Graph/Bitmap.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// A picture. It knows its size at once, but makes its pixels only when a renderer asks for them.
class Texture : public Object {
public:
    /// The picture cached under this key, else that of the file (through the search paths, or absolute), which is then
    /// cached under its full path. Where "x.png" is missing, "x@2x.png" serves and reports half its size.
    /// A missing or bad file is logged and gives null; an empty name gives null.
    static Texture* load(std::string_view name);
    /// Whether `load` has a key or a file to go by. Logs nothing.
    static bool exists(std::string_view name);
    /// From the bytes of a picture file, auto-released and not cached. Null when they are no picture.
    static Texture* decode(std::string bytes, float density = 1);

    /// Replaces what the key held. Kept until it is removed, since no file can make it again.
    static void addToCache(const std::string& key, Texture& texture);
    /// The next `load` reads the file afresh; whoever holds the old texture keeps it.
    static void removeFromCache(const std::string& key);
    /// Lets go of the pictures from files that nobody but the cache holds, the longest unasked first, until those left
    /// would take no more than `keptBytes` once drawn. They and their pixels go, and a later `load` reads them again.
    static void trimCache(std::size_t keptBytes);

    /// `makePixels` may be called more than once.
    Texture(Size size, std::function<Bitmap()> makePixels) : size_(size), makePixels_(std::move(makePixels)) {}

    /// In design pixels.
    Size size() const { return size_; }
    Rect rect() const { return {0, 0, size_.width, size_.height}; }
    Bitmap makePixels() const { return makePixels_(); }

private:
    Size size_;
    std::function<Bitmap()> makePixels_;
};

} // namespace engine
