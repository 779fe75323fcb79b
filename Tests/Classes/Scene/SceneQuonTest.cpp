/*
 * Exercises what scenes have in common: the back key, the countdowns, video advertisements with
 * their rewards, and the halt in the background. A bare scene stands in for a real one while music
 * plays, so its volume and pauses can be checked. Advertisement events enter as number codes
 * through the native bridge, and a reward is paid only in a frame after them. Calls to the
 * platform are counted on a simulated activity.
 */
#include "Scene/SceneQuon.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Runtime/Events.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Services/Audio.h"
#include "Hosts/Desktop/DesktopActivity.h"
#include "Native/AdNativeBridge.h"
#include "Service/CommonService.h"
#include "Service/SoundManager.h"
#include "Support/Game.h"

using testing::ElementsAre;
using Arguments = std::vector<engine::java::Value>;

namespace {

// Opens up two inherited members for the tests.
struct PlainScene : SceneQuon {
    using SceneQuon::OnKeyBackCB;
    using SceneQuon::updateEnemyInterval;

    PlainScene() : SceneQuon(kSceneType::Menu) {}
    // Whatever scene is asked for, another plain one follows, so that leaving can be tested
    // without the real scenes.
    void onMoveScene(kSceneType) override {
        engine::director().replaceScene(engine::create<PlainScene>(), kSceneFadeSeconds);
    }
};

struct Screens : support::Game {
    Screens() {
        // The application is prepared before the scene is created and shown, and the volume is set
        // before the music starts.
        application.prepare();
        scene = engine::create<PlainScene>();
        showScene(scene);
        state().editPlayerEntity().bgm_volume = 50;
        sound.playBGM("bgm_rain.mp3", true);
    }

    void offerVideo() {
        scene->showMovieAd([this] { ++rewards; });
    }
    static void report(std::initializer_list<int> codes) {
        // The codes go out one after another without a frame between them.
        for (const int code : codes) Norra2dExt::AdNativeBridge::cbAd(code);
    }
    const engine::Audio::Sound& music() const { return engine::audio().sounds().at(sound.getBgmAudioId()); }

    PlainScene* scene = nullptr;
    SoundManager& sound = *SoundManager::getInstance();
    int rewards = 0;
};

TEST_F(Screens, TheBackKeyRunsTheScenesHandlerWhichMayReplaceItself) {
    pressBack();
    int backs = 0;
    scene->OnKeyBackCB = [&] {
        // The handler clears the member that holds it and then still uses its captures. The call
        // must therefore run on something that outlives the assignment, such as a copy.
        scene->OnKeyBackCB = nullptr;
        ++backs;
    };
    // The release of a different key must not reach the handler.
    engine::input().releaseKey(engine::kBackKey + 1);
    step();
    EXPECT_EQ(backs, 0);
    pressBack();
    pressBack();
    EXPECT_EQ(backs, 1);
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(Screens, CountdownsStopAtMinusOne) {
    state().setInstiInterval(0.5F);
    wait(3);
    // The countdown stops with the first frame that takes it to -1 or below, so it may overshoot
    // by up to one frame, about 0.017 s. The enemy countdown below ends at exactly -1.
    EXPECT_NEAR(state().getInstiInterval(), -1.01F, 0.011F);

    for (int i = 0; i < 5; ++i) scene->updateEnemyInterval(67);
    EXPECT_EQ(state().getEnemyInterval(), -1);
}

TEST_F(Screens, AWatchedVideoPaysOnceInALaterFrame) {
    offerVideo();
    EXPECT_EQ(activity->count("showMovieAd"), 1);
    EXPECT_EQ(music().volume, 0);
    report({100, 101});
    EXPECT_TRUE(engine::director().isHalted());

    // Code 102 earns the reward and 103 ends the video. Nothing is paid until the next frame, and
    // a second 103 pays nothing more.
    report({102, 103});
    EXPECT_EQ(rewards, 0);
    step();
    EXPECT_EQ(rewards, 1);
    EXPECT_FLOAT_EQ(music().volume, 0.35F);

    report({103});
    step();
    EXPECT_EQ(rewards, 1);
}

TEST_F(Screens, AVideoThatIsClosedEarlyOrFailsGivesTheGameBackWithoutAReward) {
    // Without a 102 before it, neither 103 nor 104 pays. The second round also shows that a new
    // offer works after the first has ended.
    for (const int end : {103, 104}) {
        offerVideo();
        report({101, end});
        step();
        EXPECT_FALSE(engine::director().isHalted()) << end;
        EXPECT_FLOAT_EQ(music().volume, 0.35F) << end;
    }
    EXPECT_EQ(rewards, 0);
}

TEST_F(Screens, TheDesktopsVideoEndsTheOffersMusicAndItsRewardMayAskForAnother) {
    int frames = 0;
    // The desktop's clock follows the frames, 60 to a second, so the video's length does not
    // depend on how fast the test runs.
    const auto desktop = std::make_shared<desktop::DesktopActivity>(
        [&] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(frames * 1000 / 60)); });
    engine::java::install(desktop);
    setFrameRunner([&] {
        desktop->serve();
        engine::director().runFrame();
        ++frames;
    });
    sound.playBGM("bgm_coin.mp3", true);
    // The first reward only opens a second video, whose reward is the one counted. Two lengths and
    // 0.1 s to spare cover both.
    scene->showMovieAd([this] { offerVideo(); });
    const float videoSeconds = std::chrono::duration<float>(desktop::VideoCard::kLength).count();
    wait(2 * videoSeconds + 0.1F);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(sound.isBackgroundMusic());
}

