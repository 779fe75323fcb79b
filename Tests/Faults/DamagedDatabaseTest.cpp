// A database file with a few flipped bits in the pages of one master table. The start notices it, fetches the master
// data again where a server answers and waits for one where none does, and never touches the player's tables.

#include "Support/DamagedFiles.h"
#include "Support/DatabaseTest.h"
#include "Support/Game.h"

#include <fstream>

namespace {

using testing::ElementsAre;

using namespace support::paths;

constexpr auto kDamagedTable = "chara";
constexpr int kSavedEvent = 4201;

class ADamagedMasterTable : public support::DamagedFiles {
protected:
    ADamagedMasterTable() {
        saveGamesPassing({kSavedEvent});
        charas_ = rowsOf(kDamagedTable);
        saves_ = playerRows();
        flipBitsOf(kDamagedTable);
    }

    /// Three bits in the first page of the table, which the cipher then refuses to read.
    void flipBitsOf(const std::string& table) const {
        const support::RawDatabase raw;
        const int pageSize = std::stoi(raw.query("pragma page_size").at(0));
        const int rootPage =
            std::stoi(raw.query("select rootpage from sqlite_master where name = '" + table + "'").at(0));
        std::fstream file(database(), std::ios::in | std::ios::out | std::ios::binary);
        for (const int bit : {43, 301, 677}) {
            const std::streamoff offset = std::streamoff{rootPage - 1} * pageSize + bit % pageSize;
            char byte = 0;
            file.seekg(offset);
            file.get(byte);
            file.seekp(offset);
            file.put(static_cast<char>(byte ^ (1 << (bit % 8))));
        }
        ASSERT_TRUE(file.good());
    }

    /// The master data is whole again, and the saves are as they were.
    void expectHealed() {
        EXPECT_EQ(rowsOf(kDamagedTable), charas_);
        EXPECT_EQ(playerRows(), saves_);
        ASSERT_FALSE(state().charaMap.empty());
        EXPECT_EQ(state().getLeader().charaName, "Wren");
        EXPECT_TRUE(state().loadEvent(1) && state().isPassedEvent(kSavedEvent));
    }

    std::vector<std::string> charas_;
    std::vector<std::string> saves_;
};

TEST_F(ADamagedMasterTable, IsLoggedAndFetchedAgainWithEveryPackage) {
    startToTitle();
    EXPECT_TRUE(log.contains(kDamagedTable));
    EXPECT_THAT(requests(), ElementsAre(kVersionFile, kGameFile, kRoomFile, kBannerFile, kTime));
    newGame();
    expectHealed();
}

TEST_F(ADamagedMasterTable, StopsAStartWithoutAServerAndIsHealedByTheNextWithOne) {
    inOwnProcess([&] {
        goOffline();
        launch();
        EXPECT_FALSE(reaches(kSceneType::Title, 1));
        EXPECT_TRUE(isOn(kSceneType::Logo));
        EXPECT_EQ(activity->count("showMsg"), 1);
        EXPECT_TRUE(log.contains(kDamagedTable));
    });
    EXPECT_EQ(playerRows(), saves_);

    startToTitle();
    EXPECT_THAT(requests(), ElementsAre(kVersionFile, kGameFile, kRoomFile, kBannerFile, kTime));
    newGame();
    expectHealed();
}

} // namespace
