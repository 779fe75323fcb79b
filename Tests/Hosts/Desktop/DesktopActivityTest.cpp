#include "Hosts/Desktop/DesktopActivity.h"

#include "Engine/Graph/Bitmap.h"
#include "Engine/Runtime/Capture.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Services/Files.h"
#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Native/ShareNativeBridge.h"
#include "Settings.h"
#include "Support/Game.h"
#include "Support/Pixels.h"

using namespace Norra2dExt;

namespace {

struct DesktopActivity : support::Stage {
    DesktopActivity() { engine::java::install(std::make_shared<desktop::DesktopActivity>()); }
};

TEST_F(DesktopActivity, KnowsTheVersionAndTheChineseScript) {
    EXPECT_EQ(CommonNativeBridge::getAppVersion(), settings::kAppVersion);
    // The script decides where it is given, so zh_Hans_HK is simplified although zh_HK is not.
    // Without script or region, zh counts as simplified.
    for (const auto& [locale, simplified] : {std::pair{"zh_CN.UTF-8", true},
                                             {"zh", true},
                                             {"zh_Hans_HK", true},
                                             {"zh_TW.UTF-8", false},
                                             {"zh_HK", false}}) {
        support::setLocale(locale);
        EXPECT_EQ(CommonNativeBridge::isHans(), simplified) << locale;
    }
}

TEST_F(DesktopActivity, AShareFinishesInALaterFrame) {
    ShareNativeBridge::shareLineRun("text", "/p");
    bool finished = false;
    // Set after the share has begun. Were the share to finish within its own call, the callback
    // would come too late to be called.
    ShareNativeBridge::setCallFunc([&] { finished = true; });
    step();
    EXPECT_TRUE(finished);
}

TEST_F(DesktopActivity, AMessageStaysOverEachSceneUntilItIsClosed) {
    showScene();
    CommonNativeBridge::showMsgBox("message", nullptr);
    settle();
    // The box has to move to the new scene. Once closed, it must not return with the next one.
    showScene();
    settle();
    tap("btn_close");
    settle();
    EXPECT_EQ(findNode("btn_close"), nullptr);
    showScene();
    settle();
    EXPECT_EQ(findNode("btn_close"), nullptr);
}

TEST_F(DesktopActivity, SavedPicturesNeverOverwriteOneAnother) {
    const support::TemporaryFolder home;
    setenv("HOME", home.path().c_str(), 1);
    // Makes the configuration folder the default one, .config below HOME, where the test writes
    // its file.
    unsetenv("XDG_CONFIG_HOME");
    // Each save uses the same source file with new contents, so the saved picture has to be a
    // copy.
    const auto save = [&](const char* bytes) { ShareNativeBridge::saveImageToPhotos(home.write("shot.jpg", bytes)); };
    const auto saved = [&](const char* name) { return engine::files::read((home.path() / name).string()); };

    save("one");
    save("two");
    home.write(".config/user-dirs.dirs", "# folders\nXDG_PICTURES_DIR=\"$HOME/My Bilder\"\n");
    // The folder list is read at each save, so the change counts at once. Numbering starts again
    // at 1 in the new folder.
    save("three");
    EXPECT_EQ(saved("Pictures/fennik-1.jpg"), "one");
    EXPECT_EQ(saved("Pictures/fennik-2.jpg"), "two");
    EXPECT_EQ(saved("My Bilder/fennik-1.jpg"), "three");

    ShareNativeBridge::saveImageToPhotos("/missing.jpg");
    EXPECT_EQ(log.errors().size(), 1U);
}

} // namespace

namespace {

/// The whole game, with the stand-in in place of the phone's activity and a host that serves it between frames.
struct DesktopScreens : support::Game {
    struct PlainScene : SceneQuon {
        PlainScene() : SceneQuon(kSceneType::Menu) {}
        void onMoveScene(kSceneType) override {}
    };

    DesktopScreens() {
        loadGameData();
        engine::java::install(desktop);
        setFrameRunner([this] {
            desktop->serve();
            engine::director().runFrame();
            ++frames;
        });
    }

    SceneQuon& showPlainScene() {
        auto* scene = engine::create<PlainScene>();
        showScene(scene);
        return *scene;
    }
    /// The colour of the screen's next picture at that point.
    std::uint32_t capturedColorAt(engine::Vec2 point) {
        std::string captured;
        engine::captureScreen("shot.jpg", [&](bool, const std::string& path) { captured = path; });
        // The picture is taken and reported in later frames, so captured is only filled after
        // these steps.
        step(2);
        return support::colorAt(engine::Bitmap::decode(*engine::files::read(captured)), point);
    }

    int frames = 0;
    // Time comes from the frames at 60 a second: 174 frames are 2,900 ms, however fast the test
    // runs. The member shares its name with the namespace, but a name before :: is only looked up
    // among namespaces and types.
    const std::shared_ptr<desktop::DesktopActivity> desktop = std::make_shared<desktop::DesktopActivity>(
        [this] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(frames * 1000 / 60)); });
};

TEST_F(DesktopScreens, AVideoIsACardInThePlayersLanguageForItsTimeAndThenPaysItsReward) {
    const std::vector<std::pair<const char*, std::string>> cases{
        {"en_GB.UTF-8", "A short film would play here."},
        {"ja_JP.UTF-8", "本来はここで短い動画が流れます。"},
        {"ko_KR.UTF-8", "원래는 여기서 짧은 영상이 재생됩니다."},
    };
    for (const auto& [locale, title] : cases) {
        support::setLocale(locale);
        // The game reads the locale into its own language setting here.
        state().initLangMode();
        SceneQuon& scene = showPlainScene();
        int rewards = 0;
        scene.showMovieAd([&] { ++rewards; });
        step();
        EXPECT_TRUE(engine::director().isHalted()) << locale;
        EXPECT_EQ(textOf("node_card/text_title"), title);
        // A tap on the card must neither close it nor pay the reward early.
        tapAt({320, 600});
        wait(2.9F);
        EXPECT_TRUE(isShown("node_card")) << locale;
        EXPECT_EQ(rewards, 0) << locale;

        wait(0.2F);
        EXPECT_FALSE(isShown("node_card")) << locale;
        EXPECT_FALSE(engine::director().isHalted()) << locale;
        EXPECT_EQ(rewards, 1) << locale;
    }
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(DesktopScreens, TheBannersPlaceShowsABandOfOursOnEveryScreenAndInItsPicture) {
    showPlainScene();
    EXPECT_EQ(capturedColorAt({320, 50}), 0U) << "the black strip, before the banner is set up";
    AdNativeBridge::initBannerAd("banner", 30);
    // Setting it up twice must still give a single banner, which the count of 1 below checks.
    AdNativeBridge::initBannerAd("banner", 30);
    for (int scene = 0; scene < 2; ++scene) {
        EXPECT_NE(capturedColorAt({320, 50}), 0U) << scene;
        EXPECT_EQ(shownNodes("desktop_banner").size(), 1U) << scene;
        // The second round looks at a new scene, where the banner has to appear without being set
        // up again.
        showPlainScene();
    }
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

} // namespace
