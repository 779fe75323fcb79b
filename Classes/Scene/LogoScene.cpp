/*
 * Runs the start-up as a chain of callbacks. Entering the scene requests the version table; its
 * answer fills versionInfo_, and nextMasterDL() then requests one due package after another, each
 * successful completion calling it again. When none is due, initData() loads the game state and
 * finishDownload() goes on to the clock and the title. A failed request may fall back to an
 * offline start, and a failed install to a replaced database. handled_ keeps the chain from
 * repeating a kind, and currentKind_ relies on there being one request at a time.
 */
#include "Scene/LogoScene.h"

#include "DataModel/DAO/PlayerDAO_special.h"
#include "DataModel/DAO/SqliteDAOTmpl.h"
#include "DataModel/DAO/UnreadableDatabase.h"
#include "Engine/Core/Log.h"
#include "Engine/Graph/Sprite.h"
#include "Engine/Layout/Timeline.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Services/Device.h"
#include "Engine/Services/Files.h"
#include "GameState/GameManager.h"
#include "GameState/StartUpTexts.h"
#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Popup/PopupCommonSingle.h"
#include "Service/CommonService.h"
#include "Service/ServerAddress.h"
#include "Service/ZelvoManager.h"
#include "Ui/Ui.h"
#include "Utils/ApiCenter.h"
#include "Utils/KTServerTimeUtil.h"
#include "Utils/MasterUtil.h"

using Norra2dExt::AdNativeBridge;
using Norra2dExt::CommonNativeBridge;

namespace {

constexpr auto kLayout = "loading_scene.csb";
constexpr float kSplashSeconds = 1.5F;
constexpr float kSplashFadeSeconds = 0.1F;
constexpr float kTitleFadeSeconds = 0.5F;
constexpr int kClockTimeoutSeconds = 5;

/// A kind of data package, with its version on the server and on this device.
struct DataPackage {
    kMasterType kind;
    // Pointers to members, so that the same code can compare, clear and store the versions of each
    // package.
    int VersionInfoEntity::*offered;
    int PlayerEntity::*installed;
};

// This is also the order of download. The version table has no entry, and that is how onParse()
// tells it from a data package.
constexpr std::array dataPackages{
    DataPackage{kMasterType::Game, &VersionInfoEntity::event_version, &PlayerEntity::event_version},
    DataPackage{kMasterType::Tmx, &VersionInfoEntity::tmx_version, &PlayerEntity::tmx_version},
    DataPackage{kMasterType::Banner, &VersionInfoEntity::banner_version, &PlayerEntity::banner_version},
};

const DataPackage* dataPackageOf(kMasterType kind) {
    const auto found = std::ranges::find(dataPackages, kind, &DataPackage::kind);
    return found == dataPackages.end() ? nullptr : &*found;
}

/// A callback that is dropped if the scene has gone by the time it is due.
template <class Step>
auto whileAlive(LogoScene* scene, Step step) {
    // std::invoke takes a member function or a lambda alike, so the download completions and the
    // final step can share this wrapper.
    return [weak = engine::WeakRef(scene), step](const auto&... arguments) {
        if (const auto alive = weak.lock()) std::invoke(step, *alive, arguments...);
    };
}

} // namespace

bool LogoScene::init() {
    engine::log("[%s]", __PRETTY_FUNCTION__);
    return SceneQuon::init();
}

void LogoScene::initUI() {
    layout_ = addScreenLayout(kLayout);
    engine::playAnimation(layout_, kLayout, "loop", true);

    auto* splash = engine::create<engine::Sprite>("splash.png");
    const engine::Size window = engine::director().windowSize();
    splash->setPosition({window.width / 2, window.height / 2});
    // Fits the width: a window 640 wide and a picture 1280 wide give 0.5. A picture without a
    // width would divide by zero.
    if (splash->contentSize().width > 0) splash->setScale(window.width / splash->contentSize().width);
    splash->runAction(engine::sequence({engine::delay(kSplashSeconds), engine::fadeTo(kSplashFadeSeconds, 0)}));
    addChild(splash);
}

void LogoScene::onEnter() {
    engine::log("[%s]", __PRETTY_FUNCTION__);
    SceneQuon::onEnter();
    requestMasterDownload(kMasterType::Version);
}

void LogoScene::onExit() {
    engine::log("[%s]", __PRETTY_FUNCTION__);
    SceneQuon::onExit();
}

void LogoScene::requestMasterDownload(kMasterType kind) {
    if (masterFileName(kind).empty()) return engine::logAssertion();
    // Recorded for onCompleteRequest(), which learns from it what package has arrived.
    currentKind_ = kind;
    // By the device's language: the game state has not chosen its own yet.
    const bool chinese = engine::device::language() == engine::device::Language::Chinese;
    const std::string path =
        (chinese ? "/json/fennik3/prd/" : "/prd/") + std::string(masterFileName(kind)) + ".json.encrypted.zip";
    // The version answer needs its own handler, since the packages can be compared only once its
    // record has been read.
    const auto completion =
        kind == kMasterType::Version ? &LogoScene::onCompleteRequestMaster : &LogoScene::onCompleteRequest;
    ApiCenter::getInstance()->getData(ServerAddress::url(path), whileAlive(this, completion));
}

