#pragma once

#include "DataModel/DAO/DatabaseProtocol.h"
#include "Utils/DatabaseRow.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

/// Access to one table of the encrypted database: all that does not depend on the record type.
///
/// Every operation opens a connection of its own and closes it before it returns. Nothing throws; a failure is logged
/// and shows in the result, which is SQLite's code unless a comment says otherwise. The operations "by sentence" run
/// the caller's SQL as it stands: write values into it with `sqlLiteral`.
class SqliteDAO : public DatabaseProtocol {
public:
    /// The result of the operations that do not hand on SQLite's own code.
    static constexpr int kFailed = 1;

    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    /// All that a table is to hold.
    struct TableContent {
        const SqliteDAO* table;
        std::vector<TypedRow> rows;
    };

    SqliteDAO();

    std::string getDBPath() const { return dbPath; }
    void setDBPath(const std::string& path) { dbPath = path; }
    /// Leaves the clauses as they are.
    void setDBField(const std::vector<std::string>& names) { fieldNames = names; }

    /// A text as a quoted SQL value.
    static std::string sqlLiteral(const std::string& text);

    // ---- Tables ----

    /// Whether a table can safely be made from a downloaded structure: a row of identifiers and a row of as many
    /// clauses, of letters, digits and blanks, which SQLite accepts. Touches no file, so ask before dropping anything.
    static bool isValidStructure(const TextRows& structure);
    /// A structure that could smuggle in SQL is refused, and leaves the object without columns.
    void initParam(const std::string& table, const TextRows& structure) override;
    /// An existing table is compared by its number of columns alone, so a column list may only grow at its end.
    int createTable() override;
    /// A missing table is no failure. One whose pages cannot be read is taken out of the schema instead. `kFailed` when
    /// the file cannot be opened.
    int dropTable() override;
    /// Adds the column at this position of the column list.
    int alterTable(int position);
    /// False also when the query fails, which `code` then tells.
    bool existTable(sqlite3* db, int* code = nullptr) const;
    /// Whether the schema, read whole, has no such table. False when the file or its schema cannot be read.
    bool isTableAbsent() const;
    /// Whether the table's column count differed from the list's. Appends what is missing, until a step fails.
    bool isLackingForColumns(sqlite3* db, int* code = nullptr) const;

    // ---- Reading. A failure gives the rows read so far; NULL reads as the empty text. ----

    /// `complete` tells an empty or short table from a failed read.
    std::vector<DatabaseRow> getAllData(bool* complete = nullptr) const;
    /// The rows that have an id; -1 when the file cannot be opened.
    int countAlldata() const;
    /// A limit below 1 is none.
    std::vector<DatabaseRow> getDataBySentence(const std::string& where, int limit) const;
    /// The rows whose columns hold all these values.
    std::vector<DatabaseRow> getDataByCondition(const DatabaseRow& conditions) const;
    /// Goes by the first column; an empty row when there is none.
    DatabaseRow getDataById(int id) const;
    std::string getOneDataById(int id, const std::string& column) const;

    /// These write rows to the log. The title may be null.
    static void dumpTable(const std::vector<DatabaseRow>& rows, const char* title);
    static void dumpRecord(const DatabaseRow& row, const char* title);

    // ---- Writing in one transaction: 0, or `kFailed` with everything as it was ----

    /// Binds each text as its column's clause asks. Only the four plain "... NOT NULL" clauses are known; any other
    /// column gets NULL.
    int insertParseData(const TextRows& rows) override;
    /// Refuses to replace the table's rows by none.
    int insertMultipleRecords(const std::vector<TypedRow>& rows, bool replaceAll);
    /// `updateBySentence` on this table together with replacing the rows of others, which may be emptied so.
    int updateAndReplaceTables(const std::string& setClause, const std::string& whereClause,
                               const std::vector<TableContent>& tables);

    // ---- Writing by single statements ----

    int insertDataBySentence(const std::string& columns, const std::string& values);
    int replaceBySentence(const std::string& columns, const std::string& values);
    /// Without a condition it changes every row.
    int updateBySentence(const std::string& setClause, const std::string& whereClause);
    int deleteBySentence(const std::string& whereClause);
    int deleteAll();
    /// Appends the rows "data1" to "data<dataNum>" of the list's "dict", each on its own: one that is refused does not
    /// stop the others.
    void insertFromPlist(const std::string& plistPath);

    // ---- The steps that the operations are made of ----

    /// Opens the file, making it if need be, and keys the connection. Close the handle whatever the result.
    int sqliteOpen(sqlite3** db) const;
    static int sqliteKeyOpen(sqlite3** db);
    /// Attaches another file of the game's under that schema name, keyed as `sqliteKeyOpen` keys.
    static int attachKeyed(sqlite3* db, const std::string& path, const std::string& schema);
    static void sqliteClose(sqlite3** db);

    /// Answers SQLITE_DONE, or rolls back, finalizes the statement and answers `kFailed`.
    static int execSQL(sqlite3* db, Statement& statement);
    static int execReset(sqlite3* db, Statement& statement);
    static int execClear(sqlite3* db, Statement& statement);
    /// Answers 0, or fails as `execSQL` does.
    static int execCommit(sqlite3* db, Statement& statement);
    int execDeleteAll(sqlite3* db) const;

protected:
    using RowVisitor = std::function<void(const DatabaseRow&)>;

    /// Walks the whole table without holding it in memory. Answers whether it reached the end; a read that ends early
    /// in a table that exists is logged with the table.
    bool forEachRow(const RowVisitor& visit) const;

    std::string dbPath;
    std::string tableName;
    std::vector<std::string> fieldNames;
    std::vector<std::string> fieldTypes; ///< The SQL clause that follows each name.

private:
    bool hasColumnList() const;
    int addColumn(sqlite3* db, std::size_t position) const;
    int runSentence(const std::string& sql, const char* operation) const;
    std::string updateSentence(const std::string& setClause, const std::string& whereClause) const;
    /// These two work inside the caller's transaction.
    bool writeTypedRows(sqlite3* db, const std::vector<TypedRow>& rows, bool replaceAll, const char* operation) const;
    template <class Row, class BindValue>
    bool insertRows(sqlite3* db, const std::vector<Row>& rows, BindValue bindValue, const char* operation) const;
};
