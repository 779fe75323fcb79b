/*
 * Builds small rooms, characters and events for tests and plays them in the main scene. The
 * constructor loads the game's data, empties many of its tables and puts a few entries of its own
 * there; a test adds more and then calls enter. A RoomPlan becomes TMX text in the table of maps.
 * The input methods work from one finger point on the screen. The tables are part of the shared
 * game state, so a room or event has to be in them before it is entered or started.
 */
#include "Support/Exploration.h"

#include "Engine/Widgets/Text.h"
#include "Event/PopupTalkWindow.h"
#include "MapObject/Cells.h"

#include <set>
#include <sstream>

// GoogleTest finds this by argument-dependent lookup, so it stands beside Grid and not in the
// support namespace.
void PrintTo(const Grid& cell, std::ostream* out) {
    *out << '(' << cell.x << ", " << cell.y << ", direction " << static_cast<int>(cell.dir) << ')';
}

namespace support {
namespace {

constexpr int kFloorGid = 33;
constexpr int kWallGid = 57;
constexpr int kFirstMonsterId = 100;
constexpr int kDollLayout = 56;

/// Clear of the header and of the talk window.
constexpr engine::Vec2 kFinger{320, 700};
constexpr float kDragCells = 1.5F;

// Types other than Bool and Text go through asInt, so they come out as whole numbers.
std::string spelled(const engine::Value& value) {
    if (value.type() == engine::Value::Type::Bool) return value.asBool() ? "true" : "false";
    return value.type() == engine::Value::Type::Text ? value.asString() : std::to_string(value.asInt());
}

void writeLayer(std::ostream& out, const RoomPlan& plan, const std::string& name, std::vector<int> gids) {
    for (const Tile& tile : plan.tiles) {
        // Cells count rows from the bottom, the layer from the top: with 10 rows of 8 columns,
        // cell (2, 1) is at (10 - 1 - 1) * 8 + 2 = 66. An index past the end throws.
        if (tile.layer == name) gids.at((plan.rows - 1 - tile.cell.y) * plan.columns + tile.cell.x) = tile.gid;
    }
    out << "<layer name='" << name << "' width='" << plan.columns << "' height='" << plan.rows
        << "'><data encoding='csv'>";
    for (size_t i = 0; i < gids.size(); ++i) out << (i > 0 ? "," : "") << gids[i];
    out << "</data></layer>";
}

void writeThing(std::ostream& out, const Thing& thing, int rows) {
    const auto side = [&](const char* key) {
        return thing.properties.contains(key) ? thing.properties.at(key).asInt() : kCellSize;
    };
    // The y is the upper edge, measured from the top: in 10 rows of 48 pixels, a thing one cell
    // high in row 0 gets 480 - 48 = 432. A higher one grows upwards from its cell.
    out << "<object name='" << thing.name << "' x='" << thing.cell.x * kCellSize << "' y='"
        << (rows - thing.cell.y) * kCellSize - side("height") << "' width='" << side("width") << "' height='"
        << side("height") << "'><properties>";
    for (const auto& [key, value] : thing.properties) {
        // The value stands in double quotes, so a text may hold an apostrophe.
        out << "<property name='" << key << "' value=\"" << spelled(value) << "\"/>";
    }
    out << "</properties></object>";
}

} // namespace

std::string RoomPlan::toTmx() const {
    const size_t count = static_cast<size_t>(columns) * rows;
    std::vector<int> wallGids(count, kWallGid);
    // Clears the inside and leaves a border one cell wide: in 10 rows of 8 columns, six cells in
    // each of rows 1 to 8. The plan's own walls come after this, or they would be cleared too.
    for (int row = 1; row < rows - 1; ++row) std::fill_n(wallGids.begin() + row * columns + 1, columns - 2, 0);
    for (const Grid& wall : walls) wallGids.at((rows - 1 - wall.y) * columns + wall.x) = kWallGid;
    std::set<std::string> otherLayers;
    for (const Tile& tile : tiles) otherLayers.insert(tile.layer);
    // This layer is written on its own with the walls in it; left in the set, it would be written
    // a second time without them.
    otherLayers.erase("Tile_Wall");

    std::ostringstream out;
    out << "<map orientation='orthogonal' tilewidth='48' tileheight='48' width='" << columns << "' height='" << rows
        << "'><tileset firstgid='1' tilewidth='48' tileheight='48'><image source='island.png'/></tileset>";
    writeLayer(out, *this, "Floor", std::vector(count, kFloorGid));
    writeLayer(out, *this, "Tile_Wall", wallGids);
    for (const std::string& layer : otherLayers) writeLayer(out, *this, layer, std::vector(count, 0));
    out << "<objectgroup name='Objects'>";
    for (const Thing& thing : things) writeThing(out, thing, rows);
    out << "</objectgroup></map>";
    return out.str();
}

Exploration::Exploration() {
    loadGameData();
    GameManager& game = state();
    game.storyMap = {{1, StoryEntity{}}};
    newGame();

    // Emptied so that a test's ids meet no bundled entries. The numbering in say relies on this
    // too.
    game.eventInfoList.clear();
    game.talkMap.clear();
    game.hintMap.clear();
    game.longTapMap.clear();
    game.monologueList.clear();
    game.scrollMapList.clear();
    game.tileList.clear();
    game.tmxList.clear();
    game.roomMap.clear();
    game.charaMap.clear();
    addChara(kHero, "Wren");
    addChara(kFriend, "Tam");
    addChara(kStranger, "Keeper");
    addChara(kMonster, "Tallow", "", 10);
    game.maskMap = {{1, {.id = 1, .mask_chara_id = kMonster}}};
    game.itemMap = {{kKey, {.id = kKey, .name = "Key", .thumb_id = 2, .key_event_id = kUnlockEvent}},
                    {kRope, {.id = kRope, .name = "Rope", .thumb_id = 3}}};
    addRoom(1, {});
}

void Exploration::addChara(int id, const std::string& name, const std::string& ai, int framesPerStep) {
    // Ids above kMonster share its layout and ids above kStranger its thumbnail; a doll has a
    // layout of its own.
    state().charaMap[id] = {.id = id,
                            .csbId = ai == "doll" ? kDollLayout : std::min(id, kMonster),
                            .posName = name,
                            .charaName = name,
                            .defaultCharaName = name,
                            .ai = ai,
                            .thumb = "thumb_chara_" + std::to_string(std::min(id, kStranger)) + ".png",
                            .speeds = {{1, framesPerStep}},
                            .closetId = 1,
                            .deadAnimation = "dead"};
}

int Exploration::addMonster(const std::string& ai, int framesPerStep) {
    // One past the highest id, but at least 100, so the first monster gets 100 and the next 101.
    // The constructor's characters keep the map from being empty here.
    const int id = std::max(kFirstMonsterId, state().charaMap.rbegin()->first + 1);
    addChara(id, ai, ai, framesPerStep);
    return id;
}

void Exploration::addRoom(int id, const RoomPlan& plan) {
    std::vector<TmxEntity>& maps = state().tmxList;
    // Maps lie at their id less one, so ids start from 1. Adding room 4 to a list of two leaves a
    // blank entry for room 3. An id that is already there gets the new plan.
    if (std::ssize(maps) < id) maps.resize(id);
    maps[id - 1] = {.id = id, .tmx = plan.toTmx()};
    state().roomMap[id] = {.id = id, .darkness = 0};
}

void Exploration::addEvent(int id, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        state().eventInfoList.push_back({.event_id = id,
                                         .action_order = step.group,
                                         .type = step.type,
                                         .chara_id = step.performer,
                                         .content_id = step.content,
                                         .hint = step.hint,
                                         .move = step.move});
    }
}

