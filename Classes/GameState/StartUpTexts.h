#pragma once

#include <string>

/// The texts that the start may show before the words can be read.
enum class StartUpText { NoConnection, LoadFailure, Close, UnreadableSaves };

/// In the language that the words would be read in, chosen from the device as they are.
std::string startUpText(StartUpText text);
