/*
 * Exercises file lookup, file writing, the key-value store, property lists and zip reading against
 * real files. The Storage fixture points the global asset root and writable path at a temporary
 * folder, so the tests arrange files on disk and then read them back through the engine. Search
 * paths are global too and are set where a test needs them. The zip test works on strings in
 * memory and needs no fixture.
 */
#include <gmock/gmock.h>

#include "Engine/Services/Files.h"
#include "Engine/Services/KeyValueStore.h"
#include "Engine/Services/PropertyList.h"
#include "Engine/Services/Zip.h"
#include "Support/Folders.h"
#include "Support/SampleZip.h"

using namespace engine;

namespace {

struct Storage : testing::Test {
    Storage() {
        files::setAssetRoot(folder.path() / "assets");
        files::setWritablePath(folder.path() / "data");
    }

    support::TemporaryFolder folder;
};

TEST_F(Storage, SearchPathsAreTriedInOrderBeforeTheRoot) {
    folder.write("assets/a.txt", "root");
    folder.write("assets/one/a.txt", "one");
    const auto absolute = folder.write("assets/two/a.txt", "two");

    // The folder "none" does not exist; it is passed over and the file in "one" is found.
    files::setSearchPaths({"none", "one", "two"});
    EXPECT_EQ(files::read("a.txt"), "one");
    // An absolute path goes round the search order, which would have given "one".
    EXPECT_EQ(files::read(absolute.string()), "two");
    files::setSearchPaths({"two", "one"});
    EXPECT_EQ(files::read("a.txt"), "two");
    files::setSearchPaths({});
    EXPECT_EQ(files::read("a.txt"), "root");

    // The empty name and "one" lead to folders, "b.txt" to nothing. Each gives nullopt, which
    // differs from the empty string of an empty file.
    for (const char* name : {"", "one", "b.txt"}) EXPECT_EQ(files::read(name), std::nullopt) << name;
}

TEST_F(Storage, AWriteReplacesTheWholeFileOrReportsFailure) {
    // Nothing creates the folder "deep" beforehand, so the write has to.
    const auto path = files::writablePath() + "deep/file";
    const std::string bytes("a\0b", 3);
    EXPECT_TRUE(files::write(path, "a longer first version"));
    // The second text is shorter than the first, so bytes left over from the first would show in
    // the read below.
    EXPECT_TRUE(files::write(path, bytes));
    // A file stands where this path needs a folder, so the write must fail and leave that file as
    // it was.
    EXPECT_FALSE(files::write(path + "/below a file", "x"));
    EXPECT_EQ(files::read(path), bytes);

    EXPECT_TRUE(files::remove(path));
    EXPECT_FALSE(files::exists(path));
}

TEST_F(Storage, TheKeyValueStoreKeepsNumbersExactlyAndOutlivesDamage) {
    EXPECT_EQ(keyValueStore::getDouble("time", -9999), -9999);
    // The value needs 34 significant bits, more than a float holds, and its fraction of 1/8 is
    // exact in binary. Equality therefore holds only if the store keeps full double precision.
    keyValueStore::setDouble("time", 1798305632.125);
    keyValueStore::setInteger("count", 1);
    keyValueStore::setInteger("count", -2);
    EXPECT_EQ(keyValueStore::getDouble("time"), 1798305632.125);
    EXPECT_EQ(keyValueStore::getInteger("count"), -2);

    // The file is cut off in the middle of a tag after the store has used it. Reads must then fall
    // back to the default, and the next write must make the store usable again.
    folder.write("data/key-values.xml", "<values><val");
    EXPECT_EQ(keyValueStore::getInteger("count", 7), 7);
    keyValueStore::setInteger("count", 3);
    EXPECT_EQ(keyValueStore::getInteger("count", 7), 3);
}

TEST_F(Storage, APropertyListGivesItsScalarsAsText) {
    folder.write("assets/list.plist", R"(<plist version="1.0"><dict>
        <key>count</key> <integer>2</integer>
        <key>rows</key> <dict><key>first</key> <array><string> </string><real>1.50</real><true/></array></dict>
    </dict></plist>)");
    folder.write("assets/array.plist", "<plist><array/></plist>");

    const auto list = readPropertyList("list.plist").value();
    EXPECT_EQ(valueAt(list, "count").asInt(), 2);
    std::vector<std::string> row;
    for (const auto& value : valueAt(list, "rows").asMap().at("first").asList()) row.push_back(value.asString());
    // Text is kept as written: the lone space is not trimmed, 1.50 keeps its last zero, and the
    // empty true element becomes a word.
    EXPECT_THAT(row, testing::ElementsAre(" ", "1.50", "true"));

    // A list whose root is an array is refused, since the result is read by key.
    EXPECT_FALSE(readPropertyList("array.plist"));
    EXPECT_FALSE(readPropertyList("missing.plist"));
}

TEST(Zip, ReadsOnlyAnIntactEntryWithinTheLimit) {
    const auto archive = sampleZip();
    EXPECT_EQ(zip::readFirstEntry(archive, 1000), std::string(1000, 'x'));
    // The entry has 1000 bytes. A limit of exactly that passes; one less refuses the entry instead
    // of cutting it short.
    EXPECT_EQ(zip::readFirstEntry(archive, 999), std::nullopt);

    auto damaged = archive;
    // One flipped bit leaves the length as it was, so a check of sizes alone would miss it.
    damaged[33] ^= 1;
    for (const auto& bad : {damaged, archive.substr(0, 40), std::string("text"), std::string()}) {
        EXPECT_EQ(zip::readFirstEntry(bad), std::nullopt);
    }
}

} // namespace
