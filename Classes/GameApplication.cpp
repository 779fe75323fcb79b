/*
 * Takes the game from launch to its logo scene and handles its going to the background and back.
 * The launch first sets up what the scene relies on, and checks the player's database before
 * anything opens it for writing. Advertisement results arrive as codes and go on as events, so
 * their listeners need not know the bridge.
 */
#include "GameApplication.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include "DataModel/DAO/PlayerDAO_special.h"
#include "DataModel/DAO/UnreadableDatabase.h"
#include "Engine/Core/Log.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Runtime/Events.h"
#include "Engine/Services/Files.h"
#include "GameState/GameManager.h"
#include "GameState/StartUpTexts.h"
#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Native/NotificationNativeBridge.h"
#include "Scene/SceneFactory.h"
#include "Scene/SceneQuon.h"
#include "Service/CommonService.h"
#include "Service/CustomEvents.h"
#include "Service/SoundManager.h"
#include "Utils/TimeUtil.h"

engine::ViewSettings GameApplication::viewSettings() const {
    return {.name = "fennik",
            .redBits = 8,
            .greenBits = 8,
            .blueBits = 8,
            .alphaBits = 8,
            .depthBits = 24,
            .stencilBits = 8};
}

bool GameApplication::onLaunch() {
    // With a refused start no scene is made, and the host finds the reason in refusal().
    if (!prepare()) return false;
    auto* stage = engine::create<engine::Scene>();
    stage->addChild(createScene(kSceneType::Logo));
    engine::director().replaceScene(stage);
    return true;
}

bool GameApplication::prepare() {
    std::srand(std::random_device()());
    engine::director().setDesignSize(engine::kDesignSize);
    engine::files::setSearchPaths(
        {"android_share", "loading", "maptip", "config", "puzzle", "splash", "sound/bgm", "sound/se"});
    // The word is looked up at each call, so the words need not be loaded yet when the translator
    // is set.
    engine::setLayoutTranslator([](const std::string& key) { return GameManager::getInstance()->getWord(key); });

    // Left where it is, a damaged file would stop every start or every save.
    const DatabaseCheck check = keepDamagedDatabaseAside();
    // Written into, a damaged file that could not be kept aside would no longer be the file as it was found, and its
    // damage could spread.
    if (check.finding == DatabaseCheck::Finding::Unmended) {
        // The only place that fills refusal_, so a text there means that the launch was ended.
        refusal_ = databaseCheckText(check);
        return false;
    }
    // Any other finding with something to tell is shown in a message box, and the start goes on.
    if (const std::string told = databaseCheckText(check); !told.empty())
        Norra2dExt::CommonNativeBridge::showMsgBox(told, nullptr);
    // Has to come after the check, because creating tables or adding columns writes into the file.
    initSqlite();
    Norra2dExt::AdNativeBridge::setMovieAdDelegate();
    setAdCB();
    return true;
}

void GameApplication::onEnterBackground() {
    engine::director().stopAnimation();
    engine::events().post(kEventStopCommonScheduler);

    auto* game = GameManager::getInstance();
    game->editPlayerEntity().last_played_at = KTUtils::TimeUtil::getNow();
    // There is none while the logo scene is still loading.
    if (auto* service = game->getCommonSvc()) service->registLocalPush();
    SoundManager::getInstance()->pauseBackGroundMusic();
}

void GameApplication::onEnterForeground() {
    engine::director().startAnimation();
    // The local notifications registered on leaving are meant for a player who is away, so they
    // are withdrawn on return.
    Norra2dExt::NotificationNativeBridge::cancelAll();
    SoundManager::getInstance()->resumeBackgroundMusic();
}

bool GameApplication::initSqlite() {
    createPlayerTables();
    return true;
}

void GameApplication::setAdCB() {
    Norra2dExt::AdNativeBridge::setAdCallBack([](int code) {
        // A code that is not in the table is logged and posts nothing.
        const auto event = std::ranges::find(kAdEvents, code, &AdEvent::code);
        if (event == kAdEvents.end()) return engine::logAssertion();
        engine::events().post(event->name);
    });
}
