#include "GameState/StartUpTexts.h"

#include "GameState/GameManager.h"

#include <array>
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
    Translations{"セーブデータを読み込めませんでした\n元のファイルは名前を変えて残し、新しいデータで始めます",
                 "Your saved data could not be read.\nThe old file is kept under a new name, and the game starts "
                 "afresh.",
                 "无法读取存档数据。\n原文件已改名保留，游戏将从头开始。",
                 "無法讀取存檔資料。\n原檔案已改名保留，遊戲將從頭開始。",
                 "저장 데이터를 읽을 수 없습니다.\n원래 파일은 이름을 바꿔 보관하고 처음부터 시작합니다."},
    Translations{"ページを開けませんでした。", "The page could not be opened.", "无法打开网页。", "無法開啟網頁。",
                 "페이지를 열 수 없습니다."},
    Translations{"次のアドレスをブラウザに入力してください。", "Type this address into a browser:",
                 "请在浏览器中输入以下网址：", "請在瀏覽器中輸入以下網址：", "브라우저에 다음 주소를 입력해 주세요."},
    Translations{
        "セーブデータの一部を読み込めませんでした\n元のファイルは名前を変えて残し、セーブしたゲームはすべて引き継ぎ"
        "ました",
        "Part of your saved data could not be read.\nThe old file is kept under a new name, and all your "
        "saved games were carried over.",
        "部分存档数据无法读取。\n原文件已改名保留，所有存档均已迁移。",
        "部分存檔資料無法讀取。\n原檔案已改名保留，所有存檔皆已移轉。",
        "저장 데이터의 일부를 읽을 수 없습니다.\n원래 파일은 이름을 바꿔 보관하고, 저장한 게임은 모두 "
        "옮겼습니다."},
    Translations{
        "セーブデータ1件を読み込めませんでした\n元のファイルは名前を変えて残し、ほかのセーブデータは引き継ぎました",
        "One saved game could not be read.\nThe old file is kept under a new name, and your other saved "
        "games were carried over.",
        "有1个存档无法读取。\n原文件已改名保留，其他存档均已迁移。",
        "有1個存檔無法讀取。\n原檔案已改名保留，其他存檔皆已移轉。",
        "저장한 게임 1개를 읽을 수 없습니다.\n원래 파일은 이름을 바꿔 보관하고, 나머지 저장 게임은 "
        "옮겼습니다."},
    Translations{
        "セーブデータ{count}件を読み込めませんでした\n元のファイルは名前を変えて残し、ほかのセーブデータは引き継ぎ"
        "ました",
        "{count} saved games could not be read.\nThe old file is kept under a new name, and your other "
        "saved games were carried over.",
        "有{count}个存档无法读取。\n原文件已改名保留，其他存档均已迁移。",
        "有{count}個存檔無法讀取。\n原檔案已改名保留，其他存檔皆已移轉。",
        "저장한 게임 {count}개를 읽을 수 없습니다.\n원래 파일은 이름을 바꿔 보관하고, 나머지 저장 게임은 "
        "옮겼습니다."},
};

constexpr std::string_view kCount = "{count}";

} // namespace

std::string startUpText(StartUpText text) {
    return std::string(
        kTexts.at(static_cast<std::size_t>(text)).at(static_cast<std::size_t>(GameManager::deviceLangMode())));
}

std::string lostSavesText(int lostSaves) {
    if (lostSaves < 2) return startUpText(lostSaves < 1 ? StartUpText::NoSaveLost : StartUpText::OneSaveLost);
    std::string text = startUpText(StartUpText::SavesLost);
    if (const auto at = text.find(kCount); at != std::string::npos)
        text.replace(at, kCount.size(), std::to_string(lostSaves));
    return text;
}
