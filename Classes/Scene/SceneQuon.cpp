/*
 * Runs what the screens share: setup, the way to the next scene, the countdowns and the rewarded
 * video. A change of scene passes from moveScene to the derived onMoveScene, which picks the
 * target, and on to fadeTo, which builds it. A video starts in showMovieAd and ends through the
 * advertisement events, which are heard only between the end of the entering transition and
 * onExit. The outcome travels in the game manager's movieAdPlaying, and the reward waits in
 * reward_.
 */
#include "Scene/SceneQuon.h"

#include <algorithm>
#include <limits>

#include "Engine/Core/Log.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Layout/Timeline.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Runtime/Events.h"
#include "Engine/Runtime/Scheduler.h"
#include "Engine/Widgets/Panel.h"
#include "GameState/GameManager.h"
#include "Native/AdNativeBridge.h"
#include "Popup/PopupGet.h"
#include "Scene/SceneFactory.h"
#include "Service/CommonService.h"
#include "Service/CustomEvents.h"
#include "Service/SoundManager.h"
#include "Ui/BaseNode.h"
#include "Ui/Ui.h"
#include "Utils/Callback.h"

using Norra2dExt::AdNativeBridge;

namespace {

constexpr int kSideBarZOrder = 9970;
constexpr int kBottomStripZOrder = std::numeric_limits<int>::max();
constexpr float kBottomStripHeight = 100;
/// Plays while a video is on offer.
constexpr auto kOfferMusic = "bgm_coin.mp3";

/// A countdown stops at its first value of -1 or less.
float countDown(float seconds, float dt) {
    // The last step may overshoot: -0.9 with a dt of 0.5 becomes -1.4 and then stays there.
    return seconds > -1 ? seconds - dt : seconds;
}

void haltGame() {
    engine::director().pause();
    engine::director().stopAnimation();
}

void resumeGame() {
    engine::director().resume();
    engine::director().startAnimation();
}

} // namespace

SceneQuon::SceneQuon(kSceneType type)
    : gameManager(GameManager::getInstance()), soundManager(SoundManager::getInstance()), sceneType_(type) {}

bool SceneQuon::init() {
    // The base node is made after this, so a derived initUI still gets null from getBaseNode.
    initUI();
    initBaseNode();
    scheduleUpdate();
    return true;
}

void SceneQuon::initUI() {
    addScreenLayout("game_sideMask.csb", kSideBarZOrder);
    ui::listenToBackKey(this, [this] {
        // OnKeyBackCB is read when the key is used, so a derived scene can set it after calling
        // this initUI.
        if (!ui::isBackKeyTaken()) runCallback(OnKeyBackCB);
    });

    const engine::Size stripSize{contentSize().width, kBottomStripHeight};
    addChild(engine::create<engine::Panel>(stripSize, engine::Skin::solid(engine::kBlack)), kBottomStripZOrder);
}

void SceneQuon::initBaseNode() {
    setBaseNode(engine::create<BaseNode>());
    baseNode_->setScale(engine::director().windowSize().width / BaseNode::kReferenceWidth);
    addChild(baseNode_);
}

engine::Node* SceneQuon::addScreenLayout(std::string_view file, int z) {
    auto* layout = engine::loadLayout(file);
    if (layout) addChild(layout, z);
    initSceneScaleAndPosition(layout);
    return layout;
}

void SceneQuon::initSceneScaleAndPosition(engine::Node* node) {
    if (!node) return;
    const float scale = ui::designScale();
    node->setScale(scale);
    // Halves the width left over, to centre the node: a design scaled to 960 in a window of 1080
    // starts at x = 60.
    node->setPositionX((engine::director().windowSize().width - engine::kDesignSize.width * scale) / 2);
}

void SceneQuon::show(engine::Node* node, std::string_view layoutFile, std::function<void()> onShown) {
    if (node) node->stopAllActions();
    engine::playAnimation(node, layoutFile, "show", false, std::move(onShown));
}

void SceneQuon::onEnterTransitionFinished() {
    // Listeners are removed by event name, not by owner, so any added before the outgoing scene's
    // onExit would go with that scene's own.
    addCustomEventListener();
}

void SceneQuon::onExit() {
    removeCustomEventListner();
    // There is none while the logo scene is still loading.
    if (auto* service = gameManager->getCommonSvc()) service->onExecSceneTransition();
    // A posted onVideoClosed that runs after the scene has left then finds no reward to pay.
    reward_ = nullptr;
    textureCacheClear();
}

void SceneQuon::moveScene(kSceneType target) {
    AdNativeBridge::hideRectangle();
    AdNativeBridge::hideInterstitial();
    onMoveScene(target);
}

