#pragma once

#include "Support/Game.h"
#include "Utils/Grid.h"

class MainScene;

namespace support {

/// Plays the bundled game as a person would: it looks at the game as it likes, but changes it through touches alone,
/// and hesitates at every corner. Whatever goes wrong on the way ends the test by an exception.
///
/// All along it minds error lines in the log and texts that do not fit. With $FENNIK_SCREENSHOTS set, it also leaves a
/// picture of everything that it reads.
class Playthrough : public Game {
public:
    Playthrough();
    ~Playthrough() override;

    // The screens.

    void arriveAt(kSceneType type);
    /// Taps a button and waits for the screen that it leads to.
    void go(std::string_view button, kSceneType target);
    /// From an empty data folder to the list of stories.
    void openStoryList();
    /// Until the main story has once been opened, the list offers nothing else.
    void unlockStoryList();
    /// Into the first slot. Answers whether the game asked for a review afterwards, which it declines.
    bool saveGame();
    /// From the list of saves back into the first of them.
    void loadGame();
    void openItem(int itemId);
    /// From the world map to the first entrance of that area.
    void travelTo(int areaId);

    // The rooms.

    /// Takes the shortest way, and reads whatever interrupts it.
    void walkTo(Grid goal);
    /// From now on the player moves on at once, as one who is chased, and no longer stops at every corner.
    void hurry() { hesitation_ = 0; }
    /// The next reading stops at the line that starts a chase, and leaves it shown.
    void stopAtTheChase() { stopsAtTheChase_ = true; }
    /// The next reading stops at the line that asks the player to save before a chase, and leaves it shown.
    void stopAtTheSaveLine() { stopsAtTheSaveLine_ = true; }
    /// With that line shown: closes it, and saves into the first slot by the menu, which is a tap away.
    void saveWhereTheLineAsks();
    /// Caught: from the game-over screen by Continue into the first slot.
    void continueFromTheSave();
    /// One step, or against something a turn or a push.
    void stepTo(direction dir, int times = 1);
    /// Stands on the cell, faces its way and taps.
    void examine(Grid stand);
    /// The same, and then reads what comes of it.
    void use(Grid stand);
    /// Leaves by the door on that cell and reads what awaits in the room behind it.
    void pass(Grid door, int roomId);
    /// Taps through a script, until the hero is free, a choice is open or the scene has been left.
    void read();
    void choose(int option);
    /// Gets into the hiding place and waits until the monster has gone.
    void hide(Grid stand);
    /// In a question.
    void answer(std::string_view text);
    /// The same up to the return to the room, where the answer's event has just begun.
    void enterAnswer(std::string_view text);
    void tapScreen();

    /// Minds what is on the screen now.
    void look();
    /// Waits for something that the story depends on.
    void await(std::string_view what, const std::function<bool()>& condition, float seconds = 10);

    MainScene& scene() const;
    Grid heroCell() const;
    bool holds(int itemId) const { return state().isGotItem(itemId, 0); }
    /// The kinds ("ai") of the monsters in the room.
    std::vector<std::string> monsterKinds() const;

private:
    std::vector<Grid> findWay(Grid goal) const;
    void pushStick(direction dir);
    bool isExploring() const;
    bool isScriptWaiting() const;
    bool isTalking() const;
    [[noreturn]] void giveUp(std::string_view what) const;

    int picturesTaken_ = 0;
    float hesitation_;
    bool stopsAtTheChase_ = false;
    bool stopsAtTheSaveLine_ = false;
};

} // namespace support
