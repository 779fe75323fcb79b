// When advertisements may interrupt the player.

#include "Engine/Services/Device.h"
#include "GameState/GameManager.h"
#include "Native/CommonNativeBridge.h"

#include <cstdlib>

namespace {

// The draw is a whole number from 0 to 99, so 0 percent never passes, 100 passes for certain, and
// 30 passes for the draws 0 to 29.
bool drawLots(float percent) {
    return static_cast<float>(std::rand() % 100) < percent;
}

// A scene that has no case of its own shares the parameter of the default branch.
const char* interstitialParameter(kSceneType scene) {
    switch (scene) {
    case kSceneType::Title: return "percentInstiTitle";
    case kSceneType::Menu: return "percentInstiMenu";
    case kSceneType::Config: return "percentInstiConfig";
    default: return "percentInstiMask";
    }
}

} // namespace

bool GameManager::isEnableFullScreenAd() {
    // The exchange lowers the flag before the lots are drawn, so one raised flag is worth one
    // draw, even a lost one.
    if (!std::exchange(IsEnableFullScreenAd, false)) return false;
    return drawLots(
        getParam(langMode_ == LangMode::Japanese ? "percentShowFullScreen" : "percentShowFullScreenForeign"));
}

bool GameManager::isEnableInsti(kSceneType scene) {
    // This path skips the first-game check, the interval and the draw, and leaves InstiInterval as
    // it was.
    if (IsAlwaysInsti) return true;
    if (playerEntity_.first_game || InstiInterval > 0 || !drawLots(getParam(interstitialParameter(scene))))
        return false;
    // Only a won draw sets the interval; after a lost one the next call may draw again at once.
    InstiInterval = getParam("intervalInsti");
    return true;
}

void GameManager::openOtherGameIfInstalled(const std::string& packageName, const std::string& storeUrl) {
    using Norra2dExt::CommonNativeBridge;
    if (CommonNativeBridge::isInstalledApp(packageName))
        CommonNativeBridge::openAppWithPackageName(packageName);
    else
        engine::device::openUrl(storeUrl);
}

void GameManager::openSiblingApp(int number) const {
    const std::string suffix = std::to_string(number);
    openOtherGameIfInstalled(getWordByOS("other_scheme_url_" + suffix), getWordByOS("other_store_url_" + suffix));
}
