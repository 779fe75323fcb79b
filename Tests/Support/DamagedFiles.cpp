/*
 * Fills save slots for tests that damage the database, and reads its tables back as text that can
 * be compared. The saving goes through inOwnProcess, while each reading opens a connection of its
 * own.
 */
#include "Support/DamagedFiles.h"

#include "Support/DatabaseTest.h"

#include <algorithm>

namespace support {

void DamagedFiles::saveGamesPassing(std::initializer_list<int> events) {
    inOwnProcess([&] {
        startToTitle();
        // Events {3, 7} put event 3 into slot 1 and event 7 into slot 2.
        for (int slot = 1; const int event : events) {
            newGame();
            state().saveEvent(event);
            ASSERT_TRUE(state().savePlayerSaveData({.id = slot}) && state().savePlayerData(slot));
            ++slot;
        }
    });
}

std::vector<std::string> DamagedFiles::rowsOf(const std::string& table) {
    std::vector<std::string> rows = RawDatabase().query("select * from " + ::database::quotedName(table));
    // SQL promises no order without an "order by".
    std::ranges::sort(rows);
    return rows;
}

std::vector<std::string> DamagedFiles::playerRows() {
    std::vector<std::string> rows;
    for (const std::string& table : RawDatabase().query("select name from sqlite_master where type = 'table' and name "
                                                        "like 'player%' order by name"))
        for (std::string& row : rowsOf(table)) rows.push_back(table + ": " + std::move(row));
    return rows;
}

} // namespace support
