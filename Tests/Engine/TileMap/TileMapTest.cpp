/*
 * Loads small tile maps from files and from text, then checks their gids, objects, layers and
 * drawn pixels. Fixture files are found through the search path that TileMaps sets, and a captured
 * log shows whether loading complained. Tests of appearance render the map with the software
 * renderer and sample the frame; the test of culling renders with a counter in place of a
 * renderer. Rows of tiles count from the top down, while positions and picture coordinates count
 * from the bottom up.
 */
#include "Engine/TileMap/TileMap.h"

#include "Engine/Core/Log.h"
#include "Engine/Graph/Renderer.h"
#include "Engine/Sdl/SoftwareRenderer.h"
#include "Engine/Services/Files.h"
#include "Engine/Widgets/Panel.h"
#include "Support/CapturedLog.h"
#include "Support/Folders.h"
#include "Support/Pixels.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using support::colorAt;

// Colours are written as colorAt() gives them, 0xRRGGBB; a pixel where nothing was drawn reads 0.
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kYellow = 0xFFFF00;

/// The fixtures are one map of 4 x 3 tiles of 8 pixels in each encoding. Tiles 1 to 3 are red, green and blue; tile 4
/// is red and green above blue and yellow; magenta lies between them. tiled.tmx was written by the Tiled editor itself
/// (`tiled --export-map tmx` of Debian 12), with its objects of every shape.
class TileMaps : public testing::Test {
protected:
    TileMaps() {
        files::setAssetRoot(support::sourceFolder() / "Tests/Engine/TileMap");
        // With this search path the tests name their maps, and the maps their tilesets, without a
        // folder.
        files::setSearchPaths({"Fixtures"});
    }

    static Bitmap pictureOf(Node& node) {
        // A new renderer for each picture means that nothing of an earlier one remains in the
        // frame. The frame is read only after the node is rendered.
        const auto renderer = createSoftwareRenderer();
        renderer->beginFrame();
        node.render(*renderer, {});
        return renderer->readFrame();
    }

    /// Top left, top right, bottom left, bottom right.
    static std::array<std::uint32_t, 4> quartersOf(const Bitmap& picture, float column, float row) {
        // The map has three rows, so row 2 is the lowest and starts at y = 0. Column 1, row 1
        // gives the corner (8, 8), and its top left quarter is sampled at (10, 14). The samples
        // lie inside the quarters, clear of their borders.
        const Vec2 corner{column * 8, (2 - row) * 8};
        return {colorAt(picture, corner + Vec2{2, 6}), colorAt(picture, corner + Vec2{6, 6}),
                colorAt(picture, corner + Vec2{2, 2}), colorAt(picture, corner + Vec2{6, 2})};
    }

    support::CapturedLog log;
};