void LogoScene::onCompleteRequestMaster(const engine::HttpResponse& response) {
    if (!response.succeeded) {
        tellNoConnection();
        return failDownloadMasterData();
    }
    // The order matters: onParse() installs the table from which the record with id 1 is then
    // read.
    if (!onParse(response, kMasterType::Version) ||
        !SqliteDAOTmpl<VersionInfoEntity>::getInstance()->getEntityDataById(1, versionInfo_))
        return failInstall();
    nextMasterDL();
}

void LogoScene::onCompleteRequest(const engine::HttpResponse& response) {
    if (!response.succeeded) return failDownloadMasterData();
    if (!onParse(response, currentKind_)) return failInstall();
    nextMasterDL();
}

bool LogoScene::onParse(const engine::HttpResponse& response, kMasterType kind) {
    // Marked before anything can fail. Without the mark, a package that is due regardless of its
    // version, as when every_time_update is 1, would be requested again without end.
    handled_.set(static_cast<std::size_t>(kind));
    engine::log("onParse[%d] response size[%ld]", static_cast<int>(kind), static_cast<long>(response.body.size()));
    ParseCenter package(kind);
    if (!package.unpack(response.body)) return false;
    const DataPackage* data = dataPackageOf(kind);
    // The version table comes at every start, and mostly unchanged: writing only a change lets a full disk start.
    if (!data) return package.isInstalled() || package.install();

    // While its tables are being replaced the package counts as never installed, so that an import that fails or is
    // killed is fetched again and never played offline.
    PlayerEntity& player = gameManager->editPlayerEntity();
    // Going from version 4 to 5, the stored number reads 0 during the install and 5 after it. On a
    // first start the flag is 0 already and is put back as 0; initData() raises it later.
    const auto wasDownloaded = std::exchange(player.already_download_masterdata, 0);
    player.*data->installed = 0;
    // The zeros must be saved before the tables are touched, or a killed import would leave the
    // old numbers standing.
    if (!gameManager->savePlayerEntityData() || !package.install()) return false;
    player.already_download_masterdata = wasDownloaded;
    player.*data->installed = versionInfo_.*data->offered;
    return gameManager->savePlayerEntityData();
}

void LogoScene::failInstall() {
    // A file damaged beyond its master tables fails every install: what still reads goes into a fresh file, once.
    if (std::exchange(isFileReplaced_, true) || !isDatabaseDamaged()) return showLoadFailure();
    const DatabaseCheck check = setDamagedDatabaseAside();
    if (check.finding == DatabaseCheck::Finding::Whole) return showLoadFailure();
    if (check.finding == DatabaseCheck::Finding::Unmended) return showFailure(databaseCheckText(check));
    CommonNativeBridge::showMsgBox(databaseCheckText(check), nullptr);
    // The tables are created before the records are reloaded; clearing handled_ then lets the
    // whole chain run again from the version table.
    createPlayerTables();
    gameManager->reloadPlayerRecords();
    handled_.reset();
    requestMasterDownload(kMasterType::Version);
}

void LogoScene::showLoadFailure() {
    showFailure(startUpText(StartUpText::LoadFailure));
}

void LogoScene::showFailure(const std::string& text) {
    CommonNativeBridge::showMsgBox(text, startUpText(StartUpText::Close), this, nullptr);
}

void LogoScene::nextMasterDL() {
    // Starts at most one request. Its completion comes back here, and the kinds already handled
    // are passed over.
    for (const DataPackage& data : dataPackages)
        if (checkMasterVersion(data.kind)) return;
    initData(false);
}

bool LogoScene::checkMasterVersion(kMasterType kind) {
    if (handled_.test(static_cast<std::size_t>(kind))) return false;
    // The first three reasons fetch a package whatever its version; only the last compares
    // numbers.
    const bool due = isReinstalling_ || CommonService::checkVersionUp() || versionInfo_.every_time_update == 1 ||
                     isNeedMasterDataUpdate(kind);
    if (due) requestMasterDownload(kind);
    return due;
}

bool LogoScene::isNeedMasterDataUpdate(kMasterType kind) const {
    const DataPackage* data = dataPackageOf(kind);
    if (!data) engine::logAssertion();
    // Installed 3 and offered 4 means due; equal numbers, or a lower one on the server, do not. A
    // kind without an entry is logged and counts as up to date.
    return data && gameManager->getPlayerEntity().*data->installed < versionInfo_.*data->offered;
}

void LogoScene::failDownloadMasterData() {
    // An offline start needs data from an earlier run. Without it, or when checkVersionUp() holds,
    // the scene simply stays where it is.
    if (gameManager->getPlayerEntity().already_download_masterdata == 0 || CommonService::checkVersionUp()) return;
    handled_.set();
    initData(true);
}

