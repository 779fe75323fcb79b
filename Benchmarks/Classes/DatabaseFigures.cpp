/*
 * Times the game's database work as ratios: against a plainer way to do the same job, or against
 * itself on less data. Two closures go to `ratioOfMedians`; each does any setup first and then
 * times its work with `milliseconds`, so that setup stays out of the figure. `require` checks that
 * the work was really done. A replaced sqlite3_key, switched by `isKeying`, lets the same reading
 * code run with and without a key.
 */
#include "Backend/Packages.h"
#include "Benchmarks/Figures.h"
#include "Benchmarks/Support/Measure.h"
#include "DataModel/DAO/SqliteDAOTmpl.h"
#include "Service/ParseCenter.h"
#include "Support/DatabaseTest.h"
#include "Support/Game.h"

namespace {
bool isKeying = true;
}

// The linker sends the game's calls of sqlite3_key here, under names that it fixes.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" int __real_sqlite3_key(sqlite3* db, const void* key, int length);
// With `isKeying` off, the caller is told of success though no key was set, and so goes on to read
// the file as a plain database.
extern "C" int __wrap_sqlite3_key(sqlite3* db, const void* key, int length) {
    return isKeying ? __real_sqlite3_key(db, key, length) : SQLITE_OK;
}
// NOLINTEND(bugprone-reserved-identifier)

namespace figures {
namespace {

constexpr int kManyRows = 100'000;

void run(const database::Connection& connection, const std::string& sql) {
    require(database::execute(connection.get(), sql) == SQLITE_OK, "its own SQL runs");
}

void stepAndReset(sqlite3_stmt* statement) {
    // The reset readies the statement for the next row but keeps its bindings, so the callers bind
    // every column again.
    require(sqlite3_step(statement) == SQLITE_DONE && sqlite3_reset(statement) == SQLITE_OK, "a row is written");
}

std::string lineOf(int row) {
    return "The lamp has gone out, and line " + std::to_string(row) + " knows why.";
}

/// A small room that the import reads like any other, with the row's own line in it.
std::string roomOf(int row) {
    // Attributes take single quotes, so that the room fits into a JSON string without escapes.
    return "<map width='2' height='2' tilewidth='48' tileheight='48'><layer name='Tile_Wall' width='2' height='2'>"
           "<data encoding='csv'>1,1,1,1</data></layer><objectgroup name='Objects'><object name='talk' x='0' y='0'>"
           "<properties><property name='text' value='" +
           lineOf(row) + "'/></properties></object></objectgroup></map>";
}

std::string roomPackage(int rows) {
    // The first two entries of `tiled` are the column names and the column types; the rows follow
    // in the same key_0, key_1 form.
    std::string json = R"({"gameMaster":{"tiled":[{"num":2,"key_0":"id","key_1":"tmx"},)"
                       R"({"num":2,"key_0":"INTEGER PRIMARY KEY NOT NULL","key_1":"TEXT NOT NULL"})";
    for (int row = 1; row <= rows; ++row)
        json += R"(,{"key_0":)" + std::to_string(row) + R"(,"key_1":")" + roomOf(row) + "\"}";
    return backend::makePackage(json + "]}}");
}

/// Reads the events of all slots and writes them back.
void rewriteEvents() {
    const database::Connection connection{SqliteDAO()};
    const std::string table = PlayerEventEntity::kTableName;
    run(connection, "BEGIN");
    // Four integers a row, to match the four placeholders of the insert. The rows are held in
    // memory because the table is emptied before they go back.
    std::vector<std::array<int, 4>> rows;
    const auto select = database::prepare(connection.get(), "SELECT * FROM " + table);
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        auto& row = rows.emplace_back();
        for (int column = 0; column < std::ssize(row); ++column) row[column] = sqlite3_column_int(select.get(), column);
    }
    run(connection, "DELETE FROM " + table);
    const auto insert = database::prepare(connection.get(), "INSERT INTO " + table + " VALUES (?, ?, ?, ?)");
    for (const auto& row : rows) {
        // Columns count from 0 when read, but from 1 when bound.
        for (int column = 0; column < std::ssize(row); ++column)
            sqlite3_bind_int(insert.get(), column + 1, row[column]);
        stepAndReset(insert.get());
    }
    run(connection, "COMMIT");
}

} // namespace

