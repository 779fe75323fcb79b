/*
 * Touches two buttons through ButtonQuonAdapter and checks their look, their sounds and which
 * callbacks run. The registry maps a key to a button and its callbacks; the fixture binds key 0 to
 * a and key 1 to b, and each callback adds a letter to taps, so that one string shows what was
 * heard and in which order. After a touch ends, the registry holds back further taps for half a
 * second, which is why many tests wait between them.
 */
#include "Engine/Widgets/Button.h"
#include "Engine/Services/Files.h"
#include "Support/Stage.h"
#include "Ui/ButtonQuonAdapter.h"
#include "Utils/Codec/Base64.h"
#include "Utils/Util.h"

using engine::TouchPhase;
using testing::ElementsAre;

namespace {

struct Buttons : support::Stage {
    Buttons() {
        registry->bindButton(0, layout, "a", [this] { taps.push_back('a'); });
        registry->bindButton(1, layout, "b", [this] { taps.push_back('b'); });
    }

    static engine::Button* addButton(engine::Node* parent, const char* name, float y) {
        auto* button = engine::create<engine::Button>();
        button->setName(name);
        button->setContentSize({100, 100});
        button->setPosition({300, y});
        parent->addChild(button);
        return button;
    }

    // The touch ends far from the button, so it counts as cancelled and not as a tap.
    void dragOff(engine::Node* button) { drag(button->position(), {10, 10}); }

