/*
 * Checks that a link which the desktop cannot open is logged and shown to the player in a box with
 * its address. The parameterised test visits each place with a link button, once with no opener
 * program and once with one that fails. Control runs from the button through an xdg-open found on
 * PATH to the failure handler that puts up the box. Further tests cover repeated taps and the
 * wording of the message.
 */
#include "Hosts/Desktop/LinkFailures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "Engine/Services/Device.h"
#include "GameState/StartUpTexts.h"
#include "Popup/PopupBase.h"
#include "Service/CommonService.h"
#include "Service/ZelvoManager.h"
#include "Support/Screens.h"

namespace {

using enum kSceneType;

// Place needs the fixture for its open function, and the fixture takes Place as a parameter, so
// one has to be declared ahead.
class LinkFailures;

/// A button that opens a link, and the link.
struct Place {
    const char* name;
    // A function and not a string, because the table is built before main, when the game's words
    // are not loaded yet.
    std::string (*link)();
    std::function<void(LinkFailures&)> open;
};

/// Has this machine's browser opener fail as it would without one or without a browser behind it.
struct Opener {
    const char* name;
    const char* script; ///< For "xdg-open", or none at all.
};

constexpr Opener kOpeners[]{
    {"NoOpener", nullptr},
    {"NoBrowser", "#!/bin/sh\nexit 3\n"},
};

// GoogleTest finds this by the argument's type and prints the name in place of the raw bytes.
void PrintTo(const Place& place, std::ostream* out) {
    *out << place.name;
}

void PrintTo(const Opener& opener, std::ostream* out) {
    *out << opener.name;
}

class LinkFailures : public support::Screens, public testing::WithParamInterface<std::tuple<Place, Opener>> {
protected:
    LinkFailures() {
        // With no opener set in the program, links go to xdg-open on PATH, which the tests supply.
        engine::device::setUrlOpener(nullptr);
        desktop::reportLinkFailures();
    }
    // The handler outlives the fixture unless it is removed, and would then act in later tests.
    ~LinkFailures() override { engine::device::setUrlFailureHandler(nullptr); }

    // PATH is replaced and not extended, so an opener installed on the machine cannot be found.
    // Without a script the folder stays empty. The script itself names /bin/sh in full and needs
    // no PATH.
    void use(const Opener& opener) {
        programs.emplace();
        if (opener.script) {
            const auto program = programs->write("xdg-open", opener.script);
            // The file has to be executable to be run as a program.
            std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        }
        setenv("PATH", programs->path().c_str(), 1);
    }

    /// Lets the popup that was tapped close and open its link, the opener end and its failure arrive.
    void letTheOpenerEnd() {
        // The order matters: the first settling closes the popup and starts the opener, the wait
        // lets that process end, and the second settling shows the box.
        settle();
        engine::device::waitForBrowsers();
        settle();
    }

    int timesShown(const std::string& text) const { return static_cast<int>(std::ranges::count(shownTexts(), text)); }

