#pragma once

#include <string>

/// The texts that need no words: those that the start may show before the words can be read, and those of the host.
enum class StartUpText {
    NoConnection,
    LoadFailure,
    Close,
    UnreadableSaves,
    PageNotOpened,
    TypeTheAddress,
    /// Said when a damaged file was replaced by one that holds every saved game, or all but one, or all but some.
    NoSaveLost,
    OneSaveLost,
    SavesLost,
};

/// In the language that the words would be read in, chosen from the device as they are.
std::string startUpText(StartUpText text);

/// Tells that the saved data was damaged, how many saved games it lost, and that the old file is kept.
std::string lostSavesText(int lostSaves);
