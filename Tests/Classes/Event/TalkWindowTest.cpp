#include "Support/Game.h"

#include "Engine/Widgets/Text.h"
#include "Event/PopupTalkWindow.h"

namespace {

using testing::ElementsAreArray;

/// A locale that the game does not speak gets Japanese, which must break as Japanese.
class TalkWindow : public support::Game, public testing::WithParamInterface<const char*> {
protected:
    /// The lines of the text that the window shows, as the player reads them.
    std::vector<std::string> shownLines(PopupTalkWindow& window) {
        wait(0.5F);
        std::vector<std::string> lines;
        for (engine::Node* node : window.findAll("text_talk")) {
            if (!node->isVisibleInTree()) continue;
            for (const auto& line : dynamic_cast<engine::Text&>(*node).layout().lines) lines.push_back(line.text);
        }
        return lines;
    }
};

TEST_P(TalkWindow, SignsAndLinesKeepTheirPhrasesWholeInTheirBoxesInJapanese) {
    support::setLocale(GetParam());
    loadGameData();
    newGame();
    auto* window = add(engine::create<PopupTalkWindow>());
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

INSTANTIATE_TEST_SUITE_P(In, TalkWindow, testing::Values("ja_JP.UTF-8", "de_DE.UTF-8"),
                         [](const auto& locale) { return std::string(locale.param).substr(0, 2); });

} // namespace
