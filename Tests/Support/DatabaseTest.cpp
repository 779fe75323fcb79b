/*
 * Runs SQL on a connection of the test's own and gives the results as text. An error in run or
 * query fails the test, while reads only answers with it. The fixture points the engine at its
 * temporary folder before the test's body runs.
 */
#include "Support/DatabaseTest.h"

#include "Engine/Services/Files.h"

namespace support {

void RawDatabase::run(const std::string& sql) const {
    EXPECT_EQ(database::execute(connection_.get(), sql), SQLITE_OK) << sql << ": " << sqlite3_errmsg(connection_.get());
}

std::vector<std::string> RawDatabase::query(const std::string& sql) const {
    const SqliteDAO::Statement statement = database::prepare(connection_.get(), sql);
    EXPECT_TRUE(statement) << sql << ": " << sqlite3_errmsg(connection_.get());
    std::vector<std::string> rows;
    while (statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
        std::string& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement.get()); ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), column));
            // An SQL NULL comes as a null pointer; the values 1, NULL and a become "1|NULL|a".
            row += std::string(column > 0 ? "|" : "") + (text ? text : "NULL");
        }
    }
    return rows;
}

bool RawDatabase::reads(const std::string& sql) const {
    const SqliteDAO::Statement statement = database::prepare(connection_.get(), sql);
    // Starting from ROW takes the first step; a statement that could not be prepared skips the
    // loop and answers false.
    int code = statement ? SQLITE_ROW : SQLITE_ERROR;
    while (code == SQLITE_ROW) code = sqlite3_step(statement.get());
    return code == SQLITE_DONE;
}

DatabaseTest::DatabaseTest() {
    engine::files::setWritablePath(folder.path());
}

std::string DatabaseTest::fileBytes() {
    return engine::files::read(SqliteDAO().getDBPath()).value_or("");
}

} // namespace support
