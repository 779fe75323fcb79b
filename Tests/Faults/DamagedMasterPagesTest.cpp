// A database file with four flipped bytes in one page of a master table, of the schema or of the list of free pages,
// beside three saved games. Every start reaches the title: a master table is fetched again and the saves are not
// touched; a file that installing cannot mend is kept beside and its saved games are carried into a fresh one.

#include "Backend/Packages.h"
#include "GameState/StartUpTexts.h"
#include "Support/Damage.h"
#include "Support/DamagedFiles.h"
#include "Support/DatabaseTest.h"
#include "Support/Folders.h"
#include "Support/Game.h"

#include <gmock/gmock.h>

#include <sys/wait.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

constexpr int kShards = 8;
constexpr int kGames = 3;
constexpr int kFirstEvent = 5001;

enum class PageKind { Leaf, Interior, Overflow };

constexpr std::array kKindNames{"a leaf", "an interior page", "an overflow page"};

struct DamagedPage {
    PageKind kind;
    int page;
};

class ThreeSavedGames : public support::DamagedFiles {
protected:
    /// Three saved games, each with an event of its own passed.
    void saveThreeGames() {
        saveGamesPassing({kFirstEvent + 1, kFirstEvent + 2, kFirstEvent + 3});
        good_ = backend::readFile(database()).value();
        saves_ = playerRows();
        const support::RawDatabase raw;
        pageSize_ = std::stoi(raw.query("pragma page_size").at(0));
        pageCount_ = std::stoi(raw.query("pragma page_count").at(0));
    }

    static std::vector<std::string> masterTables() {
        return support::RawDatabase().query("select name from sqlite_master where type = 'table' and name not like "
                                            "'player%' order by name");
    }

    void flipFourBytes(int page) const { ASSERT_TRUE(support::flipFourBytesOfPage(database(), page, pageSize_)); }

    /// Whether the query reads to its end with that page damaged.
    bool readsWithout(int page, const std::string& sql) const {
        flipFourBytes(page);
        const bool reads = support::RawDatabase().reads(sql);
        flipFourBytes(page);
        return reads;
    }

    /// A page of each kind that the table has. A table is installed in one piece, so its pages follow its root up to
    /// the next table's; a page of its tree hides rows, one that holds only long values hides none.
    std::vector<DamagedPage> pagesOf(const std::string& table) const {
        const support::RawDatabase raw;
        const int root = std::stoi(raw.query("select rootpage from sqlite_master where name = '" + table + "'").at(0));
        const std::string higher =
            raw.query("select coalesce(min(rootpage), 0) from sqlite_master where rootpage > " + std::to_string(root))
                .at(0);
        const int end = std::stoi(higher) > 0 ? std::stoi(higher) : pageCount_ + 1;
        const std::string quoted = "\"" + table + "\"";
        std::vector<DamagedPage> pages;
        const auto has = [&](PageKind kind) { return std::ranges::count(pages, kind, &DamagedPage::kind) > 0; };
        for (int page = root + 1; page < end && !(has(PageKind::Leaf) && has(PageKind::Overflow)); ++page) {
            if (!readsWithout(page, "select * from sqlite_master")) continue;
            if (!readsWithout(page, "select rowid from " + quoted)) {
                if (!has(PageKind::Leaf)) pages.push_back({PageKind::Leaf, page});
            } else if (!has(PageKind::Overflow) && !readsWithout(page, "select * from " + quoted)) {
                pages.push_back({PageKind::Overflow, page});
            }
        }
        // The root holds the rows of a table of one page, and leads to the leaves of a larger one.
        pages.push_back({has(PageKind::Leaf) ? PageKind::Interior : PageKind::Leaf, root});
        return pages;
    }

    std::string good_;
    std::vector<std::string> saves_;
    int pageSize_ = 0;
    int pageCount_ = 0;
};

class DamagedMasterPages : public ThreeSavedGames, public testing::WithParamInterface<int> {};