    engine::Node* layout = add(engine::create<engine::Node>());
    engine::Button* a = addButton(layout, "a", 300);
    engine::Button* b = addButton(layout, "b", 600);
    // An optional, so that a callback can destroy the registry in the middle of a tap.
    std::optional<ButtonQuonAdapter<int>> registry{std::in_place};
    std::string taps;
};

TEST_F(Buttons, APressDimsAndLowersTheButtonAndItsEndSounds) {
    press(a->position());
    EXPECT_EQ(a->opacity(), 127);
    EXPECT_EQ(a->position().y, 295);
    // The press alone changes the look; the callback waits for the release.
    EXPECT_EQ(taps, "");

    release();
    EXPECT_EQ(a->opacity(), 255);
    EXPECT_EQ(a->position().y, 300);
    EXPECT_EQ(taps, "a");
    EXPECT_THAT(sounds, ElementsAre("common_btn.mp3"));
}

TEST_F(Buttons, RowsThatShareAKeyEachSinkFromTheirOwnPlaceAndComeBackToIt) {
    // Key 0 now serves both a and b. The resting place has to be kept for each button: one kept
    // for the key would move b, which rests at 600, to where a belongs.
    registry->bindButton(0, layout, "b", [this] { taps.push_back('b'); });
    for (engine::Button* row : {a, b}) {
        const float restY = row->position().y;
        press(row->position());
        EXPECT_EQ(row->position().y, restY - 5) << row->name();
        release();
        EXPECT_EQ(row->position().y, restY) << row->name();
    }
    EXPECT_EQ(a->position().y, 300);
    EXPECT_EQ(b->position().y, 600);
}

TEST_F(Buttons, ForHalfASecondAfterATapOnlyPressesGetThrough) {
    // This callback hears presses, so '_' shows that a touch arrived even when its tap is held
    // back.
    registry->registerBtnFuncBegan(1, ignoringTouch([this] { taps.push_back('_'); }));
    tap(a);
    wait(0.4F);
    tap(b);
    EXPECT_EQ(taps, "a_");
    EXPECT_EQ(sounds.size(), 1U);
    EXPECT_EQ(b->opacity(), 255);

    // Together with the 0.4 seconds before, the half second is now over.
    wait(0.1F);
    tap(b);
    EXPECT_EQ(taps, "a__b");
}

TEST_F(Buttons, ACancelsIntervalAlsoEndsThatOfALaterTap) {
    dragOff(a);
    wait(0.3F);
    tap(b);
    // The drag at 0 starts an interval that ends at 0.5 seconds, and b is tapped at 0.3. At 0.55 a
    // gets through, although only 0.25 seconds have passed since the tap on b.
    wait(0.25F);
    tap(a);
    EXPECT_EQ(taps, "ba");
}

TEST_F(Buttons, TheIntervalEndsEvenWhenTheTapRemovedItsLayout) {
    // This button hangs beside the layout and not in it, so it is still there after the layout is
    // removed.
    auto* other = addButton(layout->parent(), "other", 900);
    registry->bindButton(2, other->parent(), "other", [this] { taps.push_back('o'); });
    registry->bindButton(0, layout, "a", [this] { layout->removeFromParent(); });
    tap(a);
    settle();
    tap(other);
    EXPECT_EQ(taps, "o");

    EXPECT_EQ(registry->getButton(1), nullptr);
    // The key outlives its button, so lock() has to cope with one that is gone.
    registry->getButtonQuon(1)->lock(true);
}

TEST_F(Buttons, ACallbackMayClearItselfOrDestroyItsRegistry) {
    // initBtn() drops the callback while it is still running. The text is too long to be stored
    // inside the string object, so reading its last letter afterwards shows that the captures are
    // still alive.
    registry->bindButton(0, layout, "a", [this, text = std::string(100, 'a')] {
        registry->initBtn();
        taps = text.substr(99);
    });
    tap(a);
    tap(a);
    settle();
    registry->bindButton(1, layout, "b", [this] { registry.reset(); });
    tap(b);
    tap(b);
    EXPECT_EQ(taps, "a");
}

TEST_F(Buttons, OneCallbackCanHearEveryPhase) {
    std::vector<TouchPhase> phases;
    registry->getButtonQuon(0)->setPushSE("common_camera.mp3");
    registry->registerBtnFunc(0, [&](engine::Button*, TouchPhase phase) { phases.push_back(phase); });
    press(a->position());
    slide({10, 10});
    release();
    tap(a);
    using enum TouchPhase;
    // The slide leaves the button, so the first touch ends as Cancelled; the second is a plain
    // tap.
    EXPECT_THAT(phases, ElementsAre(Began, Moved, Cancelled, Began, Ended));
    // The cancelled touch makes no sound.
    EXPECT_THAT(sounds, ElementsAre("common_btn.mp3"));
}

TEST_F(Buttons, ALockedButtonIsDarkAndDeaf) {
    a->setColor({255, 128, 1});
    registry->bindButton(0, layout, "a", [this] { taps.push_back('a'); });
    registry->getButtonQuon(0)->lock(false);
    tap(a);
    // Each channel is halved and rounded down: 255 to 127, 128 to 64, 1 to 0.
    EXPECT_EQ(a->color(), (engine::Color{127, 64, 0}));
    EXPECT_TRUE(a->isBright());
    EXPECT_EQ(taps, "");

    // Locking twice needs just one unlock(), and the second lock must not take the darkened colour
    // for the original.
    registry->getButtonQuon(0)->lock(true);
    EXPECT_FALSE(a->isBright());
    registry->getButtonQuon(0)->unlock();
    tap(a);
    EXPECT_EQ(a->color(), (engine::Color{255, 128, 1}));
    EXPECT_EQ(taps, "a");
}

TEST_F(Buttons, AKeyThatIsBoundAgainStillHearsItsEarlierButton) {
    registry->bindButton(0, layout, "b", [this] { taps.push_back('x'); });
    // The earlier button stays connected, but it now runs the key's new callback.
    tap(a);
    EXPECT_EQ(taps, "x");

    // Gives the second path a node that exists but is no button.
    layout->setName("no button");
    for (const char* path : {"//missing", "//no button"}) {
        registry->addBtnDefaultInfo(0, layout->parent(), path);
        registry->addBtnDefaultInfo(5, layout->parent(), path);
    }
    registry->registerBtnFuncEnded(6, nullptr);
    // A failed lookup leaves a known key with its button and creates an unknown key without one.
    // Registering a callback does not create a key.
    EXPECT_EQ(registry->getButton(0), b);
    EXPECT_TRUE(registry->hasButton(5));
    EXPECT_EQ(registry->getButton(5), nullptr);
    EXPECT_FALSE(registry->hasButton(6));
}

TEST_F(Buttons, APictureInBase64BecomesTheButtonsLook) {
    EXPECT_FALSE(KTUtils::Util::createImgFromBase64(*a, "no picture", "frame"));
    const auto picture = Base64::encode(engine::files::read("ui_button@2x.png").value());
    EXPECT_TRUE(KTUtils::Util::createImgFromBase64(*a, picture, "frame"));
    // The decoded picture is stored under the name "frame", so b can use it by that name and
    // shares the same object.
    EXPECT_TRUE(b->setPicture("frame"));
    EXPECT_EQ(a->background().picture.get(), b->background().picture.get());
}

} // namespace
