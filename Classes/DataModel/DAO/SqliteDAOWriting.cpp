// Writing rows.

#include "DataModel/DAO/LoggedSql.h"
#include "DataModel/DAO/SqliteDAO.h"
#include "DataModel/DAO/SqliteSupport.h"
#include "Engine/Core/Log.h"
#include "Engine/Services/PropertyList.h"
#include "Utils/ValueMapUtil.h"

#include <algorithm>
#include <array>
#include <boost/algorithm/string/join.hpp>
#include <boost/format.hpp>
#include <optional>

using database::Connection;

namespace {

/// Far above the rows of any table of the game; each counted entry costs a statement, even an absent one.
constexpr int kMostListedRows = 100'000;

constexpr std::array<std::pair<std::string_view, ColumnType>, 4> kImportedClauses{{
    {"INTEGER PRIMARY KEY NOT NULL", ColumnType::Integer},
    {"INTEGER NOT NULL", ColumnType::Integer},
    {"TEXT NOT NULL", ColumnType::Text},
    {"REAL NOT NULL", ColumnType::Real},
}};

// The whole clause must match, in case and order: "TEXT" alone gives no type, and
// `insertParseData` then leaves that column unbound, which SQLite takes as NULL.
std::optional<ColumnType> typeOfClause(const std::string& clause) {
    for (const auto& [known, type] : kImportedClauses) {
        if (clause == known) return type;
    }
    return std::nullopt;
}

/// The text is not copied: it must outlive the statement's next step.
void bindColumn(sqlite3_stmt* statement, std::size_t column, ColumnType type, const std::string& text) {
    // SQLite numbers parameters from 1, so column 0 goes to parameter 1.
    const int parameter = static_cast<int>(column) + 1;
    switch (type) {
    case ColumnType::Integer:
        sqlite3_bind_int64(statement, parameter, KTUtils::numberOrZero<std::int64_t>(text));
        break;
    case ColumnType::Real: sqlite3_bind_double(statement, parameter, KTUtils::numberOrZero<double>(text)); break;
    case ColumnType::Text: sqlite3_bind_text(statement, parameter, text.c_str(), -1, SQLITE_STATIC); break;
    }
}

// Table t with columns a and b gives "INSERT INTO t (a,b) VALUES (?,?);", so the place of a column
// in the list is also that of its parameter.
std::string insertSentence(const std::string& table, const std::vector<std::string>& columns) {
    const std::vector<std::string> markers(columns.size(), "?");
    return "INSERT INTO " + table + " (" + boost::join(columns, ",") + ") VALUES (" + boost::join(markers, ",") + ");";
}

/// Commits what `work` did on the connection if it answers true; otherwise closing the connection undoes it.
int inTransaction(const SqliteDAO& table, const char* operation, const std::function<bool(sqlite3*)>& work) {
    const Connection db(table);
    if (!db.isOpen()) return SqliteDAO::kFailed;
    if (database::execute(db.get(), "BEGIN;") != SQLITE_OK) {
        engine::logError("BEGINの失敗 : %s", sqlite3_errmsg(db.get()));
        database::logAssertion(operation);
        return SqliteDAO::kFailed;
    }
    // Declared after the connection, so it is gone before that closes. The insert statements of
    // `work` are gone by the commit as well, being locals of `insertRows`.
    SqliteDAO::Statement none;
    return work(db.get()) ? SqliteDAO::execCommit(db.get(), none) : SqliteDAO::kFailed;
}

/// Answers the result of `work`, or that of a failed open.
int onConnection(const SqliteDAO& table, const std::function<int(sqlite3*)>& work) {
    const Connection db(table);
    if (db.isOpen()) return work(db.get());
    database::logOpenWrong();
    return db.openCode();
}

// Must be called before anything else runs on the connection, since SQLite's message belongs to
// the latest call.
int logOutcome(sqlite3* db, int code, const char* operation) {
    if (code == SQLITE_OK) {
        engine::log("OK! %d, %s", code, "");
    } else {
        database::logRefusal(db, code);
        database::logAssertion(operation);
    }
    return code;
}

int executeLogged(sqlite3* db, const std::string& sql, const char* operation) {
    engine::log("SQL : %s", database::forLog(sql).c_str());
    return logOutcome(db, database::execute(db, sql), operation);
}

// Null is no scalar here, so one null value in a row makes `readListedRows` refuse the whole file.
bool isScalar(const engine::Value& value) {
    using Type = engine::Value::Type;
    return !value.isNull() && value.type() != Type::List && value.type() != Type::Map;
}

/// The rows of a property list whose shape has been checked.
struct ListedRows {
    int count = 0;
    engine::ValueMap entries;

