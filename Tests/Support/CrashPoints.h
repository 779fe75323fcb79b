#pragma once

#include <cstdint>

namespace support {

/// Counts the steps by which SQLite changes files on disk (every write, truncation, sync and deletion) from the moment
/// it is armed, and kills the process, as a power cut or the system would, just before the step of the given number. A
/// connection opened before arming is not counted. Meant for a child process of the test's.
class CrashPoints {
public:
    /// Counts only; `count` then tells how many steps a piece of work takes.
    static void arm() { arm(0); }
    /// Kills the process before the step `killAt` (from 1).
    static void arm(std::int64_t killAt);
    static std::int64_t count();
};

} // namespace support
