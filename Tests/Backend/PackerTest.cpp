/*
 * Packs small content folders and checks either the packages that come out or the error and the
 * absence of output. A test writes tables under Master and maps under Rooms, on top of the version
 * table and the promotions that the fixture provides. It then runs pack and reads a table back by
 * unzipping, unscrambling and parsing the package.
 */
#include "Backend/Packer.h"

#include "Backend/Csv.h"
#include "Backend/Packages.h"
#include "Engine/Services/Json.h"
#include "Engine/Services/Zip.h"
#include "Support/Folders.h"
#include "Utils/Codec/Scramble.h"

#include <gmock/gmock.h>

namespace {

class Packer : public testing::Test {
protected:
    Packer() {
        folder.write("Master/version_info.csv",
                     "id,event_version,tmx_version,banner_version\nINTEGER,INTEGER,INTEGER,INTEGER\n1,1,1,7\n");
        folder.write("Master/promotions.json", "{}");
    }

    void pack() { backend::pack(folder.path(), output); }
    // Rows 0 and 1 of a packed table hold the column names and types, so the first record is at
    // index 2. A package that is missing or cannot be unzipped makes value() throw.
    picojson::value table(std::string_view package, const std::string& name) const {
        const auto zip = backend::readFile(output / backend::packageFileName(package));
        return engine::json::parse(scramble(engine::zip::readFirstEntry(zip.value()).value()))
            .get("gameMaster")
            .get(name);
    }

    support::TemporaryFolder folder;
    const std::filesystem::path output = folder.path() / "out";
};

TEST_F(Packer, PacksSpreadsheetTextAndRoomsAndRaisesTheVersionsOfWhatItPacked) {
    // One table gathers the quirks of spreadsheet exports: a byte order mark, CRLF line ends, a
    // blank line, a quoted cell with a comma, doubled quotes and a line break, an empty number and
    // no final line end.
    folder.write("Master/word.csv",
                 "\xEF\xBB\xBFid,text,size\r\nINTEGER,TEXT,REAL\r\n\r\n1,\"a, \"\"b\"\"\r\nc\",\r\n2,007,0.5");
    folder.write("Master/tiled.csv", "id,tmx\nINTEGER,TEXT\n1,hall.tmx\n");
    folder.write("Rooms/hall.tmx", "<map/>");
    pack();

    // The line break within the cell becomes a plain "\n", the empty REAL becomes 0, and 007 keeps
    // its zeros because its column is TEXT.
    EXPECT_EQ(table("game", "word").serialize(),
              R"([{"key_0":"id","key_1":"text","key_2":"size","num":3},)"
              R"({"key_0":"INTEGER PRIMARY KEY NOT NULL","key_1":"TEXT NOT NULL","key_2":"REAL NOT NULL","num":3},)"
              R"({"key_0":1,"key_1":"a, \"b\"\nc","key_2":0},{"key_0":2,"key_1":"007","key_2":0.5}])");
    // The cell named a file, and the package holds that file's content in its place.
    EXPECT_EQ(table("tmx", "tiled").get(2).get("key_1").to_str(), "<map/>");
    const auto versions = table("version-master", "version_info").get(2);
    // The keys 1 to 3 are the event, tmx and banner versions. The first two started at 1 and must
    // have risen, while the third stays at 7.
    EXPECT_GT(versions.get("key_1").get<double>(), 1);
    EXPECT_GT(versions.get("key_2").get<double>(), 1);
    EXPECT_EQ(versions.get("key_3").get<double>(), 7);
}