    // Belongs to the fixture so that the folder lasts as long as an opener may run from it.
    std::optional<support::TemporaryFolder> programs;
};

std::string wordLink(const char* key) {
    return support::Game::word(key);
}

/// A button of a screen that is reached from another.
std::function<void(LinkFailures&)> tapOn(kSceneType scene, kSceneType from, const char* button) {
    // Copies its arguments, since the returned function runs long after tapOn has ended. The
    // button's name is copied as a pointer, which is fine for the literals passed here.
    return [=](LinkFailures& game) {
        game.arrive(scene, from);
        game.tapWhenReady(button);
    };
}

const Place kPlaces[]{
    {"Terms", [] { return wordLink("rule_url"); },
     [](LinkFailures& game) {
         // Set before the title is reached, since the scene looks at it on arrival.
         game.player().first_game = true;
         game.arrive(Title, Logo);
         game.tapWhenReady("btn_terms");
     }},
    {"Rules", [] { return wordLink("rule_url"); }, tapOn(Config, Title, "btn_rule")},
    {"Licences", [] { return wordLink("license_url"); }, tapOn(Config, Title, "btn_license")},
    {"Banner", [] { return support::Game::state().bannerList.at(0).url; }, tapOn(Config, Title, "btn_info")},
    {"SiteFromTheMenu", [] { return wordLink("siteUrl"); }, tapOn(Menu, Main, "btn_web")},
    {"SiteFromTheGameOver", [] { return wordLink("siteUrl"); },
     [](LinkFailures& game) {
         game.arrive(GameOver, Main);
         game.wait(2);
         game.tapWhenReady("btn_web");
     }},
    {"SiteFromARoomsHint", [] { return wordLink("siteUrl"); },
     [](LinkFailures& game) {
         // With every event passed, no script keeps the hint button busy.
         for (const EventInfoEntity& step : game.state().eventInfoList) game.state().saveEvent(step.event_id);
         game.arrive(Main, Story);
         game.tapWhenReady("btn_hint");
         game.tapWhenReady("btn_watch");
         game.watchVideo();
         game.tapWhenReady("btn_web");
     }},
    {"SiblingStore", [] { return wordLink("other_store_url_1_android"); }, tapOn(Title, Menu, "btn_other_1")},
    {"Promotion", [] { return wordLink("siteUrl"); },
     [](LinkFailures& game) {
         game.player().is_get_other_notify = 1;
         // The news has to be in place before the title appears; its button then leads to the
         // link.
         ZelvoManager::getInstance()->setInfoList(
             {{.text = "news", .buttonText = "Go", .buttonUrl = wordLink("siteUrl")}});
         game.arrive(Title, Logo);
         game.tapWhenReady("btn_yes");
     }},
    {"Review", [] { return wordLink("review_android_url"); },
     [](LinkFailures& game) {
         auto& scene = game.arrive(Title, Menu);
         game.player().enable_review_popup = true;
         game.state().getCommonSvc()->showReviewPopupIfEnableInAlbumScene(kPopupZOrder, &scene);
         game.tapWhenReady("btn_yes");
     }},
    {"ForcedUpdate", [] { return wordLink("review_android_url"); },
     [](LinkFailures& game) {
         // The activity reports a very low version, which brings up the popup on the logo scene.
         game.activity->answers["getVerString"] = std::string("0.0.1");
         game.open(Logo);
         ASSERT_TRUE(game.waitUntil([&] { return game.isShown("node_popup"); }));
         game.tapWhenReady("btn_close");
     }},
};

TEST_P(LinkFailures, ALinkThatCannotOpenIsLoggedAndShownOnceWithItsAddress) {
    const auto& [place, opener] = GetParam();
    use(opener);
    place.open(*this);
    letTheOpenerEnd();
    const auto link = place.link();
    // Guards against a missing word: its placeholder text is no address, and the test would then
    // pass without a real link.
    ASSERT_TRUE(engine::device::isWebAddress(link));
    EXPECT_EQ(log.count("Cannot open the link " + link), 1);
    EXPECT_EQ(timesShown(desktop::linkFailureMessage(link)), 1);
}

// Eleven places with two openers make 22 tests, named like TermsNoOpener. GoogleTest needs these
// names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(EveryPlace, LinkFailures,
                         testing::Combine(testing::ValuesIn(kPlaces), testing::ValuesIn(kOpeners)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

using ALinkThatCannotOpen = LinkFailures;

// Runs under the alias as a plain test, so there is no parameter and GetParam must not be called.
// Three openers are kept waiting at a named pipe, then fail together.
TEST_F(ALinkThatCannotOpen, TappedAgainWhileItsOpenerTriesIsShownInOneBoxUntilThatIsClosed) {
    // The opener learns that there is no browser only when this test lets it: a line for each.
    programs.emplace();
    const std::filesystem::path gate = programs->path() / "gate";
    ASSERT_EQ(mkfifo(gate.c_str(), S_IRUSR | S_IWUSR), 0);
    // Opened for reading and writing, so that the call does not block for want of a reader and the
    // openers do not see the end of the file early.
    const int lines = ::open(gate.c_str(), O_RDWR | O_CLOEXEC);
    const auto opener = programs->write("xdg-open", "#!/bin/sh\nread line < '" + gate.string() + "'\nexit 3\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    setenv("PATH", programs->path().c_str(), 1);
    const auto letFail = [&](int openers) {
        // Each line releases one opener, since the shell's read takes no more than a line from the
        // pipe.
        for (int i = 0; i < openers; ++i) ASSERT_EQ(::write(lines, "\n", 1), 1);
        letTheOpenerEnd();
    };
    const std::string message = desktop::linkFailureMessage(wordLink("rule_url"));

    arrive(Config, Title);
    for (int tap = 0; tap < 3; ++tap) {
        tapWhenReady("btn_rule");
        wait(1); // Past the rest of the buttons after a tap.
    }
    letFail(3);
    // Each failure is logged, but the box already open for this link is not doubled.
    EXPECT_EQ(log.count("Cannot open the link " + wordLink("rule_url")), 3);
    EXPECT_EQ(timesShown(message), 1);

    tapWhenReady("btn_close");
    settle();
    tapWhenReady("btn_rule");
    letFail(1);
    EXPECT_EQ(timesShown(message), 1) << "a box again, once the first is closed";
    ::close(lines);
}

TEST(LinkFailureMessage, SpeaksThePlayersLanguageAndGivesOnlyAnAddressToType) {
    const std::string link = "https://fennik.invalid/terms";
    support::setLocale("ja_JP.UTF-8");
    EXPECT_EQ(desktop::linkFailureMessage(link),
              "ページを開けませんでした。\n次のアドレスをブラウザに入力してください。\nhttps://fennik.invalid/terms");
    support::setLocale("ko_KR.UTF-8");
    EXPECT_THAT(desktop::linkFailureMessage(link), testing::StartsWith("페이지를"));
    // A text that is no web address is left out, and only the first sentence remains.
    EXPECT_EQ(desktop::linkFailureMessage("key : siteUrl is none!"), "페이지를 열 수 없습니다.");

    const std::string longLink = "https://fennik.invalid/" + std::string(1000, 'a');
    // An address of over 1,000 characters cannot appear in full within 300 bytes, which keeps the
    // box readable.
    EXPECT_LT(desktop::linkFailureMessage(longLink).size(), 300U);
}

} // namespace
