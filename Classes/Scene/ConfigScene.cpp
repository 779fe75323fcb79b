/*
 * Shows the player's settings, applies changes as they are made and goes back to the title. Two
 * tables drive the controls: a row joins a control of the layout to a field of `PlayerEntity` and
 * to the function that puts a new value into effect. `onEnter()` loads the layout before binding
 * anything to it. The sliders change the player entity in memory only, so leaving has to go
 * through `onTapBack()`, which saves it.
 */
#include "Scene/ConfigScene.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "Engine/Core/Log.h"
#include "Engine/Graph/Texture.h"
#include "Engine/Services/Device.h"
#include "Engine/Widgets/CheckBox.h"
#include "Engine/Widgets/Slider.h"
#include "GameState/GameManager.h"
#include "Native/NotificationNativeBridge.h"
#include "Popup/PopupInterstitial.h"
#include "Service/SoundManager.h"
#include "Ui/Ui.h"
#include "Utils/Codec/Base64.h"

using Norra2dExt::NotificationNativeBridge;

namespace {

enum ButtonKey { kCloseKey, kRuleKey, kLicenseKey, kInfoKey };

void subscribeToNotifications(bool on) {
    // Permission is asked for on switching on only; the subscription is set either way.
    if (on) NotificationNativeBridge::showPushPermissionAlert();
    NotificationNativeBridge::setSubscription(on);
}

// A null `apply` means that storing the value is enough.
struct Switch {
    const char* checkBox;
    int PlayerEntity::*setting;
    void (*apply)(bool on) = nullptr;
};

constexpr std::array kSwitches{
    Switch{"check_push", &PlayerEntity::enable_push, subscribeToNotifications},
    Switch{"check_controller", &PlayerEntity::enable_gamepad},
    Switch{"check_lock", &PlayerEntity::fixed_gamepad},
};

// The stored number and the one given to `apply` are both on the slider's percent scale.
struct Volume {
    const char* slider;
    float PlayerEntity::*setting;
    void (SoundManager::*apply)(float setting);
};

constexpr std::array kVolumes{
    Volume{"slider_bgm", &PlayerEntity::bgm_volume, &SoundManager::setBGMVolume},
    Volume{"slider_se", &PlayerEntity::se_volume, &SoundManager::setEffectVolume},
};

} // namespace

void ConfigScene::initUI() {
    SceneQuon::initUI();
    // The back key takes the close button's path, and so saves the volumes too.
    OnKeyBackCB = [this] { onTapBack(); };
}

void ConfigScene::onEnter() {
    SceneQuon::onEnter();
    // Must be set first: the captions, buttons, switches, sliders and banner below look up their
    // nodes in it.
    layout_ = addScreenLayout("setting_scene.csb", kLayoutZOrder);
    ui::setWords(layout_, {{"btn_close/text_close", "back_btn"},
                           {"label_controller", "config_controller"},
                           {"label_push", "config_push"},
                           {"label_bgm", "config_bgm"},
                           {"label_se", "config_se"},
                           {"btn_rule/text_rule", "config_rule"},
                           {"btn_license/text_license", "config_license"},
                           {"label_copywright", "config_copywright"},
                           {"btn_info/text_info", "config_info"}});
    initBtn();
    bindButton(kCloseKey, layout_, "btn_close", [this] { onTapBack(); });
    bindButton(kRuleKey, layout_, "btn_rule", [this] { onTapRule(); });
    bindButton(kLicenseKey, layout_, "btn_license", [this] { onTapLicense(); });
    bindButton(kInfoKey, layout_, "btn_info", [this] { onTapInfo(); });
    bindSwitches();
    bindSliders();
    updateBanner();

    if (gameManager->isEnableInsti(kSceneType::Config)) PopupInterstitial::showOn(*this, "");
}

void ConfigScene::bindSwitches() {
    for (const Switch& control : kSwitches) {
        auto* box = ui::require<engine::CheckBox>(layout_, control.checkBox);
        if (!box) continue;
        // A stored 2 would show as on too, but the listener writes back 1 or 0.
        box->setSelected(gameManager->getPlayerEntity().*control.setting != 0);
        box->setListener([this, control](bool on) {
            gameManager->editPlayerEntity().*control.setting = on ? 1 : 0;
            if (control.apply) control.apply(on);
            gameManager->savePlayerEntityData();
        });
    }
}

void ConfigScene::bindSliders() {
    for (const Volume& control : kVolumes) {
        auto* slider = ui::require<engine::Slider>(layout_, control.slider);
        if (!slider) continue;
        // The fraction is cut off for display, so 72.9 shows as 72. The listener is attached
        // afterwards, so showing the value does not write it back.
        slider->setPercent(std::trunc(gameManager->getPlayerEntity().*control.setting));
        slider->setListener([this, control](int percent) {
            const auto volume = static_cast<float>(percent);
            // The sound follows the slider at once, while a save for every step of a drag is
            // avoided.
            std::invoke(control.apply, soundManager, volume);
            gameManager->editPlayerEntity().*control.setting = volume;
        });
    }
}

void ConfigScene::updateBanner() {
    const auto& banners = gameManager->bannerList;
    if (banners.empty()) return;
    // The check for an empty list keeps this from dividing by zero. With three banners, a random 7
    // picks index 1.
    const BannerEntity& banner = banners[static_cast<std::size_t>(std::rand()) % banners.size()];
    // Kept before the picture is dealt with, so a banner without an image still has its link.
    bannerLink_ = banner.url;
    ui::setText(layout_, "text_description", banner.desc);
    if (banner.image.empty()) return;

    auto* picture = engine::Texture::decode(Base64::decode(banner.image).value_or(""));
    if (!picture) engine::logError("initWithImageData is failed");
    ui::showAtLayoutWidth(layout_, "banner", picture);
}

void ConfigScene::onTapBack() {
    gameManager->savePlayerEntityData();
    moveScene(kSceneType::Title);
}

void ConfigScene::onTapRule() const {
    engine::device::openUrl(gameManager->getWord("rule_url"));
}

void ConfigScene::onTapLicense() const {
    engine::device::openUrl(gameManager->getWord("license_url"));
}

void ConfigScene::onTapInfo() const {
    // Still empty if there was no banner to pick.
    if (!bannerLink_.empty()) engine::device::openUrl(bannerLink_);
}

void ConfigScene::onMoveScene(kSceneType /*target*/) {
    // The target is ignored, as the title is the one way out.
    fadeTo(kSceneType::Title);
}