// Only stores the text and hands back the step, which still has to be put into an event.
Step Exploration::say(int group, const std::string& text, int speaker) {
    const int id = static_cast<int>(state().talkMap.size()) + 1;
    state().talkMap[id] = {.id = id, .charaId = speaker, .text = text};
    return {group, "talk", id};
}

// Works on steps already in the list, so the event has to be added first. Each of its choice steps
// gets all the options, after those it has.
void Exploration::addChoices(int eventId, const std::vector<std::pair<std::string, int>>& options) {
    for (EventInfoEntity& step : state().eventInfoList) {
        if (step.event_id != eventId || step.type != "choice") continue;
        for (const auto& [text, chosen] : options) step.choices.push_back({.text = text, .eventId = chosen});
    }
}

std::vector<Thing> Exploration::door(int id, Grid cell, const std::string& dir, int toRoom, int toDoor,
                                     engine::ValueMap more) {
    // insert leaves existing keys alone, so a "dir" or "room" given in `more` wins over the
    // argument.
    more.insert({{"id", id}, {"dir", dir}, {"room", toRoom}, {"door", toDoor}});
    return {{"door", cell, more}, {"door_enemy", cell, {{"id", id}}}};
}

MainScene& Exploration::resume(Grid heroCell) {
    // The cell and the previous scene are set first, so that the opening scene finds them.
    state().setCurGrid(heroCell);
    state().setBeforeScene(kSceneType::Menu);
    open(kSceneType::Main);
    step();
    return scene();
}

