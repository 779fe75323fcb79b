/*
 * Turns the outcome of the database check, or a fixed start-up message, into text in the device's
 * language. databaseCheckText picks the path: a fixed sentence, a report put together by
 * salvageText, or the reason for a failed repair from unmendedText. The wording lives in constant
 * tables, whose translations are picked by the number of the language, so the order of their
 * entries matters. Marks in braces are filled in afterwards with counts, slot numbers, names of
 * data or a path. Nothing is kept between calls; each one asks for the language again.
 */
#include "GameState/StartUpTexts.h"

#include "DataModel/PlayerEntities.h"
#include "GameState/GameManager.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

namespace {

/// In the order of `LangMode`.
using Translations = std::array<std::string_view, 5>;

/// In the order of `StartUpText`.
constexpr std::array kTexts{
    Translations{"通信状態の良い環境でアプリを再起動してください",
                 "Please restart the game where the connection is good.", "请在网络良好的环境下重新启动游戏。",
                 "請在網路良好的環境下重新啟動遊戲。", "통신 상태가 좋은 곳에서 게임을 다시 시작해 주세요."},
    Translations{"データの読み込みに失敗しました\nアプリを再起動してください",
                 "The data could not be loaded.\nPlease restart the game.", "数据读取失败。\n请重新启动游戏。",
                 "資料讀取失敗。\n請重新啟動遊戲。", "데이터를 불러오지 못했습니다.\n게임을 다시 시작해 주세요."},
    Translations{"閉じる", "Close", "关闭", "關閉", "닫기"},
    Translations{"セーブデータを読み込めませんでした。\n元のファイルは名前を変えて残し、新しいデータで始めます。",
                 "Your saved data could not be read.\nThe old file is kept under a new name, and the game starts "
                 "afresh.",
                 "无法读取存档数据。\n原文件已改名保留，游戏将从头开始。",
                 "無法讀取存檔資料。\n原檔案已改名保留，遊戲將從頭開始。",
                 "저장 데이터를 읽을 수 없었습니다.\n원래 파일은 이름을 바꿔 보관하고 처음부터 시작합니다."},
    Translations{"ページを開けませんでした。", "The page could not be opened.", "无法打开网页。", "無法開啟網頁。",
                 "페이지를 열 수 없습니다."},
    Translations{"次のアドレスをブラウザに入力してください。", "Type this address into a browser:",
                 "请在浏览器中输入以下网址：", "請在瀏覽器中輸入以下網址：", "브라우저에 다음 주소를 입력해 주세요."},
    Translations{"セーブデータが壊れていますが、ディスクの空き容量が足りないため、直せませんでした。\n"
                 "空き容量を確保してから、アプリを再起動してください。",
                 "Your saved data is damaged, and it could not be mended because the disk is full.\n"
                 "Make some room on the disk, then restart the game.",
                 "存档数据已损坏，但由于磁盘空间不足，未能修复。\n请释放存储空间后重新启动游戏。",
                 "存檔資料已損壞，但由於磁碟空間不足，未能修復。\n請釋放儲存空間後重新啟動遊戲。",
                 "저장 데이터가 손상되었지만 디스크 공간이 부족하여 복구하지 못했습니다.\n"
                 "저장 공간을 확보한 뒤 게임을 다시 시작해 주세요."},
    Translations{
        "セーブデータが壊れていますが、次の場所に書き込む権限がないため、直せませんでした。\n{path}\n"
        "ここに書き込めるようにしてから、アプリを再起動してください。",
        "Your saved data is damaged, and it could not be mended because the game may not write here:\n"
        "{path}\nLet the game write there, then restart it.",
        "存档数据已损坏，但由于没有写入以下位置的权限，未能修复。\n{path}\n请允许游戏写入该位置后重新启动游戏。",
        "存檔資料已損壞，但由於沒有寫入以下位置的權限，未能修復。\n{path}\n請允許遊戲寫入該位置後重新啟動遊戲。",
        "저장 데이터가 손상되었지만 다음 위치에 쓸 권한이 없어 복구하지 못했습니다.\n{path}\n"
        "게임이 이 위치에 쓸 수 있게 한 뒤 다시 시작해 주세요."},
    Translations{"セーブデータが壊れていますが、次の場所に別のものがあるため、直せませんでした。\n{path}\n"
                 "それを移動するか、名前を変えてから、アプリを再起動してください。",
                 "Your saved data is damaged, and it could not be mended because something is in the way here:\n"
                 "{path}\nMove it or rename it, then restart the game.",
                 "存档数据已损坏，但由于以下位置已有其他项目，未能修复。\n{path}\n请将其移走或重命名后重新启动游戏。",
                 "存檔資料已損壞，但由於以下位置已有其他項目，未能修復。\n{path}\n請將其移走或重新命名後重新啟動遊戲。",
                 "저장 데이터가 손상되었지만 다음 위치에 다른 항목이 있어 복구하지 못했습니다.\n{path}\n"
                 "그 항목을 옮기거나 이름을 바꾼 뒤 게임을 다시 시작해 주세요."},
    Translations{"セーブデータが壊れていますが、ディスクの読み書きに失敗したため、直せませんでした。\n"
                 "ディスクの状態を確認してから、アプリを再起動してください。",
                 "Your saved data is damaged, and it could not be mended because the disk failed to read or write.\n"
                 "Check the disk, then restart the game.",
                 "存档数据已损坏，但由于磁盘读写失败，未能修复。\n请检查磁盘后重新启动游戏。",
                 "存檔資料已損壞，但由於磁碟讀寫失敗，未能修復。\n請檢查磁碟後重新啟動遊戲。",
                 "저장 데이터가 손상되었지만 디스크를 읽거나 쓰지 못해 복구하지 못했습니다.\n"
                 "디스크 상태를 확인한 뒤 게임을 다시 시작해 주세요."},
};

// The marks have to be spelled exactly like this in every translation: replaced leaves a text
// without the mark unchanged, so a misspelled one would be shown to the player.
constexpr std::string_view kCount = "{count}";
constexpr std::string_view kList = "{list}";
constexpr std::string_view kSlots = "{slots}";
constexpr std::string_view kPath = "{path}";

// Found by its cause and not by position, so the rows may stand in any order, unlike those of
// kTexts.
struct UnmendedCause {
    DiskRefusal::Cause cause;
    StartUpText text;
};

constexpr std::array kUnmendedCauses{
    UnmendedCause{DiskRefusal::Cause::NoRoom, StartUpText::UnmendedForNoRoom},
    UnmendedCause{DiskRefusal::Cause::NotAllowed, StartUpText::UnmendedForNotAllowed},
    UnmendedCause{DiskRefusal::Cause::InTheWay, StartUpText::UnmendedForSomethingInTheWay},
    UnmendedCause{DiskRefusal::Cause::Failing, StartUpText::UnmendedForAFailingDisk},
};

/// A sentence of the message after a salvage, for one thing and for more.
struct Counted {
    // May do without {count}, since the number is known to be 1; filling the mark in then changes
    // nothing.
    Translations one;
    Translations many;
};

/// The first line, where some of the player's data could not be read.
constexpr Translations kSalvaged{"セーブデータの一部が壊れていたため、元のファイルは別の名前で残しました。",
                                 "Part of your saved data could not be read. The old file is kept under a new name.",
                                 "部分存档数据无法读取。原文件已改名保留。", "部分存檔資料無法讀取。原檔案已改名保留。",
                                 "저장 데이터의 일부를 읽을 수 없었습니다. 원래 파일은 이름을 바꿔 보관했습니다."};
/// The first line, where all of it was carried over.
constexpr Translations kFileDamaged{"データファイルが壊れていたため、元のファイルは別の名前で残しました。",
                                    "The game's data file was damaged. The old file is kept under a new name.",
                                    "数据文件已损坏。原文件已改名保留。", "資料檔案已損壞。原檔案已改名保留。",
                                    "데이터 파일이 손상되었습니다. 원래 파일은 이름을 바꿔 보관했습니다."};

// Used where the table of the slots could be read but some games could not. These games are called
// left out, while kCountedSlotsUnread speaks of games that stay in the old file.
constexpr Counted kLeftOut{{"読み込めなかったセーブデータ1件は外しました。",
                            "One saved game could not be read and was left out.", "有1个存档无法读取，未能迁移。",
                            "有1個存檔無法讀取，未能移轉。", "읽을 수 없는 저장된 게임 1개는 옮기지 못했습니다."},
                           {"読み込めなかったセーブデータ{count}件は外しました。",
                            "{count} saved games could not be read and were left out.",
                            "有{count}个存档无法读取，未能迁移。", "有{count}個存檔無法讀取，未能移轉。",
                            "읽을 수 없는 저장된 게임 {count}개는 옮기지 못했습니다."}};

/// Where the table of the slots could not be read: of games that no other table counts, then of those that one does.
constexpr Translations kSlotsUnread{
    "セーブデータは読み込めませんでしたが、別の名前で残した元のファイルに残っています。",
    "The saved games could not be read; they stay in the old file, kept under a new name.",
    "存档无法读取，仍保留在已改名的原文件中。", "存檔無法讀取，仍保留在已改名的原檔案中。",
    "저장된 게임을 읽을 수 없었습니다. 이름을 바꿔 보관한 원래 파일에 그대로 남아 있습니다."};
// Needs a lostSaves above 0. With 0 there is no number to tell, and salvageText takes
// kSlotsUnread.
constexpr Counted kCountedSlotsUnread{
    {"セーブデータ1件は読み込めませんでしたが、別の名前で残した元のファイルに残っています。",
     "Your saved game could not be read; it stays in the old file, kept under a new name.",
     "1个存档无法读取，仍保留在已改名的原文件中。", "1個存檔無法讀取，仍保留在已改名的原檔案中。",
     "저장된 게임 1개를 읽을 수 없었습니다. 이름을 바꿔 보관한 원래 파일에 그대로 남아 있습니다."},
    {"セーブデータ{count}件は読み込めませんでしたが、別の名前で残した元のファイルに残っています。",
     "Your {count} saved games could not be read; they stay in the old file, kept under a new name.",
     "{count}个存档无法读取，仍保留在已改名的原文件中。", "{count}個存檔無法讀取，仍保留在已改名的原檔案中。",
     "저장된 게임 {count}개를 읽을 수 없었습니다. 이름을 바꿔 보관한 원래 파일에 그대로 남아 있습니다."}};

/// What is said of the games carried over: after some were left out or with none left out, and whether they are
/// known to have lost nothing.
struct CarriedSentence {
    // True picks the wording that leans on a sentence before it, such as "The other 2 were carried
    // over."; it makes sense only after the sentence on the lost games.
    bool isAfterLeftOut;
    bool isIntact;
    Counted sentence;
};

// Holds all four pairings of the two flags. carriedSentence relies on this, as it uses the row it
// finds without checking that there is one.
constexpr std::array kCarried{
    CarriedSentence{
        false,
        false,
        {{"セーブデータは引き継ぎました。", "Your saved game was carried over.", "存档已迁移。", "存檔已移轉。",
          "저장된 게임은 옮겼습니다."},
         {"セーブデータ{count}件はすべて引き継ぎました。", "Your {count} saved games were all carried over.",
          "{count}个存档已全部迁移。", "{count}個存檔已全部移轉。", "저장된 게임 {count}개를 모두 옮겼습니다."}}},
    CarriedSentence{false,
                    true,
                    {{"セーブデータは無事に引き継ぎました。", "Your saved game was carried over intact.",
                      "存档已完整迁移。", "存檔已完整移轉。", "저장된 게임은 온전히 옮겼습니다."},
                     {"セーブデータ{count}件はすべて無事に引き継ぎました。",
                      "Your {count} saved games were all carried over intact.", "{count}个存档已全部完整迁移。",
                      "{count}個存檔已全部完整移轉。", "저장된 게임 {count}개를 모두 온전히 옮겼습니다."}}},
    CarriedSentence{true,
                    false,
                    {{"残りの1件は引き継ぎました。", "The other one was carried over.", "其余1个存档已迁移。",
                      "其餘1個存檔已移轉。", "나머지 1개는 옮겼습니다."},
                     {"残りの{count}件は引き継ぎました。", "The other {count} were carried over.",
                      "其余{count}个存档已迁移。", "其餘{count}個存檔已移轉。", "나머지 {count}개는 옮겼습니다."}}},
    CarriedSentence{
        true,
        true,
        {{"残りの1件は無事に引き継ぎました。", "The other one was carried over intact.", "其余1个存档已完整迁移。",
          "其餘1個存檔已完整移轉。", "나머지 1개는 온전히 옮겼습니다."},
         {"残りの{count}件は無事に引き継ぎました。", "The other {count} were carried over intact.",
          "其余{count}个存档已完整迁移。", "其餘{count}個存檔已完整移轉。", "나머지 {count}개는 온전히 옮겼습니다."}}},
};

/// A sentence that English alone words otherwise for one thing.
constexpr Counted withEnglishForOne(const Translations& many, std::string_view englishForOne) {
    // Starts as a copy of the plural, so the other four languages say the same for one as for
    // more; only the English entry is then exchanged. For slot 2, kIntact gives "The saved game in
    // slot 2 is intact." in English, and in Japanese the sentence it also uses for several slots.
    Translations one = many;
    one[static_cast<std::size_t>(LangMode::English)] = englishForOne;
    return {one, many};
}

/// What of every carried game could not be read.
constexpr Counted kGamesUnread = withEnglishForOne(
    {"引き継いだセーブデータのうち、{list}は読み込めませんでした。",
     "The {list} of the saved games carried over could not be read.", "已迁移的存档中，以下内容无法读取：{list}。",
     "已移轉的存檔中，以下內容無法讀取：{list}。", "옮긴 저장된 게임에서 다음 내용을 읽을 수 없었습니다: {list}."},
    "The {list} of the saved game carried over could not be read.");
/// What some of the carried games, named by their slots as the save screen numbers them, may have lost.
constexpr Counted kMayHaveLost = withEnglishForOne(
    {"ファイル{slots}のセーブデータは、{list}が一部失われたおそれがあります。",
     "The saved games in slots {slots} may have lost some of their {list}.", "存档{slots}的{list}可能有部分丢失。",
     "存檔{slots}的{list}可能有部分遺失。", "슬롯 {slots}의 저장된 게임은 {list}의 일부를 잃었을 수 있습니다."},
    "The saved game in slot {slots} may have lost some of its {list}.");
/// The carried games beside those that may have lost something.
constexpr Counted kIntact =
    withEnglishForOne({"ファイル{slots}のセーブデータは無事です。", "The saved games in slots {slots} are intact.",
                       "存档{slots}完好无损。", "存檔{slots}完好無損。", "슬롯 {slots}의 저장된 게임은 온전합니다."},
                      "The saved game in slot {slots} is intact.");
/// What of all that the player keeps across games could not be read.
constexpr Translations kKeptUnread{"{list}は読み込めませんでした。", "Your {list} could not be read.",
                                   "以下数据无法读取：{list}。", "以下資料無法讀取：{list}。",
                                   "다음 데이터를 읽을 수 없었습니다: {list}."};
// Between the names of kinds of data. In Chinese and Korean the separator before the last name is
// the same as the others; Japanese and English have a word for "and" there.
constexpr Translations kListSeparators{"、", ", ", "、", "、", ", "};
/// Before the last of a list.
constexpr Translations kLastListSeparators{"と", " and ", "、", "、", ", "};
/// Of a list of slots' numbers.
constexpr Translations kNumberSeparators{"、", ", ", "、", "、", ", "};
// Differs from kLastListSeparators in Chinese only: the numbers 1, 2 and 3 become "1、2和3", while
// names keep the same mark throughout.
constexpr Translations kLastNumberSeparators{"と", " and ", "和", "和", ", "};
// Japanese and Chinese sentences end in a full-width stop and follow each other without a space.
constexpr Translations kSentenceSeparators{"", " ", "", "", " "};

/// What a player table holds, in the player's words; whether each slot has rows of its own there.
struct TableKind {
    // Compared with the table names in a DatabaseCheck. A table without a row here is left out of
    // the lists without notice, so a new player table needs a row to be named to the player.
    std::string_view table;
    // Decides which sentence tells of the table: true for those about the carried games, false for
    // kKeptUnread, about what is kept across games.
    bool isOfSlots;
    Translations name;
};

// The order of the rows is the order in the player's list, whatever order the check reports:
// unread items and party tables still give "party members and items".
constexpr std::array kTableKinds{
    TableKind{PlayerPartyEntity::kTableName, true, {"仲間", "party members", "队伍", "隊伍", "동료"}},
    TableKind{PlayerItemEntity::kTableName, true, {"持ち物", "items", "道具", "道具", "소지품"}},
    TableKind{PlayerEventEntity::kTableName,
              true,
              {"物語の進み具合", "story progress", "剧情进度", "劇情進度", "이야기 진행 상황"}},
    TableKind{
        PlayerKeyObjectEntity::kTableName,
        true,
        {"動かした家具の位置", "furniture positions", "移动过的家具的位置", "移動過的家具的位置", "옮긴 가구의 위치"}},
    TableKind{PlayerLongTapEntity::kTableName,
              true,
              {"長押しの進み具合", "press-and-hold progress", "长按进度", "長按進度", "길게 누르기 진행 상황"}},
    TableKind{PlayerAreaEntranceEntity::kTableName,
              true,
              {"地図の入口", "map entrances", "地图入口", "地圖入口", "지도의 입구"}},
    TableKind{PlayerAreaEntity::kTableName, true, {"地図の区域", "map areas", "地图区域", "地圖區域", "지도의 구역"}},
    TableKind{PlayerEntity::kTableName,
              false,
              {"設定と記録", "settings and records", "设置和记录", "設定和紀錄", "설정과 기록"}},
    TableKind{PlayerMaskEntity::kTableName, false, {"仮面", "masks", "面具", "面具", "가면"}},
    TableKind{PlayerCoinEntity::kTableName,
              false,
              {"部屋のコイン", "coins in the rooms", "房间里的金币", "房間裡的金幣", "방 안의 코인"}},
    TableKind{PlayerRankingEntity::kTableName,
              false,
              {"ランキングの記録", "ranking records", "排行榜记录", "排行榜紀錄", "랭킹 기록"}},
    TableKind{PlayerUnlockStoryEntity::kTableName,
              false,
              {"解放した物語", "unlocked stories", "已解锁的故事", "已解鎖的故事", "잠금 해제한 이야기"}},
};

// The number must lie within the five entries of Translations; the lookups go through at(), which
// throws std::out_of_range for a larger one.
std::size_t language() {
    return static_cast<std::size_t>(GameManager::deviceLangMode());
}

// Fills in the first place of the mark only, and does not search the inserted value. A sentence
// with two different marks takes two calls, one around the other.
std::string replaced(std::string_view text, std::string_view mark, const std::string& value) {
    std::string result(text);
    if (const auto at = result.find(mark); at != std::string::npos) result.replace(at, mark.size(), value);
    return result;
}

// Only exactly 1 takes the singular; 0 would take the plural, but the callers ask for a sentence
// only when there is something to count.
const Translations& forCount(const Counted& sentence, std::size_t count) {
    return count == 1 ? sentence.one : sentence.many;
}

// With kLeftOut and 3, English gives "3 saved games could not be read and were left out."
std::string counted(const Counted& sentence, int count) {
    return replaced(forCount(sentence, static_cast<std::size_t>(count)).at(language()), kCount, std::to_string(count));
}

std::string joined(const std::vector<std::string>& items, const Translations& separators,
                   const Translations& lastSeparators) {
    std::string list;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The last separator stands before the last item, so two items use that one alone: "a and
        // b", then "a, b and c" for three. A single item gets none, and an empty list stays an
        // empty string.
        if (i > 0) list += (i + 1 == items.size() ? lastSeparators : separators).at(language());
        list += items[i];
    }
    return list;
}

