#pragma once

#include "DataModel/DAO/DiskRefusal.h"

#include <map>
#include <string>
#include <vector>

/// What the start found of the database file before any table was touched.
struct DatabaseCheck {
    enum class Finding {
        Whole,
        /// Nothing could be read; the file is kept, and the game starts afresh.
        Unreadable,
        /// Some pages could not be read; what still reads was carried into a fresh file.
        SavesDamaged,
        /// The file is damaged, but the disk would not take the copies that carry what still reads: it stays where it
        /// is, untouched, for a later start to mend, and this start must end before anything opens it.
        Unmended,
    };
    Finding finding = Finding::Whole;
    /// Of damaged saves: the saved games carried over, and those left out because rows of their own were lost.
    int carriedSaves = 0;
    int lostSaves = 0;
    /// Of damaged saves: the player's tables that lost rows that may be any carried game's or of what the player keeps
    /// across games, by name.
    std::vector<std::string> unreadTables;
    /// Of damaged saves: the tables that lost rows which only some of the carried games may have owned, with those
    /// games by the numbers of their slots, rising.
    std::map<std::string, std::vector<int>> mayHaveLost;
    /// Of an unmended file: why the disk would not take the salvage, and where.
    DiskRefusal refusal;
    /// Of damaged saves: the table of the slots could not be read, so no game was carried; they stay in the kept file,
    /// and `lostSaves` counts those that the other tables name.
    bool isSlotsUnread = false;
};

/// Judges the database file together with its journal, and moves it out of the way when it is damaged. A file that
/// nothing can be read from (a damaged first page, a file cut short, another kind of file, another pass phrase) or one
/// whose schema or player tables meet a damaged page would fail every start or every save. Such a file is kept beside,
/// byte for byte as it was found, under the first free name "fennik3.db.unreadable-N", its journal as
/// "fennik3.db.unreadable-N-journal", and a fresh file that holds all that still reads takes its place; where nothing
/// reads, the game starts afresh. Where the disk will not take the copies that this needs, the file stays as it was
/// found and nothing is left beside it: the start must then end, telling the player why. A journal that rolls back to
/// a file that reads is a save cut short, and no finding. The log names the files. Call it before any table is
/// touched. A damaged master table is no finding: it is installed again.
DatabaseCheck keepDamagedDatabaseAside();

/// Whether a check of every page of the database file finds damage: a page that holds or leads to rows that do not
/// read. Pages that nothing uses lose nothing and are none. A file that cannot be opened now is not damaged.
bool isDatabaseDamaged();

/// For a file that is damaged where installing cannot mend it: kept beside and salvaged as above, or left as it is
/// where the disk will not take that. Call it while no connection is open.
DatabaseCheck setDamagedDatabaseAside();
