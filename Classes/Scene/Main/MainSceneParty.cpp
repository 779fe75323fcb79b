/*
 * Puts the hero and his partner into a room and keeps them in step. addActor makes a figure, hangs
 * it on a node and enters it in charas under its character id, where findChara and removeActor
 * look it up. createMyChara chooses the hero's record and hooks up his callbacks, through which
 * onHeroMoved later stores his cell and tests the room's mines. The hero must exist first, because
 * createPartner takes its starting cell from him and movePartner follows the cell he last left.
 */
#include "Scene/Main/MainScene.h"

#include "Engine/TileMap/TileMap.h"
#include "Event/PopupTalkWindow.h"
#include "GameState/GameManager.h"
#include "MapObject/Cells.h"
#include "MapObject/Character.h"
#include "Service/SoundManager.h"
#include "Utils/MasterRecord.h"

namespace {

constexpr float kHeroGlobalZOrder = 2;
constexpr float kOverlapDistance = kCellSize / 2.0F;

} // namespace

Character* MainScene::findChara(int charaId) const {
    const auto found = charas.find(charaId);
    return found != charas.end() ? found->second.get() : nullptr;
}

Character* MainScene::addActor(const CharaEntity& entity, engine::Node& parent) {
    auto* actor = engine::create<Character>();
    actor->initCsb(entity);
    actor->setOnApplyZOrder([this, actor] { applyLocalZOrder(actor, actor->getCurGrid()); });
    parent.addChild(actor);
    // One id has one entry, so a second actor with the same id takes the place of the first here,
    // although both stay in the scene.
    charas[entity.id] = actor;
    return actor;
}

void MainScene::removeActor(Character& actor) {
    actor.removeFromParent();
    // Compared by pointer and not by id, so that an entry another actor has since taken over is
    // left alone.
    std::erase_if(charas, [&actor](const auto& entry) { return entry.second == &actor; });
}

engine::Node& MainScene::getStage() const {
    return gameManager->isScrollMap() ? *room.mapNode : getRoomMap();
}

void MainScene::createMyChara(int charaId) {
    gameManager->getParty(); // A new game's party begins with the story's own hero.
    CharaEntity entity = gameManager->getLeader();
    if (charaId > 0) {
        const CharaEntity* record = requireRecord(gameManager->charaMap, charaId);
        // Leaves before the present hero is removed, so an id without a record changes nothing.
        if (!record) return;
        entity = *record;
        StoryEntity story = gameManager->getPlayerStory();
        story.mainCharaId = charaId;
        gameManager->setPlayerStory(story);
    }

    if (myChara) removeActor(*myChara);
    Character* hero = addActor(entity, getStage());
    myChara = hero;
    hero->setGlobalZOrder(kHeroGlobalZOrder);
    hero->setNoEventInCheckCB([this](bool) {
        if (!isEventBusy()) talkWindow->hide(false);
    });
    hero->setOnSimpleZOrder([this, hero] { applyLocalZOrder(hero, hero->getCurGrid()); });
    // Takes the place of the callback from addActor, so that the hero's cell also reaches the game
    // state whenever his order is applied.
    hero->setOnApplyZOrder([this, hero] {
        gameManager->setCurGrid(hero->getCurGrid());
        applyLocalZOrder(hero, hero->getCurGrid());
    });
    hero->setOnMovedCB([this] { onHeroMoved(); });
}

void MainScene::placeHero(const Grid& cell) {
    myChara->updateGrid(cell);
    applyLocalZOrder(myChara, cell);
}

void MainScene::onHeroMoved() {
    if (isChangingRoom) return; // A trigger's event would be spent and cut off.
    const Grid cell = myChara->getCurGrid();
    const direction facing = myChara->getLastDir();
    gameManager->setCurGrid(cell); // Where a trigger's script looks for the hero, and where a question brings him back.

    for (const Mine& mine : room.mines) {
        if (!isSameCell(mine.cell, cell) || !acceptsFacing(mine.facing, facing)) continue;
        if (!EventGate::byValue(mine.needId, mine.needlessId).isOpen()) continue;
        if (mine.kind == Mine::Kind::Event) {
            startEvent(mine.actionId);
            // An event ends the scan, so one step starts at most one. A chase does not, and later
            // mines on the cell are still tested.
            break;
        }
        startVorn(mine.actionId, "0");
        playBgm(kChaseMusic);
    }
    if (!isEventAnimationNow()) gameManager->setWalkCount(gameManager->getWalkCount() + 1);
}

void MainScene::changeMyChara(int charaId) {
    if (!myChara || charaId < 1 || !requireRecord(gameManager->charaMap, charaId)) return;
    // This reference keeps the former hero alive after createMyChara has removed him, as his event
    // cells and his cell are read below.
    const engine::Ref<Character> former = myChara;
    createMyChara(charaId);
    myChara->eventCells = former->eventCells;
    placeHero(former->getCurGrid());
    gameManager->leaveParty(gameManager->getLeader().id);
    gameManager->addParty(charaId);
}

void MainScene::createPartner(int charaId, bool force) {
    if (partner || !myChara) return;
    // The wanted partner is leading the party himself, so the story's main character takes over as
    // hero first. With force this exchange is left out.
    if (gameManager->getLeader().id == charaId && !force) {
        const StoryEntity* story = requireRecord(gameManager->storyMap, gameManager->getPlayerStory().id);
        if (story) changeMyChara(story->mainCharaId);
    }
    // An id below 1 means the partner already stored in the game state. If none is stored either,
    // no partner is made.
    if (charaId < 1) charaId = gameManager->getPartnerId();
    if (charaId < 1) return;
    const CharaEntity* record = requireRecord(gameManager->charaMap, charaId);
    if (!record) return;

    gameManager->setPartnerId(charaId);
    partner = addActor(*record, getRoomMap());
    partner->setVisible(false);
    partner->updateGrid(myChara->getCurGrid());
}

void MainScene::movePartner() {
    if (!partner || isLeaving_) return;
    // hidePartner only clears the id and hides the figure. The figure itself is taken out here, at
    // the next move.
    if (gameManager->getPartnerId() < 1) {
        removeActor(*std::exchange(partner, nullptr));
        charas.try_emplace(myChara->getCharaEntity().id, myChara); // A partner of his own id had taken his entry.
        return;
    }

    if ((partner->position() - myChara->position()).length() < kOverlapDistance) {
        partner->setZOrder(myChara->zOrder() - 1);
    }
    // An empty last cell means the hero has not stepped yet. Without this test the partner would
    // set off for that empty cell.
    const bool hasHeroStepped = !isSameCell(myChara->getLastGrid(), Grid{});
    if (hasHeroStepped) partner->moveEnemy(myChara->getLastGrid(), {});
}

void MainScene::hidePartner() {
    gameManager->setPartnerId(0);
    if (partner) partner->setVisible(false);
}