TEST_F(Screens, LeavingHidesAdvertisementsAndHandsTheVideoEventsToTheNextScene) {
    offerVideo();
    scene->moveScene(kSceneType::Title);
    EXPECT_EQ(activity->count("hideRectangle"), 1);
    EXPECT_EQ(activity->count("hideInterstitial"), 1);
    settle();
    // The old scene's reward must not be paid by the scene that follows. The single log entry
    // shows that the two do not both handle the event.
    report({101, 102, 103});
    step();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(log.count("SceneQuon::eventHandler > kAdsDidHide"), 1);
}

TEST_F(Screens, AnUnknownAdvertisementCodeIsOnlyLogged) {
    // These lie outside the codes 100 to 104 that the other tests report.
    report({0, 99, 105});
    EXPECT_EQ(log.errors().size(), 3U);
    EXPECT_FALSE(log.contains("eventHandler"));
}

TEST_F(Screens, TheBackgroundHaltsTheGameAndSchedulesNotificationsUntilItsReturn) {
    state().setCommonSvc(engine::create<CommonService>());
    state().localPushList = {{.id = 9, .time = 60, .text = "one"}, {.id = 4, .time = 1.5F, .text = "two"}};
    int stops = 0;
    engine::events().listen(scene, "EVENT_CUSTOM_STOP_COMMON_SCHEDULER", [&](auto&) { ++stops; });
    skipSeconds(100);
    state().setInstiInterval(5);

    application.onEnterBackground();
    EXPECT_TRUE(engine::director().isHalted());
    EXPECT_TRUE(music().paused);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(state().getPlayerEntity().last_played_at, now());
    // Time passes without a change to the countdown, because the game is halted.
    wait(1);
    EXPECT_EQ(state().getInstiInterval(), 5);

    application.onEnterForeground();
    EXPECT_FALSE(engine::director().isHalted());
    step();
    EXPECT_LT(state().getInstiInterval(), 5);
    EXPECT_FALSE(music().paused);

    state().editPlayerEntity().enable_push = 0;
    application.onEnterBackground();
    // Both backgrounds are counted here, so two entries mean that the second, with notifications
    // turned off, added none. They are numbered 1 and 2 by their place in the list, not by their
    // ids 9 and 4.
    EXPECT_THAT(activity->argumentsOf("onRegisterNotificationOnce"),
                ElementsAre(Arguments{60.F, "one", 1}, Arguments{1.5F, "two", 2}));
    EXPECT_EQ(activity->count("onCancelAll"), 1);
}

TEST_F(Screens, TheBackgroundNeedsNoCommonService) {
    ASSERT_EQ(state().getCommonSvc(), nullptr);
    application.onEnterBackground();
    EXPECT_TRUE(music().paused);
}

} // namespace
