#pragma once

// What the source files of SqliteDAO have in common.

#include "DataModel/DAO/SqliteDAO.h"

#include <string>
#include <string_view>

#define SQLITE_HAS_CODEC // Makes the header declare sqlite3_key.
#include <sqlite3.h>

namespace database {

/// The connection of one operation. Closing it abandons an open transaction; its statements must go first.
class Connection {
public:
    explicit Connection(const SqliteDAO& table) : code_(table.sqliteOpen(&handle_)) {}
    ~Connection() { SqliteDAO::sqliteClose(&handle_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return code_ == SQLITE_OK; }
    int openCode() const { return code_; }
    sqlite3* get() const { return handle_; }

private:
    sqlite3* handle_ = nullptr;
    int code_;
};

/// Null when SQLite refuses the text; `sqlite3_errcode` then says why.
SqliteDAO::Statement prepare(sqlite3* db, const std::string& sql);
int execute(sqlite3* db, const std::string& sql);
/// A table's or column's name as it is written in SQL, whatever it holds.
std::string quotedName(std::string_view name);
/// Reads every row of the table and every value of each row, long values too; answers SQLITE_OK or the code of the
/// read that failed. A count or a read of some columns would pass over the pages that hold long values.
int readAll(sqlite3* db, std::string_view table);
/// Whether the code says that the file itself is bad; a full disk, a lock or a folder that cannot be read do not.
bool isDamage(int code);
/// The same for the last failure on `db`, where a schema whose text no longer parses (a damaged page that held a
/// table's description) is damage too, though SQLite answers it with a plain error.
bool isDamage(sqlite3* db, int code);

/// The line that follows a failure's message. Some failures pass a number of their own for `line`, so that they can be
/// found in collected logs however the code has moved.
void logAssertion(const char* operation, int line = __builtin_LINE());
/// SQLite's code and message for a statement that it refused.
void logRefusal(sqlite3* db, int code);
void logOpenWrong();

} // namespace database
