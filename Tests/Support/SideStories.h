#pragma once

#include "Support/MainStory.h"

namespace support {

/// The ways through the stories beside "The Last Light", which its first opening unlocks.
class SideStories : public MainStory {
public:
    enum Story { FirstPost = 2, Dream, WaxTide };
    enum Room { PostOffice = 12, NetLoft, Gallery, Nursery, RopeStore, SeaStair, SeaCave };

    /// The list has a row for each story, in the order of their ids.
    void tapStory(Story story);
    void startStory(Story story);
    /// From the clear screen back to the list.
    void finish();

    void playFirstPost();
    void playDream();
    /// Pays for it with the coins of the free stories.
    void unlockWaxTide();
    void playWaxTide();
    // The two chases of "The Wax Tide": the first step from where the party comes in starts each, and the way out of
    // each runs from the line that starts it.
    void meetTheRopes();
    void fleeRopeStore();
    void meetTheTide();
    void runDownSeaStair();
};

} // namespace support
