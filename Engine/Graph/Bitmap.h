#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Pixels in memory: red, green, blue and straight alpha, a byte each, top row first.
struct Bitmap {
    static constexpr int kBytesPerPixel = 4;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return pixels.empty(); }

    /// Recognises the format by the content. Empty when the bytes are no picture.
    static Bitmap decode(std::string_view bytes);

    /// False when the file cannot be written. Safe on any thread.
    bool savePng(const std::string& path) const;
    bool saveJpeg(const std::string& path) const;
};

} // namespace engine
