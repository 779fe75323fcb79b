#pragma once

/// What the start found of the database file before any table was touched.
struct DatabaseCheck {
    enum class Finding {
        Whole,
        /// Nothing could be read; the game starts afresh.
        Unreadable,
        /// A page of the player's tables could not be read; what still reads was carried into a fresh file.
        SavesDamaged,
    };
    Finding finding = Finding::Whole;
    /// Of damaged saves: the saved games that did not read in full and were left out.
    int lostSaves = 0;
};

/// Judges the database file together with its journal, and moves it out of the way when it is damaged. A file that
/// nothing can be read from (a damaged first page, a file cut short, another kind of file, another pass phrase) or one
/// whose player tables meet a damaged page would fail every start or every save. Such a file is kept beside, byte for
/// byte as it was found, under the first free name "fennik3.db.unreadable-N", its journal as
/// "fennik3.db.unreadable-N-journal". The game then starts afresh, or from a fresh file that holds all that still
/// reads: every saved game that reads in full, the other player tables that read whole, and the master tables. A
/// journal that rolls back to a file that reads is a save cut short, and no finding. The log names the files. Call it
/// before any table is touched.
DatabaseCheck keepDamagedDatabaseAside();
