// Creating, migrating and dropping a table.

#include "DataModel/DAO/SqliteDAO.h"
#include "DataModel/DAO/SqliteSupport.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <span>

using database::Connection;

namespace {

constexpr int kCreateNotOpenLine = 199;
constexpr int kCreateFailedLine = 222;
constexpr int kAlterFailedLine = 267;
constexpr int kDropFailedLine = 1310;

using Texts = std::span<const std::string>;

// Compared by hand, so neither the locale nor a negative `char` plays a part, as they could with
// `std::isdigit`.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c);
}

// Names are checked and not quoted: SQLite takes an unknown name in quotes for a text, and the migration's probe would
// then succeed on any table.
bool isIdentifier(const std::string& name) {
    return !name.empty() && !isDigit(name.front()) &&
           std::ranges::all_of(name, [](char c) { return isLetterOrDigit(c) || c == '_'; });
}

// Without commas, brackets or quotes a clause cannot reach beyond its own column. "INTEGER DEFAULT
// 0" passes, "VARCHAR(20)" does not, and an empty clause passes as a column without a type.
bool isPlainClause(const std::string& clause) {
    return std::ranges::all_of(clause, [](char c) { return isLetterOrDigit(c) || c == ' '; });
}

bool areHarmless(Texts names, Texts clauses) {
    return std::ranges::all_of(names, isIdentifier) && std::ranges::all_of(clauses, isPlainClause);
}

// Needs at least one name and a clause for each, since both lists are indexed unchecked. Table t
// with id, name and INTEGER, TEXT gives "CREATE TABLE t ( id INTEGER , name TEXT );".
std::string createSentence(const std::string& table, Texts names, Texts clauses) {
    std::string sql =
        engine::formatText("CREATE TABLE %s ( %s %s ", table.c_str(), names[0].c_str(), clauses[0].c_str());
    for (std::size_t i = 1; i < names.size(); ++i) {
        sql += engine::formatText(", %s %s ", names[i].c_str(), clauses[i].c_str());
    }
    return sql + ");";
}

/// Finds what only SQLite knows to be wrong: a name given twice, a reserved word, a clause without sense.
bool runsOnEmptyDatabase(const std::string& sql) {
    sqlite3* db = nullptr;
    const bool runs = sqlite3_open(":memory:", &db) == SQLITE_OK && database::execute(db, sql) == SQLITE_OK;
    SqliteDAO::sqliteClose(&db);
    return runs;
}

/// The result of an operation that needs the table, after `existTable` has said no with this code.
int reportAbsence(sqlite3* db, const std::string& table, int code) {
    // SQLITE_OK here means that the query ran and counted no table. It is passed on, so
    // `dropTable` and `alterTable` answer success for an absent table.
    if (code == SQLITE_OK)
        engine::log("%sは存在していない", table.c_str());
    else
        database::logRefusal(db, code);
    return code;
}

bool isReadable(sqlite3* db, const std::string& table) {
    return database::readAll(db, table) == SQLITE_OK;
}

int schemaVersion(sqlite3* db) {
    const SqliteDAO::Statement query = database::prepare(db, "PRAGMA schema_version");
    return query && sqlite3_step(query.get()) == SQLITE_ROW ? sqlite3_column_int(query.get(), 0) : 0;
}

/// Dropping a table walks its pages, so a table whose pages cannot be read is taken out of the schema instead. Its
/// pages stay in the file, unused; the other tables are not touched.
int forgetTable(sqlite3* db, const std::string& table) {
    engine::logError("The table %s cannot be read, and is taken out of the schema", table.c_str());
    const std::string sql = engine::formatText(
        "BEGIN; PRAGMA writable_schema = ON; DELETE FROM sqlite_master WHERE type = 'table' AND name = '%s'; "
        "PRAGMA schema_version = %d; PRAGMA writable_schema = OFF; COMMIT;",
        table.c_str(), schemaVersion(db) + 1);
    // SQLite does not notice a direct edit of sqlite_master. Raising the version, say from 7 to 8,
    // makes connections read the schema again instead of using the one they hold.
    const int code = database::execute(db, sql);
    if (code != SQLITE_OK) {
        database::logRefusal(db, code);
        // `sqlite3_exec` stops at the first statement that fails, so the schema may still be
        // writable and the transaction open. This comes after the logging, because it would
        // replace SQLite's message.
        database::execute(db, "PRAGMA writable_schema = OFF; ROLLBACK;");
    }
    return code;
}

} // namespace

