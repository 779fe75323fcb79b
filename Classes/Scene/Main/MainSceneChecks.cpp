/*
 * Turns the objects of a room's map into cells that answer when the hero examines them. The
 * helpers build on each other: `addEventCell` stores a cell with the hero, `addCheckCell` reduces
 * its action to the start type, `addTapCell` lets just taps through and `addGatedCell` also asks
 * the object's presence gate. `createCheck` goes through the kinds of object and picks the helper
 * for each, so `myChara` has to exist before it runs.
 */
#include "Scene/Main/MainScene.h"

#include "Engine/TileMap/TileMap.h"
#include "Event/PopupTalkWindow.h"
#include "GameState/GameManager.h"
#include "MapObject/Cells.h"
#include "MapObject/Character.h"
#include "Utils/MasterRecord.h"

namespace {

void applyOrder(EventCell& cell, const RoomObject& object) {
    if (object.has("order")) cell.setOrder(object.integer("order"));
}

} // namespace

// The reference stays valid when more cells are added, because the list holds shared pointers and
// growing it does not move the cells themselves.
EventCell& MainScene::addEventCell(std::vector<Grid> grids, EventCell::Action action) {
    EventCell& cell = *myChara->eventCells.emplace_back(std::make_shared<EventCell>());
    cell.grids = std::move(grids);
    cell.setEventAction(std::move(action));
    return cell;
}

// The action sees every start type, which `createLongCheck` needs; use `addTapCell` where a tap
// alone should count.
EventCell& MainScene::addCheckCell(std::vector<Grid> grids, std::function<void(EventStartType)> action) {
    EventCell& cell = addEventCell(std::move(grids), [action = std::move(action)](bool, bool, EventStartType start) {
        action(start);
        return false;
    });
    cell.setIsCheckOnly(true);
    return cell;
}

EventCell& MainScene::addTapCell(std::vector<Grid> grids, std::function<void()> action) {
    return addCheckCell(std::move(grids), [action = std::move(action)](EventStartType start) {
        if (start == EventStartType::Tap) action();
    });
}

// The gate is asked at each tap, not when the cell is made, so a closed gate leaves the cell in
// place but silent.
EventCell& MainScene::addGatedCell(const RoomObject& object, std::function<void()> action) {
    return addTapCell({object.cell(object.facing())}, [gate = object.presenceGate(), action = std::move(action)] {
        if (gate.isOpen()) action();
    });
}

void MainScene::createCheck(const engine::TileMap& map) {
    // The order of the kinds is the order in which cells of equal `Order` answer one examine.
    for (const RoomObject& object : RoomObject::allOf(map, "check")) {
        applyOrder(addGatedCell(object, [this, object] { startEvent(object.integer("event")); }), object);
    }
    for (const RoomObject& object : RoomObject::allOf(map, "chara")) createStandingChara(object);
    if (gameManager->getLangMode() == LangMode::Japanese) { // A map's own texts have no translations.
        for (const RoomObject& object : RoomObject::allOf(map, "talk")) {
            addGatedCell(object, [this, object] {
                talkWindow->show(TalkEntity{.charaId = gameManager->getLeader().id, .text = object.text("text")});
            });
        }
    }
    for (const RoomObject& object : RoomObject::allOf(map, "long_check")) createLongCheck(object);
    for (const RoomObject& object : RoomObject::allOf(map, "change_my_chara")) {
        const auto change = [this, object] {
            // Compared at the tap, as the leader may have changed since the room was built. With
            // `if_leader_is` 3 and leader 5 nothing happens; without the property any leader will
            // do.
            if (object.has("if_leader_is") && object.integer("if_leader_is") != gameManager->getLeader().id) return;
            changeMyChara(object.integer("id"));
        };
        applyOrder(addGatedCell(object, change), object);
    }
    for (const RoomObject& object : RoomObject::allOf(map, "entrance")) {
        if (object.integer("id") != gameManager->getEntrance().id) continue;
        gameManager->setBeforeScene(kSceneType::Main);
        placeHero(object.cell());
        myChara->stopReverseDir(object.facing());
    }

    // Cells made this way do not read an `order` property, unlike those passed through
    // `applyOrder`.
    createCheckObject("monologue", [this](int id) { monologue(id, nullptr); });
    createCheckObject("partner_show", [this](int id) { createPartner(id, false); });
    createCheckObject("partner_hide", [this](int) { hidePartner(); });
    createCheckObject("join", [this](int id) { gameManager->addParty(id); });
    createCheckObject("gameclear", [this](int id) { gameclear(id); });
}

// Here the gate is asked once, on creation: if it is closed, neither figure nor cells are made,
// and a later change does not bring them in.
void MainScene::createStandingChara(const RoomObject& object) {
    if (!object.presenceGate().isOpen()) return;
    const CharaEntity* record = requireRecord(gameManager->charaMap, object.integer("id"));
    if (!record) return;

    Character* actor = addActor(*record, getRoomMap());
    actor->updateGrid(object.cell(object.facing()));
    // Held, since a script may send the figure away while its cell stays.
    addCheckCell(cellsFacing(object.cell()), [this, object, figure = engine::Ref(actor)](EventStartType) {
        figure->stopReverseDir(myChara->getLastDir());
        // Text takes precedence: an object with both `text` and `event` talks and never starts its
        // event.
        if (object.text("text").empty()) {
            startEvent(object.integer("event"));
            return;
        }
        isSkipTap = true;
        // Examining the figure again while the window is open closes it, so the same cell opens
        // and ends the talk.
        if (talkWindow->getIsShown()) {
            talkWindow->hide(false);
        } else {
            talkWindow->show(TalkEntity{.charaId = figure->getCharaEntity().id, .text = object.text("text")});
        }
    });
}

void MainScene::createLongCheck(const RoomObject& object) {
    const LongTapEntity* record = requireRecord(gameManager->longTapMap, object.integer("id"));
    if (!record) return;

    // Copied because the finishing event belongs to the map object: two objects may share a record
    // and still end in different events.
    LongTapEntity action = *record;
    action.completeEventId = object.integer("complete_id");
    // Passes on every start type, since `longCheck` takes it as an argument. The gate is asked
    // anew for each one.
    const auto press = [this, action, gate = object.presenceGate()](EventStartType start) {
        if (gate.isOpen()) longCheck(start, action);
    };
    applyOrder(addCheckCell({object.cell(object.facing())}, press), object);
}

// Each cell keeps its own copy of the action and the id, so the caller's function object may be a
// temporary.
void MainScene::createCheckObject(std::string_view name, const std::function<void(int id)>& action) {
    for (const RoomObject& object : getObjects(name)) {
        addGatedCell(object, [action, id = object.integer("id")] { action(id); });
    }
}
