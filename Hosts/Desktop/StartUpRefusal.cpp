/*
 * Builds the text that tells the player why the game did not start or stopped. `message` picks a
 * sentence by reason and device language and puts the detail below it; `line` folds that same text
 * into one line. The table is indexed by the numeric values of both enums, so a new reason or
 * language needs its entry at the matching place.
 */
#include "Hosts/Desktop/StartUpRefusal.h"

#include "Engine/Core/Utf8.h"
#include "GameState/GameManager.h"

#include <array>
#include <string_view>

namespace desktop {

namespace {

/// In the order of `LangMode`.
using Translations = std::array<std::string_view, 5>;

/// In the order of `StartUpRefusal::Reason`.
constexpr std::array kSentences{
    Translations{"このデータフォルダーでは、すでにゲームが起動しています。",
                 "The game is already running on this data folder.", "游戏已在使用此数据文件夹。",
                 "遊戲已在使用此資料夾。", "이 데이터 폴더에서 게임이 이미 실행 중입니다."},
    Translations{"データフォルダーに書き込めません。", "The game cannot write to its data folder.",
                 "无法写入游戏的数据文件夹。", "無法寫入遊戲的資料夾。", "게임이 데이터 폴더에 쓸 수 없습니다."},
    Translations{"ゲームのデータファイルと同じ名前のフォルダーがあるため、データを読み込めません。\n"
                 "このフォルダーを移動するか、名前を変えてください。",
                 "A folder has the name of one of the game's data files, so the data cannot be loaded.\n"
                 "Move the folder or rename it.",
                 "有一个文件夹与游戏的数据文件同名，因此无法读取数据。\n请移动该文件夹或将其重命名。",
                 "有一個資料夾與遊戲的資料檔案同名，因此無法讀取資料。\n請移動該資料夾或將其重新命名。",
                 "게임 데이터 파일과 이름이 같은 폴더가 있어 데이터를 불러올 수 없습니다.\n"
                 "폴더를 옮기거나 이름을 바꿔 주세요."},
    Translations{
        "ゲームのデータファイルと同じ名前で、ファイルでもフォルダーでもないものがあるため、データを読み込めません。\n"
        "それを移動するか、名前を変えてください。",
        "Something that is neither a file nor a folder has the name of one of the game's data files, so the "
        "data cannot be loaded.\nMove it or rename it.",
        "有一个既不是文件也不是文件夹的项目与游戏的数据文件同名，因此无法读取数据。\n请将其移走或重命名。",
        "有一個既不是檔案、也不是資料夾的項目與遊戲的資料檔案同名，因此無法讀取資料。\n請將其移走或重新命名。",
        "파일도 폴더도 아닌 항목이 게임 데이터 파일과 이름이 같아 데이터를 불러올 수 없습니다.\n"
        "그 항목을 옮기거나 이름을 바꿔 주세요."},
    Translations{"セーブデータを置くホームフォルダーがありません。\n--data-dir でフォルダーを指定してください。",
                 "There is no home folder for the saves.\nName a folder with --data-dir.",
                 "没有用于存档的主文件夹。\n请用 --data-dir 指定文件夹。",
                 "沒有可存放遊戲進度的主資料夾。\n請用 --data-dir 指定資料夾。",
                 "저장 데이터를 둘 홈 폴더가 없습니다.\n--data-dir로 폴더를 지정해 주세요."},
    Translations{"ゲームのファイルが見つかりません。", "The game's files are missing.", "找不到游戏文件。",
                 "找不到遊戲檔案。", "게임 파일을 찾을 수 없습니다."},
    Translations{"ゲームの画面を開けません。", "The game's window cannot be opened.", "无法打开游戏窗口。",
                 "無法開啟遊戲視窗。", "게임 창을 열 수 없습니다."},
    Translations{"ゲームに必要なフォント（Noto Sans CJK）がインストールされていません。",
                 "The font that the game needs, Noto Sans CJK, is not installed.",
                 "未安装游戏所需的字体（Noto Sans CJK）。", "未安裝遊戲所需的字型（Noto Sans CJK）。",
                 "게임에 필요한 글꼴(Noto Sans CJK)이 설치되어 있지 않습니다."},
    Translations{"ゲームを開始できませんでした。", "The game could not start.", "游戏无法启动。", "遊戲無法啟動。",
                 "게임을 시작할 수 없습니다."},
    Translations{"エラーが発生したため、ゲームを終了しました。", "The game stopped because of an error.",
                 "游戏发生错误，已停止运行。", "遊戲發生錯誤，已停止執行。", "오류가 발생하여 게임이 종료되었습니다."},
};

} // namespace

// `what()` gives the bare detail, without the sentence; readers who need the whole text call
// `message` or `line`.
StartUpRefusal::StartUpRefusal(Reason reason, const std::string& detail)
    : std::runtime_error(detail), reason_(reason), detail_(detail) {}

std::string StartUpRefusal::message() const {
    // This reason stands last in the enum and has no row in the table, so it must return before
    // the lookup, where `at` would throw.
    if (reason_ == Reason::ToldByTheGame) return detail_;
    std::string text(
        kSentences.at(static_cast<std::size_t>(reason_)).at(static_cast<std::size_t>(GameManager::deviceLangMode())));
    // The line break written here is the one that `line` later recognises by its place just before
    // the detail.
    return detail_.empty() ? text : text + "\n" + detail_;
}

std::string StartUpRefusal::line() const {
    const std::string text = message();
    // The detail, a path or the system's own words, keeps a space before it, so that it reads and copies whole.
    const std::size_t detailStart = detail_.empty() ? std::string::npos : text.size() - detail_.size();
    // The marks of CJK punctuation and the full-width forms.
    const auto endsWithAFullWidthMark = [](std::string_view line) {
        // Decoded first, because these marks take three bytes each in UTF-8 and the last byte
        // alone would not tell them apart.
        const std::u32string characters = engine::utf8::decode(line);
        const char32_t last = characters.empty() ? U'\0' : characters.back();
        // The Japanese full stop, U+3002, falls into the first range, the full-width comma,
        // U+FF0C, into the second. Korean sentences here end in an ASCII full stop and so get a
        // space.
        return (last >= U'\u3000' && last <= U'\u303F') || (last >= U'\uFF00' && last <= U'\uFF65');
    };
    std::string joined;
    // Going byte by byte is enough to find the breaks, as no byte of a longer UTF-8 character
    // equals a line feed.
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\n') {
            // `joined` holds the text so far without its breaks, so its end is the character
            // before the break being looked at.
            joined += text[at];
        } else if (at + 1 == detailStart || !endsWithAFullWidthMark(joined)) {
            // Japanese and Chinese put no space after their full-width marks.
            joined += ' ';
        }
    }
    return joined;
}

} // namespace desktop
