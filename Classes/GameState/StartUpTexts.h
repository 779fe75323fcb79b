#pragma once

#include "DataModel/DAO/UnreadableDatabase.h"

#include <string>

/// The texts that need no words: those that the start may show before the words can be read, and those of the host.
enum class StartUpText {
    NoConnection,
    LoadFailure,
    Close,
    UnreadableSaves,
    PageNotOpened,
    TypeTheAddress,
    /// A damaged file that the disk would not let be mended, by the cause; one that names a place holds "{path}".
    UnmendedForNoRoom,
    UnmendedForNotAllowed,
    UnmendedForSomethingInTheWay,
    UnmendedForAFailingDisk,
};

/// In the language that the words would be read in, chosen from the device as they are.
std::string startUpText(StartUpText text);

/// Tells that the file was damaged and is kept, which saved games were left out and which carried over (or, where
/// their table could not be read, that they stay in the kept file), what of the carried games could not be read or
/// which of them may have lost what and which are intact, and what of what the player keeps could not be read: a
/// paragraph a line.
std::string salvageText(const DatabaseCheck& check);

/// Tells that the file is damaged and why it could not be mended, naming the place that refused it where there is one,
/// and what the player can do.
std::string unmendedText(const DiskRefusal& refusal);

/// What the player is told of the database file that the start found: nothing of a whole one.
std::string databaseCheckText(const DatabaseCheck& check);
