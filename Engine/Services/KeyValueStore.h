#pragma once

#include <string_view>

/// A few numbers that outlive the process, in one file of the writable folder. Every setter writes
/// the file at once and in one step. A missing, damaged or unfitting value reads as the fallback.
namespace engine::keyValueStore {

int getInteger(std::string_view key, int fallback = 0);
double getDouble(std::string_view key, double fallback = 0.0);

/// False when the file could not be written.
bool setInteger(std::string_view key, int value);
bool setDouble(std::string_view key, double value);

} // namespace engine::keyValueStore
