// What the player is told after a damaged file was salvaged: what was left out, what was carried over and what of it
// could not be read, in the player's language.

#include "GameState/StartUpTexts.h"
#include "Support/Game.h"

namespace {

struct Told {
    const char* locale;
    int carried;
    int lost;
    std::vector<std::string> unread;
    const char* text;
};

using SalvageText = support::Game;

TEST_F(SalvageText, SaysWhatWasLeftOutWhatWasCarriedAndWhatCouldNotBeRead) {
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
         "One saved game could not be read and was left out. The other one was carried over."},
        {"en_US.UTF-8",
         3,
         0,
         {"player_event", "player_key_object"},
         "Part of your saved data could not be read. The old file is kept under a new name.\n"
         "Your 3 saved games were all carried over.\n"
         "Your masks and coins in the rooms could not be read."},
        {"en_US.UTF-8",
         1,
         0,
         {"player_party", "player_item"},
         "Part of your saved data could not be read. The old file is kept under a new name.\n"
         "Your saved game was carried over.\n"
         "The saved game carried over lost its story progress and furniture positions."},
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
        {"zh_TW.UTF-8", 1, 0, {}, "部分存檔資料無法讀取。原檔案已改名保留。\n存檔已移轉。"},
        // A kind of the games' own data is not told where no game was carried.
        {"ko_KR.UTF-8",
         0,
         2,
         {"player_party", "player_mask"},
         "저장 데이터의 일부를 읽을 수 없습니다. 원래 파일은 이름을 바꿔 보관했습니다.\n"
         "읽을 수 없는 저장 게임 2개는 옮기지 못했습니다.\n"
         "다음 데이터를 읽을 수 없었습니다: 랭킹 기록."},
    };
    for (const auto& [locale, carried, lost, unread, text] : cases) {
        SCOPED_TRACE(text);
        support::setLocale(locale);
        activity->answers["isHans"] = !std::string_view(locale).starts_with("zh_TW");
        EXPECT_EQ(salvageText({DatabaseCheck::Finding::SavesDamaged, carried, lost, unread}), text);
    }
}

} // namespace
