/*
 * Sets the environment and replaces the opener of addresses, so that language and links are
 * checked without touching the desktop.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "Engine/Services/Device.h"
#include "Support/Stage.h"

using namespace engine;
using enum device::Language;

namespace {

TEST(Device, TheLanguageFollowsTheLocale) {
    // LC_ALL and LC_MESSAGES go before LANG. One is emptied, which counts as not set, and the
    // other removed, so the cases below depend on LANG alone.
    unsetenv("LC_MESSAGES");
    setenv("LC_ALL", "", 1);
    const std::pair<const char*, device::Language> cases[]{
        {"", English},      {"C.UTF-8", English}, {"POSIX", English}, {"en_GB", English}, {"ja_JP.UTF-8", Japanese},
        {"zh_TW", Chinese}, {"ko", Korean},       {"kok_IN", Other},  {"de_DE", Other},
    };
    // "kok_IN" begins like Korean but is another language: the whole code before the underscore
    // has to match.
    for (const auto& [locale, language] : cases) {
        setenv("LANG", locale, 1);
        EXPECT_EQ(device::language(), language) << locale;
    }
    // LANG still holds the last case, "de_DE", and must lose.
    setenv("LC_ALL", "ko_KR", 1);
    EXPECT_EQ(device::language(), Korean);
}

TEST(Device, OnlyWebAddressesAreOpened) {
    std::vector<std::string> opened;
    device::setUrlOpener([&](const std::string& url) { return opened.push_back(url), true; });
    for (const char* url : {"file:///etc/passwd", "--help", "", "https://a.invalid/ b", "https://a.invalid/?x=$(y)"}) {
        device::openUrl(url);
    }
    device::setUrlOpener(nullptr);
    // A blank rules an address out, while the characters of the last one mean something only to a
    // shell and must arrive unchanged.
    EXPECT_THAT(opened, testing::ElementsAre("https://a.invalid/?x=$(y)"));
}

struct Links : support::Stage {
    // The handler refers to a list local to the test, so it must not stay behind.
    ~Links() override { device::setUrlFailureHandler(nullptr); }
};

TEST_F(Links, WhatCannotOpenReachesTheFailureHandlerInALaterFrame) {
    std::vector<std::string> failed;
    device::setUrlFailureHandler([&](const std::string& url) { failed.push_back(url); });
    device::setUrlOpener([](const std::string& url) { return url.ends_with("/opens"); });
    for (const char* url : {"https://a.invalid/opens", "https://a.invalid/fails", "file:///etc/passwd", ""}) {
        device::openUrl(url);
    }
    // Failures are not reported from within openUrl(), so a caller is never interrupted by its own
    // handler.
    EXPECT_THAT(failed, testing::IsEmpty());
    step();
    // Refused addresses count as failures too, even the empty one, and they arrive in the order of
    // the calls.
    EXPECT_THAT(failed, testing::ElementsAre("https://a.invalid/fails", "file:///etc/passwd", ""));
}

} // namespace
