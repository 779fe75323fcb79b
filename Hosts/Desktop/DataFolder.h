#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

namespace desktop {

/// The folder of the player's data, held against other copies of the game, which would overwrite each other's saves.
/// The hold ends with the object or the process, however that ends.
class DataFolder {
public:
    /// Creates the folder if need be; an empty path means the user's XDG data folder. Throws StartUpRefusal when there
    /// is no such folder, when it cannot be written and when it is held.
    explicit DataFolder(const std::filesystem::path& path);

    /// Absolute.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> lock_{nullptr, std::fclose};
};

/// Throws StartUpRefusal when something other than a file has the name of the database or of a file that it keeps
/// beside itself: no connection can open it (a pipe would even hold the start for ever), so every start would fail on
/// it, and only the player can move it. It is looked at through links, never opened or changed.
void refuseWhatTakesTheDatabasesName(const std::filesystem::path& database);

} // namespace desktop
