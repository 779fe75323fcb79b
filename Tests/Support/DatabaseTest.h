#pragma once

#include "DataModel/DAO/SqliteDAO.h"
#include "DataModel/DAO/SqliteSupport.h"
#include "Support/CapturedLog.h"
#include "Support/Folders.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace support {

/// The game's encrypted database on a keyed connection of the test's own, to prepare it or to look behind the game's
/// back.
class RawDatabase {
public:
    /// Fails the test when SQLite refuses the statements.
    void run(const std::string& sql) const;
    /// Each row with its values joined by "|".
    std::vector<std::string> query(const std::string& sql) const;
    /// Whether every row that the query gives can be read; a refusal does not fail the test.
    bool reads(const std::string& sql) const;

private:
    database::Connection connection_{SqliteDAO()};
};

/// Keeps everybody else from reading and writing the database while it lives.
class DatabaseLock {
public:
    DatabaseLock() { holder_.run("BEGIN EXCLUSIVE"); }

private:
    RawDatabase holder_;
};

/// A test with an empty data folder, and no game around it.
class DatabaseTest : public testing::Test {
protected:
    DatabaseTest();

    static void run(const std::string& sql) { RawDatabase().run(sql); }
    static std::vector<std::string> query(const std::string& sql) { return RawDatabase().query(sql); }
    static std::string fileBytes();

    TemporaryFolder folder;
    CapturedLog log;
};

} // namespace support