/// The player's names of the kinds of the tables that are of slots, or of those that are not, as a list; empty for
/// no kind.
std::string kindsOf(const std::vector<std::string>& tables, bool ofSlots) {
    std::vector<std::string> kinds;
    for (const TableKind& kind : kTableKinds) {
        // Goes through the kinds and not through the given tables, so a table listed twice is
        // still named once.
        if (kind.isOfSlots == ofSlots && std::ranges::find(tables, kind.table) != tables.end())
            kinds.emplace_back(kind.name.at(language()));
    }
    return joined(kinds, kListSeparators, kLastListSeparators);
}

// Prints the slots in the order given, without sorting or dropping repeats.
std::string slotsList(const std::vector<int>& games) {
    std::vector<std::string> numbers;
    for (const int game : games) numbers.push_back(std::to_string(game));
    return joined(numbers, kNumberSeparators, kLastNumberSeparators);
}

std::string carriedSentence(const DatabaseCheck& check, bool isIntact) {
    // Safe to dereference only while kCarried has a row for every pairing of the flags.
    const auto& row = *std::ranges::find_if(kCarried, [&](const CarriedSentence& sentence) {
        return sentence.isAfterLeftOut == (check.lostSaves > 0) && sentence.isIntact == isIntact;
    });
    // Expects a carriedSaves above 0, which salvageText checks before the call; with 0 the
    // sentence would speak of no games.
    return counted(row.sentence, check.carriedSaves);
}