double openRatio() {
    Rig<support::Game> game;
    game.loadGameData();
    SqliteDAOTmpl<PlayerEntity> keyed;
    SqliteDAOTmpl<PlayerEntity> plain;
    plain.setDBPath(game.folder.path() / "plain.db");
    // sqlcipher_export copies the main database into the attached one, so both readings find the
    // same player record.
    support::RawDatabase().run("ATTACH '" + plain.getDBPath() + "' AS plain KEY ''; SELECT sqlcipher_export('plain')");

    const auto reading = [](const SqliteDAO& table, bool withKey) {
        return [&table, withKey] {
            // Set by each reading itself, before the clock starts, so the two may run in any
            // order.
            isKeying = withKey;
            return milliseconds([&] { require(table.getAllData().size() == 1, "the player record is read"); });
        };
    };
    return ratioOfMedians(1001, reading(keyed, true), reading(plain, false));
}

double importRatio() {
    const Rig<support::Game> game;
    SqliteDAO table;
    table.initParam("line",
                    {{"id", "speaker", "text"}, {"INTEGER PRIMARY KEY NOT NULL", "INTEGER NOT NULL", "TEXT NOT NULL"}});
    TextRows rows;
    // The import gets its numbers as text with six decimals: row 7 is "7.000000". The bare insert
    // below binds integers and has nothing to convert.
    for (int row = 1; row <= kManyRows; ++row) rows.push_back({std::to_string(double(row)), "2.000000", lineOf(row)});

    const auto insertBare = [&] {
        const database::Connection connection(table);
        // One transaction for all rows; without it SQLite would commit after each insert, and the
        // baseline would be far slower.
        run(connection, "BEGIN");
        const auto insert = database::prepare(connection.get(), "INSERT INTO line VALUES (?, ?, ?)");
        for (int id = 0; const auto& row : rows) {
            sqlite3_bind_int(insert.get(), 1, ++id);
            sqlite3_bind_int(insert.get(), 2, 2);
            sqlite3_bind_text(insert.get(), 3, row[2].data(), static_cast<int>(row[2].size()), nullptr);
            stepAndReset(insert.get());
        }
        run(connection, "COMMIT");
    };
    const auto intoEmptyTable = [&](std::function<void()> fill) {
        return [&table, fill] {
            // Made anew for each run, outside the timed part, since ids left from the run before
            // would clash with the primary key.
            require(table.dropTable() == 0 && table.createTable() == 0, "the table is made");
            return milliseconds(fill);
        };
    };
    return ratioOfMedians(11, intoEmptyTable([&] { require(table.insertParseData(rows) == 0, "the rows go in"); }),
                          intoEmptyTable(insertBare));
}

double importGrowth() {
    const Rig<support::Game> game;
    const auto installing = [](int rows) {
        // The package is built once, when the closure is made, so building it is not timed.
        return [bytes = roomPackage(rows)] {
            // Each starts without the other's rows to drop.
            std::filesystem::remove(SqliteDAO().getDBPath());
            return milliseconds([&] {
                ParseCenter package(kMasterType::Tmx);
                require(package.unpack(bytes) && package.install(), "the package is installed");
            });
        };
    };
    // 100,000 rows against 10,000: a cost that grows in step with the rows gives about 10, a
    // quadratic one about 100.
    return ratioOfMedians(11, installing(kManyRows), installing(kManyRows / 10));
}

double saveRatio() {
    constexpr int kSlots = 10;
    constexpr int kEvents = 2000;
    Rig<support::Game> game;
    game.loadGameData();
    game.newGame();
    GameManager& state = game.state();
    for (int event = 1; event <= kEvents; ++event) state.saveEvent(event);
    const auto saveTo = [&](int slot) {
        require(state.savePlayerSaveData({.id = slot}) && state.savePlayerData(slot), "the game is saved");
    };
    for (int slot = 1; slot <= kSlots; ++slot) saveTo(slot);
    // 10 slots of 2000 events make 20,000 rows.
    require(SqliteDAOTmpl<PlayerEventEntity>().countAlldata() == kSlots * kEvents, "every slot holds its events");

    // The save is of slot 5 alone, with its 2000 events, while `rewriteEvents` moves the 20,000
    // rows of all slots.
    return ratioOfMedians(
        31, [&] { return milliseconds([&] { saveTo(kSlots / 2); }); }, [] { return milliseconds(rewriteEvents); });
}

} // namespace figures
