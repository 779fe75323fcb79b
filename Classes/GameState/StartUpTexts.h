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
    DamageUnmended,
};

/// In the language that the words would be read in, chosen from the device as they are.
std::string startUpText(StartUpText text);

/// Tells that the file was damaged and is kept, which saved games were left out and which carried over, what of the
/// carried games could not be read or which of them may have lost what and which are intact, and what of what the
/// player keeps could not be read: a paragraph a line.
std::string salvageText(const DatabaseCheck& check);

/// What the player is told of the database file that the start found: nothing of a whole one.
std::string databaseCheckText(const DatabaseCheck& check);
