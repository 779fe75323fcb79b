#pragma once

#include "Scene/SceneQuon.h"

class PopupCommon;
struct CharaEntity;
namespace engine {
class Text;
}

/// The menu of a running game: its counts, its party, and the way to the other screens. The game's clocks run on.
class MenuScene : public SceneQuon {
public:
    MenuScene() : SceneQuon(kSceneType::Menu) {}

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    void initUI() override;
    void onMoveScene(kSceneType target) override;

private:
    void initMenuUI();
    void showCaptions();
    void showCounts();
    void showPlayTime();
    void initCharacter();
    void fillCell(const engine::Node* cell, const CharaEntity& chara) const;
    void addBtnEvent();
    /// For the tutorial: leaves only the world map and the way back.
    void disableBtn();
    void updateGachaNoti();
    void loadNativeAd();

    void onTapBack() { moveScene(kSceneType::Main); }
    void onTapItem() { moveScene(kSceneType::Item); }
    void onTapSave();
    void onTapWeb();
    void onTapGacha() { moveScene(kSceneType::Gacha); }
    void onTapMask() { moveScene(kSceneType::Mask); }
    void onTapWorld() { moveScene(kSceneType::World); }
    void onTapTitle();
    static void onTapAd();

    engine::Node* layout_ = nullptr;
    engine::Text* playTimeText_ = nullptr;
    PopupCommon* titlePopup_ = nullptr;
};
