/*
 * Keeps players, their tokens and their best scores in one SQLite table, with one row for a
 * ranking and uid. The other methods hand their SQL to `run`, which binds the values in order as
 * ?1, ?2 and so on, steps the statement to its end and turns a failure into an exception. Ranks
 * are not stored: `find` counts them and `list` numbers its rows. Both order by score and then by
 * `arrival`, so they must change together.
 */
#include "Backend/Rankings.h"

#include <sqlite3.h>

namespace backend {
namespace {

std::string textAt(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // NULL becomes an empty string. The length is asked for after the text, because fetching the
    // text may convert the value.
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

} // namespace

Rankings::Rankings(const std::filesystem::path& file) : db_(nullptr, sqlite3_close) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open(file.c_str(), &db);
    // SQLite can hand back a handle even when opening fails, so it is owned before the code is
    // checked.
    db_.reset(db);
    if (code != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
    // `arrival` orders equal scores, and is 0 until the first one.
    run("CREATE TABLE IF NOT EXISTS player (ranking INTEGER NOT NULL, uid TEXT NOT NULL, name TEXT NOT NULL,"
        " token TEXT NOT NULL, score INTEGER NOT NULL DEFAULT 0, arrival INTEGER NOT NULL DEFAULT 0,"
        " PRIMARY KEY (ranking, uid))",
        {});
}

void Rankings::enrol(const Key& key, const std::string& name, const std::string& token) {
    run(find(key) ? "UPDATE player SET name = ?3, token = ?4 WHERE ranking = ?1 AND uid = ?2"
                  : "INSERT INTO player (ranking, uid, name, token) VALUES (?1, ?2, ?3, ?4)",
        {key.ranking, key.uid, name, token});
}

void Rankings::rename(const Key& key, const std::string& name) {
    run("UPDATE player SET name = ?3 WHERE ranking = ?1 AND uid = ?2", {key.ranking, key.uid, name});
}

void Rankings::submit(const Key& key, int score, const std::string& nextToken) {
    // The right-hand sides see the row as it was, so `score` in the CASE is the old score. A
    // player at 50 who sends 50 again keeps the arrival; one who sends 60 goes behind the latest.
    // A first score takes an arrival even if it is 0, and that brings the player into the lists.
    run("UPDATE player SET token = ?4, score = max(score, ?3),"
        " arrival = CASE WHEN ?3 > score OR arrival = 0 THEN (SELECT max(arrival) + 1 FROM player) ELSE arrival END"
        " WHERE ranking = ?1 AND uid = ?2",
        {key.ranking, key.uid, score, nextToken});
}

std::optional<Rankings::Player> Rankings::find(const Key& key) const {
    // The `<=` counts the player's own row, so ranks begin at 1. With 70 (arrival 2), 50 (arrival
    // 1) and 50 (arrival 3), the last gets 1 + 2 = 3.
    auto rows = run("SELECT name, token, score, CASE WHEN arrival = 0 THEN 0 ELSE"
                    " (SELECT count(*) FROM player other WHERE other.ranking = ?1 AND other.arrival > 0"
                    "  AND (other.score > own.score OR other.score = own.score AND other.arrival <= own.arrival)) END"
                    " FROM player own WHERE ranking = ?1 AND uid = ?2",
                    {key.ranking, key.uid});
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

std::vector<Rankings::Player> Rankings::list(int ranking, int firstRank, int lastRank) const {
    // Ranks 11 to 20 become LIMIT 10 OFFSET 10. The '' and 0 fill the token and rank columns that
    // `run` reads.
    auto players = run("SELECT name, '', score, 0 FROM player WHERE ranking = ?1 AND arrival > 0"
                       " ORDER BY score DESC, arrival LIMIT ?2 OFFSET ?3",
                       {ranking, lastRank - firstRank + 1, firstRank - 1});
    for (int rank = firstRank; Player & player : players) player.rank = rank++;
    return players;
}

std::vector<Rankings::Player> Rankings::run(const char* sql, std::initializer_list<Value> values) const {
    const auto require = [this](bool succeeded) {
        if (succeeded) return;
        const std::string message = std::string("ranking database: ") + sqlite3_errmsg(db_.get());
        // Extended codes carry the primary one in their low byte: 267 & 0xff is 11,
        // SQLITE_CORRUPT.
        const int primary = sqlite3_errcode(db_.get()) & 0xff;
        if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) throw Damaged(message);
        throw std::runtime_error(message);
    };
    sqlite3_stmt* statement = nullptr;
    require(sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr) == SQLITE_OK);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);

    int position = 0;
    for (const Value& value : values) {
        const auto* text = std::get_if<std::string>(&value);
        // The null destructor tells SQLite not to copy the text, so `values` must outlive the
        // stepping below.
        require((text ? sqlite3_bind_text(statement, ++position, text->data(), static_cast<int>(text->size()), nullptr)
                      : sqlite3_bind_int(statement, ++position, std::get<int>(value))) == SQLITE_OK);
    }

    std::vector<Player> rows;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        rows.push_back({textAt(statement, 0), textAt(statement, 1), sqlite3_column_int(statement, 2),
                        sqlite3_column_int(statement, 3)});
    require(code == SQLITE_DONE);
    return rows;
}

} // namespace backend
