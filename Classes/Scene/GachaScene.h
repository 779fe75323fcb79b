#pragma once

#include <functional>

#include "Popup/CSPopupShare.h"
#include "Scene/SceneQuon.h"

struct MaskEntity;
class PopupGacha;

/// Draws a random mask for coins. The charge and the mask are both written before the draw is shown, and the screen
/// cannot be left until its result has been put away.
class GachaScene : public SceneQuon {
public:
    GachaScene() : SceneQuon(kSceneType::Gacha) {}

    void showSharePopup(CSPopupShare::kPlace place);

    void update(float dt) override;

protected:
    void initUI() override;
    void onMoveScene(kSceneType target) override;

private:
    enum class DrawState { Idle, Drawing, Skipped };

    void initResultPopup();
    /// Refreshes the money and the draw button; `withAd` may also bring up an interstitial.
    void updateGachaUI(bool withAd);
    bool canPay() const;
    /// Null if no released mask has any lots.
    const MaskEntity* drawLot() const;
    void dressFigure(const MaskEntity& mask);

    void onTapBack();
    void onTapGacha();
    void onTapSkip();
    void onResultHidden();

    engine::Node* layout_ = nullptr;
    PopupGacha* resultPopup_ = nullptr;
    DrawState drawState_ = DrawState::Idle;
    /// Shows the result; empty once it has.
    std::function<void()> afterDraw_;
};
