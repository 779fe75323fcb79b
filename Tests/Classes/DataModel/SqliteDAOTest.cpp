/*
 * Runs SqliteDAOTmpl<TalkEntity> against an encrypted database file and checks what its calls
 * return and log, and what the file holds afterwards. The fixture describes a table of three
 * columns and fills it; the tests then damage the file, move its path, block a write, or pass in
 * bad structures, rows and sentences. Contents are mostly read back through the `query` helper
 * rather than the class's own getters, so a fault in reading cannot hide one in writing. initParam
 * has to come first, since it gives the object its table name and columns.
 */
#include "DataModel/DAO/SqliteDAOTmpl.h"
#include "DataModel/EventEntities.h"
#include "Engine/Services/Files.h"
#include "Support/DatabaseTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

const std::string kKey = "INTEGER PRIMARY KEY NOT NULL";
const std::string kInteger = "INTEGER NOT NULL";
const std::string kText = "TEXT NOT NULL";
// The first row holds the column names and the second the clause for the column at the same index,
// so both must have the same length.
const TextRows kTalkStructure{{"id", "charaId", "text"}, {kKey, kInteger, kText}};

// Follows the column order of kTalkStructure with charaId fixed at 0; each value travels as text
// beside the type it is to be bound as.
TypedRow line(int id, const std::string& text) {
    return {{ColumnType::Integer, std::to_string(id)}, {ColumnType::Integer, "0"}, {ColumnType::Text, text}};
}

class Database : public support::DatabaseTest {
protected:
    // A failed ASSERT here returns from this helper only: the test is marked as failed but its
    // body runs on.
    void installTalk(const TextRows& rows = {{"1", "1", "Who's there?"}, {"2", "5", "100% wax"}}) {
        talk.initParam("talk", kTalkStructure);
        ASSERT_EQ(talk.createTable(), 0);
        ASSERT_EQ(talk.insertParseData(rows), 0);
    }
    static std::vector<std::string> texts() { return query("select text from talk"); }

    /// Tries every kind of operation on a file that cannot be read.
    void expectAllToFailAndLeaveTheFile() {
        // Bytes are compared rather than rows, because the rows can no longer be read; any write
        // at all would show.
        const std::string before = fileBytes();
        talk.initParam("talk", kTalkStructure);
        // Starts with one element, so the check below proves that a failed read empties the list
        // instead of leaving old entries in it.
        std::vector<TalkEntity> lines(1);

        EXPECT_FALSE(talk.getAllEntityDataList(lines));
        EXPECT_THAT(lines, IsEmpty());
        EXPECT_NE(talk.createTable(), 0);
        EXPECT_NE(talk.dropTable(), 0);
        EXPECT_NE(talk.alterTable(1), 0);
        EXPECT_NE(talk.deleteAll(), 0);
        EXPECT_EQ(talk.insertMultipleRecords({line(1, "new")}, true), 1);
        EXPECT_EQ(fileBytes(), before);
    }

    SqliteDAOTmpl<TalkEntity> talk;
};

// ---- The file ----

TEST_F(Database, TheFileIsEncrypted) {
    installTalk();
    EXPECT_THAT(fileBytes(), Not(IsEmpty()));
    // An unencrypted database begins with "SQLite", and would show the table name in its schema
    // and "wax" in the second row.
    for (const char* plain : {"SQLite", "talk", "wax"}) EXPECT_THAT(fileBytes(), Not(HasSubstr(plain)));
}

TEST_F(Database, AFileWithAnotherKeyIsLeftAsItWas) {
    installTalk();
    // Encrypts the file anew under a different key, so the key that the class uses no longer opens
    // it.
    run("PRAGMA rekey = 'another pass phrase'");
    expectAllToFailAndLeaveTheFile();
}

TEST_F(Database, ADamagedFileIsLeftAsItWas) {
    installTalk();
    std::string bytes = fileBytes();
    // Flips one bit in the first page. That page holds the schema and is needed before any table
    // can be found, so every operation fails and not just the reading of some rows.
    bytes[200] ^= 1;
    engine::files::write(talk.getDBPath(), bytes);
    expectAllToFailAndLeaveTheFile();
}