void LogoScene::tellNoConnection() {
    if (!std::exchange(isNoConnectionTold_, true))
        CommonNativeBridge::showMsgBox(startUpText(StartUpText::NoConnection), nullptr);
}

void LogoScene::reinstallMasterData(bool offline) {
    PlayerEntity& player = gameManager->editPlayerEntity();
    player.already_download_masterdata = 0;
    for (const DataPackage& data : dataPackages) player.*data.installed = 0;
    if (offline) return tellNoConnection();
    // Fresh packages that still cannot be read will not be mended by fetching them once more.
    if (std::exchange(isReinstalling_, true)) return showLoadFailure();
    // The version table stays marked, since its numbers in versionInfo_ still hold. With the
    // reinstall flag set, all three packages are now due.
    for (const DataPackage& data : dataPackages) handled_.reset(static_cast<std::size_t>(data.kind));
    nextMasterDL();
}

void LogoScene::initData(bool offline) {
    // Taken back by reinstallMasterData() if the data turns out not to be whole.
    gameManager->editPlayerEntity().already_download_masterdata = 1;
    gameManager->init();
    // Online, the new downloads lead back to this test once; if it fails again, the load message
    // ends the start. Nothing below runs on incomplete data.
    if (!gameManager->isMasterDataWhole()) return reinstallMasterData(offline);
    if (CommonService::checkVersionUp()) gameManager->getCommonSvc()->resetReview();
    ui::setWord(layout_, "//loading_text", "logo_text_loading");
    ui::setWord(layout_, "//coution/Text_coution", "logo_text_caution");
    if (offline) gameManager->getCommonSvc()->setAirPlaneModeFlg(true);
    resourceDownload();
}

void LogoScene::addMaterialResourcePath() {
    engine::files::setSearchPaths({"mock",
                                   "mock/chara_sd",
                                   "mock/item",
                                   "mock/cinematics",
                                   "mock/effect",
                                   "mock/gimmick",
                                   "mock/question",
                                   "material",
                                   "material/thumb_chara",
                                   "material/config",
                                   "material/thumb_item",
                                   "material/thumb_mask",
                                   "material/enemy_cinema",
                                   "puzzle",
                                   "android_share",
                                   "loading",
                                   "maptip",
                                   "config",
                                   "sound/bgm",
                                   "sound/se",
                                   "splash"});
}

void LogoScene::finishDownload() {
    addMaterialResourcePath();
    AdNativeBridge::initBannerAd(gameManager->getWord("banner_id_android"), gameManager->getIntParam("intervalbanner"));
    gameManager->getCommonSvc()->replaseLocalAppVersion();
    // Returning here skips the clock check, the step that leads to the title, so a refused version
    // stays on this screen.
    if (!KTUtils::MasterUtil::isUnlockTargetAppVer(gameManager->getWord("force_update_version"),
                                                   CommonNativeBridge::getAppVersion()))
        return demandUpdate();

    gameManager->resendScore();
    AdNativeBridge::initMovieAd(std::to_string(KTUtils::numberOrZero<int>(gameManager->getWordByOS("video_id"))));
    checkClockAndLeave();
}

void LogoScene::demandUpdate() {
    auto* popup = addPopup<PopupCommonSingle>(this);
    popup->show(gameManager->getWord("force_update_desc"), gameManager->getWord("force_update_close"));
    // Hiding the popup opens the page but does not continue the start.
    popup->setOnHideCB([this] { engine::device::openUrl(gameManager->getWord("review_android_url")); });
}

void LogoScene::checkClockAndLeave() {
    using Status = KTServerTimeUtil::Status;
    const auto leave = whileAlive(this, [](LogoScene& scene) { scene.moveScene(kSceneType::Title); });
    // Captures the game manager and not the scene, so the result is recorded even if the scene has
    // gone; only leaving depends on the scene.
    const auto onChecked = [game = gameManager, leave](Status status, std::int64_t difference) {
        game->getCommonSvc()->onGetServerTime(status == Status::Success, difference);
        // Both callbacks are the same step, so either outcome of the popup request goes on to the
        // title. A failed clock check does not hold the start up either.
        if (game->getLangMode() == LangMode::Japanese)
            ZelvoManager::getInstance()->getPopupInfo(game->getWord("zelvo_app_id"), leave, leave);
        else
            leave();
    };
    KTServerTimeUtil::getInstance()->getDiffFromServerTime(onChecked, kClockTimeoutSeconds);
}

void LogoScene::onMoveScene(kSceneType /*target*/) {
    engine::log("[%s]", __PRETTY_FUNCTION__);
    gameManager->setBeforeScene(kSceneType::Logo);
    // The title is the one way out, whatever target was asked for.
    fadeTo(kSceneType::Title, kTitleFadeSeconds);
}
