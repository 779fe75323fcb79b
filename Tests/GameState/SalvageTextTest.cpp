// What the player is told after a damaged file was salvaged: what was left out, what was carried over and what of it
// could not be read or may have been lost, in the player's language.

#include "Engine/Widgets/Text.h"
#include "GameState/StartUpTexts.h"
#include "Popup/PopupCommonSingle.h"
#include "Support/Game.h"

#include <map>
#include <span>

namespace {

// One result of a salvage and the whole message expected for it. `carried` and `lost` count saved
// games, `unread` names the tables that could not be read, and `mayHaveLost` gives, for a table,
// the slots of the games that may lack some of its rows. It stands last and is empty by default,
// so that most cases can leave it out.
struct Told {
    const char* locale;
    int carried;
    int lost;
    std::vector<std::string> unread;
    const char* text;
    std::map<std::string, std::vector<int>> mayHaveLost = {};
};

class SalvageText : public support::Game {
protected:
    // The check is built by hand and no file is damaged for it, so any mix of losses can be tried.
    // The texts are compared whole, line breaks included.
    void expectTold(std::span<const Told> cases) {
        for (const auto& [locale, carried, lost, unread, text, mayHaveLost] : cases) {
            // A case has no name; its expected text tells which one failed.
            SCOPED_TRACE(text);
            support::setLocale(locale);
            // Set anew for each case, because the answer would otherwise stay from the case
            // before. Languages other than Chinese get true as well, which must not change their
            // text.
            activity->answers["isHans"] = !std::string_view(locale).starts_with("zh_TW");
            EXPECT_EQ(salvageText({DatabaseCheck::Finding::SavesDamaged, carried, lost, unread, mayHaveLost}), text);
        }
    }
};

// The message has up to four parts in a fixed order: what became of the file, the games left out,
// the games carried over, and the data that could not be read. A part with nothing to tell is
// dropped: with no game carried or lost and `player` unread, only the first and the last remain.
// English has a wording of its own for a single game.
TEST_F(SalvageText, SaysWhatWasLeftOutWhatWasCarriedAndWhatCouldNotBeRead) {
    // A table's name does not tell what the player reads. Kept for each saved game are
    // player_party (story progress), player_item (furniture positions), player_save_data (items),
    // player_purchase_log (party members) and player_coin (long presses). Of the player as a whole
    // are player_event (masks), player_key_object (coins in the rooms), player_mask (ranking
    // records) and player (settings and records). If one of the first kind is unread, the carried
    // games are no longer called intact; one of the second kind leaves that word standing.
    const Told cases[] = {
        {"en_US.UTF-8",
         0,
         3,
         {},
         "Part of your saved data could not be read. The old file is kept under a new name.\n"
         "3 saved games could not be read and were left out."},
        {"en_US.UTF-8",
         1,
         1,
         {},
         "Part of your saved data could not be read. The old file is kept under a new name.\n"
         "One saved game could not be read and was left out. The other one was carried over intact."},
        {"en_US.UTF-8",
         3,
         0,
         {"player_event", "player_key_object"},
         "Part of your saved data could not be read. The old file is kept under a new name.\n"
         "Your 3 saved games were all carried over intact.\n"
         "Your masks and coins in the rooms could not be read."},
        {"en_US.UTF-8",
         1,
         0,
         {"player_party", "player_item"},
         "Part of your saved data could not be read. The old file is kept under a new name.\n"
         "Your saved game was carried over.\n"
         "The story progress and furniture positions of the saved game carried over could not be read."},
        {"ja_JP.UTF-8",
         2,
         1,
         {"player_item"},
         "セーブデータの一部が壊れていたため、元のファイルは別の名前で残しました。\n"
         "読み込めなかったセーブデータ1件は外しました。残りの2件は引き継ぎました。\n"
         "引き継いだセーブデータのうち、動かした家具の位置は読み込めませんでした。"},
        {"ja_JP.UTF-8",
         0,
         0,
         {"player"},
         "セーブデータの一部が壊れていたため、元のファイルは別の名前で残しました。\n"
         "設定と記録は読み込めませんでした。"},
        {"zh_CN.UTF-8",
         3,
         0,
         {"player_save_data", "player_event"},
         "部分存档数据无法读取。原文件已改名保留。\n"
         "3个存档已全部迁移。\n"
         "已迁移的存档中，以下内容无法读取：道具。以下数据无法读取：面具。"},
        {"zh_TW.UTF-8",
         1,
         0,
         {"player_purchase_log", "player_coin"},
         "部分存檔資料無法讀取。原檔案已改名保留。\n存檔已移轉。\n"
         "已移轉的存檔中，以下內容無法讀取：隊伍、長按進度。"},
        // A kind of the games' own data is not told where no game was carried.
        {"ko_KR.UTF-8",
         0,
         2,
         {"player_party", "player_mask"},
         "저장 데이터의 일부를 읽을 수 없었습니다. 원래 파일은 이름을 바꿔 보관했습니다.\n"
         "읽을 수 없는 저장된 게임 2개는 옮기지 못했습니다.\n"
         "다음 데이터를 읽을 수 없었습니다: 랭킹 기록."},
        {"ko_KR.UTF-8",
         2,
         0,
         {"player_save_data"},
         "저장 데이터의 일부를 읽을 수 없었습니다. 원래 파일은 이름을 바꿔 보관했습니다.\n"
         "저장된 게임 2개를 모두 옮겼습니다.\n"
         "옮긴 저장된 게임에서 다음 내용을 읽을 수 없었습니다: 소지품."},
        {"en_US.UTF-8",
         3,
         0,
         {"player_party"},
         "Part of your saved data could not be read. The old file is kept under a new name.\n"
         "Your 3 saved games were all carried over.\n"
         "The story progress of the saved games carried over could not be read."},
    };
    expectTold(cases);
}

TEST_F(SalvageText, SaysThatTheFileWasDamagedWhereEverySavedGameWasCarriedOverIntact) {
    // The finding is SavesDamaged here too. The opening speaks of the data file instead of the
    // saved data because no game was lost and no table is unread or short of rows. With no game to
    // carry, that one sentence is the whole message, without a line break after it.
    const Told cases[] = {
        {"en_US.UTF-8",
         3,
         0,
         {},
         "The game's data file was damaged. The old file is kept under a new name.\n"
         "Your 3 saved games were all carried over intact."},
        {"ja_JP.UTF-8",
         1,
         0,
         {},
         "データファイルが壊れていたため、元のファイルは別の名前で残しました。\n"
         "セーブデータは無事に引き継ぎました。"},
        {"zh_CN.UTF-8", 3, 0, {}, "数据文件已损坏。原文件已改名保留。\n3个存档已全部完整迁移。"},
        {"zh_TW.UTF-8", 1, 0, {}, "資料檔案已損壞。原檔案已改名保留。\n存檔已完整移轉。"},
        {"ko_KR.UTF-8",
         2,
         0,
         {},
         "데이터 파일이 손상되었습니다. 원래 파일은 이름을 바꿔 보관했습니다.\n"
         "저장된 게임 2개를 모두 온전히 옮겼습니다."},
        // No saved game to carry.
        {"en_US.UTF-8", 0, 0, {}, "The game's data file was damaged. The old file is kept under a new name."},
    };
    expectTold(cases);
}

// The intact games are worked out, not given: they are the slots from 1 to `carried` that no table
// names. With five carried and 1, 2 and 4 named, 3 and 5 are intact, and the game that was left
// out takes no number.
TEST_F(SalvageText, NamesTheSlotsOfTheGamesThatMayHaveLostRowsAndThoseThatAreIntact) {
    // The map sorts its tables by name, but the message has its own order: story progress
    // (player_party) comes before furniture (player_item). Different slots make separate
    // sentences, as for slot 1 and slots 3 and 4 in the Chinese case, where player_long_tap stands
    // for the map's entrances. A table of the games that is wholly unread, like player_party in
    // the first Korean case, touches every game, so no slot is called intact. An unread table of
    // the player's own, such as player_mask, does not have that effect.
    const Told cases[] = {
        {"en_US.UTF-8",
         3,
         0,
         {},
         "Part of your saved data could not be read. The old file is kept under a new name.\n"
         "Your 3 saved games were all carried over.\n"
         "The saved games in slots 1 and 2 may have lost some of their story progress. The saved game in slot 3 is "
         "intact.",
         {{"player_party", {1, 2}}}},
        {"en_US.UTF-8",
         5,
         1,
         {"player_mask"},
         "Part of your saved data could not be read. The old file is kept under a new name.\n"
         "One saved game could not be read and was left out. The other 5 were carried over.\n"
         "The saved games in slots 1, 2 and 4 may have lost some of their party members and items. The saved games in "
         "slots "
         "3 and 5 are intact. Your ranking records could not be read.",
         {{"player_purchase_log", {1, 2, 4}}, {"player_save_data", {1, 2, 4}}}},
        // Tables that may have lost rows of the same games are told together.
        {"ja_JP.UTF-8",
         2,
         0,
         {"player_event"},
         "セーブデータの一部が壊れていたため、元のファイルは別の名前で残しました。\n"
         "セーブデータ2件はすべて引き継ぎました。\n"
         "ファイル2のセーブデータは、物語の進み具合と動かした家具の位置が一部失われたおそれがあります。"
         "ファイル1のセーブデータは無事です。仮面は読み込めませんでした。",
         {{"player_party", {2}}, {"player_item", {2}}}},
        {"zh_CN.UTF-8",
         4,
         0,
         {},
         "部分存档数据无法读取。原文件已改名保留。\n"
         "4个存档已全部迁移。\n"
         "存档1的道具可能有部分丢失。存档3和4的地图入口可能有部分丢失。存档2完好无损。",
         {{"player_save_data", {1}}, {"player_long_tap", {3, 4}}}},
        {"zh_TW.UTF-8",
         3,
         0,
         {},
         "部分存檔資料無法讀取。原檔案已改名保留。\n"
         "3個存檔已全部移轉。\n"
         "存檔3的隊伍可能有部分遺失。存檔1和2完好無損。",
         {{"player_purchase_log", {3}}}},
        // Where a table may have lost rows of every carried game, none is said to be intact.
        {"ko_KR.UTF-8",
         3,
         0,
         {"player_party"},
         "저장 데이터의 일부를 읽을 수 없었습니다. 원래 파일은 이름을 바꿔 보관했습니다.\n"
         "저장된 게임 3개를 모두 옮겼습니다.\n"
         "옮긴 저장된 게임에서 다음 내용을 읽을 수 없었습니다: 이야기 진행 상황. 슬롯 1의 저장된 게임은 옮긴 가구의 "
         "위치의 "
         "일부를 잃었을 수 있습니다.",
         {{"player_item", {1}}}},
        {"ko_KR.UTF-8",
         3,
         0,
         {},
         "저장 데이터의 일부를 읽을 수 없었습니다. 원래 파일은 이름을 바꿔 보관했습니다.\n"
         "저장된 게임 3개를 모두 옮겼습니다.\n"
         "슬롯 1, 3의 저장된 게임은 동료의 일부를 잃었을 수 있습니다. 슬롯 2의 저장된 게임은 온전합니다.",
         {{"player_purchase_log", {1, 3}}}},
    };
    expectTold(cases);
}

TEST_F(SalvageText, BreaksJapaneseLinesBetweenPhrasesInTheMessageBox) {
    // A result of a salvage and the lines in which the message box must show it. Breaks written in
    // the message and breaks added by the layout look alike in this list.
    struct Shown {
        DatabaseCheck check;
        std::vector<std::string> lines;
    };
    using enum DatabaseCheck::Finding;
    // Each line must end where a phrase ends, so that no word is torn in two. The second case also
    // has player_area unread, which is told as the stories unlocked.
    const Shown cases[] = {
        {{SavesDamaged, 3, 0, {}, {{"player_party", {1, 2}}}},
         {"セーブデータの一部が", "壊れていたため、元のファイルは", "別の名前で残しました。", "セーブデータ3件はすべて",
          "引き継ぎました。", "ファイル1と2のセーブデータは、", "物語の進み具合が一部失われた", "おそれがあります。",
          "ファイル3のセーブデータは", "無事です。"}},
        // The longest: games left out, every kind of loss of the carried ones, and of what the player keeps.
        {{SavesDamaged,
          3,
          12,
          {"player_party", "player_item", "player_mask", "player_area"},
          {{"player_purchase_log", {1}}, {"player_coin", {2, 3}}}},
         {"セーブデータの一部が", "壊れていたため、元のファイルは", "別の名前で残しました。",
          "読み込めなかったセーブデータ12件は", "外しました。", "残りの3件は引き継ぎました。",
          "引き継いだセーブデータのうち、", "物語の進み具合と動かした家具の", "位置は読み込めませんでした。",
          "ファイル1のセーブデータは、仲間が", "一部失われたおそれがあります。", "ファイル2と3のセーブデータは、",
          "長押しの進み具合が一部失われた", "おそれがあります。", "ランキングの記録と解放した物語は",
          "読み込めませんでした。"}},
    };
    support::setLocale("ja_JP.UTF-8");
    for (const auto& [check, lines] : cases) {
        auto* popup = addPopup<PopupCommonSingle>(showScene());
        popup->show(salvageText(check), startUpText(StartUpText::Close));
        settle();
        // The lines are taken from the laid-out text in the popup, after settle(), because the
        // string alone does not show where the box breaks it.
        std::vector<std::string> shown;
        for (const auto& line : node<engine::Text>("node_popup/text_description").layout().lines)
            shown.push_back(line.text);
        // Compares number and order too, so one break more or less fails.
        EXPECT_THAT(shown, testing::ElementsAreArray(lines));
    }
}

} // namespace