/// For each group of carried games that may have lost rows of the same tables, what they may have lost; then which
/// carried games are intact, unless every one may have lost something.
std::vector<std::string> partlyLostSentences(const DatabaseCheck& check, bool isEveryGameUnread) {
    // Keyed by the whole list of games, so tables with the same list share one sentence. If party
    // and items both name games 1 and 3, and map areas name game 2, two sentences come out: "The
    // saved games in slots 1 and 3 may have lost some of their party members and items." and "The
    // saved game in slot 2 may have lost some of its map areas." Lists in a different order would
    // count as different groups.
    std::map<std::vector<int>, std::vector<std::string>> tablesByGames;
    for (const auto& [table, games] : check.mayHaveLost) tablesByGames[games].push_back(table);
    std::vector<std::string> sentences;
    std::set<int> mayHaveLost;
    for (const auto& [games, tables] : tablesByGames) {
        // Gathers the games of all groups, as one game may be in several; the set keeps each once
        // for the search for intact games below.
        mayHaveLost.insert(games.begin(), games.end());
        const Translations& sentence = forCount(kMayHaveLost, games.size());
        // The slots go in before the names. Their list is made of digits and separators, so it
        // cannot bring in a {list} mark that the outer call would take for its own.
        sentences.push_back(
            replaced(replaced(sentence.at(language()), kSlots, slotsList(games)), kList, kindsOf(tables, true)));
    }
    std::vector<int> intact;
    // Carried games are numbered from 1 up to carriedSaves, without gaps. With 3 carried and games
    // 1 and 3 in the set, only 2 is intact.
    for (int game = 1; game <= check.carriedSaves; ++game) {
        if (!mayHaveLost.contains(game)) intact.push_back(game);
    }
    // Said only as a contrast to the sentences above. Without them carriedSentence already speaks
    // for all the games, and where a whole table of every game was unreadable, no game may be
    // called intact.
    if (!sentences.empty() && !intact.empty() && !isEveryGameUnread) {
        sentences.push_back(replaced(forCount(kIntact, intact.size()).at(language()), kSlots, slotsList(intact)));
    }
    return sentences;
}

} // namespace

