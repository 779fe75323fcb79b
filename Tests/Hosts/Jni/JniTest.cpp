/*
 * Calls the native bridges inside a real Java virtual machine and checks what crosses the border
 * in both directions. The main function creates the machine and finds the activity's class before
 * any test runs, as the tests need both. For calls into Java, the activity on the Java side
 * reports the last call as text, with the method's name and its arguments. For calls back, the
 * activity is asked to report and the callbacks collect what they hear.
 */
#include <gmock/gmock.h>
#include <jni.h>

#include "Native/AdNativeBridge.h"
#include "Native/AppActivity.h"
#include "Native/CommonNativeBridge.h"
#include "Native/NotificationNativeBridge.h"
#include "Native/ShareNativeBridge.h"
#include "Utils/Codec/Checksum.h"

using namespace Norra2dExt;
using Ad = AdNativeBridge;
using Common = CommonNativeBridge;
using Notification = NotificationNativeBridge;
using Share = ShareNativeBridge;

namespace {

// The JNI signature of a method that takes nothing and returns a String.
constexpr auto kGivesText = "()Ljava/lang/String;";

TEST(Jni, EveryOperationReachesItsJavaMethod) {
    // Functions without parameters stand here as they are. The others are wrapped in lambdas
    // without captures, which convert to the same plain function pointer. The text with the candle
    // tests the encoding: that character lies outside the 16-bit range, where JNI's modified UTF-8
    // differs from standard UTF-8.
    const std::pair<void (*)(), const char*> cases[]{
        {[] { Ad::initMovieAd("7"); }, "initVideoAd[7]"},
        {Ad::showMovieAd, "showMovieAd[]"},
        {Ad::clickImp, "clickImp[]"},
        {[] { Ad::loadNativeAdMenu("8"); }, "loadNativeAd[8]"},
        {[] { Ad::showInterstitial(""); }, "showInterstitial[]"},
        {Ad::hideInterstitial, "hideInterstitial[]"},
        {Ad::showRectangle, "showRectangle[]"},
        {Ad::hideRectangle, "hideRectangle[]"},
        {[] { Ad::initBannerAd("9", 30); }, "initBannerAd[9, 30]"},
        {[] { Common::openAppWithPackageName("a.b"); }, "onOpenAppWithPackageName[a.b]"},
        {[] { Common::showIndicator("wait"); }, "onShowIndicator[wait]"},
        {Common::hideIndicator, "onHideIndicator[]"},
        {[] { Common::trackInAppActivity("a", "b"); }, "trackInAppActivity[a, b]"},
        {[] { Common::trackNewUserFunnel("a", "b"); }, "trackNewUserFunnel[a, b]"},
        {[] { Common::showMsgBox("灯🕯", nullptr); }, "showMsg[灯🕯]"},
        {Notification::initNotification, "onInitNotification[]"},
        {[] { Notification::registerNotificationOnce(3600.5F, "a", 2); }, "onRegisterNotificationOnce[3600.5, a, 2]"},
        {Notification::cancelAll, "onCancelAll[4]"},
        {[] { Notification::setSubscription(true); }, "onSetSubscription[true]"},
        {[] { Share::shareFacebookRun("a", "/p"); }, "onShareFacebook[a, /p]"},
        {[] { Share::shareInstagramRun("/p"); }, "onShareInstagram[/p]"},
        {[] { Share::shareTwitter("a", "/p", nullptr); }, "onShareTwitter[a, /p]"},
        {[] { Share::shareLineRun("a", "/p"); }, "onShareLine[a, /p]"},
        {[] { Share::saveImageToPhotos("/p"); }, "onSaveImageToPhotos[/p]"},
    };
    for (const auto& [operation, call] : cases) {
        operation();
        // Asked after each operation, so the answer belongs to that call and a wrong method or
        // argument shows up beside its own case.
        EXPECT_EQ(askActivity<std::string>("takeLastCall", kGivesText), call);
    }
}

TEST(Jni, AnswersComeBack) {
    // The Java side must get the exact characters to recognise this name, so a garbled one would
    // answer false like "other".
    EXPECT_TRUE(Common::isInstalledApp("灯🕯"));
    EXPECT_FALSE(Common::isInstalledApp("other"));
    EXPECT_FALSE(Common::isHans());
    // Often enough for the machine to complain, were any local reference left behind.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Common::getAppVersion(), "1.2.3灯🕯");
}

TEST(Jni, TheActivitysReportsReachTheirCallbacks) {
    std::vector<std::string> heard;
    Ad::setAdCallBack([&](int code) { heard.push_back(std::to_string(code)); });
    // One report brings three texts, which are added in the order of the parameters. The first of
    // them is empty and must arrive as an empty text.
    Ad::setNativeAdCallBack([&](auto& url, auto& title, auto& text) { heard.insert(heard.end(), {url, title, text}); });
    Share::setCallFunc([&] { heard.emplace_back("shared"); });

    EXPECT_TRUE(callActivity("report", kTakesNothing));
    // The order is part of the check. U+FFFD is Unicode's replacement character, which stands
    // where a piece of text could not be converted.
    EXPECT_THAT(heard, testing::ElementsAre("102", "", "灯🕯", "half \uFFFD", "shared"));
}

TEST(Jni, AMissingOrThrowingMethodFailsOnlyItsOwnCall) {
    EXPECT_FALSE(callActivity("noSuchMethod", kTakesText, {"text"}));
    EXPECT_FALSE(callActivity("isHans", kTakesNothing));
    EXPECT_FALSE(callActivity("fail", kGivesText));
    // JNI allows few calls while a Java exception is pending, so this ordinary call shows that the
    // failures above left none behind.
    EXPECT_TRUE(Common::isInstalledApp("灯🕯"));
}

TEST(Jni, TheLibraryExportsTheChecksums) {
    // Over no bytes the sum is its starting value. The checksum is its complement in 16 bits: 0
    // gives 0xFFFF, and 5 gives 0xFFFF - 5 = 0xFFFA.
    EXPECT_EQ(ones_complement_sum(5, "", 0), 5);
    EXPECT_EQ(checksum("", 0), 0xFFFF);
    EXPECT_EQ(checksum_with_prefix(5, "", 0), 0xFFFA);
}

} // namespace