TEST_F(Packer, StopsAtAMalformedTableWithFileAndLineAndWritesNothing) {
    // In order: id is not the first column, an unknown type, a missing cell, a fractional id, a
    // quote that is never closed, a repeated id and a map file that does not exist. Lines count
    // from 1 with blank ones included, and the open quote is reported where it begins.
    const std::pair<const char*, const char*> faults[] = {
        {"tmx,id\nTEXT,INTEGER\n", ":1: "},
        {"id,tmx\nINTEGER,BLOB\n", ":2: "},
        {"id,tmx\nINTEGER,TEXT\n1\n", ":3: "},
        {"id,tmx\nINTEGER,TEXT\n1.5,hall.tmx\n", ":3: "},
        {"id,tmx\nINTEGER,TEXT\n1,\"hall.tmx\n2,hall.tmx\n", ":3: "},
        {"id,tmx\nINTEGER,TEXT\n1,hall.tmx\n1,hall.tmx\n", ":4: "},
        {"id,tmx\nINTEGER,TEXT\n\n\n1,cellar.tmx\n", ":5: "},
    };
    folder.write("Rooms/hall.tmx", "<map/>");
    for (const auto& [text, line] : faults) {
        folder.write("Master/tiled.csv", text);
        EXPECT_THAT([&] { pack(); },
                    testing::ThrowsMessage<backend::ContentError>(testing::HasSubstr(std::string("tiled.csv") + line)))
            << text;
    }
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(Packer, StopsAtARoomMapThatTheGameCannotReadAndNamesIt) {
    constexpr const char* kReadable = "<map width='1' height='1' tilewidth='48' tileheight='48'/>";
    // A layer a tile short, which the game refuses within its bounds.
    constexpr const char* kShort = "<map width='2' height='1' tilewidth='48' tileheight='48'>"
                                   "<layer name='Tile_Wall' width='2' height='1'><data encoding='csv'>1</data></layer>"
                                   "</map>";
    folder.write("Master/room.csv", "id,name\nINTEGER,TEXT\n1,Hall\n2,Stair\n");
    // Scroll row 1 gives room 2 the map 3, stair_top.tmx. Map 2, stair.tmx, is therefore not used
    // to build a room, and its fault goes unreported.
    folder.write("Master/scroll_map.csv", "id,room_id,tmx_id\nINTEGER,INTEGER,INTEGER\n1,2,3\n");
    folder.write("Master/tiled.csv", "id,tmx\nINTEGER,TEXT\n1,hall.tmx\n2,stair.tmx\n3,stair_top.tmx\n");
    const std::pair<const char*, const char*> cases[] = {
        {"hall.tmx", "hall.tmx"},           // the map of a room
        {"stair_top.tmx", "stair_top.tmx"}, // the map of a scroll row
        {"stair.tmx", nullptr},             // a scroll room is built from its rows alone
    };
    for (const auto& [broken, named] : cases) {
        // Exactly one of the three maps is broken in each round. The string_view makes this a
        // comparison of the text and not of two pointers.
        for (const char* map : {"hall.tmx", "stair.tmx", "stair_top.tmx"})
            folder.write(std::string("Rooms/") + map, map == std::string_view(broken) ? kShort : kReadable);
        // Clears what an earlier round packed, so that the check for absent output speaks of this
        // round alone.
        std::filesystem::remove_all(output);
        if (named) {
            EXPECT_THAT([&] { pack(); }, testing::ThrowsMessage<backend::ContentError>(testing::HasSubstr(named)))
                << broken;
            EXPECT_FALSE(std::filesystem::exists(output));
        } else {
            EXPECT_NO_THROW(pack()) << broken;
        }
    }
}

TEST_F(Packer, StopsAtARoomMapWhoseIdIsNotItsRowAndNamesTheRow) {
    const std::pair<const char*, const char*> faults[] = {
        // Room 2 is built from the second row, which a check by id takes for the map of a room 9 that there is not.
        {"1,hall.tmx\n9,broken.tmx\n", "tiled.csv:4: "},
        {"1,hall.tmx\n3,hall.tmx\n", "tiled.csv:4: "},
        {"2,hall.tmx\n1,hall.tmx\n", "tiled.csv:3: "},
        {"0,hall.tmx\n1,hall.tmx\n2,hall.tmx\n", "tiled.csv:3: "},
    };
    folder.write("Master/room.csv", "id,name\nINTEGER,TEXT\n1,Hall\n2,Stair\n");
    folder.write("Rooms/hall.tmx", "<map width='1' height='1' tilewidth='48' tileheight='48'/>");
    // Well-formed XML without a map in it. The error must still name the row in tiled.csv.
    folder.write("Rooms/broken.tmx", "<nap/>");
    for (const auto& [rows, named] : faults) {
        folder.write("Master/tiled.csv", std::string("id,tmx\nINTEGER,TEXT\n") + rows);
        std::filesystem::remove_all(output);
        EXPECT_THAT([&] { pack(); }, testing::ThrowsMessage<backend::ContentError>(testing::HasSubstr(named))) << rows;
        EXPECT_FALSE(std::filesystem::exists(output)) << rows;
    }
}

} // namespace
