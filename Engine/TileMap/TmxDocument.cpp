/*
 * Turns the text of an orthogonal, finite TMX map into plain data. Tilesets come first, inline or
 * from files of their own, then the layers, walked recursively so that groups pass their look
 * down. Tile data may be XML elements, CSV or Base64, the last also compressed, and must fill its
 * layer exactly. Helpers throw BadMap at input they refuse, and the public entry turns that into
 * one log line and an empty result. Vertical positions and offsets change from downward to upward
 * on the way.
 */
#include "Engine/TileMap/TmxDocument.h"

#include "Engine/Core/Log.h"
#include "Engine/Graph/Texture.h"
#include "Engine/Services/Files.h"

#include <openssl/evp.h>
#include <pugixml.hpp>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <stdexcept>

namespace engine {

namespace {

namespace fs = std::filesystem;
using Element = pugi::xml_node;

// Holds for columns and rows as well as for tile sides. A layer of 2048 by 2048 still fails on the
// total below, which 1024 by 1024 just uses up.
constexpr int kLongestSide = 2048;
// Each group is one more recursive call, so this bounds the stack.
constexpr int kDeepestGroup = 32;
/// All layers of a map together: a few kilobytes of packed data may claim millions of tiles.
constexpr std::size_t kMostTiles = std::size_t{1} << 20;
constexpr std::size_t kBytesPerTile = 4;

struct BadMap : std::runtime_error {
    using runtime_error::runtime_error;
};

// A missing attribute reads as an empty string, the same as an empty one.
std::string textOf(Element element, const char* attribute) {
    return element.attribute(attribute).value();
}

/// Not the XML library's own conversion, which follows the locale.
float numberOf(Element element, const char* attribute) {
    return Value(textOf(element, attribute)).asFloat();
}

int sideOf(Element element, const char* attribute) {
    // A missing or non-numeric attribute reads as 0, which the range refuses.
    const int side = element.attribute(attribute).as_int();
    if (side < 1 || side > kLongestSide) throw BadMap(formatText("bad %s of a %s", attribute, element.name()));
    return side;
}

Size tileSizeOf(Element element) {
    return {static_cast<float>(sideOf(element, "tilewidth")), static_cast<float>(sideOf(element, "tileheight"))};
}

// The element is a handle into `document`, which must outlive it; the text itself is copied.
Element rootOf(pugi::xml_document& document, std::string_view text, const char* name) {
    const auto result = document.load_buffer(text.data(), text.size());
    if (!result) throw BadMap(result.description());
    if (!document.child(name)) throw BadMap(formatText("no %s element", name));
    return document.child(name);
}

/// The editor writes paths from the folder that the map was saved in, which a map that came as text has left.
std::string locate(const fs::path& folder, const fs::path& source, bool (*exists)(std::string_view)) {
    // From folder "maps", "../art/tiles.png" becomes "art/tiles.png"; if that does not exist,
    // "tiles.png" is left to the search paths.
    const std::string beside = (folder / source).lexically_normal();
    return exists(beside) ? beside : source.filename().string();
}

std::string withoutSpaces(std::string text) {
    // Taken as unsigned, so that bytes from 0x80 up do not count as below a space.
    std::erase_if(text, [](unsigned char character) { return character <= ' '; });
    return text;
}

std::vector<unsigned char> fromBase64(const std::string& text) {
    std::vector<unsigned char> bytes(text.size());
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    // Four characters decode to three bytes, with a zero byte for each '=': "AQ==" gives length 3,
    // less 2 for the padding, so one byte.
    const auto padding = std::ranges::count(text, '=');
    // A failed decode returns -1, which is below even a padding of 0.
    if (length < padding) throw BadMap("bad Base64");
    bytes.resize(length - padding);
    return bytes;
}

std::vector<unsigned char> inflated(std::vector<unsigned char> packed, std::size_t size) {
    // Adding 32 to the window bits lets zlib detect either header by itself.
    constexpr int kZlibOrGzip = MAX_WBITS + 32;
    // The size comes from the layer's sides, not from the packed data, so the data cannot make the
    // buffer grow.
    std::vector<unsigned char> bytes(size);
    z_stream stream{.next_in = packed.data(),
                    .avail_in = static_cast<uInt>(packed.size()),
                    .next_out = bytes.data(),
                    .avail_out = static_cast<uInt>(size)};
    // The fit must be exact: data that inflates to more never reaches the end of the stream, and
    // less leaves `avail_out` above 0.
    const bool isWhole = inflateInit2(&stream, kZlibOrGzip) == Z_OK && inflate(&stream, Z_FINISH) == Z_STREAM_END;
    // Comes before the throw, so that zlib's state is freed for bad data too.
    inflateEnd(&stream);
    if (!isWhole || stream.avail_out != 0) throw BadMap("bad compressed layer");
    return bytes;
}

std::vector<TmxTile> readBase64Tiles(Element data, std::size_t count) {
    auto bytes = fromBase64(withoutSpaces(data.child_value()));
    const std::string compression = textOf(data, "compression");
    if (compression == "zlib" || compression == "gzip")
        bytes = inflated(std::move(bytes), count * kBytesPerTile);
    else if (!compression.empty())
        throw BadMap("unknown compression " + compression);

    std::vector<TmxTile> tiles(bytes.size() / kBytesPerTile);
    // Little-endian on every machine: the bytes 05 00 00 80 become 0x80000005, gid 5 flipped in x.
    for (std::size_t i = 0; i < tiles.size() * kBytesPerTile; ++i)
        tiles[i / kBytesPerTile].bits |= std::uint32_t{bytes[i]} << (i % kBytesPerTile * 8);
    return tiles;
}

std::vector<TmxTile> readCsvTiles(Element data) {
    const std::string text = withoutSpaces(data.child_value());
    const char* const end = text.data() + text.size();
    std::vector<TmxTile> tiles;
    for (const char* next = text.data(); next != end;) {
        const auto [rest, error] = std::from_chars(next, end, tiles.emplace_back().bits);
        // An empty entry, a sign or a number beyond 32 bits is refused; a comma after the last
        // number is accepted.
        if (error != std::errc{} || (rest != end && *rest != ',')) throw BadMap("bad CSV layer");
        next = rest == end ? end : rest + 1;
    }
    return tiles;
}

std::vector<TmxTile> readTiles(Element data, std::size_t count) {
    const std::string encoding = textOf(data, "encoding");
    if (encoding == "csv") return readCsvTiles(data);
    if (encoding == "base64") return readBase64Tiles(data, count);
    if (!encoding.empty()) throw BadMap("unknown encoding " + encoding);

    // Without an encoding each cell is an element, and one without a gid is empty. A missing
    // `data` element gives no tiles and fails the count in `readLayer`.
    std::vector<TmxTile> tiles;
    for (const Element tile : data.children("tile")) tiles.push_back({tile.attribute("gid").as_uint()});
    return tiles;
}

TmxTileset readTileset(Element element, fs::path folder) {
    // Read before `element` may change to the root of an external file, since the first gid stands
    // in the map.
    TmxTileset tileset{.firstGid = element.attribute("firstgid").as_int(1)};
    // Lives as long as the function, because `element` may come to point into it.
    pugi::xml_document external;
    if (const std::string source = textOf(element, "source"); !source.empty()) {
        const std::string file = locate(folder, source, files::exists);
        const auto text = files::read(file);
        if (!text) throw BadMap("missing tileset " + source);
        element = rootOf(external, *text, "tileset");
        // Pictures of an external tileset are named from its own folder, not the map's.
        folder = fs::path(files::resolve(file)).parent_path();
    }

    tileset.tileSize = tileSizeOf(element);
    tileset.margin = std::max(0.F, numberOf(element, "margin"));
    // Never negative, so that `TilePictures` can divide by a tile side, at least 1, plus the
    // spacing.
    tileset.spacing = std::max(0.F, numberOf(element, "spacing"));
    tileset.drawOffset = {numberOf(element.child("tileoffset"), "x"), -numberOf(element.child("tileoffset"), "y")};
    const auto pictureOf = [&](Element image) { return locate(folder, textOf(image, "source"), Texture::exists); };
    if (const Element image = element.child("image")) tileset.picture = pictureOf(image);
    for (const Element tile : element.children("tile")) {
        if (const Element image = tile.child("image"))
            tileset.tilePictures[tile.attribute("id").as_int()] = pictureOf(image);
    }
    return tileset;
}

/// `layer` comes with the look that it inherits from its groups; `tilesBefore` are those of the map's earlier layers.
TmxLayer readLayer(Element element, TmxLayer layer, std::size_t tilesBefore) {
    layer.name = textOf(element, "name");
    layer.columns = sideOf(element, "width");
    layer.rows = sideOf(element, "height");
    const auto count = static_cast<std::size_t>(layer.columns) * layer.rows;
    // Tested before any tile is read. Earlier layers passed the same test, so the subtraction
    // cannot wrap below zero.
    if (count > kMostTiles - tilesBefore) throw BadMap(formatText("more than %zu tiles in all layers", kMostTiles));
    layer.tiles = readTiles(element.child("data"), count);
    if (layer.tiles.size() != count) throw BadMap("wrong number of tiles in layer " + layer.name);
    return layer;
}

// In a map 320 high, a rectangle with y 40 and height 30 has its bottom at 70, so its upward y is
// 250; a tile object with the same numbers gets 280.
ValueMap readObject(Element element, float mapHeight) {
    const float height = numberOf(element, "height");
    // A tile object hangs on its bottom-left corner, every other on its top-left.
    const float bottom = numberOf(element, "y") + (element.attribute("gid") ? 0 : height);
    ValueMap object{
        {"name", textOf(element, "name")},     {"type", textOf(element, element.attribute("type") ? "type" : "class")},
        {"x", numberOf(element, "x")},         {"y", mapHeight - bottom},
        {"width", numberOf(element, "width")}, {"height", height},
    };
    for (const Element property : element.child("properties").children("property")) {
        // A value of several lines stands in the element's content instead of the attribute.
        const Value value = property.attribute("value").as_string(property.child_value());
        // Only a bool is converted; other types keep their text, which `Value` converts when
        // asked.
        object[textOf(property, "name")] = textOf(property, "type") == "bool" ? Value(value.asBool()) : value;
    }
    return object;
}

std::size_t tileCountOf(const TmxDocument& map) {
    std::size_t count = 0;
    for (const TmxLayer& layer : map.layers) count += layer.tiles.size();
    return count;
}

void readLayers(Element parent, const TmxLayer& inherited, int depth, TmxDocument& map) {
    if (depth > kDeepestGroup) throw BadMap("groups nested too deeply");
    for (const Element element : parent.children()) {
        const float opacity = element.attribute("opacity") ? std::clamp(numberOf(element, "opacity"), 0.F, 1.F) : 1;
        // Combined with the parent's look: opacity 0.5 in a group of 0.5 gives 0.25, offsets add
        // up, and a hidden group hides the layers within.
        const TmxLayer look{
            .visible = inherited.visible && element.attribute("visible").as_bool(true),
            .opacity = inherited.opacity * opacity,
            .offset = inherited.offset + Vec2{numberOf(element, "offsetx"), -numberOf(element, "offsety")},
        };
        const std::string_view kind = element.name();
        if (kind == "layer") {
            map.layers.push_back(readLayer(element, look, tileCountOf(map)));
        } else if (kind == "group") {
            readLayers(element, look, depth + 1, map);
        } else if (kind == "objectgroup") {
            // Only name and objects are kept, so the look of enclosing groups does not apply here.
            ObjectGroup group{textOf(element, "name")};
            for (const Element object : element.children("object"))
                group.objects.push_back(readObject(object, static_cast<float>(map.rows) * map.tileSize.height));
            map.objectGroups.push_back(std::move(group));
        }
    }
}

TmxDocument readMap(Element element, const fs::path& folder) {
    if (std::string_view(element.attribute("orientation").as_string("orthogonal")) != "orthogonal")
        throw BadMap("not orthogonal");
    if (element.attribute("infinite").as_bool()) throw BadMap("infinite");

    TmxDocument map{sideOf(element, "width"), sideOf(element, "height"), tileSizeOf(element)};
    for (const Element tileset : element.children("tileset")) map.tilesets.push_back(readTileset(tileset, folder));
    // `TilePictures` searches by first gid and needs this order.
    std::ranges::sort(map.tilesets, {}, &TmxTileset::firstGid);
    // Comes after the map's rows and tile size are set, as objects need them to turn y upward.
    readLayers(element, {}, 0, map);
    return map;
}

} // namespace

std::optional<TmxDocument> TmxDocument::parse(std::string_view text, const std::string& folder) {
    // Only BadMap ends here; other exceptions, such as a lack of memory, go on to the caller.
    try {
        pugi::xml_document document;
        return readMap(rootOf(document, text, "map"), folder);
    } catch (const BadMap& error) {
        logError("Cannot read a tile map: %s", error.what());
        return std::nullopt;
    }
}

} // namespace engine
