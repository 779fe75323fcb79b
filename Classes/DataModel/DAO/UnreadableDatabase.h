#pragma once

/// Moves the database file out of the way when nothing in it can be read: a damaged first page, a file cut short,
/// another kind of file in its place, or one keyed with another pass phrase. Such a file would stop every start, so it
/// is kept beside, never changed, under the first free name "fennik3.db.unreadable-N" with its journal, and the game
/// makes a fresh one. The log names both files. Call it before any table is touched; answers whether it moved one.
bool keepUnreadableDatabaseAside();