    /// Entries count from 1. An absent one is null.
    const engine::Value& entry(int number) const {
        return engine::valueAt(entries, engine::formatText("data%d", number));
    }
};

// Checks all counted rows before any is inserted, so a malformed file leaves the table untouched.
// A count of 3 with lists for data1 and data3 passes, as an absent data2 is allowed; a data2 that
// is a plain text is refused.
std::optional<ListedRows> readListedRows(const std::string& path) {
    const auto root = engine::readPropertyList(path);
    if (!root) return std::nullopt;
    const engine::Value& count = engine::valueAt(*root, "dataNum");
    const engine::Value& entries = engine::valueAt(*root, "dict");
    if (!isScalar(count)) return std::nullopt;

    ListedRows rows{KTUtils::numberOrZero<int>(count.asString()), entries.asMap()};
    // The limit is tested before the loop, so a huge count is refused at once. A count of 0 or
    // less needs no map and gives no rows.
    if (rows.count > kMostListedRows || (rows.count > 0 && entries.type() != engine::Value::Type::Map))
        return std::nullopt;
    for (int index = 0; index < rows.count; ++index) {
        const engine::Value& entry = rows.entry(index + 1);
        const bool isRow = entry.type() == engine::Value::Type::List && std::ranges::all_of(entry.asList(), isScalar);
        if (!isRow && !entry.isNull()) return std::nullopt;
    }
    return rows;
}

} // namespace

// Runs one prepared statement for all rows. Values are matched to `fieldNames` by place, extra
// ones are ignored, and a short row ends the run with false. The rows inserted before it are
// undone because the callers work within `inTransaction`, which then does not commit.
template <class Row, class BindValue>
bool SqliteDAO::insertRows(sqlite3* db, const std::vector<Row>& rows, BindValue bindValue,
                           const char* operation) const {
    const std::string sql = insertSentence(tableName, fieldNames);
    engine::log("sql:%s", sql.c_str());
    Statement insert = database::prepare(db, sql);
    if (!insert) {
        engine::logError("PREPARE実行失敗 : %d , 原因：%s", sqlite3_errcode(db), sqlite3_errmsg(db));
        database::logAssertion(operation);
        return false;
    }

    for (const Row& row : rows) {
        if (row.size() < fieldNames.size()) {
            engine::logError("A row of %s has %zu values for %zu columns", tableName.c_str(), row.size(),
                             fieldNames.size());
            database::logAssertion(operation);
            return false;
        }
        for (std::size_t column = 0; column < fieldNames.size(); ++column) bindValue(insert.get(), column, row[column]);
        // SQLite refuses new values for a statement that was stepped and not reset, so the next
        // row depends on these calls.
        if (execSQL(db, insert) == kFailed || execReset(db, insert) == kFailed || execClear(db, insert) == kFailed) {
            return false;
        }
    }
    return true;
}

bool SqliteDAO::writeTypedRows(sqlite3* db, const std::vector<TypedRow>& rows, bool replaceAll,
                               const char* operation) const {
    // Deleting and inserting share the caller's transaction, so a failure later on brings the old
    // rows back.
    if (const int code = replaceAll ? execDeleteAll(db) : SQLITE_OK; code != SQLITE_OK) {
        logOutcome(db, code, operation);
        return false;
    }
    const auto bindValue = [](sqlite3_stmt* insert, std::size_t column, const TypedRow::value_type& value) {
        bindColumn(insert, column, value.first, value.second);
    };
    return insertRows(db, rows, bindValue, operation);
}

int SqliteDAO::insertParseData(const TextRows& rows) {
    std::vector<std::optional<ColumnType>> types;
    for (const std::string& clause : fieldTypes) types.push_back(typeOfClause(clause));
    // With fewer clauses than names, the missing ones get no type, and `types[column]` stays
    // within bounds.
    types.resize(fieldNames.size());

    const auto bindValue = [&](sqlite3_stmt* insert, std::size_t column, const std::string& text) {
        if (types[column]) bindColumn(insert, column, *types[column], text);
    };
    // Inside the lambda `__func__` would name its call operator, so the name is taken out here.
    const char* operation = __func__;
    return inTransaction(*this, operation, [&](sqlite3* db) { return insertRows(db, rows, bindValue, operation); });
}