void SceneQuon::leaveFor(kSceneType target) {
    // Must precede fadeTo, which builds the next scene at once: its init can already ask where the
    // player came from.
    gameManager->setBeforeScene(sceneType_);
    fadeTo(target);
}

void SceneQuon::leaveFor(kSceneType target, std::initializer_list<kSceneType> exits, kSceneType fallback) {
    leaveFor(std::ranges::find(exits, target) != exits.end() ? target : fallback);
}

void SceneQuon::fadeTo(kSceneType target, float fadeSeconds) {
    if (auto* scene = createScene(target)) engine::director().replaceScene(scene, fadeSeconds);
}

void SceneQuon::update(float dt) {
    updateInstiInterval(dt);
}

std::optional<int> SceneQuon::collectShareReward() {
    CommonService* service = gameManager->getCommonSvc();
    if (!service || !service->getStartFeverFlg()) return std::nullopt;
    // Cleared before paying, so a second call finds nothing waiting and one share pays once.
    service->setStartFeverFlg(false);

    const int coins = gameManager->getIntParam("shareCoin");
    soundManager->playEffect("se_get_coin.mp3", false);
    gameManager->editPlayerEntity().mo_zeni += coins;
    gameManager->savePlayerEntityData();
    return coins;
}

bool SceneQuon::showShareReward() {
    const auto coins = collectShareReward();
    // Tests whether a reward was paid, not its amount: 0 coins would still open the popup.
    if (coins) addPopup<PopupGet>(this)->show(0, *coins);
    return coins.has_value();
}

void SceneQuon::updateInstiInterval(float dt) {
    gameManager->setInstiInterval(countDown(gameManager->getInstiInterval(), dt));
}

void SceneQuon::updatePlayTime(float dt) {
    gameManager->setPlayTime(gameManager->getPlayTime() + dt);
}

void SceneQuon::updateEnemyInterval(float dt) {
    gameManager->setEnemyInterval(countDown(gameManager->getEnemyInterval(), dt));
}

void SceneQuon::addCustomEventListener() {
    engine::log("SceneQuon::addCustomEventListener");
    for (const auto& event : kAdEvents) {
        engine::events().listen(this, event.name, [this, event](const std::any&) { customEventHandler(event); });
    }
}

void SceneQuon::removeCustomEventListner() {
    engine::log("SceneQuon::removeCustomEventListner");
    for (const auto& event : kAdEvents) engine::events().removeListeners(event.name);
}

void SceneQuon::showMovieAd(std::function<void()> reward) {
    reward_ = std::move(reward);
    // Stays true until the video is watched to its end, so at closing time true means that no
    // reward is due.
    gameManager->movieAdPlaying = true;
    soundManager->setBGMVolume(0);
    AdNativeBridge::showMovieAd();
}

void SceneQuon::customEventHandler(const AdEvent& event) {
    engine::log("SceneQuon::eventHandler > %s", event.name);
    switch (event.code) {
    case Norra2dExt::kAdFetched: break;
    case Norra2dExt::kAdShown: haltGame(); break;
    case Norra2dExt::kAdWatchedToTheEnd: gameManager->movieAdPlaying = false; break;
    case Norra2dExt::kAdClosed:
        resumeGame();
        // The flag is read in the posted call, not here, so a watched event that arrives before
        // that call runs still counts.
        engine::scheduler().post([self = engine::Ref(this)] { self->onVideoClosed(); });
        break;
    case Norra2dExt::kAdFailed:
        resumeGame();
        restoreMusicVolume();
        break;
    }
}

void SceneQuon::onVideoClosed() {
    if (gameManager->movieAdPlaying) {
        restoreMusicVolume();
    } else {
        noticeVideoResult();
    }
}

void SceneQuon::noticeVideoResult() {
    // The music was only muted, not stopped. The offer's track must end before the volume returns,
    // or it would be heard again.
    if (soundManager->getBGMPath() == kOfferMusic) soundManager->stopBackgroundMusic();
    restoreMusicVolume();
    runCallbackOnce(reward_);
}

void SceneQuon::restoreMusicVolume() {
    // Taken from the player's setting, so the volume before the mute need not be remembered.
    soundManager->setBGMVolume(gameManager->getPlayerEntity().bgm_volume);
}

void SceneQuon::startPlaying(const std::string& /*placement*/, const std::string& /*network*/) {
    haltGame();
}

void SceneQuon::finishedPlaying(const std::string& /*placement*/) {
    resumeGame();
}

void SceneQuon::failedPlaying(const std::string& /*placement*/) {
    resumeGame();
}