TEST_F(TileMaps, EveryEncodingGivesTheSameGidsFromTheTopRowDown) {
    for (const char* file : {"xml.tmx", "csv.tmx", "base64.tmx", "zlib.tmx", "gzip.tmx", "tiled.tmx"}) {
        const TileMap* map = TileMap::fromFile(file);
        ASSERT_TRUE(map) << file;
        std::string gids;
        // Both loops run one cell past the map on each side, so the zeros around the digits show
        // that a cell outside it reads as 0. The group "012300" is the top row: outside, 1, 2, 3,
        // an empty cell, outside.
        for (int row = -1; row <= map->rows(); ++row) {
            for (int column = -1; column <= map->columns(); ++column)
                gids += std::to_string(map->layer("Floor")->gidAt(column, row));
            gids += ' ';
        }
        EXPECT_EQ(gids, "000000 012300 044440 044010 000000 ") << file;
        EXPECT_EQ(map->contentSize(), (Size{32, 24}));
    }
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(TileMaps, ObjectsCountUpwardAndHaveAnIdOnlyAsAProperty) {
    const auto& objects = TileMap::fromFile("zlib.tmx")->objectGroup("Objects")->objects;
    ASSERT_EQ(objects.size(), 2U);
    const ValueMap& door = objects[0];
    EXPECT_EQ(door.at("x").asInt(), 8);
    EXPECT_EQ(door.at("y").asInt(), 16);
    EXPECT_EQ(door.at("width").asInt(), 16);
    // Tiled numbers its objects itself with an attribute. That number must not show up here: the
    // second object has no id property, and so no "id".
    EXPECT_EQ(door.at("id").asInt(), 3);
    EXPECT_EQ(door.at("name").asString(), "gate");
    EXPECT_EQ(door.at("type").asString(), "exit");
    EXPECT_EQ(door.at("locked").asInt(), 1);
    EXPECT_EQ(door.at("text").asString(), "two\nlines");

    const ValueMap& tileObject = objects[1];
    EXPECT_EQ(tileObject.at("y").asInt(), 8);
    EXPECT_FALSE(tileObject.contains("id"));
}

TEST_F(TileMaps, ObjectsOfEveryShapeStandOnTheirBottomLeftCornerInTheEditorsOwnFile) {
    const TileMap* map = TileMap::fromFile("tiled.tmx");
    ASSERT_TRUE(map);
    const auto& objects = map->objectGroup("Objects")->objects;
    ASSERT_EQ(objects.size(), 4U);
    // The y values are bottom edges measured upward. The gate stands at 16 and is 8 high, so it
    // touches the top of the map at 24. All the numbers are exact in binary, which lets the floats
    // be compared with EXPECT_EQ.
    const std::vector<std::tuple<std::string, float, float, float, float>> places{
        {"gate", 8, 16, 16, 8}, {"chest", 24, 8, 8, 8}, {"spot", 4.5F, 4, 0, 0}, {"pool", 0, 8, 16, 8}};
    for (std::size_t i = 0; i < places.size(); ++i) {
        const auto& [name, x, y, width, height] = places[i];
        const ValueMap& object = objects[i];
        EXPECT_EQ(object.at("name").asString(), name);
        EXPECT_EQ(object.at("x").asFloat(), x) << name;
        EXPECT_EQ(object.at("y").asFloat(), y) << name;
        EXPECT_EQ(object.at("width").asFloat(), width) << name;
        EXPECT_EQ(object.at("height").asFloat(), height) << name;
        // Of the four objects only the gate has an id as a property.
        EXPECT_EQ(object.contains("id"), i == 0) << name;
    }
    EXPECT_EQ(objects[0].at("id").asInt(), 3);
    EXPECT_EQ(objects[0].at("speed").asFloat(), 1.5F);
    EXPECT_EQ(objects[0].at("text").asString(), "two\nlines");

    const TileLayer* roof = map->layer("Roof");
    // A layer hidden in the editor is still loaded whole: its gids can be read and it can be shown
    // later.
    EXPECT_FALSE(roof->isVisible());
    EXPECT_EQ(roof->zOrder(), 1);
    EXPECT_EQ(roof->opacity(), 128);
    EXPECT_EQ(roof->gidAt(3, 2), 2);
}

TEST_F(TileMaps, FlipFlagsTurnTheTiles) {
    using testing::ElementsAre;
    // gidAt() gives 4 for all six cells looked at here, as the test of the encodings shows, so the
    // flags can be seen only in the picture. Column 0 of row 1 is the tile unturned, the measure
    // for the others.
    const Bitmap picture = pictureOf(*TileMap::fromFile("csv.tmx"));
    EXPECT_THAT(quartersOf(picture, 0, 1), ElementsAre(kRed, kGreen, kBlue, kYellow));
    EXPECT_THAT(quartersOf(picture, 1, 1), ElementsAre(kGreen, kRed, kYellow, kBlue)) << "x";
    EXPECT_THAT(quartersOf(picture, 2, 1), ElementsAre(kBlue, kYellow, kRed, kGreen)) << "y";
    // The diagonal flip swaps the top right and bottom left quarters; the other two stay in place.
    EXPECT_THAT(quartersOf(picture, 3, 1), ElementsAre(kRed, kBlue, kGreen, kYellow)) << "diagonal";
    // A turn is a diagonal flip followed by a flip along one axis. Red, blue, green, yellow after
    // the diagonal becomes blue, red, yellow, green when flipped in x, a turn to the right.
    // Flipping in y instead gives the turn to the left. With the axis flip first, the two turns
    // would change places.
    EXPECT_THAT(quartersOf(picture, 0, 2), ElementsAre(kBlue, kRed, kYellow, kGreen)) << "turned right";
    EXPECT_THAT(quartersOf(picture, 1, 2), ElementsAre(kGreen, kYellow, kRed, kBlue)) << "turned left";
}

TEST_F(TileMaps, AHiddenTileKeepsItsGidAndARemovedOneDoesNot) {
    TileMap* map = TileMap::fromFile("csv.tmx");
    TileLayer* floor = map->layer("Floor");
    floor->setTileVisible(0, 0, false);
    floor->removeTile(1, 0);
    // This column lies outside the map and must be ignored. Taken as an index, 1 * 4 - 2 = 2 would
    // remove the blue tile at column 2 of the top row, which the last check looks for.
    floor->removeTile(-2, 1);
    EXPECT_EQ(floor->gidAt(0, 0), 1);
    EXPECT_EQ(floor->gidAt(1, 0), 0);

    const Bitmap picture = pictureOf(*map);
    EXPECT_EQ(colorAt(picture, {4, 20}), 0U);
    EXPECT_EQ(colorAt(picture, {12, 20}), 0U);
    EXPECT_EQ(colorAt(picture, {20, 20}), kBlue);
}

TEST_F(TileMaps, LayersSortWithWhatIsAddedToTheMap) {
    TileMap* map = TileMap::fromFile("zlib.tmx");
    // The panel covers the leftmost column. It must lie above the floor but below the roof, which
    // hides it once the roof is shown.
    map->addChild(create<Panel>(Size{8, 24}, Skin::solid({255, 255, 0})), 0);
    EXPECT_EQ(colorAt(pictureOf(*map), {4, 20}), kYellow);
    map->layer("Roof")->setVisible(true);
    EXPECT_EQ(colorAt(pictureOf(*map), {4, 20}), kGreen);
}

TEST_F(TileMaps, TilesMeetWithoutSeamsAtOddScalesAndUpToTheScreensEdge) {
    TileMap* map = TileMap::fromFile("zlib.tmx");
    map->layer("Roof")->setVisible(true);
    for (const float scale : {3.3F, 4.0625F, 7.77F}) {
        map->setScale(scale);
        // The offset puts part of the map off the screen and sets the tiles between whole pixels,
        // where rounding each tile by itself could open gaps.
        map->setPosition({-30.5F, -20.25F});
        const Bitmap picture = pictureOf(*map);
        // The last pixel on the top and right is left out because the map may cover it only in
        // part.
        for (float y = 0; y < map->bounds().top() - 1; ++y) {
            for (float x = 0; x < map->bounds().right() - 1; ++x) {
                const std::uint32_t color = colorAt(picture, {x, y});
                // The pixel may hold no red or blue, and its green must be at least 0xF0. A gap
                // would show the black behind the map, and a sample from beside the tile would
                // bring in magenta.
                ASSERT_TRUE((color & ~kGreen) == 0 && color >= 0xF000) << x << ", " << y << " at " << scale;
            }
        }
    }
}

/// Counts the pictures that are drawn, and draws nothing.
class CountingRenderer : public Renderer {
public:
    void beginFrame() override {}
    void endFrame() override {}
    // A map draws each visible tile with a call of its own, so this count is the number of tiles
    // drawn.
    void drawTexture(Texture&, const Rect&, const Rect&, const DrawState&, Flip) override { ++pictures; }
    void fillRect(const Rect&, const DrawState&) override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}
    // This is the area the map can check its tiles against; without it there would be nothing to
    // leave out.
    Rect clip() const override { return {0, 0, 640, 1136}; }
    float pixelScale() const override { return 1; }
    Bitmap readFrame() override { return {}; }

    int pictures = 0;
};

