#include "DataModel/DAO/PlayerDAO_special.h"
#include "Engine/Core/Utf8.h"
#include "Engine/Widgets/Text.h"
#include "Event/PopupTalkWindow.h"
#include "Service/ZelvoManager.h"
#include "Support/Legibility.h"
#include "Support/Screens.h"
#include "Support/Window.h"
#include "Ui/Ui.h"

namespace {

using enum kSceneType;

/// As a damaged file or reply may bring it: characters of one, two and three bytes in turn.
std::string damaged(std::size_t characters) {
    std::string text;
    for (std::size_t i = 0; i < characters; ++i) text += i % 3 == 0 ? "W" : i % 3 == 1 ? "é" : "灯";
    return text;
}

std::size_t characterCount(std::string_view text) {
    return engine::utf8::decode(text).size();
}

/// A name or a place that does not fit its label is shown on one line that fits, shortened with an ellipsis.
void expectOneShortenedLine(engine::Text& label) {
    const auto& lines = label.layout().lines;
    ASSERT_EQ(lines.size(), 1U) << label.name();
    EXPECT_TRUE(lines.front().text.ends_with("…")) << lines.front().text;
    EXPECT_TRUE(label.fits()) << label.name();
}

using TheLoadScreen = support::Windowed<support::Screens>;

TEST_F(TheLoadScreen, ShowsASlotOfAMillionCharactersCutAndInLittleMemory) {
    // An ordinary slot's load screen grows the heap by some 26 MB. Laid out whole, this one took gigabytes.
    constexpr std::size_t kMostHeapGrowth = 48 * 1024 * 1024;
    saveTo(1);
    PlayerSaveDataEntity slot = state().getPlayerSaves().at(0);
    slot.player_name = slot.last_place = damaged(1'000'000);
    slot.room_id = 999; // A room that is gone, so that the stored place is the one shown.
    ASSERT_EQ(PlayerDAO<PlayerSaveDataEntity>::getInstance()->insertMultipleRecords({slot.convertToMap()}, true), 0);

    const support::HeapPeak heap;
    openSlots(SaveSceneMode::Load, Title);
    wait(1);
    EXPECT_LT(heap.growth(), kMostHeapGrowth);
    // A place is a room's name, which the game-over screen shows up to the bound of any text.
    const std::pair<const char*, std::size_t> bounds[] = {{"btn_save/text_name", ui::kMostNameCharacters},
                                                          {"btn_save/text_place", ui::kMostTextCharacters}};
    for (const auto& [path, bound] : bounds) {
        const std::string shown = textOf(path);
        EXPECT_EQ(characterCount(shown), bound) << path;
        EXPECT_TRUE(slot.player_name.starts_with(shown)) << path;
        expectOneShortenedLine(node<engine::Text>(path));
    }
    EXPECT_THAT(support::textFaults(), testing::IsEmpty());
    EXPECT_EQ(state().getPlayerSaves().at(0).player_name, slot.player_name) << "the stored slot stays as it is";
}

/// Where a stored or downloaded text reaches the screen, and how many characters are shown there.
struct Entry {
    const char* name;
    std::function<void(support::Screens&, const std::string&)> show;
    const char* path;
    std::size_t shownCharacters;
    /// A name keeps to one line of its label.
    bool isName = false;
};

class ALongText : public support::Screens, public testing::WithParamInterface<Entry> {};

TEST_P(ALongText, IsShownFromItsBeginningUpToItsBound) {
    const std::string text = damaged(100'000);
    newGame(StoryEntity::kMainStoryId, word("defName"));
    GetParam().show(*this, text);
    settle();
    const std::string shown = textOf(GetParam().path);
    EXPECT_EQ(characterCount(shown), GetParam().shownCharacters);
    EXPECT_TRUE(shown.starts_with(engine::utf8::prefix(text, 10))) << shown.substr(0, 100);
    if (!GetParam().isName) return;
    expectOneShortenedLine(node<engine::Text>(GetParam().path));
    EXPECT_THAT(support::textFaults(), testing::IsEmpty());
}

const Entry kEntries[] = {
    {"ARivalsNameInTheRanking",
     [](auto& game, const std::string& text) {
         // The server takes no more than 256 bytes.
         game.addRival(std::string(engine::utf8::prefix(text, 120)), 999'999);
         game.arrive(Ranking, Title);
     },
     "text_name", ui::kMostNameCharacters, true},
    {"ThePlayersNameInTheMenu",
     [](auto& game, const std::string& text) {
         game.state().initPlayer(StoryEntity::kMainStoryId, text);
         game.arrive(Menu, Main);
     },
     "text_name", ui::kMostNameCharacters, true},
    {"ASpeakersNameOnTheNamePlate",
     [](auto& game, const std::string& text) {
         game.arrive(Main, Menu);
         game.settle();
         CharaEntity& speaker = game.state().charaMap.at(1);
         speaker.charaName = text;
         game.template findByClass<PopupTalkWindow>()->show(TalkEntity{.charaId = speaker.id, .text = "..."});
     },
     "talk_name/text_name", ui::kMostNameCharacters, true},
    {"ThePlayersNameInALine",
     [](auto& game, const std::string& text) {
         game.player().ranking_name = text;
         game.arrive(Main, Menu);
         game.settle();
         game.template findByClass<PopupTalkWindow>()->show(TalkEntity{.charaId = -1, .text = "$MY_CHARA!"});
     },
     "text_talk", ui::kMostNameCharacters + 1},
    {"AWord",
     [](auto& game, const std::string& text) {
         game.state().wordMap["titleBackDesc"] = text;
         game.arrive(Title, Menu);
         game.pressBack();
     },
     "node_popup/text_description", ui::kMostTextCharacters},
    {"ACampaign",
     [](auto& game, const std::string& text) {
         game.player().is_get_other_notify = 1;
         ZelvoManager::getInstance()->setInfoList({{.text = text}});
         game.arrive(Title, Logo);
     },
     "node_popup/text_description", ui::kMostTextCharacters},
};

INSTANTIATE_TEST_SUITE_P(Of, ALongText, testing::ValuesIn(kEntries),
                         [](const auto& entry) { return std::string(entry.param.name); });

} // namespace
