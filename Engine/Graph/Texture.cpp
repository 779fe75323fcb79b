#include "Engine/Graph/Texture.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Services/Files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace engine {

namespace {

using namespace std::string_view_literals;

constexpr float kLongestSide = 8192;
/// Four bytes each once decoded. Packed pictures may claim far more than they hold.
constexpr float kMostPixels = 4096.F * 4096.F;
constexpr float kDoubleDensity = 2;

struct Entry {
    Ref<Texture> texture;
    /// What its pixels take once drawn; 0 for one that no file can make again.
    std::size_t pixelBytes = 0;
    /// When `load` last asked for it.
    std::uint64_t lastAsked = 0;
};
using Cache = std::map<std::string, Entry, std::less<>>;

std::uint64_t askings = 0;

Cache& cache() {
    static Immortal<Cache> textures;
    return *textures;
}

struct PictureFile {
    std::string path; ///< Empty when there is none.
    float density = 1;
};

PictureFile findFile(std::string_view name) {
    if (name.empty()) return {};
    if (std::string path = files::resolve(name); !path.empty()) return {std::move(path)};
    std::filesystem::path doubled = name;
    doubled.replace_filename(doubled.stem().string() + "@2x" + doubled.extension().string());
    return {files::resolve(doubled.string()), kDoubleDensity};
}

/// What the header of a complete PNG file says, so that it need not be decoded before it is drawn.
std::optional<Size> pngSize(std::string_view bytes) {
    constexpr auto kStart = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"sv;
    constexpr auto kEnd = "IEND\xAE\x42\x60\x82"sv;
    constexpr std::size_t kNumberBytes = 4;
    if (!bytes.starts_with(kStart) || !bytes.ends_with(kEnd)) return std::nullopt;

    const auto number = [&](std::size_t index) {
        std::uint32_t value = 0;
        for (const unsigned char byte : bytes.substr(kStart.size() + index * kNumberBytes, kNumberBytes))
            value = value << 8U | byte;
        return static_cast<float>(value);
    };
    return Size{number(0), number(1)};
}

/// The second byte of the JPEG markers that the size is looked for among; each marker starts with a byte 0xFF.
enum JpegMarker : unsigned {
    kFill = 0xFF,
    kTemporary = 0x01,
    kFirstRestart = 0xD0,
    kLastRestart = 0xD7,
    kScan = 0xDA,
    kFirstFrame = 0xC0,
    kLastFrame = 0xCF,
    kHuffmanTables = 0xC4,
    kReserved = 0xC8,
    kArithmeticTables = 0xCC,
};

/// What the first frame header of a complete JPEG file says.
std::optional<Size> jpegSize(std::string_view bytes) {
    constexpr std::size_t kFrameHeaderBytes = 9;
    const auto byteAt = [&](std::size_t index) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[index]));
    };
    const auto numberAt = [&](std::size_t index) {
        return static_cast<float>(byteAt(index) << 8U | byteAt(index + 1));
    };
    if (!bytes.starts_with("\xFF\xD8"sv) || !bytes.ends_with("\xFF\xD9"sv)) return std::nullopt;
    for (std::size_t at = 2; at + kFrameHeaderBytes <= bytes.size();) {
        const unsigned marker = byteAt(at + 1);
        if (byteAt(at) != kFill) return std::nullopt;
        if (marker == kFill) {
            ++at;
        } else if (marker == kTemporary || (marker >= kFirstRestart && marker <= kLastRestart)) {
            at += 2; // These have no length.
        } else if (marker == kScan) {
            return std::nullopt; // The picture's data, and no frame before it.
        } else if (marker >= kFirstFrame && marker <= kLastFrame && marker != kHuffmanTables && marker != kReserved &&
                   marker != kArithmeticTables) {
            return Size{numberAt(at + 7), numberAt(at + 5)};
        } else {
            at += 2 + static_cast<std::size_t>(numberAt(at + 2));
        }
    }
    return std::nullopt;
}

Size pixelSize(std::string_view bytes) {
    if (const auto size = pngSize(bytes)) return *size;
    if (const auto size = jpegSize(bytes)) return *size;
    const Bitmap bitmap = Bitmap::decode(bytes);
    return {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
}

Texture* cached(std::string_view key) {
    const auto found = cache().find(key);
    if (found == cache().end()) return nullptr;
    found->second.lastAsked = ++askings;
    return found->second.texture.get();
}

std::size_t pixelBytesOf(const Texture& texture, float density) {
    const Size size = texture.size();
    return static_cast<std::size_t>(size.width * density) * static_cast<std::size_t>(size.height * density) *
           Bitmap::kBytesPerPixel;
}

} // namespace

Texture* Texture::load(std::string_view name) {
    if (name.empty()) return nullptr;
    if (Texture* texture = cached(name)) return texture;
    const PictureFile file = findFile(name);
    if (Texture* texture = cached(file.path)) return texture;

    auto bytes = file.path.empty() ? std::nullopt : files::read(file.path);
    Texture* texture = bytes ? decode(std::move(*bytes), file.density) : nullptr;
    if (texture)
        cache()[file.path] = {texture, pixelBytesOf(*texture, file.density), ++askings};
    else
        logError("%s picture: %s", bytes ? "Bad" : "Missing", std::string(name).c_str());
    return texture;
}

bool Texture::exists(std::string_view name) {
    return cached(name) || !findFile(name).path.empty();
}

Texture* Texture::decode(std::string bytes, float density) {
    const auto [width, height] = pixelSize(bytes);
    if (std::min(width, height) < 1 || std::max(width, height) > kLongestSide || width * height > kMostPixels)
        return nullptr;
    return create<Texture>(Size{width / density, height / density},
                           [bytes = std::move(bytes)] { return Bitmap::decode(bytes); });
}

void Texture::addToCache(const std::string& key, Texture& texture) {
    cache()[key] = {&texture};
}

void Texture::removeFromCache(const std::string& key) {
    cache().erase(key);
    cache().erase(findFile(key).path);
}

void Texture::trimCache(std::size_t keptBytes) {
    std::vector<Cache::iterator> unused;
    std::size_t unusedBytes = 0;
    for (auto entry = cache().begin(); entry != cache().end(); ++entry) {
        if (entry->second.pixelBytes == 0 || entry->second.texture->referenceCount() > 1) continue;
        unused.push_back(entry);
        unusedBytes += entry->second.pixelBytes;
    }
    if (unusedBytes <= keptBytes) return;
    std::ranges::sort(unused, std::less{}, [](Cache::iterator entry) { return entry->second.lastAsked; });
    for (const Cache::iterator entry : unused) {
        unusedBytes -= entry->second.pixelBytes;
        cache().erase(entry);
        if (unusedBytes <= keptBytes) return;
    }
}

} // namespace engine
