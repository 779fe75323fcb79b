/*
 * Checks the game's tables and room maps. Some tests load the tables and compare them with each
 * other, so that an id in one table has its row, door or file elsewhere; others write progress
 * into the shared state, open a scene from it and look at the nodes, texts and pixels that it
 * shows. Tests that play a room load the data first, begin a game, set the events they need, and
 * open the scene last, since it takes its room from that state. The header and jail door tests
 * begin a new game for each room they enter.
 */
#include "Engine/Graph/Texture.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Layout/Timeline.h"
#include "Engine/Runtime/Capture.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Services/Files.h"
#include "Engine/TileMap/TileMap.h"
#include "Engine/Widgets/Text.h"
#include "MapObject/Cells.h"
#include "MapObject/Character.h"
#include "MapObject/Coin.h"
#include "MapObject/Curtain.h"
#include "MapObject/InCloset.h"
#include "MapObject/Item.h"
#include "MapObject/PrisonDoor.h"
#include "MapObject/RoomObject.h"
#include "Popup/PopupChangeItem.h"
#include "Scene/Main/MainScene.h"
#include "Support/Game.h"
#include "Support/Pixels.h"

#include <optional>
#include <set>

// What no single playthrough meets: the other branches and the other masks.
namespace {

class Content : public support::Game {
protected:
    /// Opens the room as a player who walks in by its first door.
    MainScene& openRoom(int roomId) {
        // The room and the door reach the scene through the shared state, as open is given only
        // the scene's type. They must be set before it.
        state().setRoomId(roomId);
        state().setDoorId(1);
        state().setBeforeScene(kSceneType::Main);
        // A cast to a reference throws std::bad_cast when the scene is of another class, so a
        // caller never gets a null scene.
        return dynamic_cast<MainScene&>(open(kSceneType::Main));
    }

    static std::vector<RoomObject> objectsOf(int roomId) {
        // Room ids count from 1 and the list from 0, so room 6 is read from index 5, and an id
        // past the end throws. The map is parsed afresh at each call and owes nothing to a scene
        // that is open.
        return RoomObject::allOf(*engine::TileMap::fromText(state().tmxList.at(roomId - 1).tmx));
    }

    static void expectEvent(int id) {
        // Zero or less stands for no event and passes, so callers hand over an optional column
        // without a check of their own.
        if (id > 0) {
            EXPECT_FALSE(state().getRoomEvents(id).empty()) << "event " << id << " has no steps";
        }
    }

