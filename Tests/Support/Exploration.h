#pragma once

#include "MapObject/Character.h"
#include "Scene/Main/MainScene.h"
#include "Support/Game.h"

#include <map>
#include <string>
#include <vector>

namespace support {

/// An object of a room's group "Objects", one cell large unless it has a "width" and a "height".
struct Thing {
    std::string name;
    Grid cell;
    engine::ValueMap properties;
};

struct Tile {
    std::string layer;
    Grid cell;
    int gid = 1;
};

/// A room with a wall all round, so that its free cells run from (1, 1) to (columns - 2, rows - 2).
struct RoomPlan {
    std::vector<Thing> things;
    std::vector<Grid> walls;
    std::vector<Tile> tiles;
    int columns = 12;
    int rows = 12;

    std::string toTmx() const;
};

/// One row of a script.
struct Step {
    int group = 1;
    std::string type;
    int content = 0;
    std::string move;
    int performer = 0;
    std::string hint;
};

/// A new game in a world of the test's own. Of the bundled content only words, parameters and assets remain; the cast
/// and the items below take the place of the rest.
///
///     addEvent(10, {say(1, "A draught.")});
///     enter({{{"check", {5, 6}, {{"event", 10}}}}});
///     walk(direction::Up);
///     examine();
///     EXPECT_EQ(talkText(), "A draught.");
class Exploration : public Game {
public:
    static constexpr int kHero = 1;          ///< "Wren"
    static constexpr int kFriend = 2;        ///< "Tam"
    static constexpr int kStranger = 3;      ///< "Keeper"
    static constexpr int kMonster = 5;       ///< The ordinary kind, with the looks of mask 1; 10 frames a step.
    static constexpr int kKey = 2;           ///< "Key"
    static constexpr int kRope = 3;          ///< "Rope"
    static constexpr int kUnlockEvent = 900; ///< The key's `key_event_id`.
    static constexpr Grid kStart{5, 5, direction::Up};

    Exploration();

    // Building the world.

    void addRoom(int id, const RoomPlan& plan);
    void addEvent(int id, const std::vector<Step>& steps);
    /// A "talk" step with a line of its own.
    Step say(int group, const std::string& text, int speaker = 0);
    /// Gives the "choice" steps of that event their options: a caption and an event each.
    void addChoices(int eventId, const std::vector<std::pair<std::string, int>>& options);
    /// Answers the id of a new character with that `ai`.
    int addMonster(const std::string& ai, int framesPerStep = 10);
    /// A door that the hero passes by stepping `dir` from its cell, with the "door_enemy" beside it in the list.
    static std::vector<Thing> door(int id, Grid cell, const std::string& dir, int toRoom, int toDoor,
                                   engine::ValueMap more = {});

    /// Opens the scene in the current room with the hero on that cell, as when he is back from the menu.
    MainScene& resume(Grid heroCell = kStart);
    /// Makes the plan room 1 and resumes there.
    MainScene& enter(const RoomPlan& plan = {}, Grid heroCell = kStart);

    // Playing, through real touches.

    /// Puts the finger down and drags it that way; `release` lets go.
    void hold(direction dir);
    /// One drag for each cell, waiting for the end of each step. Against a wall it only turns the hero.
    void walk(direction dir, int cells = 1);
    /// A tap: examines, closes the talk window or advances the script.
    void examine();
    /// A drag that way, or a tap, so quick that the finger is up again before the next frame.
    void flickTo(direction dir);
    void quickTap();
    /// Puts the hero on that cell, facing its direction, and taps.
    void examineFrom(const Grid& cell);
    /// Starts an event and gives its queued steps time to run.
    void run(int eventId, const std::vector<Step>& steps, float seconds = 0);
    /// Waits for the new room to be built.
    void waitForRoomChange();
    /// Goes to an empty room and comes back, which builds the present room anew.
    void leaveAndReturn();
    /// Saves, reads the passed events and the changed objects back from the slot, and resumes where the hero stands.
    void saveAndLoad();

    // Looking.

    MainScene& scene() const;
    Character& hero() const { return *scene().getMyChara(); }
    Character& monster(size_t place = 0) const { return *scene().getEnemies().at(place); }
    /// What the talk window shows; empty when it is not shown.
    std::string talkText() const;
    /// Column and row alone, for comparing.
    static Grid cellOf(const Character& figure) { return {figure.getCurGrid().x, figure.getCurGrid().y}; }

protected:
    /// For a story that starts the game itself: nothing is loaded, and the bundled content stays.
    struct NotStarted {};
    explicit Exploration(NotStarted) {}

private:
    void addChara(int id, const std::string& name, const std::string& ai = {}, int framesPerStep = 15);
};

} // namespace support

void PrintTo(const Grid& cell, std::ostream* out);
