#pragma once

#include "DataModel/AppEntities.h"
#include "Scene/SceneQuon.h"
#include "Service/ParseCenter.h"

#include <bitset>

namespace engine {
struct HttpResponse;
}

/// The first screen. It brings the master data up to date, one download after another, initialises the game state,
/// checks the app's version and the clock, and moves on to the title. Where it cannot go on, it stays.
class LogoScene : public SceneQuon {
public:
    LogoScene() : SceneQuon(kSceneType::Logo) {}

    bool init() override;
    void onEnter() override;
    void onExit() override;

    const VersionInfoEntity& getVersionInfoEntity() const { return versionInfo_; }
    void setVersionInfoEntity(const VersionInfoEntity& record) { versionInfo_ = record; }

    /// Replaces the launch's search paths by those of the whole game.
    static void addMaterialResourcePath();

    /// The advertisements need nothing around the initialisation.
    void initAdSettingsBeforeDataInit() {}
    void initAdSettingsAfterDataInit() {}

protected:
    void initUI() override;
    void onMoveScene(kSceneType target) override;

private:
    void requestMasterDownload(kMasterType kind);
    void onCompleteRequestMaster(const engine::HttpResponse& response);
    void onCompleteRequest(const engine::HttpResponse& response);
    /// Installs a package and, for a data package, stores its version.
    bool onParse(const engine::HttpResponse& response, kMasterType kind);
    /// An install that failed on a damaged file replaces the file and starts the downloads again.
    void failInstall();
    void showLoadFailure();
    /// A box with one button, under which the start stays.
    void showFailure(const std::string& text);
    void nextMasterDL();
    /// Starts the download of that kind if it is due.
    bool checkMasterVersion(kMasterType kind);
    bool isNeedMasterDataUpdate(kMasterType kind) const;
    void failDownloadMasterData();
    /// The first start's message when there is no server; shown once in a run.
    void tellNoConnection();
    /// Damaged master data counts as never installed: every package is fetched again, or the start waits for a server.
    void reinstallMasterData(bool offline);

    void initData(bool offline);
    void resourceDownload() { finishDownload(); }
    void finishDownload();
    void demandUpdate();
    void checkClockAndLeave();

    engine::Node* layout_ = nullptr;
    kMasterType currentKind_ = kMasterType::Version;
    /// By kind: downloaded, or given up, in this run.
    std::bitset<4> handled_;
    VersionInfoEntity versionInfo_;
    bool isReinstalling_ = false;
    bool isNoConnectionTold_ = false;
    bool isFileReplaced_ = false;
};
