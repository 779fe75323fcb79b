#include "Hosts/Desktop/DesktopActivity.h"

#include "Engine/Services/Files.h"
#include "Native/CommonNativeBridge.h"
#include "Native/ShareNativeBridge.h"
#include "Settings.h"
#include "Support/Stage.h"

using namespace Norra2dExt;

namespace {

struct DesktopActivity : support::Stage {
    DesktopActivity() { engine::java::install(std::make_shared<desktop::DesktopActivity>()); }
};

TEST_F(DesktopActivity, KnowsTheVersionAndTheChineseScript) {
    EXPECT_EQ(CommonNativeBridge::getAppVersion(), settings::kAppVersion);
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
    ShareNativeBridge::setCallFunc([&] { finished = true; });
    step();
    EXPECT_TRUE(finished);
}

TEST_F(DesktopActivity, AMessageStaysOverEachSceneUntilItIsClosed) {
    showScene();
    CommonNativeBridge::showMsgBox("message", nullptr);
    settle();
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
    unsetenv("XDG_CONFIG_HOME");
    const auto save = [&](const char* bytes) { ShareNativeBridge::saveImageToPhotos(home.write("shot.jpg", bytes)); };
    const auto saved = [&](const char* name) { return engine::files::read((home.path() / name).string()); };

    save("one");
    save("two");
    home.write(".config/user-dirs.dirs", "# folders\nXDG_PICTURES_DIR=\"$HOME/My Bilder\"\n");
    save("three");
    EXPECT_EQ(saved("Pictures/fennik-1.jpg"), "one");
    EXPECT_EQ(saved("Pictures/fennik-2.jpg"), "two");
    EXPECT_EQ(saved("My Bilder/fennik-1.jpg"), "three");

    ShareNativeBridge::saveImageToPhotos("/missing.jpg");
    EXPECT_EQ(log.errors().size(), 1U);
}

} // namespace