// The order of the tests matters: equal, non-zero counts let `createSentence` index both lists,
// and the character tests let it paste them unquoted. Names id, id pass those tests and fail in
// SQLite as a duplicate.
bool SqliteDAO::isValidStructure(const TextRows& structure) {
    if (structure.size() != 2) return false;
    const Texts names = structure[0];
    const Texts clauses = structure[1];
    return !names.empty() && names.size() == clauses.size() && areHarmless(names, clauses) &&
           runsOnEmptyDatabase(createSentence("probe", names, clauses));
}

// Takes the first row as names and strings the later rows together into one list of clauses. If a
// character test fails, both lists stay empty, and `hasColumnList` then refuses to create or alter
// the table.
void SqliteDAO::initParam(const std::string& table, const TextRows& structure) {
    tableName = table;
    fieldNames.clear();
    fieldTypes.clear();
    if (structure.empty()) return;

    const std::vector<std::string>& names = structure.front();
    std::vector<std::string> clauses;
    for (const auto& row : std::span(structure).subspan(1)) {
        // `first` must not ask for more than the row holds, and values beyond the number of names
        // are cut: with two names, a row of three gives two clauses.
        const Texts taken = Texts(row).first(std::min(row.size(), names.size()));
        clauses.insert(clauses.end(), taken.begin(), taken.end());
    }
    if (!areHarmless(names, clauses)) {
        engine::logError("The structure of table %s holds more than names and types", table.c_str());
        return;
    }
    fieldNames = names;
    fieldTypes = std::move(clauses);
}

bool SqliteDAO::hasColumnList() const {
    if (!fieldNames.empty() && fieldTypes.size() >= fieldNames.size()) return true;
    engine::logError("Table %s has no whole list of columns", tableName.c_str());
    return false;
}

// `count(*)` gives one row even for no match, so SQLITE_ROW means that the query worked. False
// with a `code` other than SQLITE_OK means unknown, not absent.
bool SqliteDAO::existTable(sqlite3* db, int* code) const {
    const Statement query = database::prepare(
        db,
        engine::formatText("SELECT count(*) FROM sqlite_master WHERE type='table' AND name= '%s';", tableName.c_str()));
    const int result = query ? sqlite3_step(query.get()) : sqlite3_errcode(db);
    if (code) *code = result == SQLITE_ROW ? SQLITE_OK : result;
    return result == SQLITE_ROW && sqlite3_column_int(query.get(), 0) > 0;
}

bool SqliteDAO::isTableAbsent() const {
    const Connection db(*this);
    int code = SQLITE_OK;
    return db.isOpen() && !existTable(db.get(), &code) && code == SQLITE_OK;
}

// `position` must lie within both lists; the callers see to it. SQLite refuses some clauses here
// that CREATE TABLE takes, such as PRIMARY KEY.
int SqliteDAO::addColumn(sqlite3* db, std::size_t position) const {
    const std::string sql = engine::formatText("ALTER TABLE %s ADD COLUMN %s %s;", tableName.c_str(),
                                               fieldNames[position].c_str(), fieldTypes[position].c_str());
    const int code = database::execute(db, sql);
    if (code != SQLITE_OK) {
        engine::log("sql:%s", sql.c_str());
        engine::logError("失敗 alter　:%d ，原因:%s\n", code, sqlite3_errmsg(db));
    }
    return code;
}