TEST_F(Database, AReadThatBreaksOffSaysSo) {
    TextRows rows;
    // Over 20,000 bytes of text spread the table across several pages, so that a read can begin
    // well and fail later.
    for (int id = 1; id <= 200; ++id) rows.push_back({std::to_string(id), "0", std::string(100, 'a')});
    installTalk(rows);
    bool complete = false;
    EXPECT_EQ(talk.getAllData(&complete).size(), rows.size());
    EXPECT_TRUE(complete);

    std::string bytes = fileBytes();
    // This byte lies near the end of the file; the schema at its start stays readable, so the read
    // starts and then breaks off.
    bytes[bytes.size() - 200] ^= 1;
    engine::files::write(talk.getDBPath(), bytes);
    EXPECT_LT(talk.getAllData(&complete).size(), rows.size());
    EXPECT_FALSE(complete);
}

TEST_F(Database, EachOperationHasItsAnswerToAFileThatDoesNotOpen) {
    talk.initParam("talk", kTalkStructure);
    // SQLite creates a missing file but not a missing folder, so opening fails.
    talk.setDBPath(folder.path() / "missing" / "fennik3.db");
    log.clear();

    EXPECT_THAT(talk.getDataById(1), IsEmpty());
    EXPECT_EQ(talk.insertParseData({}), 1);
    // The two calls above fail without a word in the log; getAllData then adds exactly two lines.
    EXPECT_THAT(log.lines(), IsEmpty());
    EXPECT_THAT(talk.getAllData(), IsEmpty());
    EXPECT_THAT(log.lines(), ElementsAre(HasSubstr(" function:getAllData line:796"), "DBopen失敗"));
    // -1 keeps a failed count apart from an empty table, which counts 0.
    EXPECT_EQ(talk.countAlldata(), -1);
    EXPECT_EQ(talk.dropTable(), 1);
    // From here on SQLite's own code is handed on, where dropTable and insertParseData answer a
    // plain 1.
    EXPECT_EQ(talk.createTable(), SQLITE_CANTOPEN);
    EXPECT_EQ(talk.alterTable(0), SQLITE_CANTOPEN);
    EXPECT_EQ(talk.deleteAll(), SQLITE_CANTOPEN);
}

// ---- Tables ----

