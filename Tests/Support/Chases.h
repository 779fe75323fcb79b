#pragma once

#include "Support/SideStories.h"

#include <span>

namespace support {

/// Every chase of the bundled stories, met as a player meets it for the first time. The dream story is left out,
/// since nothing can catch a player there.
class Chases : public SideStories {
public:
    struct Chase {
        const char* name;
        void (Chases::*reach)(); ///< Plays the story up to the line that starts the chase, and leaves it shown.
        void (Chases::*flee)();  ///< The way that the line names.
        int safeRoom;            ///< Where the chase is over.
        bool hides;              ///< Whether it ends in a hiding place there, rather than on arriving.
        bool hasPartner;
    };
    static std::span<const Chase> all();

    /// How long a player who meets a chase takes to move, once its line is closed.
    static constexpr float kReaction = 1.0F;

    /// Closes the line, lets `reaction` seconds pass and runs the way that the line names, bringing the partner along.
    /// Answers the fewest cells that lay between a monster and the nearest of the party when the hiding started, or
    /// when the party left for the safe room.
    int flee(const Chase& chase, float reaction = kReaction);

    /// Begins the main story and plays it until Elka is found.
    void meetElka();
    void reachKitchen();
    void reachCells();
    void reachTower();
    void reachRopeStore();
    void reachSeaStair();
};

} // namespace support
