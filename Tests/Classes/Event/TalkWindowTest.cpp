/*
 * Checks where the talk window breaks its lines in Japanese and Korean. A test sets the locale,
 * loads the game data, starts a game and shows chosen entries of talkMap in one window, comparing
 * the laid-out lines with the expected ones. The locale has to be set before the data is loaded,
 * because the texts depend on it.
 */
#include "Support/Game.h"

#include "Engine/Widgets/Text.h"
#include "Event/PopupTalkWindow.h"

namespace {

using testing::ElementsAreArray;

/// The game's own talk window, and what it shows.
class Talk : public support::Game {
protected:
    /// The lines of the text that the window shows, as the player reads them.
    std::vector<std::string> shownLines(PopupTalkWindow& window) {
        wait(0.5F);
        std::vector<std::string> lines;
        for (engine::Node* node : window.findAll("text_talk")) {
            // Several nodes may bear this name, and the hidden ones are no part of what the player
            // reads.
            if (!node->isVisibleInTree()) continue;
            // The cast to a reference throws if such a node is no Text, so a changed widget cannot
            // pass for an empty window.
            for (const auto& line : dynamic_cast<engine::Text&>(*node).layout().lines) lines.push_back(line.text);
        }
        return lines;
    }
};

/// A locale that the game does not speak gets Japanese, which must break as Japanese.
class TalkWindow : public Talk, public testing::WithParamInterface<const char*> {};

using TalkWindowInKorean = Talk;

TEST_P(TalkWindow, SignsAndLinesKeepTheirPhrasesWholeInTheirBoxesInJapanese) {
    support::setLocale(GetParam());
    loadGameData();
    newGame();
    auto* window = add(engine::create<PopupTalkWindow>());
    // Each id is a key of talkMap. Entry 32, for example, breaks after a comma and after the
    // particle へ, so no line begins with a particle.
    const std::vector<std::pair<int, std::vector<std::string>>> cases{
        {4, {"「フェニック灯台", "この灯を絶やすべからず」"}},
        {32, {"蝋男が灯を消して、", "おじいちゃんを書斎へ", "連れていったの。"}},
        {39, {"見えた！", "右の奥は昔の税関の牢屋だよ。"}},
        {49, {"この脚では階段は上れん。", "塔で誰が戸を叩いても、", "わしではない。"}},
        {51, {"壁を破ってきたぞ！", "狙いはマッチだ。", "地下室のロッカーへ走れ！"}},
    };
    for (const auto& [id, lines] : cases) {
        window->show(state().talkMap.at(id));
        EXPECT_THAT(shownLines(*window), ElementsAreArray(lines)) << "line " << id;
        window->hide(false);
    }
}

TEST_F(TalkWindowInKorean, KeepsANounWholeAndWithWhatQualifiesIt) {
    support::setLocale("ko_KR.UTF-8");
    loadGameData();
    newGame();
    auto* window = add(engine::create<PopupTalkWindow>());
    // In entry 38 붙인 stays on one line with 불은, the noun it qualifies, although that sentence
    // begins in the middle of the line.
    const std::vector<std::pair<int, std::vector<std::string>>> cases{
        {38, {"여기엔 양초가 세 자루 있어.", "전부 불을 붙여 줘. 붙인 불은", "성냥불에서 멀어져도 꺼지지 않아."}},
        {45, {"열렸어! 할아버지 얼굴에서", "어서 밀랍을 떼어 드려!"}},
        {68, {"목소리는 똑같아.", "그 다리로 여기까지 올라왔다고?"}},
        {76, {"첫 출근이구나, 핌. 그런데", "심지쥐가 우편함 열쇠를 훔쳐 갔어."}},
    };
    for (const auto& [id, lines] : cases) {
        window->show(state().talkMap.at(id));
        EXPECT_THAT(shownLines(*window), ElementsAreArray(lines)) << "line " << id;
        window->hide(false);
    }
}

// The test's suffix is cut to "ja" or "de", because GoogleTest does not allow the hyphen and the
// dot of a locale in a test name.
INSTANTIATE_TEST_SUITE_P(In, TalkWindow, testing::Values("ja_JP.UTF-8", "de_DE.UTF-8"),
                         [](const auto& locale) { return std::string(locale.param).substr(0, 2); });

} // namespace