TEST_F(TileMaps, OnlyTheTilesOnTheScreenAreDrawn) {
    // The map text below repeats this number in its attributes, so the two must change together.
    constexpr int kSide = 50;
    std::string gids;
    for (int i = 0; i < kSide * kSide; ++i) gids += i == 0 ? "1" : ",1";
    TileMap* map = TileMap::fromText(R"(<map width="50" height="50" tilewidth="8" tileheight="8">
        <tileset firstgid="1" source="swatches.tsx"/>
        <layer width="50" height="50"><data encoding="csv">)" +
                                     gids + "</data></layer></map>");
    ASSERT_TRUE(map);
    map->setScale(10);
    // The map is 4000 pixels wide and high and reaches past the screen on all sides. An offset of
    // 1000 is 12.5 tiles, so tiles are cut at the left edge and 9 columns show, not 8.
    map->setPosition({-1000, -1000});

    CountingRenderer renderer;
    map->render(renderer, {});
    // The screen shows 8 x 15 tiles of 80 pixels; a cell more on each side may reach into it.
    EXPECT_GT(renderer.pictures, 8 * 15);
    // This allows 198 of the 2500 tiles, far fewer than drawing them all.
    EXPECT_LE(renderer.pictures, 11 * 18);
}

// The map is two tiles wide and one high, so a layer that fits it needs exactly two gids.
std::string mapWith(const std::string& inside) {
    return R"(<map width="2" height="1" tilewidth="8" tileheight="8">)" + inside + "</map>";
}

