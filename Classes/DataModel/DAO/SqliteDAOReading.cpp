// Reading rows.

#include "DataModel/DAO/LoggedSql.h"
#include "DataModel/DAO/SqliteDAO.h"
#include "DataModel/DAO/SqliteSupport.h"
#include "Engine/Core/Log.h"
#include "Utils/ValueMapUtil.h"

using database::Connection;

namespace {

constexpr int kSentenceNotOpenLine = 715;
constexpr int kTableNotOpenLine = 796;
constexpr int kCountNotOpenLine = 1086;

/// A query and its current row. The one row is refilled at each step, which spares a large table most allocations.
class Cursor {
public:
    // SQL that does not prepare leaves the query null: `next` then gives no row and `reachedEnd`
    // stays false, so it is not mistaken for an empty table.
    Cursor(sqlite3* db, const std::string& sql) : query_(database::prepare(db, sql)) {}

    /// False at the end and after a failure.
    bool next() {
        if (!query_) return false;
        const int code = sqlite3_step(query_.get());
        // Both the end and an error make `next` answer false; this is what tells them apart. Do
        // not call `next` again after the end, since SQLite would start the query over.
        reachedEnd_ = code == SQLITE_DONE;
        if (code != SQLITE_ROW) return false;

        // The names are looked up once, at the first row. Later rows only write through the
        // pointers.
        if (values_.empty()) nameColumns();
        for (int column = 0; column < std::ssize(values_); ++column) {
            // SQLite turns numbers into text here, and its pointer lasts only until the next step,
            // so the text is copied into the row.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query_.get(), column));
            *values_[column] = text ? text : "";
        }
        return true;
    }

    // The next call of `next` overwrites this row, so a caller that wants to keep it must copy it.
    const DatabaseRow& row() const { return row_; }
    bool reachedEnd() const { return reachedEnd_; }

private:
    // The pointers lead into `row_`, whose entries must therefore neither be removed nor move
    // while the cursor is in use.
    void nameColumns() {
        for (int column = 0; column < sqlite3_column_count(query_.get()); ++column) {
            values_.push_back(&row_[sqlite3_column_name(query_.get(), column)]);
        }
    }

    SqliteDAO::Statement query_;
    DatabaseRow row_;
    std::vector<std::string*> values_; ///< The row's values in column order.
    bool reachedEnd_ = false;
};

bool checkOpen(const Connection& db, const char* operation, int line) {
    if (db.isOpen()) return true;
    database::logAssertion(operation, line);
    engine::logError("DBopen失敗");
    return false;
}

const char* orEmpty(const char* title) {
    return title ? title : "";
}

} // namespace

bool SqliteDAO::forEachRow(const RowVisitor& visit) const {
    const Connection db(*this);
    if (!checkOpen(db, "getAllData", kTableNotOpenLine)) return false;
    // Declared after the connection, the cursor is destroyed before it, so the query is finalized
    // while the connection still stands.
    Cursor cursor(db.get(), engine::formatText("select * from %s", tableName.c_str()));
    int rows = 0;
    for (; cursor.next(); ++rows) visit(cursor.row());
    if (cursor.reachedEnd()) return true;

    // `existTable` runs a query on the same connection, which would replace this code and message,
    // so both are saved first.
    const int failure = sqlite3_errcode(db.get());
    const std::string reason = sqlite3_errmsg(db.get());
    int code = SQLITE_OK;
    // A table that is not there is no damage: there was nothing to read.
    if (existTable(db.get(), &code) || code != SQLITE_OK)
        engine::logError("The table %s was read only to row %d: %d, %s", tableName.c_str(), rows, failure,
                         reason.c_str());
    // A missing table answers false too, only without the log entry.
    return false;
}

std::vector<DatabaseRow> SqliteDAO::getAllData(bool* complete) const {
    std::vector<DatabaseRow> rows;
    const bool reachedEnd = forEachRow([&](const DatabaseRow& row) { rows.push_back(row); });
    if (complete) *complete = reachedEnd;
    return rows;
}