// Returns the text with its marks still in it; for the texts that hold {path}, unmendedText puts
// the path in. The value of text is the row number in kTexts, so a new StartUpText needs its row
// at the same place.
std::string startUpText(StartUpText text) {
    return std::string(
        kTexts.at(static_cast<std::size_t>(text)).at(static_cast<std::size_t>(GameManager::deviceLangMode())));
}

std::string salvageText(const DatabaseCheck& check) {
    // Rows of the games' own that could not be read are told only of games that were carried.
    const std::string gamesUnread = check.carriedSaves > 0 ? kindsOf(check.unreadTables, true) : "";
    // Speaks of the carried games alone. If only a table kept across games is unread, such as the
    // masks, the games are still called intact and kKeptUnread tells of the rest.
    const bool isIntact = gamesUnread.empty() && check.mayHaveLost.empty();
    // Wider than the opposite of isIntact: lost games and unread tables of either kind count too,
    // even when no game was carried. It chooses the first line of the message.
    const bool isAnythingLost = check.lostSaves > 0 || !check.unreadTables.empty() || !check.mayHaveLost.empty();
    std::vector<std::string> games;
    if (check.isSlotsUnread) {
        // A lostSaves of 0 takes the sentence without a number, or the player would read of "0
        // saved games".
        games.push_back(check.lostSaves > 0 ? counted(kCountedSlotsUnread, check.lostSaves)
                                            : std::string(kSlotsUnread.at(language())));
    } else if (check.lostSaves > 0) {
        games.push_back(counted(kLeftOut, check.lostSaves));
    }
    // Has to follow the sentence on the lost games, since "The other" refers back to it. With no
    // game carried, nothing is said here.
    if (check.carriedSaves > 0) games.push_back(carriedSentence(check, isIntact));
    std::vector<std::string> unread;
    if (!gamesUnread.empty()) {
        // The number of games, not of kinds in the list, decides between "saved game" and "saved
        // games".
        const Translations& sentence = forCount(kGamesUnread, static_cast<std::size_t>(check.carriedSaves));
        unread.push_back(replaced(sentence.at(language()), kList, gamesUnread));
    }
    // The order runs from the widest loss to the narrowest: kinds unread in every carried game,
    // then losses of single games. The flag stops the second part from calling any game intact
    // after the first has named a loss for them all.
    std::ranges::move(partlyLostSentences(check, !gamesUnread.empty()), std::back_inserter(unread));
    if (const std::string kept = kindsOf(check.unreadTables, false); !kept.empty())
        unread.push_back(replaced(kKeptUnread.at(language()), kList, kept));
    // A paragraph a line: what happened to the file, to the games, and what could not be read.
    std::string text((isAnythingLost ? kSalvaged : kFileDamaged).at(language()));
    // A paragraph without sentences adds no line, not even a blank one. With 1 game lost, 2
    // carried and all else whole, English gives the kSalvaged line, then "One saved game could not
    // be read and was left out. The other 2 were carried over intact."
    for (const auto& paragraph : {games, unread}) {
        std::string line;
        for (const std::string& sentence : paragraph) {
            if (!line.empty()) line += kSentenceSeparators.at(language());
            line += sentence;
        }
        if (!line.empty()) text += "\n" + line;
    }
    return text;
}

std::string unmendedText(const DiskRefusal& refusal) {
    const auto known = std::ranges::find(kUnmendedCauses, refusal.cause, &UnmendedCause::cause);
    // A cause without a row in kUnmendedCauses is told as a failing disk, so the player always
    // gets a message.
    const StartUpText text = known != kUnmendedCauses.end() ? known->text : StartUpText::UnmendedForAFailingDisk;
    // Only the texts on missing permission and on something in the way hold {path}; the others
    // come through unchanged.
    return replaced(startUpText(text), kPath, refusal.path.string());
}

// An empty string means that there is nothing to tell the player. The other findings each give a
// text, and only SavesDamaged needs the counts and tables of the check.
std::string databaseCheckText(const DatabaseCheck& check) {
    switch (check.finding) {
    case DatabaseCheck::Finding::Whole: return {};
    case DatabaseCheck::Finding::Unreadable: return startUpText(StartUpText::UnreadableSaves);
    case DatabaseCheck::Finding::SavesDamaged: return salvageText(check);
    case DatabaseCheck::Finding::Unmended: return unmendedText(check.refusal);
    }
    // Reached only if finding holds a value outside the cases above; it then counts as nothing to
    // tell.
    return {};
}
