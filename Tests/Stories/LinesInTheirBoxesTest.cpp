#include "Support/Game.h"

#include "Engine/Core/Utf8.h"
#include "Engine/Graph/LineBreaks.h"
#include "Engine/Widgets/Text.h"
#include "Event/PopupTalkWindow.h"
#include "Popup/PopupHint.h"

#include <set>

// The lines and hints of every story, in the boxes that show them, end between Japanese phrases and keep a noun with
// what qualifies it.
namespace {

using testing::IsEmpty;

/// A locale that the game does not speak gets Japanese, which must break as Japanese.
class LinesInTheirBoxes : public support::Game, public testing::WithParamInterface<const char*> {
protected:
    LinesInTheirBoxes() {
        support::setLocale(GetParam());
        loadGameData();
        newGame();
    }

    /// The line after each break of the shown texts of that name below `root` that falls inside a phrase or between
    /// a word and the noun that it qualifies.
    std::vector<std::string> misplacedBreaks(const engine::Node& root, std::string_view name) {
        wait(0.5F);
        std::vector<std::string> lines;
        for (engine::Node* node : root.findAll(name)) {
            auto& text = dynamic_cast<engine::Text&>(*node);
            if (!text.isVisibleInTree()) continue;
            const std::vector<engine::LineBreak> breaks = engine::lineBreaks(engine::utf8::decode(text.text()));
            for (const auto& line : text.layout().lines) {
                if (line.start > 0 && breaks.at(line.start) < engine::LineBreak::BetweenPhrases)
                    lines.push_back(line.text);
            }
        }
        return lines;
    }
};

TEST_P(LinesInTheirBoxes, EndBetweenPhrasesInTheTalkWindow) {
    auto* window = add(engine::create<PopupTalkWindow>());
    for (const auto& [id, line] : state().talkMap) {
        window->show(line);
        EXPECT_THAT(misplacedBreaks(*window, "text_talk"), IsEmpty()) << "line " << id;
        window->hide(false);
    }
}

TEST_P(LinesInTheirBoxes, EndBetweenPhrasesInTheHintPopup) {
    auto* popup = add(engine::create<PopupHint>());
    std::set<int> groups;
    for (const auto& [id, hint] : state().hintMap) groups.insert(hint.eventId);
    for (const int group : groups) {
        popup->updateHints(group);
        for (const auto& [id, hint] : state().hintMap) {
            if (hint.eventId != group) continue;
            popup->show("test");
            EXPECT_THAT(misplacedBreaks(*popup, "text_hint"), IsEmpty()) << "hint " << id;
            popup->hide();
            popup->goNextHint();
            wait(0.5F);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(In, LinesInTheirBoxes, testing::Values("ja_JP.UTF-8", "de_DE.UTF-8"),
                         [](const auto& locale) { return std::string(locale.param).substr(0, 2); });

} // namespace
