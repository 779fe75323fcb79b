#pragma once

#include <vector>

#include "Scene/SceneQuon.h"

struct MaskEntity;
class PopupMask;

/// The mask collection as a grid, in which the player picks the mask to be worn. The choice is not written here.
class MaskScene : public SceneQuon {
public:
    MaskScene() : SceneQuon(kSceneType::Mask) {}

protected:
    void initUI() override;
    void onMoveScene(kSceneType target) override;

private:
    struct Cell {
        int maskId;
        engine::Button* button;
    };

    /// Rebuilds the grid. A mask's id decides its place, which stays empty until the mask is released.
    void updateMasks();
    void addCell(engine::Node* place, const MaskEntity& mask);
    void updateMaskCells(int wornMaskId);
    void loadNativeAd();

    void onKeyBack();
    static void onTapAd();
    void onTapBack();
    void onTapCell(int maskId);
    void wearMask(int maskId);

    engine::Node* layout_ = nullptr;
    PopupMask* maskPopup_ = nullptr;
    std::vector<Cell> cells_;
};
