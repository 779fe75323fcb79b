/*
 * Shows other players of an online story as figures in the room. Reports arrive through the native
 * bridge, are passed to the game thread and gathered in otherPlayers, one for each name.
 * movePlayers reads that list and creates, hides, moves or relocates the figures in otherCharas.
 * listenForPlayers has to run before movePlayers does so for an online story, since it makes the
 * list.
 */
#include "Scene/Main/MainScene.h"

#include "Engine/Runtime/Scheduler.h"
#include "Engine/TileMap/TileMap.h"
#include "GameState/GameManager.h"
#include "MapObject/Cells.h"
#include "MapObject/Character.h"
#include "Native/CommonNativeBridge.h"

#include <algorithm>

using Norra2dExt::CommonNativeBridge;

namespace {

constexpr float kFarthestWalk = 4 * kCellSize; ///< From farther away a figure jumps to its cell.

using Reports = std::vector<Others>;

/// Reports may come on any thread, and the scene may be gone before the game thread gets to them.
void changeOnGameThread(const std::weak_ptr<Reports>& reports, std::function<void(Reports&)> change) {
    engine::scheduler().post([reports, change = std::move(change)] {
        if (const auto alive = reports.lock()) change(*alive);
    });
}

void keepLatest(Reports& reports, const Others& report) {
    // A newer report overwrites the earlier one of the same name, so the list grows with the
    // number of players and not with the number of reports.
    const auto earlier = std::ranges::find(reports, report.name, &Others::name);
    (earlier != reports.end() ? *earlier : reports.emplace_back()) = report;
}

} // namespace

void MainScene::listenForPlayers() {
    otherPlayers = std::make_shared<Reports>();
    // The callbacks hold the list weakly. Once the scene has let go of it, changes still waiting
    // in the scheduler find nothing and are dropped.
    const std::weak_ptr reports = otherPlayers;
    CommonNativeBridge::setFirFirstCB([reports] { changeOnGameThread(reports, [](Reports& all) { all.clear(); }); });
    CommonNativeBridge::setFirCB([reports](const Others& report) {
        changeOnGameThread(reports, [report](Reports& all) { keepLatest(all, report); });
    });
}

void MainScene::stopListeningForPlayers() {
    CommonNativeBridge::setFirFirstCB(nullptr);
    CommonNativeBridge::setFirCB(nullptr);
}

void MainScene::movePlayers() {
    if (!gameManager->getPlayerStory().isOnline() || !myChara || isChangingRoom) return;
    for (const Others& player : *otherPlayers) {
        if (player.name == gameManager->getPlayerEntity().ranking_name) continue;
        const auto known = otherCharas.find(player.name);
        if (player.roomId != gameManager->getRoomId()) {
            // The figure is only hidden, so it can be shown again when its player comes back to
            // this room.
            if (known != otherCharas.end()) known->second->setVisible(false);
            continue;
        }

        const Grid cell{player.x, player.y};
        Character* actor = known != otherCharas.end() ? known->second.get() : createOtherPlayer(player.name, cell);
        actor->setVisible(true);
        // A figure five cells away jumps, while one exactly four cells away still walks.
        if ((actor->position() - cornerOf(cell)).length() > kFarthestWalk) actor->updateGrid(cell);
        actor->moveEnemy(cell, {});
    }
}

Character* MainScene::createOtherPlayer(const std::string& name, const Grid& cell) {
    auto* actor = engine::create<Character>();
    actor->initCsb(myChara->getCharaEntity(), name);
    getRoomMap().addChild(actor);
    actor->setOnMovedCB([this, actor, cell] { applyLocalZOrder(actor, cell); });
    actor->updateGrid(cell);
    applyLocalZOrder(actor, cell);
    // Kept apart from charas, so findChara and the event queues do not reach other players'
    // figures.
    otherCharas[name] = actor;
    return actor;
}