MainScene& Exploration::enter(const RoomPlan& plan, Grid heroCell) {
    // Takes the place of room 1, so a test's further rooms need ids from 2.
    addRoom(1, plan);
    state().setRoomId(1);
    return resume(heroCell);
}

// Leaves the finger down until release is called. The neighbour of the origin cell gives the way
// of one cell in that direction, which is then stretched to one and a half.
void Exploration::hold(direction dir) {
    press(kFinger);
    slide(kFinger + cornerOf(neighbour({}, dir)) * kDragCells);
}

void Exploration::walk(direction dir, int cells) {
    // Keeps the scene alive through the wait, since a step may lead out of it and the condition
    // still asks its hero.
    const engine::Ref<MainScene> room = &scene();
    for (int cell = 0; cell < cells; ++cell) {
        hold(dir);
        // Lifted before the wait, so that each round asks for its step anew.
        release();
        ASSERT_TRUE(waitUntil([&] { return !room->getMyChara()->isWalking() || !isOn(kSceneType::Main); }));
    }
}

void Exploration::examine() {
    tapAt(kFinger);
}

void Exploration::flickTo(direction dir) {
    flick(kFinger, kFinger + cornerOf(neighbour({}, dir)) * kDragCells);
}

void Exploration::quickTap() {
    // Starts and ends at the same point, so the finger lands and lifts without a drag.
    flick(kFinger, kFinger);
}

void Exploration::run(int eventId, const std::vector<Step>& steps, float seconds) {
    // This appends, so a second run under the same id adds its steps to those of the first.
    addEvent(eventId, steps);
    EXPECT_TRUE(scene().startEvent(eventId));
    wait(seconds);
}

void Exploration::waitForRoomChange() {
    wait(0.25F);
}

void Exploration::examineFrom(const Grid& cell) {
    // Puts the hero there without a walk, so nothing on the way is met.
    hero().updateGrid(cell);
    examine();
}

void Exploration::leaveAndReturn() {
    const int here = state().getRoomId();
    // One past the highest id, so that the empty room replaces none of the test's.
    const int elsewhere = state().roomMap.rbegin()->first + 1;
    addRoom(elsewhere, {});
    for (const int roomId : {elsewhere, here}) {
        // The scene is looked up afresh for each move.
        scene().moveArea(roomId, 1, "");
        waitForRoomChange();
    }
}

void Exploration::saveAndLoad() {
    // A failed save or load ends the method here, before the scene is opened again.
    ASSERT_TRUE(state().savePlayerSaveData({.id = 1}) && state().savePlayerData(1));
    ASSERT_TRUE(state().loadEvent(1) && state().loadKeyObject(1));
    // resume takes the cell by value, so it does not depend on the old scene's hero.
    resume(hero().getCurGrid());
}

MainScene& Exploration::scene() const {
    auto* running = findByClass<MainScene>();
    // Throwing lets callers use the reference unchecked; GoogleTest reports the exception as a
    // failure of the test.
    if (!running) throw std::runtime_error("the exploration scene is not running");
    return *running;
}

std::string Exploration::talkText() const {
    // A window counts from its first frame, in which it is still transparent.
    for (const engine::Node* label : scene().talkWindow->findAll("text_talk")) {
        // The first label shown wins, and the text is empty if none is. The cast throws if a node
        // of this name is not a Text.
        if (label->isVisibleInTree()) return dynamic_cast<const engine::Text&>(*label).text();
    }
    return "";
}

} // namespace support
