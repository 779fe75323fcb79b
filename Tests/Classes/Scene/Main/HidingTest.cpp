/*
 * Checks the places a hero can hide in, from an idle peek to a monster's search and its two
 * outcomes. enterWith() puts one place right in front of the hero, and startVorn() decides by its
 * delay whether he hides before or after the monster has come in. The closet object holds the door
 * and the figure inside, while the InCloset view goes through the states of the search. Many
 * checks depend on elapsed time, so changing the length of a search or an animation moves them.
 */
#include "Support/Exploration.h"

#include "MapObject/InCloset.h"

namespace {

using enum direction;
using testing::IsEmpty;
using State = InCloset::InClosetState;

class Hiding : public support::Exploration {
protected:
    // With a percentage of 0 a search cannot end in death by chance; the test of bad luck raises
    // it to 100. The door sound is set so that the monster's coming and going can be counted.
    Hiding() {
        state().paramMap["percentDeadCloset"] = 0;
        state().setLastDoorSe("se_doa.mp3");
    }

    void enterWith(const std::string& place, engine::ValueMap properties = {}) {
        enter({{{place, {5, 6}, std::move(properties)}, {"vorn_start", {10, 10}}}});
    }
    /// Hides before the monster has come in.
    void hideInTime() {
        scene().startVorn(kMonster, "30");
        examine();
    }
    // Both this and closet() dereference the search result at once, so the room must already
    // contain such an object.
    InCloset& view() const { return *findByClass<InCloset>(); }
    Closet& closet() const { return *findByClass<Closet>(); }
    bool isOpen() const { return closet().getState() == Closet::state::Open; }
};

TEST_F(Hiding, WithNobodyAboutTheHeroOnlyPeeksInside) {
    enterWith("closet");
    examine();
    wait(0.4F);
    EXPECT_FALSE(hero().isVisible());
    // Neither the step nor the tap may have an effect while he is inside: he comes out later at
    // the same cell.
    walk(Left);
    examine();
    wait(1);
    EXPECT_FALSE(isOpen() || view().getCsb()->isVisible());
    wait(1.2F);
    EXPECT_TRUE(isOpen());
    wait(0.3F);
    EXPECT_TRUE(hero().isVisible());
    // He went in facing up and comes out with his back to the closet.
    EXPECT_EQ(hero().getCurGrid(), (Grid{5, 5, Down}));
    EXPECT_EQ(view().getState(), State::Unused);
    EXPECT_EQ(timesPlayed("se_closet.mp3"), 2);
}

TEST_F(Hiding, EveryPlaceSheltersAHeroWhoIsInTime) {
    for (const auto& [place, death] : std::map<std::string, std::string>{{"closet", "inCloset"},
                                                                         {"locker", "inLocker"},
                                                                         {"toilet", "inToilet"},
                                                                         {"dustbox", "inDustbox"},
                                                                         {"well", "inWell"}}) {
        SCOPED_TRACE(place);
        // The room is entered once per place, and the count of door sounds below applies to a
        // single round.
        sounds.clear();
        enterWith(place);
        hideInTime();
        wait(13);
        screenshot("hiding_" + place);
        // During the search the monster is not among the room's enemies; a hero found too late is
        // checked against the opposite below.
        EXPECT_THAT(scene().getEnemies(), IsEmpty());
        EXPECT_EQ(view().getState(), State::Searching);
        EXPECT_EQ(state().getKiller(), GameManager::Killer(kMonster, death));

        // The places differ in how long they are searched, so the end is awaited by state and not
        // by a fixed time.
        ASSERT_TRUE(waitUntil([&] { return view().getState() == State::Unused; }, 12));
        EXPECT_EQ(timesPlayed("se_doa.mp3"), 2) << "the monster comes and goes";
        EXPECT_FALSE(isOpen());
        walk(Left);
        EXPECT_TRUE(hero().isVisible());
        EXPECT_EQ(cellOf(hero()), (Grid{4, 5}));
        settle();
    }
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(Hiding, BadLuckEndsTheSearchInDeath) {
    state().paramMap["percentDeadCloset"] = 100;
    enterWith("locker");
    hideInTime();
    // The two calls add up: death may not come within the first 14.5 seconds but must come by
    // 17.5.
    EXPECT_FALSE(reaches(kSceneType::GameOver, 14.5F));
    EXPECT_TRUE(reaches(kSceneType::GameOver, 3));
}

TEST_F(Hiding, AMonsterThatHasSeenHimTearsTheDoorOpen) {
    enterWith("closet");
    scene().startVorn(kMonster, "0");
    examine();
    wait(6.5F);
    EXPECT_EQ(view().getState(), State::Found);
    EXPECT_EQ(scene().getEnemies().size(), 1U);
    wait(1);
    screenshot("hiding_found");
    EXPECT_TRUE(reaches(kSceneType::GameOver, 3));
    EXPECT_EQ(state().getKiller().second, "inCloset");
}

TEST_F(Hiding, ASecondPlaceBorrowsTheViewButShutsItsOwnDoor) {
    enter({{{"closet", {2, 6}}, {"well", {4, 6}}, {"vorn_start", {10, 10}}}});
    examineFrom({2, 5, Up});
    wait(3);
    // The closet has used the view first; the hide that follows takes place at the well.
    hero().updateGrid({5, 5, Up});
    hideInTime();
    wait(17.8F); // A closet's search is shorter than a well's.
    EXPECT_TRUE(hero().isVisible());
    wait(2);
    // A tap on an open door would merely shut it and leave the hero visible, so his vanishing
    // proves that the well, and not the closet, was closed after the search.
    examineFrom({4, 5, Up});
    wait(0.4F);
    EXPECT_FALSE(hero().isVisible()) << "the well was shut, so the tap opens it";
}

TEST_F(Hiding, AClosetRunsItsEventsBeforeItTakesAnybodyIn) {
    // Event 11 counts as passed from the start, so the closet has to skip from event 10 to event
    // 12.
    state().saveEvent(11);
    enterWith("closet", {{"event", 10}, {"event2", 11}, {"event3", 12}, {"charaId", kFriend}});
    scene().startVorn(kMonster, "30");
    examine();
    EXPECT_FALSE(isOpen()) << "whoever is inside holds the door while a monster is near";

    resume();
    for (const int eventId : {10, 12}) {
        // In the second round this shows that the first tap ran one event and not both.
        EXPECT_FALSE(state().isPassedEvent(eventId));
        examine();
        EXPECT_TRUE(isOpen() && state().isPassedEvent(eventId));
        // Shuts the door again, so that the next tap opens it for the next event.
        examine();
    }
    examine();
    wait(3);
    EXPECT_EQ(closet().getCharaId(), 0);
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(Hiding, ARebuiltClosetIsShutWithItsFigureInsideAndItsEventSpent) {
    addEvent(10, {say(1, "Tam is in there.")});
    enterWith("closet", {{"event", 10}, {"charaId", kFriend}});
    examine();
    ASSERT_TRUE(isOpen() && state().isPassedEvent(10));

    // The closet was left open. Both ways of building the room again must bring it back shut with
    // the figure inside, while the passed event stays passed.
    for (const auto rebuild : {&Hiding::leaveAndReturn, &Hiding::saveAndLoad}) {
        (this->*rebuild)();
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(closet().getCharaId(), kFriend);
        examineFrom(kStart);
        wait(0.4F);
        EXPECT_FALSE(hero().isVisible()) << "the event is spent, so he hides";
        wait(3);
        EXPECT_TRUE(hero().isVisible());
    }
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(Hiding, ARoomWithClosetsDelaysAFollowingMonsterOnce) {
    // Returns how long the monster waits before following the hero into room 2, which holds the
    // given things.
    const auto waitIn = [&](const std::vector<support::Thing>& things) {
        addRoom(2, {things});
        enterWith("closet");
        scene().startVorn(kMonster, "30");
        scene().moveArea(2, 1, "");
        waitForRoomChange();
        return monster().getCharaEntity().enterWait;
    };
    state().paramMap["closetBonus"] = 5;
    const float bare = waitIn({});
    // Two hiding places add 5 once and not 10 in all.
    EXPECT_NEAR(waitIn({{"closet", {2, 6}}, {"locker", {3, 6}}}), bare + 5, 0.1F);
}

} // namespace
