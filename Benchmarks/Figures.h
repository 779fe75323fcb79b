#pragma once

#include <cstddef>
#include <filesystem>

/// Each measures one figure, in a process in which no game has run yet, and throws if its scene is not as it should be.
namespace figures {

/// 99th percentile of a frame without drawing: a large furnished room, a partner and eight chasing monsters.
double frameMilliseconds();
/// Drawing that room against a room of one screen, equally filled.
double drawRatio();
/// Building that room.
double roomMilliseconds();

/// One read operation against the same on an unencrypted file.
double openRatio();
/// `insertParseData` of 100,000 rows against bare prepared inserts, both encrypted.
double importRatio();
/// Installing a package of 100,000 rows against one of 10,000.
double importGrowth();
/// A save with 10 slots of 2,000 events against one bare transaction that reads and rewrites the same rows.
double saveRatio();

/// A second start, from the program's loading until the fade to the title begins.
double startMilliseconds();
/// What the program does when `startMilliseconds` starts it: that start, on this data folder.
[[noreturn]] void startOnce(const std::filesystem::path& dataFolder);
inline constexpr const char* kStartOnceOption = "--start-once";

/// Peak resident memory of the main story's run.
double memoryMegabytes();
/// Resident memory after 2,000 room and scene changes, less that after 200.
double growthMegabytes();

/// The heap of the game in the host's window, with its renderer and mixer, at the title after a first start.
double windowMegabytes();
/// The highest heap of the same while the main story is played to its end.
double windowPeakMegabytes();

/// Resident memory of the release game in a real window at its title, 20 s after its start, on a virtual display of
/// 1280 x 1024 drawn by the graphics library's software renderer. Throws `LeftOut` where there is no such display.
double windowRealMegabytes();
/// The highest resident memory of a walk through every screen in English, as the screenshots take it, in that window.
double windowRealWalkMegabytes();

/// The fewest cells between a monster and the party as a chase is escaped, over every chase, by a player who moves a
/// second after its line is closed.
double chaseMargin();
/// What the program does when `chaseMargin` starts it: that chase, whose margin it writes into `answer`.
[[noreturn]] void chaseOnce(std::size_t chase, const std::filesystem::path& answer);
inline constexpr const char* kChaseOnceOption = "--chase-once";

} // namespace figures
