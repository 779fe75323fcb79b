/*
 * Shows the world map and sends the party to the entrance it picks. onEnter records the first
 * entrance as visited, then gives each area a button whose animation and enabled state come from
 * markOf. A tap opens the entrance chooser, and the choice leads through a progress popup to the
 * main scene.
 */
#include "Scene/WorldScene.h"

#include "Engine/Layout/Timeline.h"
#include "Engine/Widgets/Button.h"
#include "GameState/GameManager.h"
#include "Popup/PopupSave.h"
#include "Popup/PopupWorldSelect.h"
#include "Ui/Ui.h"
#include "Utils/MasterRecord.h"

namespace {

constexpr auto kLayoutFile = "map_scene.csb";
constexpr int kCloseKey = 0;
constexpr int kFirstEntranceId = 1;

} // namespace

void WorldScene::onEnter() {
    SceneQuon::onEnter();
    // Done before the areas are added, so the visit is already recorded when markOf asks which
    // areas are open.
    openFirstEntrance();

    auto* layout = addScreenLayout(kLayoutFile, kLayoutZOrder);
    if (!layout) return;
    engine::playAnimation(layout, kLayoutFile, "loop", true);

    initBtn();
    bindButton(kCloseKey, layout, "btn_close", [this] { onTapBack(); });
    ui::setVisible(layout, "//btn_close", !gameManager->getIsNoBackBtnInWorldMap());
    // The request to hide the close button holds for one visit: it is lowered as soon as it has
    // been used.
    gameManager->setIsNoBackBtnInWorldMap(false);

    for (const auto& [id, area] : gameManager->areaMap) addArea(*layout, area);
}

void WorldScene::openFirstEntrance() {
    auto record = gameManager->getPlayerAreaEntranceEntity(kFirstEntranceId);
    // Written explicitly, so the record is filed under this entrance whatever id the lookup
    // returned.
    record.ent_id = kFirstEntranceId;
    record.state = PlayerAreaEntranceEntity::kVisited;
    gameManager->updatePlayerAreaEntranceEntity(record);
}

void WorldScene::addArea(const engine::Node& layout, const AreaEntity& area) {
    // Layout names count from 0 and area ids from 1: area 1 uses node_area_0 and map_btn_0.csb.
    const auto index = std::to_string(area.id - 1);
    auto* place = layout.childByName("node_area_" + index);
    if (!place || !place->childByName("Text_area")) return;
    auto* button = ui::require<engine::Button>(place, "btn_area");
    if (!button) return;

    ui::setText(place, "Text_area", gameManager->getWordOr(area.name));
    button->setTag(area.id);
    // The key is the id plus one, which keeps areas clear of kCloseKey: area 1 has key 2. The id
    // is captured by value because the callback outlives this call.
    bindButton(area.id + 1, place, "btn_area", [this, id = area.id] { onTapArea(id); });

    const char* mark = markOf(area.id);
    const bool isOpen = mark != nullptr;
    engine::playAnimation(place, "map_btn_" + index + ".csb", isOpen ? mark : "lock", isOpen);
    button->setEnabled(isOpen);
}

// The next and current areas are tested before isAreaOpen, so they count as open whatever it says.
// With the party in area 2 and area 3 next, 2 gets now_loop and 3 gets next_loop; if both are area
// 3, it gets now_next_loop.
const char* WorldScene::markOf(int areaId) const {
    const bool isCurrent = areaId == gameManager->getRoom(0).area_id;
    if (areaId == gameManager->getPlayerEntity().next_dungeon) return isCurrent ? "now_next_loop" : "next_loop";
    if (isCurrent) return "now_loop";
    return gameManager->isAreaOpen(areaId) ? "default" : nullptr;
}

void WorldScene::onTapArea(int areaId) {
    const AreaEntity* area = requireRecord(gameManager->areaMap, areaId);
    if (!area) return;
    auto* chooser = addPopup<PopupWorldSelect>(this);
    chooser->show(*area);
    chooser->setOnEnterRoomCB([this](const AreaEntranceEntity& entrance) { travelTo(entrance); });
}

void WorldScene::travelTo(const AreaEntranceEntity& entrance) {
    auto* progress = addPopup<PopupSave>(this);
    progress->show(gameManager->getWord("world_load_now"), gameManager->getWord("world_load_comp"),
                   gameManager->getWordByOS("rect_id_world"));
    // The entrance is copied, because the callback runs after this call has returned. It is set
    // before the move, so that the main scene starts from it.
    progress->setOnHideCB([this, entrance] {
        gameManager->setEntrance(entrance);
        moveScene(kSceneType::Main);
    });
}

void WorldScene::onMoveScene(kSceneType target) {
    leaveFor(target, {kSceneType::Main}, kSceneType::Menu);
}