int SqliteDAO::insertMultipleRecords(const std::vector<TypedRow>& rows, bool replaceAll) {
    // An empty list must not wipe the table. Without `replaceAll` it is accepted and adds nothing.
    if (replaceAll && rows.empty()) return kFailed;
    const char* operation = __func__;
    return inTransaction(*this, operation,
                         [&](sqlite3* db) { return writeTypedRows(db, rows, replaceAll, operation); });
}

// Updates this table, then replaces the full contents of each listed one, all in one transaction,
// so a failure in any of them undoes the lot. The tables must therefore live in the same database,
// and their pointers must not be null. An empty list of rows empties its table here, unlike in
// `insertMultipleRecords`.
int SqliteDAO::updateAndReplaceTables(const std::string& setClause, const std::string& whereClause,
                                      const std::vector<TableContent>& tables) {
    const char* operation = __func__;
    return inTransaction(*this, operation, [&](sqlite3* db) {
        const auto replace = [&](const TableContent& content) {
            return content.table->writeTypedRows(db, content.rows, true, operation);
        };
        return executeLogged(db, updateSentence(setClause, whereClause), operation) == SQLITE_OK &&
               std::ranges::all_of(tables, replace);
    });
}

int SqliteDAO::runSentence(const std::string& sql, const char* operation) const {
    return onConnection(*this, [&](sqlite3* db) { return executeLogged(db, sql, operation); });
}

// The texts are pasted in as they stand, so the caller writes the literals: "id,name" and "1,'a'"
// give "insert into t ( id,name ) values ( 1,'a' )".
int SqliteDAO::insertDataBySentence(const std::string& columns, const std::string& values) {
    return runSentence(
        engine::formatText("insert into %s ( %s ) values ( %s )", tableName.c_str(), columns.c_str(), values.c_str()),
        __func__);
}

// REPLACE removes a row that clashes on a unique key before it inserts, so columns left out of the
// list get their defaults, not their old values.
int SqliteDAO::replaceBySentence(const std::string& columns, const std::string& values) {
    return runSentence(
        engine::formatText("REPLACE INTO %s (%s) VALUES (%s);", tableName.c_str(), columns.c_str(), values.c_str()),
        __func__);
}

std::string SqliteDAO::updateSentence(const std::string& setClause, const std::string& whereClause) const {
    // An empty condition updates every row.
    if (whereClause.empty()) return str(boost::format("UPDATE %s  SET %s") % tableName % setClause);
    return str(boost::format("UPDATE %s  SET %s WHERE %s") % tableName % setClause % whereClause);
}

int SqliteDAO::updateBySentence(const std::string& setClause, const std::string& whereClause) {
    return runSentence(updateSentence(setClause, whereClause), __func__);
}

// An empty condition leaves "WHERE ;", which SQLite refuses, so nothing is deleted; `deleteAll` is
// the way to empty a table.
int SqliteDAO::deleteBySentence(const std::string& whereClause) {
    return runSentence(engine::formatText("DELETE FROM %s WHERE %s;", tableName.c_str(), whereClause.c_str()),
                       __func__);
}

int SqliteDAO::deleteAll() {
    return onConnection(*this, [&](sqlite3* db) { return logOutcome(db, execDeleteAll(db), "deleteAll"); });
}

// Unlike `insertParseData`, this begins no transaction: a row that fails is logged and the rest
// are still tried. The caller learns of a failure from the log alone.
void SqliteDAO::insertFromPlist(const std::string& plistPath) {
    onConnection(*this, [&](sqlite3* db) {
        const auto rows = readListedRows(plistPath);
        if (!rows) {
            engine::logError("%s is no property list of table rows", plistPath.c_str());
            return kFailed;
        }
        const std::string head = "insert into " + tableName + " (" + boost::join(fieldNames, ",") + ")  values ( ";
        for (int index = 0; index < rows->count; ++index) {
            std::vector<std::string> values;
            for (const engine::Value& value : rows->entry(index + 1).asList())
                values.push_back(sqlLiteral(value.asString()));
            executeLogged(db, head + boost::join(values, ",") + " )", "insertFromPlist");
        }
        return SQLITE_OK;
    });
}
