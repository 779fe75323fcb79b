#include "Engine/Graph/Texture.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Layout/Timeline.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Services/Files.h"
#include "Engine/TileMap/TileMap.h"
#include "MapObject/Character.h"
#include "MapObject/InCloset.h"
#include "MapObject/RoomObject.h"
#include "Support/Game.h"

#include <set>

// What no single playthrough meets: the other branches and the other masks.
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

TEST_F(Content, EveryHintGroupLeadsInTwoOrThreeStepsToTheAnswer) {
    loadGameData();
    std::map<int, std::set<std::string>> textsOfGroup;
    std::map<int, int> rowsOfGroup;
    for (const auto& [id, hint] : state().hintMap) {
        textsOfGroup[hint.eventId].insert(hint.hint);
        ++rowsOfGroup[hint.eventId];
    }
    for (const auto& [group, rows] : rowsOfGroup) {
        SCOPED_TRACE("hint group " + std::to_string(group));
        EXPECT_THAT(rows, testing::AllOf(testing::Ge(2), testing::Le(3)));
        EXPECT_EQ(textsOfGroup[group].size(), static_cast<size_t>(rows)) << "a hint is said twice";
    }
}

TEST_F(Content, TheCellarsCandlesBurnOnWhenTheRoomIsBuiltAgain) {
    constexpr int kCellar = 6;
    constexpr int kCandlesLit = 602;
    loadGameData();
    newGame();
    state().saveEvent(kCandlesLit);
    state().setRoomId(kCellar);
    state().setDoorId(1);
    state().setBeforeScene(kSceneType::Main);
    open(kSceneType::Main);
    settle();
    EXPECT_THAT(shownNodes("fire"), testing::SizeIs(3));
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(Content, EveryHidingViewTellsThePlayerToWaitUntilItIsSafe) {
    using enum Closet::Mode;
    loadGameData();
    for (const auto mode : {Closet, Locker, Toilet, DustBox, Well}) {
        const Closet::Kind& kind = Closet::kindOf(mode);
        SCOPED_TRACE(kind.insideLayout);
        auto* view = engine::create<InCloset>();
        view->initMode(mode);
        view->getCsb()->setVisible(true);
        engine::director().runningScene()->addChild(view);
        engine::playAnimation(view->getCsb(), kind.insideLayout, "close");
        wait(1);
        EXPECT_TRUE(isShown("text_wait"));
        EXPECT_EQ(textOf("text_wait"), word("hiding_wait"));
        view->removeFromParent();
    }
    EXPECT_THAT(log.errors(), testing::IsEmpty());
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

} // namespace