std::string mapWithData(const std::string& attributes, const std::string& data) {
    return mapWith(R"(<layer width="2" height="1"><data )" + attributes + ">" + data + "</data></layer>");
}

TEST_F(TileMaps, AllLayersTogetherHoldAMillionTilesAtTheMost) {
    const auto layer = [](int columns, int rows) {
        // Each tile takes a digit and a comma, except that the last has no comma. Two tiles give
        // three characters, ",,,", and the loop turns them into "0,0". The cast comes first so
        // that the product is not computed as an int.
        std::string zeros(static_cast<std::size_t>(columns) * rows * 2 - 1, ',');
        for (std::size_t i = 0; i < zeros.size(); i += 2) zeros[i] = '0';
        return formatText(R"(<layer width="%d" height="%d"><data encoding="csv">)", columns, rows) + zeros +
               "</data></layer>";
    };
    // 1024 * 512 is 524288 tiles, and two such layers make 1048576, exactly the limit. They load;
    // a third layer of a single tile is too much, though each layer alone is small enough.
    const std::string halfOfAll = layer(1024, 512);
    EXPECT_TRUE(TileMap::fromText(mapWith(halfOfAll + halfOfAll)));
    EXPECT_EQ(TileMap::fromText(mapWith(halfOfAll + halfOfAll + layer(1, 1))), nullptr);
    EXPECT_THAT(log.errors(), testing::ElementsAre(testing::HasSubstr("tiles in all layers")));
}

TEST_F(TileMaps, AMapFromTextFindsItsTilesetByFileName) {
    // The folder in the source attribute is dropped and the bare file name is looked up in the
    // search paths, since a map from text has no folder of its own.
    EXPECT_TRUE(TileMap::fromText(mapWith(R"(<tileset firstgid="1" source="../../elsewhere/swatches.tsx"/>)")));
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(TileMaps, BadTextGivesNull) {
    // The same frame with good data loads, so the nulls below come from what each text changes.
    ASSERT_TRUE(TileMap::fromText(mapWithData("encoding='csv'", "1,2")));
    // The texts fail at different stages: as XML, as a map, at the tileset, at the size, and at
    // the data. The huge layer has a product that an int cannot hold, so its size must be refused
    // before anything is reserved for it. The last two share their data and differ in the
    // compression they name.
    for (const std::string& text : std::vector<std::string>{
             "",
             "0.000000",
             "<map",
             "<map/>",
             R"(<map orientation="isometric" width="2" height="1" tilewidth="8" tileheight="8"/>)",
             mapWith(R"(<tileset firstgid="1" source="missing.tsx"/>)"),
             mapWith(R"(<layer width="2000000000" height="2000000000"/>)"),
             mapWithData("encoding='csv'", "1"),
             mapWithData("encoding='csv'", "1,x"),
             mapWithData("encoding='base64'", "===="),
             mapWithData("encoding='base64'", "AQ*AAAIAAAA="),
             mapWithData("encoding='base64' compression='zlib'", "AQAAAAIAAAA="),
             mapWithData("encoding='base64' compression='zstd'", "AQAAAAIAAAA="),
         })
        EXPECT_EQ(TileMap::fromText(text), nullptr) << text;
    EXPECT_EQ(TileMap::fromFile("missing.tmx"), nullptr);
}

} // namespace
} // namespace engine
