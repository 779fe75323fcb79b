#pragma once

#include "Scene/SceneQuon.h"

struct ItemEntity;
class PopupChangeItem;
class PopupItem;

namespace engine {
class ListView;
}

/// The items that the party's leader holds, to be looked at, used or changed. The game's clocks run on meanwhile.
class ItemScene : public SceneQuon {
public:
    ItemScene() : SceneQuon(kSceneType::Item) {}

    void update(float dt) override;

protected:
    void initUI() override;
    void onMoveScene(kSceneType target) override;

private:
    void updateItem();
    void addRow(engine::ListView& list, const ItemEntity& item);
    void loadNativeAd();

    void onKeyBack();
    static void onTapAd();
    void onTapBack() { moveScene(kSceneType::Menu); }
    void onTapItem(int itemId);
    void useItem(int itemId);
    void changeItem(int itemId);
    /// From the tap that changes an item until its new look has been put away.
    bool isChangingItem() const;

    engine::Node* layout_ = nullptr;
    PopupItem* detailPopup_ = nullptr;
    PopupChangeItem* changedPopup_ = nullptr;
};
