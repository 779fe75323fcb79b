#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Core/Object.h"
#include "Engine/Graph/Bitmap.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A picture. It knows its size at once, but makes its pixels only when a renderer asks for them, and it may have them
/// at more than one density (real pixels for each design pixel), of which a renderer takes the one that suits it.
class Texture : public Object {
public:
    /// One way to make the pixels.
    struct PixelSet {
        float density = 1;
        /// May be called more than once.
        std::function<Bitmap()> make;
    };

    /// The picture cached under this key, else that of the file (through the search paths, or absolute), which is then
    /// cached under its full path. Where "x@2x.png" lies beside "x.png", the picture has both, one pixel and two pixels
    /// for each of its design pixels; where "x.png" is missing, "x@2x.png" serves alone and reports half its size.
    /// A missing or bad file is logged and gives null; an empty name gives null. A twin that is not exactly twice the
    /// size of "x.png", whose frames and rims could not match it, is logged and left out.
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
    Texture(Size size, std::function<Bitmap()> makePixels) : Texture(size, {{1, std::move(makePixels)}}) {}
    /// The sets in any order; there is at least one.
    Texture(Size size, std::vector<PixelSet> sets);

    /// In design pixels.
    Size size() const { return size_; }
    Rect rect() const { return {0, 0, size_.width, size_.height}; }

    /// The density of the set for drawing at `pixelScale` real pixels for each design pixel: the sparsest that has as
    /// many pixels as that, else the densest. So a window of up to one pixel for each design pixel takes single
    /// pixels where the picture has them, and a larger one the doubled.
    float densityFor(float pixelScale) const;
    /// The pixels of that set.
    Bitmap makePixels(float pixelScale) const;

private:
    const PixelSet& setFor(float pixelScale) const;

    Size size_;
    std::vector<PixelSet> sets_; ///< Sparsest first.
};

} // namespace engine
