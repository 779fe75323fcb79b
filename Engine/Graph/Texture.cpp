#include "Engine/Graph/Texture.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Services/Files.h"

#include <algorithm>
#include <filesystem>
#include <limits>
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
    std::string path;
    float density = 1;
};

std::string doubledName(std::string_view name) {
    std::filesystem::path doubled = name;
    doubled.replace_filename(doubled.stem().string() + "@2x" + doubled.extension().string());
    return doubled.string();
}

/// The file of the name and its doubled twin beside it, else the doubled file of the name; nothing when there is none.
/// A twin is looked for only in the folder of the first, so that two pictures of one name in different search paths
/// never pair.
std::vector<PictureFile> findFiles(std::string_view name) {
    if (name.empty()) return {};
    if (std::string path = files::resolve(name); !path.empty()) {
        std::vector<PictureFile> found{{path}};
        if (std::string twin = files::resolve(doubledName(path)); !twin.empty())
            found.push_back({std::move(twin), kDoubleDensity});
        return found;
    }
    if (std::string path = files::resolve(doubledName(name)); !path.empty()) return {{std::move(path), kDoubleDensity}};
    return {};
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

bool fits(Size pixels) {
    const auto [width, height] = pixels;
    return std::min(width, height) >= 1 && std::max(width, height) <= kLongestSide && width * height <= kMostPixels;
}

std::function<Bitmap()> decoderOf(std::string bytes) {
    return [bytes = std::move(bytes)] { return Bitmap::decode(bytes); };
}

/// The picture of the files' bytes; null when the first is none. A twin that does not match is left out.
Texture* decodeFiles(const std::vector<PictureFile>& found, std::vector<std::string> bytes) {
    const Size pixels = pixelSize(bytes.front());
    if (!fits(pixels)) return nullptr;
    const float density = found.front().density;
    std::vector<Texture::PixelSet> sets{{density, decoderOf(std::move(bytes.front()))}};
    if (bytes.size() > 1) {
        const Size twin = pixelSize(bytes.back());
        if (fits(twin) && twin == Size{pixels.width * kDoubleDensity, pixels.height * kDoubleDensity})
            sets.push_back({kDoubleDensity, decoderOf(std::move(bytes.back()))});
        else
            logError("Picture %s is not twice the size of %s", found.back().path.c_str(), found.front().path.c_str());
    }
    return create<Texture>(Size{pixels.width / density, pixels.height / density}, std::move(sets));
}

std::size_t pixelBytesOf(const Texture& texture) {
    const Size size = texture.size();
    const float density = texture.densityFor(std::numeric_limits<float>::max());
    return static_cast<std::size_t>(size.width * density) * static_cast<std::size_t>(size.height * density) *
           Bitmap::kBytesPerPixel;
}

} // namespace

Texture::Texture(Size size, std::vector<PixelSet> sets) : size_(size), sets_(std::move(sets)) {
    std::ranges::sort(sets_, std::less{}, &PixelSet::density);
}

float Texture::densityFor(float pixelScale) const {
    return setFor(pixelScale).density;
}

Bitmap Texture::makePixels(float pixelScale) const {
    return setFor(pixelScale).make();
}

const Texture::PixelSet& Texture::setFor(float pixelScale) const {
    const auto enough = std::ranges::find_if(sets_, [&](const PixelSet& set) { return set.density >= pixelScale; });
    return enough == sets_.end() ? sets_.back() : *enough;
}

Texture* Texture::load(std::string_view name) {
    if (name.empty()) return nullptr;
    if (Texture* texture = cached(name)) return texture;
    const std::vector<PictureFile> found = findFiles(name);
    if (found.empty()) {
        logError("Missing picture: %s", std::string(name).c_str());
        return nullptr;
    }
    const std::string& key = found.front().path;
    if (Texture* texture = cached(key)) return texture;

    std::vector<std::string> bytes;
    for (const PictureFile& file : found) {
        auto read = files::read(file.path);
        if (!read) break;
        bytes.push_back(std::move(*read));
    }
    const bool isRead = !bytes.empty();
    Texture* texture = isRead ? decodeFiles(found, std::move(bytes)) : nullptr;
    if (texture)
        cache()[key] = {texture, pixelBytesOf(*texture), ++askings};
    else
        logError("%s picture: %s", isRead ? "Bad" : "Missing", std::string(name).c_str());
    return texture;
}

bool Texture::exists(std::string_view name) {
    return cached(name) || !findFiles(name).empty();
}

Texture* Texture::decode(std::string bytes, float density) {
    return decodeFiles({{{}, density}}, {std::move(bytes)});
}

void Texture::addToCache(const std::string& key, Texture& texture) {
    cache()[key] = {&texture};
}

void Texture::removeFromCache(const std::string& key) {
    cache().erase(key);
    if (const auto found = findFiles(key); !found.empty()) cache().erase(found.front().path);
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
