#include "Engine/Graph/Texture.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Services/Files.h"
#include "Engine/TileMap/TileMap.h"
#include "Engine/Widgets/Text.h"
#include "MapObject/Character.h"
#include "MapObject/RoomObject.h"
#include "Support/Game.h"

#include <set>

// What no single playthrough meets: the other branches, the other masks and the other languages.
namespace {

class Content : public support::Game {
protected:
    static std::vector<RoomObject> objectsOf(int roomId) {
        return RoomObject::allOf(*engine::TileMap::fromText(state().tmxList.at(roomId - 1).tmx));
    }

    static void expectEvent(int id) {
        if (id > 0) {
            EXPECT_FALSE(state().getRoomEvents(id).empty()) << "event " << id << " has no steps";
        }
    }

    static bool hasDoor(int roomId, const std::string& name, int doorId) {
        return std::ranges::any_of(objectsOf(roomId), [&](const RoomObject& object) {
            return object.text("name") == name && object.integer("id") == doorId;
        });
    }
};

TEST_F(Content, RoomsLeadToDoorsAndEventsThatExist) {
    loadGameData();
    for (const auto& [id, room] : state().roomMap) {
        SCOPED_TRACE(room.name);
        EXPECT_TRUE(hasDoor(id, "door", 1));
        EXPECT_LT(static_cast<size_t>(id), state().mozeniList.size());
        for (const RoomObject& object : objectsOf(id)) {
            expectEvent(object.integer("event"));
            expectEvent(object.integer("complete_id"));
            if (object.text("name") != "door") continue;
            EXPECT_TRUE(hasDoor(id, "door_enemy", object.integer("id")));
            EXPECT_TRUE(object.integer("room") == 0 || hasDoor(object.integer("room"), "door", object.integer("door")));
        }
    }
}

TEST_F(Content, ScriptsHaveNoGapsAndNameLinesSoundsAndHintsThatExist) {
    loadGameData();
    std::set<std::string> hintGroups{""};
    for (const auto& [id, hint] : state().hintMap) hintGroups.insert(std::to_string(hint.eventId));
    std::set<std::pair<int, int>> groups;
    for (const EventInfoEntity& step : state().eventInfoList) groups.emplace(step.event_id, step.action_order);

    for (const EventInfoEntity& step : state().eventInfoList) {
        SCOPED_TRACE("step " + std::to_string(step.id));
        EXPECT_TRUE(step.action_order == 1 || groups.contains({step.event_id, step.action_order - 1}));
        EXPECT_TRUE(hintGroups.contains(step.hint));
        EXPECT_TRUE(step.type != "speak" || state().talkMap.contains(step.content_id));
        EXPECT_TRUE(!step.move.ends_with(".mp3") || engine::files::exists(step.move));
        for (const EventChoiceEntity& option : step.choices) expectEvent(option.eventId);
    }
}

TEST_F(Content, EveryCharacterItemAndMaskHasItsPictures) {
    loadGameData();
    std::vector<std::string> pictures;
    for (const auto& [id, item] : state().itemMap) pictures.push_back(item.getThumb());
    for (const auto& [id, mask] : state().maskMap) pictures.push_back(mask.thumb);
    for (const auto& [id, chara] : state().charaMap) {
        EXPECT_NE(engine::loadLayout(Character::getCsbName(chara.csbId)), nullptr);
        pictures.push_back(chara.thumb);
        if (chara.deadText.empty()) continue;
        for (const char* part : {"_head.png", "_body.png", "_hand_0.png", "_hand_1.png"})
            pictures.push_back(std::to_string(chara.csbId) + part);
    }
    for (const std::string& picture : pictures) EXPECT_TRUE(engine::Texture::exists(picture)) << picture;
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

class StoryTexts : public support::Game, public testing::WithParamInterface<std::string> {
protected:
    static void expectToFit(const char* layout, const std::string& box, const std::string& text) {
        auto* label = dynamic_cast<engine::Text*>(engine::loadLayout(layout)->find("//" + box));
        ASSERT_NE(label, nullptr) << layout;
        label->setText(text);
        EXPECT_TRUE(!text.empty() && label->fits()) << layout << ": " << text;
    }
};

TEST_P(StoryTexts, AreTranslatedAndFitTheirBoxes) {
    support::setLocale((GetParam() + ".UTF-8").c_str());
    activity->answers["isHans"] = GetParam() == "zh_CN";
    loadGameData();
    for (const auto& [id, line] : state().talkMap)
        expectToFit(line.charaId < 0 ? "game_talk_other.csb" : "game_talk.csb", "text_talk", line.text);
    for (const auto& [id, hint] : state().hintMap) expectToFit("popup_hint.csb", "text_hint", hint.hint);
    for (const auto& line : state().monologueList) expectToFit("game_monologue.csb", "Text_1", line.text);
    for (const auto& [id, item] : state().itemMap) {
        expectToFit("popup_item.csb", "text_name", item.name);
        expectToFit("popup_item.csb", "text_description", item.description);
    }
    for (const EventInfoEntity& step : state().eventInfoList)
        for (const EventChoiceEntity& option : step.choices) expectToFit("popup_choice3.csb", "text_0", option.text);
}

INSTANTIATE_TEST_SUITE_P(Languages, StoryTexts, testing::Values("ja_JP", "en_US", "zh_CN", "zh_TW", "ko_KR"),
                         [](const auto& language) { return language.param; });

} // namespace