// Also adds what is missing, going by number and not by name: with 3 columns in the table and 5 in
// the list, positions 3 and 4 are added and the answer is true. A table with more columns than the
// list answers true too, with nothing added.
bool SqliteDAO::isLackingForColumns(sqlite3* db, int* code) const {
    if (!hasColumnList()) {
        if (code) *code = kFailed;
        return false;
    }
    // The condition makes the statement fail to compile on a table without the first column. A
    // null statement counts 0 columns, so adding then starts at position 0.
    const std::string probe =
        engine::formatText("select * from %s where %s = 1", tableName.c_str(), fieldNames[0].c_str());
    engine::log("sql:%s", probe.c_str());
    const auto present = static_cast<std::size_t>(sqlite3_column_count(database::prepare(db, probe).get()));

    int result = SQLITE_OK;
    // Columns added before a failure stay, as no transaction is begun here; the next call counts
    // them and goes on from there.
    for (std::size_t position = present; position < fieldNames.size() && result == SQLITE_OK; ++position) {
        result = addColumn(db, position);
        if (result == SQLITE_OK) engine::log("[ALTER TABLE]::%d番目のカラム追加成功", static_cast<int>(position));
    }
    if (code) *code = result;
    return present != fieldNames.size();
}

int SqliteDAO::createTable() {
    if (!hasColumnList()) return kFailed;
    const Connection db(*this);
    if (!db.isOpen()) {
        engine::logError("データベース作成失敗");
        database::logAssertion("createTable", kCreateNotOpenLine);
        return db.openCode();
    }

    int code = SQLITE_OK;
    if (existTable(db.get(), &code)) {
        if (!isLackingForColumns(db.get(), &code)) engine::log("%sは既にある", tableName.c_str());
        return code;
    }

    const std::string sql = createSentence(tableName, fieldNames, fieldTypes);
    // A failed lookup skips the creation, and its code goes to the report below.
    if (code == SQLITE_OK) code = database::execute(db.get(), sql);
    if (code != SQLITE_OK) {
        engine::logError("失敗 create　:%d ，原因:%s\n", code, sqlite3_errmsg(db.get()));
        engine::logError("失敗時のsql = %s", sql.c_str());
        database::logAssertion("createTable", kCreateFailedLine);
    }
    return code;
}

int SqliteDAO::dropTable() {
    const Connection db(*this);
    if (!db.isOpen()) {
        database::logOpenWrong();
        return kFailed;
    }
    int code = SQLITE_OK;
    if (!existTable(db.get(), &code)) return reportAbsence(db.get(), tableName, code);

    const std::string sql = engine::formatText("DROP TABLE %s ", tableName.c_str());
    engine::log("SQL : %s", sql.c_str());
    code = database::execute(db.get(), sql);
    if (code != SQLITE_OK) {
        database::logRefusal(db.get(), code);
        database::logAssertion("dropTable", kDropFailedLine);
        // If the table cannot be read either, the result of `forgetTable` replaces that of the
        // drop, so SQLITE_OK then means that the table is out of the schema.
        if (!isReadable(db.get(), tableName)) code = forgetTable(db.get(), tableName);
    }
    return code;
}

// `position` counts in `fieldNames`; SQLite itself appends the column at the end of the table,
// wherever it stands in the list.
int SqliteDAO::alterTable(int position) {
    if (!hasColumnList()) return kFailed;
    if (position < 0 || position >= std::ssize(fieldNames)) {
        engine::logError("Table %s has no column at position %d", tableName.c_str(), position);
        return kFailed;
    }
    const Connection db(*this);
    if (!db.isOpen()) {
        database::logOpenWrong();
        return db.openCode();
    }
    int code = SQLITE_OK;
    if (!existTable(db.get(), &code)) return reportAbsence(db.get(), tableName, code);

    code = addColumn(db.get(), position);
    if (code != SQLITE_OK) database::logAssertion("alterTable", kAlterFailedLine);
    return code;
}
