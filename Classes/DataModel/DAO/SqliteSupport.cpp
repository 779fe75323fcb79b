/*
 * Wraps the SQLite calls that the table code repeats, and sorts and logs their failures. No state
 * is kept here; the functions work on the handle or code they are given. `readAll` builds on
 * `quotedName` and `prepare`, and `isDamage` can then tell from its code whether the file is bad.
 * A failure must be logged or judged before the next call on the connection, which would replace
 * SQLite's message.
 */
#include "DataModel/DAO/SqliteSupport.h"

#include "Engine/Core/Log.h"

namespace database {

SqliteDAO::Statement prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    return SqliteDAO::Statement(statement);
}

int execute(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// Inner quotes are doubled, so a"b becomes "a""b".
std::string quotedName(std::string_view name) {
    std::string text = "\"";
    for (const char letter : name) text += letter == '"' ? std::string("\"\"") : std::string(1, letter);
    return text + '"';
}

int readAll(sqlite3* db, std::string_view table) {
    const SqliteDAO::Statement statement = prepare(db, "SELECT * FROM " + quotedName(table));
    if (!statement) return sqlite3_errcode(db);
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(statement.get()); ++column)
            sqlite3_column_bytes(statement.get(), column);
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

bool isDamage(int code) {
    // Extended codes keep the primary one in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff gives 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool isDamage(sqlite3* db, int code) {
    // SQLite's own words for a schema that it cannot parse; the code does not tell it from a wrong statement.
    constexpr std::string_view kMalformedSchema = "malformed database schema";
    return isDamage(code) ||
           ((code & 0xff) == SQLITE_ERROR && db && std::string_view(sqlite3_errmsg(db)).starts_with(kMalformedSchema));
}

void logAssertion(const char* operation, int line) {
    engine::logError("%s function:%s line:%d", "Classes/DataModel/DAO/SqliteDAOTmpl.h", operation, line);
}

void logRefusal(sqlite3* db, int code) {
    engine::logError("失敗 : %d , 原因：%s", code, sqlite3_errmsg(db));
}

void logOpenWrong() {
    engine::logError("OPEN WRONG");
}

} // namespace database