// Where the slots themselves are unread, the message says that the games stay in the old file, not
// that they were left out. The unread player_save_data gets no sentence about items, as no game
// was carried over that could lack them.
TEST_F(SalvageText, SaysThatTheSavedGamesStayInTheKeptFileWhereTheirTableCouldNotBeRead) {
    // The number is that of the lost games. 0 gives a text without any number, and 1 the singular
    // in English.
    const std::vector<std::tuple<const char*, int, const char*>> cases{
        {"en_US.UTF-8", 0, "The saved games could not be read; they stay in the old file, kept under a new name."},
        {"en_US.UTF-8", 1, "Your saved game could not be read; it stays in the old file, kept under a new name."},
        {"en_US.UTF-8", 3, "Your 3 saved games could not be read; they stay in the old file, kept under a new name."},
        {"ja_JP.UTF-8", 3, "セーブデータ3件は読み込めませんでしたが、別の名前で残した元のファイルに残っています。"},
        {"zh_CN.UTF-8", 0, "存档无法读取，仍保留在已改名的原文件中。"},
        {"zh_TW.UTF-8", 3, "3個存檔無法讀取，仍保留在已改名的原檔案中。"},
        {"ko_KR.UTF-8", 3,
         "저장된 게임 3개를 읽을 수 없었습니다. 이름을 바꿔 보관한 원래 파일에 그대로 남아 있습니다."},
    };
    for (const auto& [locale, named, games] : cases) {
        SCOPED_TRACE(games);
        support::setLocale(locale);
        activity->answers["isHans"] = !std::string_view(locale).starts_with("zh_TW");
        // The count of carried games is not named here and keeps its default.
        const std::string told = salvageText({.finding = DatabaseCheck::Finding::SavesDamaged,
                                              .lostSaves = named,
                                              .unreadTables = {"player_save_data"},
                                              .isSlotsUnread = true});
        const auto lines = told.find('\n');
        // Must stop the test: npos + 1 wraps round to 0, and the comparison below would then take
        // the whole message for its second part.
        ASSERT_NE(lines, std::string::npos);
        // Everything after the first line break is compared, so no further sentence may follow.
        // The opening line itself is not checked here.
        EXPECT_EQ(told.substr(lines + 1), games);
    }
}