TEST_P(DamagedMasterPages, AreFetchedAgainAtTheNextStartAndTheSavesAreNotTouched) {
    saveThreeGames();
    const std::vector<std::string> tables = masterTables();
    ASSERT_GE(tables.size(), static_cast<std::size_t>(kShards));
    for (std::size_t index = static_cast<std::size_t>(GetParam()) - 1; index < tables.size(); index += kShards) {
        const std::string& table = tables[index];
        // The pages are found in the file as it was saved, since each case leaves its own.
        backend::writeFile(database(), good_);
        const std::vector<std::string> content = rowsOf(table);
        for (const auto& [kind, page] : pagesOf(table)) {
            SCOPED_TRACE(table + ", " + kKindNames.at(static_cast<std::size_t>(kind)));
            backend::writeFile(database(), good_);
            flipFourBytes(page);
            ASSERT_FALSE(support::RawDatabase().reads("select * from \"" + table + "\""));
            for (int start = 1; start <= 2; ++start) {
                inOwnProcess([&] {
                    startToTitle();
                    EXPECT_EQ(activity->count("showMsg"), 0);
                });
            }
            EXPECT_EQ(rowsOf(table), content);
            EXPECT_EQ(playerRows(), saves_);
            EXPECT_FALSE(fs::exists(kept()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shard, DamagedMasterPages, testing::Range(1, kShards + 1));

class DamagedFile : public ThreeSavedGames {
protected:
    struct ProgramRun {
        int exitCode = -1;
        std::string output;
    };

    /// The desktop program on the test's data folder, with no display to show its message box on; the shell runs
    /// `shellBefore` first. Its output comes through a pipe, which no limit of a file's size binds. A program that does
    /// not end by itself is ended after a minute.
    ProgramRun runTheProgram(const std::string& shellBefore) const {
        setenv("FOLDER", folder.path().c_str(), 1);
        setenv("PROGRAM", (support::buildFolder() / "fennik").c_str(), 1);
        setenv("BEFORE", shellBefore.c_str(), 1);
        const std::string command = R"(cd "$FOLDER" && env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C )"
                                    R"(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy )"
                                    R"(sh -c 'eval "$BEFORE"; exec timeout 60 "$PROGRAM" --data-dir "$FOLDER"' 2>&1)";
        std::fflush(nullptr);
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return {};
        ProgramRun run;
        std::array<char, 4096> buffer{};
        while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
            run.output.append(buffer.data(), read);
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    /// A page for which `isThatPage` holds once it is damaged, looked for from the end of the file.
    std::optional<int> findPage(const std::function<bool()>& isThatPage) const {
        for (int page = pageCount_; page > 1; --page) {
            flipFourBytes(page);
            const bool found = isThatPage();
            flipFourBytes(page);
            if (found) return page;
        }
        return std::nullopt;
    }

    /// The start tells that the saved games were carried and keeps the damaged file, byte for byte where the start
    /// sees the damage before it writes anything; saving works.
    void expectSavesCarried(const char* locale, bool isKeptAsFound) {
        const std::string damaged = backend::readFile(database()).value();
        inOwnProcess([&] {
            support::setLocale(locale);
            startToTitle();
            ASSERT_EQ(activity->count("showMsg"), 1);
            EXPECT_EQ(std::get<std::string>(activity->argumentsOf("showMsg").front().front()),
                      salvageText({DatabaseCheck::Finding::SavesDamaged, kGames}));
            ASSERT_EQ(state().getPlayerSaves().size(), static_cast<std::size_t>(kGames));
            for (int slot = 1; slot <= kGames; ++slot) {
                newGame();
                EXPECT_TRUE(state().loadEvent(slot) && state().isPassedEvent(kFirstEvent + slot));
            }
            EXPECT_TRUE(state().savePlayerSaveData({.id = 1}) && state().savePlayerData(1));
        });
        ASSERT_TRUE(fs::exists(kept()));
        if (isKeptAsFound) {
            EXPECT_EQ(backend::readFile(kept()), damaged);
        }
        inOwnProcess([&] {
            startToTitle();
            EXPECT_EQ(activity->count("showMsg"), 0);
            EXPECT_FALSE(state().charaMap.empty());
        });
    }
};

class SchemaPages : public ThreeSavedGames {
protected:
    /// The pages past the first without which the schema does not read whole or does not parse: its leaves and
    /// interior pages, and the overflow pages of long descriptions.
    std::vector<int> schemaPages() const {
        std::vector<int> pages;
        for (int page = 2; page <= pageCount_; ++page)
            if (!readsWithout(page, "select * from sqlite_master")) pages.push_back(page);
        return pages;
    }

    /// The player's tables whose descriptions still read and parse, judged on a connection of the test's own.
    static std::set<std::string> describedPlayerTables(const std::map<std::string, std::string>& keys) {
        const support::RawDatabase raw;
        raw.run("PRAGMA writable_schema = ON");
        std::set<std::string> described;
        for (const auto& [table, key] : keys) {
            const std::string where = " from sqlite_master where rowid = " + key;
            if (!raw.reads("select *" + where)) continue;
            sqlite3* scratch = nullptr;
            sqlite3_open(":memory:", &scratch);
            if (database::execute(scratch, raw.query("select sql" + where).at(0)) == SQLITE_OK) described.insert(table);
            sqlite3_close(scratch);
        }
        return described;
    }

    /// A row of each slot in every table of slots, and a row in every other player table, so that a table lost
    /// shows.
    void fillEveryPlayerTable() {
        const support::RawDatabase raw;
        for (const std::string& table : raw.query("select name from sqlite_master where name like 'player\\_%' "
                                                  "escape '\\' and name != 'player_save_data'")) {
            const std::vector<std::string> columns = raw.query("pragma table_info(" + table + ")");
            const bool isOfSlots = std::ranges::any_of(
                columns, [](const std::string& column) { return column.find("|save_id|") != std::string::npos; });
            for (int slot = 1; slot <= (isOfSlots ? kGames : 1); ++slot) {
                raw.run("insert into " + table +
                        (isOfSlots ? " (save_id) values (" + std::to_string(slot) + ")" : " default values"));
            }
        }
        good_ = backend::readFile(database()).value();
        saves_ = playerRows();
        pageCount_ = std::stoi(raw.query("pragma page_count").at(0));
    }

    /// The keys of the player's tables in the schema, by name.
    static std::map<std::string, std::string> playerTableKeys() {
        std::map<std::string, std::string> keys;
        for (const std::string& row : support::RawDatabase().query(
                 "select name, rowid from sqlite_master where type = 'table' and name like 'player%'"))
            keys[row.substr(0, row.find('|'))] = row.substr(row.find('|') + 1);
        return keys;
    }

    /// The first leaf of the schema and its two neighbours, which are read when rows are written to it.
    std::vector<int> firstLeavesOf(const std::vector<int>& pages) const {
        std::vector<int> leaves = leavesOf(pages);
        leaves.resize(std::min<std::size_t>(leaves.size(), 3));
        return leaves;
    }

    /// The leaves of the schema among the pages, in the order of the keys that they hold.
    std::vector<int> leavesOf(const std::vector<int>& pages) const {
        std::map<int, int> leavesByFirstKey;
        for (const int page : pages) {
            flipFourBytes(page);
            const support::RawDatabase raw;
            raw.run("PRAGMA writable_schema = ON");
            for (int key = 1; key <= pageCount_; ++key) {
                if (!raw.reads("select * from sqlite_master where rowid = " + std::to_string(key))) {
                    leavesByFirstKey.emplace(key, page);
                    break;
                }
            }
            flipFourBytes(page);
        }
        std::vector<int> leaves;
        for (const auto& [key, page] : leavesByFirstKey) leaves.push_back(page);
        return leaves;
    }

    static std::vector<std::string> rowsOfTable(const std::vector<std::string>& rows, const std::string& table) {
        std::vector<std::string> taken;
        std::ranges::copy_if(rows, std::back_inserter(taken),
                             [&](const std::string& row) { return row.starts_with(table + ": "); });
        return taken;
    }
};

class DamagedSchemaPages : public SchemaPages, public testing::WithParamInterface<int> {};

TEST_P(DamagedSchemaPages, StartTwiceKeepTheFileAsFoundAndCarryTheTablesStillDescribed) {
    saveThreeGames();
    fillEveryPlayerTable();
    const std::map<std::string, std::string> keys = playerTableKeys();
    const std::vector<int> pages = schemaPages();
    ASSERT_GE(pages.size(), static_cast<std::size_t>(kShards));
    const std::vector<int> firstLeaves = firstLeavesOf(pages);
    for (std::size_t index = static_cast<std::size_t>(GetParam()) - 1; index < pages.size(); index += kShards) {
        SCOPED_TRACE("page " + std::to_string(pages[index]));
        backend::writeFile(database(), good_);
        flipFourBytes(pages[index]);
        const std::string damaged = backend::readFile(database()).value();
        const std::set<std::string> described = describedPlayerTables(keys);
        // What is described beyond a damaged page is described again in the first leaf, which has no room without
        // moving rows onto its neighbours: beyond one of those three it cannot be.
        const bool isDescribedAround = std::ranges::find(firstLeaves, pages[index]) == firstLeaves.end();
        inOwnProcess([&] {
            startToTitle();
            ASSERT_EQ(activity->count("showMsg"), 1);
            EXPECT_NE(std::get<std::string>(activity->argumentsOf("showMsg").front().front()),
                      startUpText(StartUpText::LoadFailure));
        });
        inOwnProcess([&] {
            startToTitle();
            EXPECT_EQ(activity->count("showMsg"), 0);
        });
        EXPECT_EQ(backend::readFile(kept()), damaged);
        fs::remove(kept());
        // A table is carried whole or not at all; the player's own row is written again by every start.
        const std::vector<std::string> rows = playerRows();
        for (const auto& [table, key] : keys) {
            if (table == "player") continue;
            const std::vector<std::string> carried = rowsOfTable(rows, table);
            if (isDescribedAround && described.contains(table)) {
                EXPECT_EQ(carried, rowsOfTable(saves_, table)) << table;
            } else {
                EXPECT_TRUE(carried.empty() || carried == rowsOfTable(saves_, table)) << table;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shard, DamagedSchemaPages, testing::Range(1, kShards + 1));

TEST_F(SchemaPages, OfAReadOnlyFileAreDescribedAgainOnTheSalvagesOwnCopy) {
    saveThreeGames();
    fillEveryPlayerTable();
    // Beyond the first leaves, with leaves after it: what they describe is described again on the salvage's copy.
    const std::vector<int> leaves = leavesOf(schemaPages());
    ASSERT_GT(leaves.size(), 4U);
    flipFourBytes(leaves.at(3));
    fs::permissions(database(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string damaged = backend::readFile(database()).value();
    inOwnProcess([&] {
        support::becomeAnOrdinaryUser(folder.path());
        startToTitle();
        ASSERT_EQ(activity->count("showMsg"), 1);
        EXPECT_THAT(std::get<std::string>(activity->argumentsOf("showMsg").front().front()),
                    testing::HasSubstr("The old file is kept under a new name."));
    });
    EXPECT_EQ(backend::readFile(kept()), damaged);
}

TEST_F(SchemaPages, WithTheFirstLeavesLostTellThatTheSavedGamesStayInTheKeptFile) {
    saveThreeGames();
    fillEveryPlayerTable();
    // Beyond one of the first leaves nothing can be described again: the games' table is lost with the leaf that
    // describes the player or the one that describes the slots.
    int startsWithoutGames = 0;
    for (const int leaf : firstLeavesOf(schemaPages())) {
        SCOPED_TRACE("page " + std::to_string(leaf));
        backend::writeFile(database(), good_);
        flipFourBytes(leaf);
        const std::string damaged = backend::readFile(database()).value();
        inOwnProcess([&] {
            startToTitle();
            ASSERT_EQ(activity->count("showMsg"), 1);
            const std::string told = std::get<std::string>(activity->argumentsOf("showMsg").front().front());
            if (!state().getPlayerSaves().empty()) return;
            EXPECT_THAT(told,
                        testing::HasSubstr("could not be read; they stay in the old file, kept under a new name."));
            EXPECT_THAT(told, testing::Not(testing::HasSubstr("carried over")));
        });
        startsWithoutGames += support::RawDatabase().query("select id from player_save_data").empty() ? 1 : 0;
        EXPECT_TRUE(backend::readFile(kept()) == damaged) << "the kept file is not the file as found";
        fs::remove(kept());
    }
    EXPECT_GE(startsWithoutGames, 2);
}

TEST_F(DamagedFile, ThatTheDiskWillNotLetBeMendedEndsTheStartAsFoundAndIsMendedAtAStartWithRoom) {
    saveThreeGames();
    flipFourBytes(pagesOf("player_event").back().page);
    const std::string damaged = backend::readFile(database()).value();
    struct Refused {
        std::string obstacle;
        std::string shellBefore;
        DiskRefusal refusal;
    };
    const fs::path check = folder.path() / "fennik3.db.check";
    const fs::path fresh = folder.path() / "fennik3.db.fresh";
    const std::vector<Refused> cases{
        // A folder with something in it where a copy must be written.
        {"fennik3.db.check", "", {.cause = DiskRefusal::Cause::InTheWay, .path = check}},
        {"fennik3.db.fresh", "", {.cause = DiskRefusal::Cause::InTheWay, .path = fresh}},
        // No file may grow, as on a full disk.
        {"", "trap '' XFSZ; ulimit -f 0;", {.cause = DiskRefusal::Cause::NoRoom}},
    };
    for (const Refused& refused : cases) {
        SCOPED_TRACE(refused.refusal.path.string() + refused.shellBefore);
        if (!refused.obstacle.empty()) fs::create_directories(folder.path() / refused.obstacle / "in the way");
        const auto [exitCode, output] = runTheProgram(refused.shellBefore);
        EXPECT_EQ(exitCode, EXIT_FAILURE);
        std::string told = unmendedText(refused.refusal);
        std::ranges::replace(told, '\n', ' ');
        EXPECT_THAT(output, testing::HasSubstr("fennik: " + told + "\n"));
        EXPECT_TRUE(backend::readFile(database()) == damaged) << "the file was written into";
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("fennik3.db")) {
                EXPECT_TRUE(name == "fennik3.db" || name == refused.obstacle) << name;
            }
        }
        if (!refused.obstacle.empty()) fs::remove_all(folder.path() / refused.obstacle);
    }
    inOwnProcess([&] {
        startToTitle();
        ASSERT_EQ(activity->count("showMsg"), 1);
        EXPECT_EQ(state().getPlayerSaves().size(), static_cast<std::size_t>(kGames));
    });
    EXPECT_EQ(backend::readFile(kept()), damaged);
}

TEST_F(DamagedFile, InAFolderThatTheGameMayNotWriteEndsTheStartNamingTheFolder) {
    saveThreeGames();
    flipFourBytes(pagesOf("player_event").back().page);
    const std::string damaged = backend::readFile(database()).value();
    inOwnProcess([&] {
        support::becomeAnOrdinaryUser(folder.path());
        fs::permissions(folder.path(), fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_FALSE(application.onLaunch());
        EXPECT_EQ(application.refusal(),
                  unmendedText({.cause = DiskRefusal::Cause::NotAllowed, .path = folder.path()}));
    });
    fs::permissions(folder.path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(backend::readFile(database()) == damaged) << "the file was written into";
    EXPECT_FALSE(fs::exists(kept()));
}

TEST_F(DamagedFile, WhoseSchemaLosesAPageOfMasterTablesHasItsSavesCarriedIntoAFreshOne) {
    saveThreeGames();
    // A page of the schema that holds no player table: the player's tables are made first, and the schema is read in
    // the order in which its tables were made, up to the page that does not read.
    const auto page = findPage([] {
        const support::RawDatabase raw;
        if (raw.reads("select * from sqlite_master")) return false;
        raw.run("PRAGMA writable_schema = ON");
        return raw.reads("select * from player_chara_album") && raw.reads("select * from player_area");
    });
    ASSERT_TRUE(page);
    flipFourBytes(*page);
    expectSavesCarried("ja_JP.UTF-8", true);
}

TEST_F(DamagedFile, WhoseListOfFreePagesIsDamagedHasItsSavesCarriedWhenTheDataIsInstalledAgain) {
    saveThreeGames();
    // Pages that a table held before it was dropped.
    support::RawDatabase().run("create table spare (x); insert into spare values (zeroblob(100000)); drop table spare");
    pageCount_ = std::stoi(support::RawDatabase().query("pragma page_count").at(0));
    ASSERT_GT(std::stoi(support::RawDatabase().query("pragma freelist_count").at(0)), 0);
    // Every table reads, but nothing can be written that needs a free page.
    const auto page = findPage([] {
        const support::RawDatabase raw;
        if (!raw.reads("select * from sqlite_master") || !raw.reads("select * from player_chara_album")) return false;
        const bool writes = raw.reads("begin") && raw.reads("create table probe(x)") &&
                            raw.reads("insert into probe values (zeroblob(100000))");
        raw.reads("rollback");
        return !writes && raw.reads("pragma quick_check") &&
               raw.query("pragma quick_check") != std::vector<std::string>{"ok"};
    });
    ASSERT_TRUE(page);
    flipFourBytes(*page);
    // A damaged master table has every package installed again; the install has changed the file by the time that
    // it meets the damaged list.
    flipFourBytes(pagesOf("chara").back().page);
    expectSavesCarried("en_US.UTF-8", false);
}

} // namespace