int SqliteDAO::countAlldata() const {
    const Connection db(*this);
    if (!checkOpen(db, "countAlldata", kCountNotOpenLine)) return -1;
    const Statement query =
        database::prepare(db.get(), engine::formatText("select count(id) from %s", tableName.c_str()));
    // An empty table and a failed query both give 0; only a file that does not open gives -1.
    return query && sqlite3_step(query.get()) == SQLITE_ROW ? sqlite3_column_int(query.get(), 0) : 0;
}

std::vector<DatabaseRow> SqliteDAO::getDataBySentence(const std::string& where, int limit) const {
    const Connection db(*this);
    if (!checkOpen(db, "getDataBySentence", kSentenceNotOpenLine)) return {};
    std::string sql = engine::formatText("select * from %s where %s", tableName.c_str(), where.c_str());
    // The limit goes after the condition, so `where` may end in an "order by" but must not bring a
    // limit of its own when one is passed here.
    if (limit > 0) sql += engine::formatText(" limit %d", limit);

    std::vector<DatabaseRow> rows;
    // A read that breaks off looks the same to the caller as a complete one; `getAllData` is the
    // one that can tell.
    for (Cursor cursor(db.get(), sql); cursor.next();) rows.push_back(cursor.row());
    return rows;
}

// An id of 5 and a name of it's become id = '5' and name = 'it''s'. Every value is compared as a
// quoted text, which SQLite converts for a column of a numeric type. A NULL reads as the empty
// text, yet a condition with the empty text does not find it.
std::vector<DatabaseRow> SqliteDAO::getDataByCondition(const DatabaseRow& conditions) const {
    std::string where;
    for (const auto& [column, value] : conditions) {
        if (!where.empty()) where += " and ";
        where += engine::formatText(" %s = %s ", column.c_str(), sqlLiteral(value).c_str());
    }
    engine::log("sql : %s", database::forLog(where).c_str());
    return getDataBySentence(where, 0);
}

DatabaseRow SqliteDAO::getDataById(int id) const {
    const Connection db(*this);
    if (!db.isOpen()) return {};
    // An object that was given no column list still finds its rows by "id".
    const char* key = fieldNames.empty() ? "id" : fieldNames.front().c_str();
    const std::string sql = engine::formatText("select * from %s where %s = %d", tableName.c_str(), key, id);
    engine::log("sql:%s", sql.c_str());

    Cursor cursor(db.get(), sql);
    // Only one step is taken: if several rows share the id, the first that SQLite gives is
    // returned.
    return cursor.next() ? cursor.row() : DatabaseRow();
}

// Each call opens a connection and reads the whole row, so for several columns of one row it is
// cheaper to call `getDataById` once.
std::string SqliteDAO::getOneDataById(int id, const std::string& column) const {
    return KTUtils::ValueMapUtil::getString(getDataById(id), column);
}

void SqliteDAO::dumpTable(const std::vector<DatabaseRow>& rows, const char* title) {
    engine::log("\n[DUMP]-------------> %s", orEmpty(title));
    // With no rows the opening and closing lines are still written, so an empty result shows in
    // the log.
    for (const DatabaseRow& row : rows) {
        engine::log("    [DUMP RECORD]-------->");
        for (const auto& [column, value] : row) engine::log("    key[%s] value[%s]", column.c_str(), value.c_str());
        engine::log("    [DUMP RECORD]--------<");
    }
    engine::log("[DUMP]<------------- %s\n", orEmpty(title));
}

void SqliteDAO::dumpRecord(const DatabaseRow& row, const char* title) {
    engine::log("[DUMP_RECORD]-------------> %s", orEmpty(title));
    // An empty row, as `getDataById` gives for an unknown id, leaves just the two marker lines.
    for (const auto& [column, value] : row) engine::log("key[%s] value[%s]", column.c_str(), value.c_str());
    engine::log("[DUMP_RECORD]<-------------");
}
