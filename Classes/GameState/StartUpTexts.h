#pragma once

#include <string>

/// The texts that need no words: those that the start may show before the words can be read, and those of the host.
enum class StartUpText { NoConnection, LoadFailure, Close, UnreadableSaves, PageNotOpened, TypeTheAddress };

/// In the language that the words would be read in, chosen from the device as they are.
std::string startUpText(StartUpText text);
