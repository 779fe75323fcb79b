#pragma once

#include "Support/Game.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace support {

/// The whole game, whose database file a test damages between starts, and the names under which a start keeps it.
class DamagedFiles : public Game {
protected:
    std::filesystem::path database() const { return folder.path() / "fennik3.db"; }
    std::filesystem::path journal() const { return folder.path() / "fennik3.db-journal"; }
    std::filesystem::path kept(int number = 1) const {
        return folder.path() / ("fennik3.db.unreadable-" + std::to_string(number));
    }

    /// After a start of their own: a saved game in each slot from 1, each with its event passed.
    void saveGamesPassing(std::initializer_list<int> events);

    /// Every row of the table, in sorted order.
    static std::vector<std::string> rowsOf(const std::string& table);
    /// Every row of the player's tables, each after its table's name.
    static std::vector<std::string> playerRows();
};

} // namespace support