    static bool hasDoor(int roomId, const std::string& name, int doorId) {
        // Name and id must match on the same object: a "door_enemy" with id 2 does not answer for
        // a "door" with id 2.
        return std::ranges::any_of(objectsOf(roomId), [&](const RoomObject& object) {
            return object.text("name") == name && object.integer("id") == doorId;
        });
    }
};

TEST_F(Content, RoomsLeadToDoorsAndEventsThatExist) {
    loadGameData();
    for (const auto& [id, room] : state().roomMap) {
        SCOPED_TRACE(room.name);
        // Door 1 is demanded of each room because openRoom always comes in by it.
        EXPECT_TRUE(hasDoor(id, "door", 1));
        // This list must reach the room's own id, unlike the map list, which is read at the id
        // less one: room 10 needs at least 11 entries here.
        EXPECT_LT(static_cast<size_t>(id), state().mozeniList.size());
        for (const RoomObject& object : objectsOf(id)) {
            expectEvent(object.integer("event"));
            expectEvent(object.integer("complete_id"));
            // The event columns are checked on every object, the two links below on doors alone.
            if (object.text("name") != "door") continue;
            EXPECT_TRUE(hasDoor(id, "door_enemy", object.integer("id")));
            // A door with room 0 leads to no room and passes. One with room 4 and door 2 needs a
            // "door" with id 2 in room 4; that door need not lead back here.
            EXPECT_TRUE(object.integer("room") == 0 || hasDoor(object.integer("room"), "door", object.integer("door")));
        }
    }
}

TEST_F(Content, ScriptsHaveNoGapsAndNameLinesSoundsAndHintsThatExist) {
    loadGameData();
    std::set<std::string> hintGroups{""};
    // A step names its hint group as text, so the numbers are turned into strings to be compared
    // with it.
    for (const auto& [id, hint] : state().hintMap) hintGroups.insert(std::to_string(hint.eventId));
    std::set<std::pair<int, int>> groups;
    // All pairs are gathered before the first check, so the rows of an event may stand in the
    // table in any order.
    for (const EventInfoEntity& step : state().eventInfoList) groups.emplace(step.event_id, step.action_order);

    for (const EventInfoEntity& step : state().eventInfoList) {
        SCOPED_TRACE("step " + std::to_string(step.id));
        // Order 3 needs a step of the same event with order 2, and that one needs order 1, so
        // checking each step against the one before it proves the whole chain. Several steps may
        // share an order.
        EXPECT_TRUE(step.action_order == 1 || groups.contains({step.event_id, step.action_order - 1}));
        EXPECT_TRUE(hintGroups.contains(step.hint));
        // Read "not a speak step, or its line exists": the column is held to the talk table only
        // for steps that speak. The next check treats the move column the same way, as a file only
        // if it ends in ".mp3".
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
        // The set drops repeated texts while the counter below counts each row. Two rows with one
        // text give a size of 1 against a count of 2, which the comparison further down reports.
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
    // Saved before the room is opened, so that the room is built with the candles' event already
    // behind it.
    state().saveEvent(kCandlesLit);
    openRoom(kCellar);
    settle();
    EXPECT_THAT(shownNodes("fire"), testing::SizeIs(3));
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(Content, TheTowerAsksForASaveBeforeItsChaseOnTheFirstEntryWhetherOrNotAMonsterIsDue) {
    constexpr int kTower = 10, kCanFilled = 902, kSaveLine = 201;
    loadGameData();
    newGame();
    // Only this event is saved, and no monster is set up.
    state().saveEvent(kCanFilled);
    openRoom(kTower);
    wait(1);
    EXPECT_THAT(shownTexts(), testing::Contains(state().talkMap.at(kSaveLine).text));
}

TEST_F(Content, TheLineThatAsksAQuestionStaysAboveItsAnswers) {
    loadGameData();
    std::map<int, int> questions; // The line that comes last before an event's choice, by event.
    std::map<int, int> lastLines;
    for (const EventInfoEntity& step : state().eventInfoList) {
        if (step.type == "speak") lastLines[step.event_id] = step.content_id;
        if (step.type == "choice" && lastLines.contains(step.event_id))
            questions[step.event_id] = lastLines[step.event_id];
    }
    // Keeps the loop below from passing with nothing to check. The number has to follow the tables
    // when an event with a question is added or removed.
    ASSERT_THAT(questions, testing::SizeIs(3));
    for (const auto& [eventId, lineId] : questions) {
        SCOPED_TRACE("event " + std::to_string(eventId));
        constexpr int kKitchen = 3; // Where nothing happens by itself once the rest has happened.
        newGame();
        for (const EventInfoEntity& step : state().eventInfoList) {
            // Marks every event but the one under test as passed, so that what the room shows
            // comes from startEvent alone.
            if (step.event_id != eventId) state().saveEvent(step.event_id);
        }
        auto& room = openRoom(kKitchen);
        settle();
        room.startEvent(eventId, false);
        // Each round waits a second and taps only if the answers are still missing, so a tap does
        // not fall on an answer that has just appeared. Five taps are the limit, which ends the
        // loop for an event that never asks.
        for (int taps = 0; taps < 5 && !isShown("btn_0"); ++taps) {
            wait(1);
            if (!isShown("btn_0")) tapAt({320, 600});
        }
        // Gives the fifth tap its time too, since the loop ends right after it without waiting.
        wait(1);
        ASSERT_TRUE(isShown("btn_0"));
        const auto lines = shownNodes("text_talk");
        // Exactly one line must be shown, as front() below needs an element and the comparison
        // needs the right one.
        ASSERT_THAT(lines, testing::SizeIs(1));
        EXPECT_EQ(dynamic_cast<engine::Text&>(*lines.front()).text(), state().talkMap.at(lineId).text);
        for (const char* answer : {"btn_0", "btn_1", "btn_2"}) {
            // An answer that the question does not offer has no shown node, so its pass through
            // this loop does nothing.
            for (const engine::Node* button : shownNodes(answer))
                EXPECT_FALSE(button->worldBounds().intersects(lines.front()->worldBounds())) << answer;
        }
    }
}

TEST_F(Content, ThePumpSaysHowToWorkItAndFillsTheCanInTwoSecondsOfHoldingThatNeedNotBeOne) {
    constexpr int kOilStore = 9;
    constexpr int kPump = 1;
    constexpr int kCanFilled = 902;
    loadGameData();
    newGame();
    auto& room = openRoom(kOilStore);
    settle();
    const auto hold = [&](int frames) {
        // Each hold starts the long check again and ends with a release. The second call therefore
        // reaches the event only if the progress of the first was kept.
        room.longCheck(EventStartType::Tap, state().longTapMap.at(kPump));
        step();
        EXPECT_EQ(textOf("text_tap"), word("longTap_pump"));
        press({320, 700});
        // One frame less, with the press counted as the first of them. Two holds of 60 make 120,
        // and the check between them shows that 60 are not enough.
        step(frames - 1);
        release();
    };
    hold(60);
    EXPECT_FALSE(state().isPassedEvent(kCanFilled));
    hold(60); // Goes on from where the first let go.
    EXPECT_TRUE(state().isPassedEvent(kCanFilled));
}

// The popup of the change shows the tin open with its own text, which must read true then as well as before.
TEST_F(Content, TheKeepersTinTellsAsItOpensHowItsSealGave) {
    constexpr int kTin = 4;
    loadGameData();
    add(engine::create<PopupChangeItem>())->show(kTin);
    wait(0.5F);
    EXPECT_EQ(textOf("text_name"), "Keeper's Tin");
    EXPECT_EQ(textOf("text_description"), "The keeper's tin, sealed with wax that breaks at a tap on its picture.");
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

// A tap on its picture among the items opens it, and a drag does not; so the tin says "tap" as the hint to it does.
TEST_F(Content, TheKeepersTinNamesInEveryLanguageTheTapOnItsPictureThatOpensIt) {
    constexpr int kTin = 4, kOpenTheTin = 21;
    struct Case {
        const char* locale;
        const char* verb;
    };
    for (const auto& [locale, verb] :
         {Case{"ja_JP.UTF-8", "タップ"}, Case{"en_US.UTF-8", "tap"}, Case{"zh_CN.UTF-8", "点击"},
          Case{"zh_TW.UTF-8", "點擊"}, Case{"ko_KR.UTF-8", "탭"}}) {
        SCOPED_TRACE(locale);
        inOwnProcess([&] {
            // The locale and the answer about the script are set before the tables are loaded, so
            // that the texts are read with the language already chosen.
            support::setLocale(locale);
            // True for each case but zh_TW, the Japanese, English and Korean ones included.
            activity->answers["isHans"] = !std::string_view(locale).starts_with("zh_TW");
            loadGameData();
            newGame();
            // The tin must be held before the item scene is opened, so that its list has it to
            // tap.
            state().updateItem(kTin, PlayerItemEntity::Held, 0);
            open(kSceneType::Item);
            tapWhenReady("btn_list");
            settle();
            // The hint and the item's description come from different tables, and both must
            // contain the same verb.
            ASSERT_THAT(state().hintMap.at(kOpenTheTin).hint, testing::HasSubstr(verb));
            EXPECT_THAT(textOf("node_popup/text_description"), testing::HasSubstr(verb));

            tap("btn_change");
            tapWhenReady("node_popup/btn_close");
            EXPECT_TRUE(reaches(kSceneType::Main));
            // The event is looked up in the tin's own row, so the test holds if the table gives
            // the change another event.
            EXPECT_TRUE(state().isPassedEvent(state().itemMap.at(kTin).change_event_id));
        });
    }
}

TEST_F(Content, EveryHidingViewTellsThePlayerToWaitUntilItIsSafe) {
    using enum Closet::Mode;
    loadGameData();
    // A mode that is missing from this list is not tested, so a new one has to be added here.
    for (const auto mode : {Closet, Locker, Toilet, DustBox, Well}) {
        const Closet::Kind& kind = Closet::kindOf(mode);
        SCOPED_TRACE(kind.insideLayout);
        auto* view = engine::create<InCloset>();
        view->initMode(mode);
        view->getCsb()->setVisible(true);
        // The view is put straight into the running scene, with no closet or hero, so its layout
        // is shown and its animation started by hand.
        engine::director().runningScene()->addChild(view);
        engine::playAnimation(view->getCsb(), kind.insideLayout, "close");
        wait(1);
        EXPECT_TRUE(isShown("text_wait"));
        EXPECT_EQ(textOf("text_wait"), word("hiding_wait"));
        // Taken out before the next mode, or isShown and textOf could find the text of this view
        // instead of the next one's.
        view->removeFromParent();
    }
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(Content, EveryCharacterItemAndMaskHasItsPictures) {
    loadGameData();
    // The names are gathered from three tables first and checked in one loop, which prints the
    // name of a missing picture.
    std::vector<std::string> pictures;
    for (const auto& [id, item] : state().itemMap) pictures.push_back(item.getThumb());
    for (const auto& [id, mask] : state().maskMap) pictures.push_back(mask.thumb);
    for (const auto& [id, chara] : state().charaMap) {
        EXPECT_NE(engine::loadLayout(Character::getCsbName(chara.csbId)), nullptr);
        pictures.push_back(chara.thumb);
        // Only a character with a text for its death needs the four body parts. With csbId 7 they
        // would be "7_head.png", "7_body.png" and the two hands.
        if (chara.deadText.empty()) continue;
        for (const char* part : {"_head.png", "_body.png", "_hand_0.png", "_hand_1.png"})
            pictures.push_back(std::to_string(chara.csbId) + part);
    }
    for (const std::string& picture : pictures) EXPECT_TRUE(engine::Texture::exists(picture)) << picture;
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

/// What the player looks for in a room: where it is drawn, and where the hero stands to take or examine it.
struct Sought {
    // The object's name and cell, used only in the messages of failed checks.
    std::string what;
    // A function and not a stored rectangle, because the view moves with the hero: it has to be
    // called again after each move. It answers nothing when the object is gone or draws nothing.
    std::function<std::optional<engine::Rect>()> drawn;
    std::vector<Grid> standings;
};

// Goes depth first, a node before its children. The callback must not add or remove children, as
// the loop is walking over them.
void visit(engine::Node& node, const std::function<void(engine::Node&)>& each) {
    each(node);
    for (const auto& child : node.children()) visit(*child, each);
}

/// The rectangle that the node's pictures cover on the screen, hidden parts left out.
std::optional<engine::Rect> drawnBounds(engine::Node& root) {
    std::optional<engine::Rect> covered;
    visit(root, [&](engine::Node& node) {
        // A node without a size covers nothing, but its position would still stretch the
        // rectangle, so it is passed over.
        if (!node.isVisible() || node.contentSize().width <= 0 || node.contentSize().height <= 0) return;
        const engine::Rect part = node.worldBounds();
        if (!covered) {
            covered = part;
            return;
        }
        // Both corners are worked out before the result is replaced. Parts from x 10 to 30 and
        // from 25 to 40 give left 10 and width 40 - 10 = 30.
        const float left = std::min(covered->x, part.x);
        const float bottom = std::min(covered->y, part.y);
        covered = engine::Rect{left, bottom, std::max(covered->right(), part.right()) - left,
                               std::max(covered->top(), part.top()) - bottom};
    });
    return covered;
}

std::vector<Grid> aroundAndOn(const Grid& cell) {
    return {cell, {cell.x + 1, cell.y}, {cell.x - 1, cell.y}, {cell.x, cell.y + 1}, {cell.x, cell.y - 1}};
}

/// The cells in front of a curtain, by its type.
std::vector<Grid> curtainStandings(const Grid& c, int type) {
    // Type 0 is reached from the rows on both sides of it, type 1 from below and from the right,
    // and any other type from below and from the right of a picture one cell wider.
    if (type == 0) return {{c.x + 1, c.y - 1}, {c.x + 2, c.y - 1}, {c.x + 1, c.y + 1}, {c.x + 2, c.y + 1}};
    if (type == 1) return {{c.x, c.y - 1}, {c.x + 1, c.y - 1}, {c.x + 2, c.y}};
    return {{c.x, c.y - 1}, {c.x + 1, c.y - 1}, {c.x + 2, c.y - 1}, {c.x + 3, c.y}, {c.x + 3, c.y + 1}};
}

class HeaderBand : public Content {
protected:
    // Set by enterRoom and read by the static helpers below, which must not be called before it.
    // It is replaced at each room, so nothing found through it may be kept for the next.
    static inline MainScene* shown = nullptr;

    void enterRoom(int roomId) {
        newGame();
        openRoom(roomId);
        settle();
        shown = findByClass<MainScene>();
        ASSERT_NE(shown, nullptr);
    }

    /// The map object of that class that stands on the cell.
    template <class T>
    static T* objectOn(const Grid& cell) {
        // The whole tree is searched, and the last match wins if two objects of the class share
        // the cell.
        T* found = nullptr;
        visit(*shown, [&](engine::Node& node) {
            auto* object = dynamic_cast<T*>(&node);
            if (object && isSameCell(object->getCurGrid(), cell)) found = object;
        });
        return found;
    }

    static engine::TileMap& roomMap() {
        engine::TileMap* found = nullptr;
        visit(*shown, [&](engine::Node& node) {
            // Here the first map found is kept, unlike in objectOn.
            if (!found) found = dynamic_cast<engine::TileMap*>(&node);
        });
        if (!found) throw std::runtime_error("no room map");
        return *found;
    }

    template <class T>
    static std::function<std::optional<engine::Rect>()> pictureOn(const Grid& cell) {
        // Copies the cell, since the function outlives the loop in soughtIn that made it, and
        // looks the object up anew at each call.
        return [cell]() -> std::optional<engine::Rect> {
            T* object = objectOn<T>(cell);
            return object ? drawnBounds(*object) : std::nullopt;
        };
    }

    /// A clue drawn in the room's tiles: the cell that the hero looks at.
    static std::function<std::optional<engine::Rect>()> tileAt(const Grid& cell) {
        return [cell]() -> std::optional<engine::Rect> {
            // Asks for the world position at the time of the call, so the answer follows the map
            // as the view scrolls.
            const engine::Vec2 corner = roomMap().toWorld({float(cell.x * kCellSize), float(cell.y * kCellSize)});
            return engine::Rect{corner.x, corner.y, float(kCellSize), float(kCellSize)};
        };
    }

    static std::vector<Sought> soughtIn(int roomId) {
        std::vector<Sought> sought;
        for (const RoomObject& object : objectsOf(roomId)) {
            const Grid cell = object.cell();
            const std::string what = object.name() + " at " + std::to_string(cell.x) + "," + std::to_string(cell.y);
            if (object.name() == "item") {
                // A raised item is taken from one place, two cells below it; any other from its
                // own cell or one of the four beside it.
                const bool isRaised = object.text("state") == "desk" || object.text("state") == "high";
                sought.push_back({what, pictureOn<Item>(cell),
                                  isRaised ? std::vector<Grid>{{cell.x, cell.y - 2}} : aroundAndOn(cell)});
            } else if (object.name() == "coin") {
                sought.push_back(
                    {what, pictureOn<Coin>(cell),
                     object.flag("isStrong") ? std::vector<Grid>{{cell.x, cell.y - 1}} : aroundAndOn(cell)});
            } else if (object.name() == "curtain") {
                sought.push_back({what, pictureOn<Curtain>(cell), curtainStandings(cell, object.integer("type"))});
            } else if (object.name() == "check" || object.name() == "long_check") {
                const direction facing = object.facing();
                // Relies on the order of the enum: a value up to Down moves the clue to the
                // neighbouring cell, while a later one leaves it on the object's own. The hero
                // stands on the object's cell in both cases.
                const bool looksAway = facing <= direction::Down;
                sought.push_back({what, tileAt(looksAway ? neighbour(cell, facing) : cell), {cell}});
            }
        }
        return sought;
    }

    /// The height at which the Hint and Menu buttons stand, across the screen: the view moves sideways too.
    static engine::Rect band() {
        // A copy of the layout is loaded for measuring, and the Ref keeps it alive while its
        // buttons are read.
        const engine::Ref<engine::Node> layout = engine::loadLayout("game_scene.csb");
        if (!layout) throw std::runtime_error("no scene layout");
        const engine::Rect hint = layout->find("//btn_hint")->worldBounds();
        const engine::Rect menu = layout->find("//btn_menu")->worldBounds();
        const float bottom = std::min(hint.y, menu.y);
        // Runs from the lower bottom to the higher top. Buttons from 900 to 960 and from 890 to
        // 950 give a band that starts at 890 and is 70 high.
        return {0, bottom, engine::director().windowSize().width, std::max(hint.top(), menu.top()) - bottom};
    }

    /// Where the party comes into the room, and first looks round.
    static std::vector<Grid> arrivals(int roomId) {
        std::vector<Grid> cells;
        for (const RoomObject& object : objectsOf(roomId)) {
            if (object.name() == "door" || object.name() == "entrance") cells.push_back(object.centredCell());
        }
        return cells;
    }

    static bool isWall(const Grid& cell) {
        const engine::TileLayer* walls = roomMap().layer("Tile_Wall");
        // Cells count their rows from the bottom and the layer from the top: in a map of 20 rows,
        // cell row 0 is layer row 19. Tile id 0 means that no tile is there.
        return walls && walls->gidAt(cell.x, roomMap().rows() - 1 - cell.y) != 0;
    }
};

// The view comes to rest on the hero where he takes or examines a thing; the header must not hide it there.
TEST_F(HeaderBand, NoItemCoinClueOrCurtainLiesUnderTheHintAndMenuButtonsWhereTheHeroTakesIt) {
    loadGameData();
    std::set<int> scrollRooms;
    for (const auto& map : state().scrollMapList) scrollRooms.insert(map.room_id);
    for (const auto& [roomId, room] : state().roomMap) {
        if (scrollRooms.contains(roomId)) continue; // The view follows the monster there, not the hero.
        SCOPED_TRACE("room " + std::to_string(roomId));
        enterRoom(roomId);
        const engine::Rect header = band();
        for (Sought& thing : soughtIn(roomId)) {
            // The places of arrival are added to each thing's own standings, so it must also be
            // clear of the header when the party has just come in.
            std::ranges::copy(arrivals(roomId), std::back_inserter(thing.standings));
            for (const Grid& standing : thing.standings) {
                if (isWall(standing)) continue;
                shown->getMyChara()->updateGrid(standing);
                // The view needs a frame to follow the hero, so the step comes before the drawn
                // rectangle is asked for.
                step();
                const auto drawn = thing.drawn();
                ASSERT_TRUE(drawn) << thing.what << " is not drawn";
                EXPECT_FALSE(drawn->intersects(header))
                    << thing.what << " lies under the header, seen from " << standing.x << "," << standing.y
                    << ": its top at " << drawn->top() << ", the buttons from " << header.y;
            }
        }
    }
}

/// The colours of the rectangle, row by row.
std::vector<std::uint32_t> pixelsIn(const engine::Bitmap& frame, const engine::Rect& area) {
    std::vector<std::uint32_t> pixels;
    // Samples one point per unit and leaves out the top and right edges, so an area of 3 by 2
    // gives 6 colours. Two results can be compared only if they come from the same area.
    for (float y = area.y; y < area.top(); ++y) {
        for (float x = area.x; x < area.right(); ++x) pixels.push_back(support::colorAt(frame, {x, y}));
    }
    return pixels;
}

// A shut jail door opens at a tap and a locked one does not, so the player must see which of them he faces.
TEST_F(Content, EveryJailDoorLooksLockedWhileItIsLockedAndOnlyThen) {
    struct Way {
        const char* what;
        std::vector<std::string> words; ///< Its stored words, or "close" for a tap on an open door.
    };
    // The order counts: the checks below take the first two as unlocked and the last two as
    // locked. All four run on the same door, so each begins with a word that sets its lock again,
    // whatever the way before left.
    const std::array ways{
        Way{"shut after it was open", {"unlock", "open", "close"}},
        Way{"unlocked", {"lock", "unlock"}},
        Way{"locked while it was open", {"unlock", "open", "lock"}},
        Way{"locked while it was shut", {"lock", "unlock", "lock"}},
    };
    loadGameData();
    const engine::Size window = engine::director().windowSize();
    const engine::Rect screen{0, 0, window.width, window.height};
    int doors = 0;
    for (const auto& [roomId, room] : state().roomMap) {
        newGame();
        MainScene& scene = openRoom(roomId);
        settle();
        for (PrisonDoor* door : state().prisonDoorList) {
            const Grid cell = door->getCurGrid();
            SCOPED_TRACE(room.name + ", the jail door at " + std::to_string(cell.x) + "," + std::to_string(cell.y));
            ++doors;
            // Set once for the door, so the view stays the same for all four pictures.
            scene.getMyChara()->updateGrid({cell.x, cell.y - 2, direction::Up}); // Looking at it from clear of it.
            std::vector<std::vector<std::uint32_t>> looks;
            std::optional<engine::Rect> drawn;
            for (const Way& way : ways) {
                for (const std::string& word : way.words) {
                    // Closing is a call of its own, while the other words go to move as they
                    // stand.
                    if (word == "close")
                        door->close();
                    else
                        door->move(word);
                }
                // Lets the door's movement end, so that the picture shows how it rests.
                wait(0.5F);
                // Measured after the first way and then kept, so that all four pictures cover the
                // same pixels even if the door's parts change size.
                if (!drawn) drawn = drawnBounds(*door);
                ASSERT_TRUE(drawn && screen.contains({drawn->x, drawn->y}) &&
                            screen.contains({drawn->right(), drawn->top()}))
                    << "out of sight";
                looks.push_back(pixelsIn(engine::drawStage(), *drawn));
            }
            // With both pairs equal, one comparison between the pairs is enough to tell every
            // unlocked look from every locked one.
            EXPECT_TRUE(looks[0] == looks[1]) << "it looks one way " << ways[0].what << ", another " << ways[1].what;
            EXPECT_TRUE(looks[2] == looks[3]) << "it looks one way " << ways[2].what << ", another " << ways[3].what;
            EXPECT_TRUE(looks[0] != looks[2]) << "it looks the same " << ways[0].what << " as " << ways[2].what;
        }
    }
    // Without this the test would pass if no room had filled the list of doors.
    EXPECT_GT(doors, 0);
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

} // namespace