TEST_F(Database, AMissingTableNeedsNoDropping) {
    installTalk();
    EXPECT_EQ(talk.dropTable(), 0);
    EXPECT_EQ(talk.dropTable(), 0);
    EXPECT_EQ(talk.alterTable(1), 0);
    // The first drop finds its table, so the two notices belong to the two calls after it.
    EXPECT_EQ(log.count("talkは存在していない"), 2);
    EXPECT_EQ(talk.countAlldata(), 0);
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(Database, AMigrationStopsAtTheColumnThatCannotBeAddedAndSaysSo) {
    run("create table talk (id INTEGER); insert into talk values (1)");
    talk.initParam("talk", {{"id", "a", "b", "c"}, {kKey, "INTEGER DEFAULT 7", kInteger, "INTEGER DEFAULT 9"}});

    EXPECT_EQ(talk.createTable(), SQLITE_ERROR);
    // Column a went in with its default of 7. SQLite refuses b, which is NOT NULL without a
    // default, and c was not tried after that.
    EXPECT_THAT(query("select * from talk"), ElementsAre("1|7"));
    EXPECT_EQ(talk.alterTable(1), SQLITE_ERROR);
    // The argument is the index of the first column to add. Starting at 3 passes over b, so c is
    // added and the old row reads 1|7|9.
    EXPECT_EQ(talk.alterTable(3), 0);
    EXPECT_THAT(query("select * from talk"), ElementsAre("1|7|9"));
}

TEST_F(Database, AnIncompleteColumnListTouchesNothing) {
    // In turn: nothing at all, a clause without a name, and two names that share one clause.
    for (const TextRows& structure : {TextRows{}, TextRows{{}, {kKey}}, TextRows{{"id", "text"}, {kKey}}}) {
        talk.initParam("talk", structure);
        EXPECT_EQ(talk.createTable(), 1);
        EXPECT_EQ(talk.alterTable(0), 1);
        EXPECT_FALSE(SqliteDAO::isValidStructure(structure));
    }
    talk.initParam("talk", kTalkStructure);
    // Three columns have the indexes 0 to 2, so -1 and 3 both fall outside.
    EXPECT_EQ(talk.alterTable(-1), 1);
    EXPECT_EQ(talk.alterTable(3), 1);
    // There is not even an empty file, so the calls were refused before anything was written.
    EXPECT_FALSE(std::filesystem::exists(talk.getDBPath()));
}

TEST_F(Database, ADownloadedStructureCannotRunSql) {
    run("create table player (id INTEGER)");
    // In turn: SQL inside a clause, SQL inside a name, a name given twice, a reserved word and an
    // empty name. SQL cannot bind names or clauses as parameters, so they have to be checked
    // before they become part of a statement.
    const TextRows hostile[] = {
        {{"id"}, {"INTEGER); DROP TABLE player; --"}},
        {{"id INTEGER); DROP TABLE player; --"}, {kKey}},
        {{"id", "id"}, {kKey, kText}},
        {{"id", "select"}, {kKey, kText}},
        {{"id", ""}, {kKey, kText}},
    };
    for (const TextRows& structure : hostile) {
        EXPECT_FALSE(SqliteDAO::isValidStructure(structure)) << structure[0].back();
        talk.initParam("talk", structure);
        EXPECT_EQ(talk.createTable(), 1);
    }
    EXPECT_THAT(query("select name from sqlite_master"), ElementsAre("player"));
    // `desc` is a keyword too, but one that SQLite accepts as a bare name, so it must pass where
    // `select` does not.
    EXPECT_TRUE(SqliteDAO::isValidStructure({{"id", "desc", "bg_r"}, {kKey, kText, kInteger}}));
}

// ---- Bulk writes ----

TEST_F(Database, AnImportBindsEachTextAsItsClauseAsks) {
    talk.initParam("talk", {{"id", "i", "r", "t", "other"}, {kKey, kInteger, "REAL NOT NULL", kText, "INTEGER"}});
    talk.createTable();
    // Numbers that cannot be read or do not fit become 0, and " -3.500000" is cut to -3. A text
    // column keeps "1.250000" as it is but ends at a NUL byte. `other` gets NULL although the rows
    // hold 1 for it, and a sixth cell is ignored.
    EXPECT_EQ(talk.insertParseData({
                  {"", "abc", "", "", "1"},
                  {"1.000000", " -3.500000", "100", "1.250000", "1", "surplus"},
                  {"2", "99999999999999999999", "1e999", std::string("cut\0off", 7), "1"},
              }),
              0);
    EXPECT_THAT(query("select * from talk"),
                ElementsAre("0|0|0.0||NULL", "1|-3|100.0|1.250000|NULL", "2|0|0.0|cut|NULL"));
    // NULL comes back as an empty string under its column name, so `at` does not throw.
    EXPECT_EQ(talk.getAllData()[1].at("other"), "");
}

TEST_F(Database, OneBadRowUndoesTheWholeWrite) {
    installTalk();
    const auto before = texts();

    EXPECT_EQ(talk.insertParseData({{"3", "0", "good"}, {"1", "0", "taken id"}}), 1);
    EXPECT_TRUE(log.contains("SQL実行失敗 : 19"));
    // The second row has two cells for three columns, and takes the good first row down with it.
    EXPECT_EQ(talk.insertParseData({{"3", "0", "good"}, {"4", "0"}}), 1);
    EXPECT_EQ(talk.insertMultipleRecords({line(3, "good"), line(3, "twice")}, true), 1);
    EXPECT_EQ(talk.insertMultipleRecords({line(3, "good"), {{ColumnType::Integer, "4"}}}, true), 1);
    // Replacing with an empty list is refused, so it cannot wipe the table; merely adding an empty
    // list succeeds with 0.
    EXPECT_EQ(talk.insertMultipleRecords({}, true), 1);
    talk.setDBField({"id", "unknown"});
    EXPECT_EQ(talk.insertMultipleRecords({line(3, "good")}, true), 1);
    EXPECT_EQ(texts(), before);
}

TEST_F(Database, AReplaceWhoseDeleteFailsAddsNothing) {
    installTalk();
    // The insert alone would succeed, so the count of 2 shows that the write stops where its
    // delete does. The trigger fires per row and therefore needs the rows that installTalk added.
    run("create trigger keep before delete on talk begin select raise(abort, 'no'); end");
    EXPECT_EQ(talk.insertMultipleRecords({line(3, "new")}, true), 1);
    EXPECT_EQ(talk.countAlldata(), 2);
}

TEST_F(Database, ACommitThatAReaderHoldsUpIsRolledBack) {
    installTalk();
    {
        const support::RawDatabase reader;
        // BEGIN alone takes no lock; the select does, and the open transaction keeps it. The
        // writer can prepare its changes beside this reader but cannot commit them.
        reader.run("BEGIN; select * from talk");
        EXPECT_EQ(talk.insertMultipleRecords({line(3, "new")}, true), 1);
        EXPECT_TRUE(log.contains("コミット失敗 : 5"));
    }
    // The reader is closed by now. Two rows mean that the delete was undone as well as the insert.
    EXPECT_EQ(talk.countAlldata(), 2);
}

TEST_F(Database, RowsAreAddedOrReplaceTheOldOnes) {
    installTalk({{"1", "0", "old"}});
    EXPECT_EQ(talk.insertMultipleRecords({}, false), 0);
    EXPECT_EQ(talk.insertMultipleRecords({line(2, "added")}, false), 0);
    EXPECT_THAT(texts(), ElementsAre("old", "added"));
    // The type in the row decides the binding, not the column's clause: "x" as an integer becomes
    // 0, while 2.5 stays a real number even in the INTEGER column charaId.
    EXPECT_EQ(talk.insertMultipleRecords(
                  {{{ColumnType::Integer, "x"}, {ColumnType::Real, "2.5"}, {ColumnType::Text, ""}}}, true),
              0);
    EXPECT_THAT(query("select * from talk"), ElementsAre("0|2.5|"));
}

// ---- Sentences ----

TEST_F(Database, SentencesWriteAndHandOnSqlitesCode) {
    installTalk({{"1", "0", "one"}});
    EXPECT_EQ(talk.insertDataBySentence("id, charaId, text", "2, 0, " + SqliteDAO::sqlLiteral("it's")), 0);
    EXPECT_TRUE(log.contains("OK! 0, "));
    EXPECT_EQ(talk.insertDataBySentence("id, charaId, text", "2, 0, ''"), SQLITE_CONSTRAINT);
    EXPECT_EQ(talk.replaceBySentence("id, charaId, text", "1, 0, 'replaced'"), 0);
    // An empty condition updates every row: both get 4, and the next call then sets the row with
    // id 2 to 5.
    EXPECT_EQ(talk.updateBySentence("charaId = 4", ""), 0);
    EXPECT_EQ(talk.updateBySentence("charaId = 5", "id = 2"), 0);
    // A deletion without a condition is an error instead and removes nothing; emptying the table
    // is left to deleteAll.
    EXPECT_EQ(talk.deleteBySentence(""), SQLITE_ERROR);
    EXPECT_THAT(query("select * from talk"), ElementsAre("1|4|replaced", "2|5|it's"));

    EXPECT_EQ(talk.deleteBySentence("id = 1"), 0);
    EXPECT_THAT(texts(), ElementsAre("it's"));
    EXPECT_EQ(talk.deleteAll(), 0);
    EXPECT_THAT(texts(), IsEmpty());
}

TEST_F(Database, RowsAreFoundByConditionValuesAndId) {
    installTalk();
    const DatabaseRow first{{"id", "1"}, {"charaId", "1"}, {"text", "Who's there?"}};
    const DatabaseRow second{{"id", "2"}, {"charaId", "5"}, {"text", "100% wax"}};

    EXPECT_THAT(talk.getDataBySentence("id > 0", -1), ElementsAre(first, second));
    // Both rows match. The descending order puts id 2 first and the limit of 1 keeps it alone,
    // whereas -1 above sets no limit.
    EXPECT_THAT(talk.getDataBySentence("text like '%e%' or id = 2 order by id desc", 1), ElementsAre(second));
    EXPECT_THAT(talk.getDataByCondition({{"text", "Who's there?"}, {"id", "1"}}), ElementsAre(first));
    // The conditions come out ordered by column name, id before text, although text was given
    // first.
    EXPECT_TRUE(log.contains("sql :  id = '1'  and  text = 'Who''s there?' "));
    // Without doubled quotes this value would close the literal and give text = '' or '1' = '1',
    // which matches every row.
    EXPECT_THAT(talk.getDataByCondition({{"text", "' or '1' = '1"}}), IsEmpty());
    EXPECT_THAT(talk.getDataByCondition({}), IsEmpty());
    EXPECT_EQ(talk.getDataById(2), second);
    EXPECT_EQ(talk.getOneDataById(3, "text"), "");
    // getOneDataById looks in the first column of the field list, so 5 now finds the row whose id
    // is 2. getEntityDataById below still goes by id.
    talk.setDBField({"charaId"});
    EXPECT_EQ(talk.getOneDataById(5, "text"), "100% wax");

    TalkEntity record{.text = "untouched"};
    // A missing row is no failure: the result is true and the record keeps what it held.
    EXPECT_TRUE(talk.getEntityDataById(3, record));
    EXPECT_EQ(record.text, "untouched");
    talk.getEntityDataById(2, record);
    EXPECT_EQ(record.text, "100% wax");
}

TEST_F(Database, DumpsListEveryValueUnderATitleThatMayBeNull) {
    log.clear();
    // The value %s must come out unchanged, which it would not if the text were used as a format
    // string.
    SqliteDAO::dumpTable({{{"id", "%s"}}}, "talk");
    SqliteDAO::dumpRecord({{"id", "1"}}, nullptr);
    EXPECT_THAT(log.lines(),
                ElementsAre("\n[DUMP]-------------> talk", "    [DUMP RECORD]-------->", "    key[id] value[%s]",
                            "    [DUMP RECORD]--------<", "[DUMP]<------------- talk\n", "[DUMP_RECORD]-------------> ",
                            "key[id] value[1]", "[DUMP_RECORD]<-------------"));
}

// ---- Property lists ----

class PropertyListImport : public Database {
protected:
    // The number serves both as the suffix of the key and as the row's id. The text goes in
    // unescaped, so it must not contain < or &.
    static std::string entry(int number, const std::string& text) {
        const std::string id = std::to_string(number);
        return "<key>data" + id + "</key><array><integer>" + id + "</integer><string>0</string><string>" + text +
               "</string></array>";
    }
    void importList(const std::string& content) {
        talk.insertFromPlist(folder.write("rows.plist", "<plist><dict>" + content + "</dict></plist>"));
    }
    static std::string rows(const std::string& count, const std::string& entries) {
        return "<key>dataNum</key><string>" + count + "</string><key>dict</key><dict>" + entries + "</dict>";
    }
};

TEST_F(PropertyListImport, ARefusedOrAbsentRowDoesNotStopTheOthers) {
    installTalk({{"1", "0", "old"}});
    // "3 rows" counts as 3, so data1 to data3 are looked for: data1 has a taken id, data2 is
    // absent, data3 goes in and data4 is left out.
    importList(rows("3 rows", entry(4, "beyond the count") + entry(3, "it's new") + entry(1, "taken id")));
    EXPECT_THAT(texts(), ElementsAre("old", "it's new"));
    EXPECT_EQ(log.count("function:insertFromPlist"), 2);
}

TEST_F(PropertyListImport, ABadListWritesNothing) {
    installTalk({});
    // In turn: no count, no dict, an entry that is no array, a cell that is no text, an enormous
    // count, and broken XML. Several begin with a good entry, so the list has to be checked before
    // its first row is written.
    const std::string badLists[] = {
        "<key>dict</key><dict>" + entry(1, "no count") + "</dict>",
        "<key>dataNum</key><string>1</string>",
        rows("2", entry(1, "good") + "<key>data2</key><string>no array</string>"),
        rows("2", entry(1, "good") + "<key>data2</key><array><array/></array>"),
        rows("2000000000", entry(1, "good")),
        "<key>broken",
    };
    for (const std::string& list : badLists) {
        log.clear();
        importList(list);
        EXPECT_TRUE(log.contains("is no property list of table rows")) << list;
    }
    EXPECT_THAT(texts(), IsEmpty());
}

} // namespace
