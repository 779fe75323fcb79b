#pragma once

#include "Support/Playthrough.h"

namespace support {

/// The way through "The Last Light", chapter by chapter. Each checks that the hints have moved on with it.
class MainStory : public Playthrough {
public:
    enum Room { Jetty = 1, Hall, Kitchen, Study, Bedroom, Cellar, Cells, Yard, OilStore, Tower, LampRoom };
    enum Item { StudyKey = 2, Log, Tin, IronKey, Matches, EmptyCan, Oil, OpenedTin = 11 };
    static constexpr Grid kGreatLamp{6, 5, direction::Up};
    /// The first hint of each group that names the step ahead, by its row. The rows after it, up to the next
    /// group's, say more of the same step.
    enum Hint {
        IntoTheHouse = 1,
        UpTheStairs = 3,
        ToTheWardrobe = 5,
        ToTheKitchen = 7,
        OntoTheChair = 9,
        HideInTheHall = 11,
        OpenTheStudy = 13,
        ReadTheLog = 15,
        CountThePainting = 17,
        OpenTheTin = 20,
        MoveTheBookcase = 22,
        DownBehindIt = 24,
        LightTheCandles = 26,
        OpenTheMiddleCell = 28,
        SpeakToTheKeeper = 31,
        HideInTheCellar = 33,
        ThroughTheIronDoor = 35,
        PushTheBoulder = 37,
        SearchTheWell = 40,
        FillTheCan = 42,
        IntoTheTower = 44,
        UpTheTower = 46,
        PourTheOil = 48,
        KeepTheHatchShut = 50,
    };

    /// From an empty data folder to the clear screen, at speed 1, 3 or 5.
    void playMainStory(int speed = 1);

    /// From the list of stories into the hall.
    void begin(int speed);
    /// `greeting` is the option chosen, 0 or 1.
    void findElka(int greeting);
    void playFromKitchenToLampRoom();

    // Each of these that ends with the Tallowman about to come is followed by the way to escape him.

    void takeStudyKey();
    /// Ends as the chair comes to rest under the key, with the line that asks for a save shown.
    void pushChairUnderShelf();
    /// From there onto the chair, until the Tallowman is about to come.
    void climbForStudyKey();
    /// Ends in the hall, once he has gone.
    void escapeFromKitchen();
    void enterStudy();
    void openChest();
    void lightCellar();
    void freeKeeper();
    /// The sliding picture on the keeper's cell, up to the lines that follow its opening.
    void openMiddleCell();
    void speakToKeeper();
    void escapeFromCells();
    void crossToYard();
    void fetchOil();
    void climbTower();
    void enterTower();
    /// From the door to where the Tallowman comes up behind the party.
    void walkUpTower();
    void runUpTower();
    /// Ends with the choice at the hatch open.
    void pourOil();
    void lightLamp();

private:
    /// Asks for a hint as a player does, behind a video. Closing it brings the next of its group to the next asking.
    void expectHint(Hint hint);
    /// While the party is hunted, or a choice is open, there is no asking.
    static void expectHintGroupOf(Hint hint);
};

} // namespace support