/// The arguments that are not the test library's are options of the virtual machine.
int main(int argc, char** argv) {
    // This takes the test library's own flags out of argv and lowers argc, so the loop below
    // passes on just what is left.
    testing::InitGoogleMock(&argc, argv);

    // The option needs a pointer to characters that may be changed, hence a string with a name. It
    // must outlive the creation of the machine.
    std::string checked = "-Xcheck:jni";
    std::vector<JavaVMOption> options{{checked.data()}};
    for (int i = 1; i < argc; ++i) options.push_back({argv[i]});
    // JNI_FALSE makes the machine refuse options that it does not know, so a mistyped argument
    // ends the program with 1 instead of being ignored.
    JavaVMInitArgs arguments{JNI_VERSION_1_6, static_cast<jint>(options.size()), options.data(), JNI_FALSE};
    JavaVM* machine = nullptr;
    void* opaque = nullptr;
    if (JNI_CreateJavaVM(&machine, &opaque, &arguments) != JNI_OK) return 1;

    // Finding the activity initialises it, and that loads the library.
    auto* env = static_cast<JNIEnv*>(opaque);
    // A class that is not found leaves a Java exception pending. Describing it prints the cause,
    // which may be the library that failed to load.
    if (!env->FindClass(kActivityClass)) {
        env->ExceptionDescribe();
        return 1;
    }
    // The result is kept so that the machine can be shut down after the last test and before the
    // program returns.
    const int result = RUN_ALL_TESTS();
    machine->DestroyJavaVM();
    return result;
}
