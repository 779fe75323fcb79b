// A database file that nothing can be read from. It is kept beside the new one, unchanged and under a name of its
// own, and the game starts afresh and tells the player so.

#include "Backend/Packages.h"
#include "GameState/StartUpTexts.h"
#include "Support/DatabaseTest.h"
#include "Support/Game.h"

namespace {

using testing::HasSubstr;

namespace fs = std::filesystem;

class AnUnreadableDatabase : public support::Game {
protected:
    fs::path database() const { return folder.path() / "fennik3.db"; }
    fs::path kept(int number) const { return folder.path() / ("fennik3.db.unreadable-" + std::to_string(number)); }

    bool logNamesBoth(const fs::path& keptFile) const {
        return std::ranges::any_of(log.lines(), [&](const std::string& line) {
            return line.find(database().string() + " ") != std::string::npos &&
                   line.find(keptFile.string()) != std::string::npos;
        });
    }
};

TEST_F(AnUnreadableDatabase, IsKeptBesideUnchangedWhileTheGameStartsAfreshAndSaysSo) {
    inOwnProcess([&] {
        startToTitle();
        newGame();
        ASSERT_TRUE(state().savePlayerSaveData({.id = 1}) && state().savePlayerData(1));
    });
    const std::string good = backend::readFile(database()).value();
    struct Damage {
        const char* name;
        std::string bytes;
        const char* locale;
        const char* message;
    };
    const Damage damages[] = {
        {"first page damaged", std::string(64, 'Z') + good.substr(64), "en_US.UTF-8", "saved data could not be read"},
        {"cut to half", good.substr(0, good.size() / 2), "ja_JP.UTF-8", "セーブデータを読み込めませんでした"},
        {"another file in its place", "\x89PNG\r\n\x1a\n" + std::string(5000, 'p'), "ko_KR.UTF-8", "저장 데이터"},
    };
    for (int number = 1; const auto& [name, bytes, locale, message] : damages) {
        SCOPED_TRACE(name);
        backend::writeFile(database(), bytes);
        inOwnProcess([&] {
            support::setLocale(locale);
            startToTitle();
            ASSERT_EQ(activity->count("showMsg"), 1);
            EXPECT_THAT(std::get<std::string>(activity->argumentsOf("showMsg").front().front()), HasSubstr(message));
            EXPECT_TRUE(logNamesBoth(kept(number)));
            EXPECT_TRUE(state().getPlayerSaves().empty());
        });
        EXPECT_EQ(support::RawDatabase().query("select count(*) from player"), std::vector<std::string>{"1"});
        ++number;
    }
    for (int number = 1; const auto& damage : damages) EXPECT_EQ(backend::readFile(kept(number++)), damage.bytes);
}

} // namespace
