// The connection and the steps of a bulk write.

#include "DataModel/DAO/SqliteDAO.h"

#include "DataModel/DAO/SqliteSupport.h"
#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Services/Files.h"
#include "Settings.h"
#include "Utils/StringUtil.h"

#include <array>
#include <openssl/evp.h>

namespace {

constexpr const char* kFileName = "fennik3.db";

// These belong to the stored format: with other values no existing file can be read.
constexpr auto kKeySalt =
    std::to_array<unsigned char>({'f', 'e', 'n', 'n', 'i', 'k', '3', '.', 'd', 'b', '/', 'k', 'e', 'y', '/', '1'});
constexpr int kKeyRounds = 10'000;
// SQLCipher takes a key as raw only when it is exactly 64 hexadecimal digits, two for each of
// these bytes; a text of another form would be stretched as a pass phrase.
constexpr int kKeyBytes = 32;

// These go to `logAssertion` with the operation's name. Being fixed, they do not follow the code
// when lines are added above it.
constexpr int kStepFailedLine = 537;
constexpr int kResetFailedLine = 558;
constexpr int kClearFailedLine = 578;
constexpr int kCommitFailedLine = 600;

/// The key in SQLCipher's raw form, or the empty text. Handed the pass phrase itself, SQLCipher would stretch it again
/// at every open, which takes a hundred times as long as the rest of a small operation.
std::string deriveRawKey() {
    constexpr std::string_view phrase = settings::kDatabasePassPhrase;
    std::array<unsigned char, kKeyBytes> key{};
    if (PKCS5_PBKDF2_HMAC(phrase.data(), phrase.size(), kKeySalt.data(), kKeySalt.size(), kKeyRounds, EVP_sha256(),
                          key.size(), key.data()) != 1) {
        return {};
    }
    std::string text = "x'";
    // The leading zero matters: a byte of 10 must give "0A", or the digits after it would shift.
    for (const unsigned char byte : key) text += engine::formatText("%02X", byte);
    return text + "'";
}

// SQLite's message is replaced by that of the rollback, so callers log the failure first.
// Afterwards the caller's statement is null and must not be stepped again.
void abandon(sqlite3* db, SqliteDAO::Statement& statement) {
    database::execute(db, "ROLLBACK;");
    statement.reset();
}

} // namespace

void SqliteDAO::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteDAO::SqliteDAO() : dbPath(engine::files::writablePath() + kFileName) {
    engine::log("path:%s", dbPath.c_str());
}

// A quote inside the text is doubled: it's becomes 'it''s'.
std::string SqliteDAO::sqlLiteral(const std::string& text) {
    // A NUL would end the statement in the middle of the literal.
    return "'" + KTUtils::StringUtil::replaceWord(text.substr(0, text.find('\0')), "'", "''") + "'";
}

int SqliteDAO::sqliteOpen(sqlite3** db) const {
    const int code = sqlite3_open(dbPath.c_str(), db);
    return code == SQLITE_OK ? sqliteKeyOpen(db) : code;
}

namespace {

// Derived at the first call and kept from then on, an empty result too, so a failed derivation is
// not tried again.
const std::string& rawKey() {
    static engine::Immortal<std::string> key(deriveRawKey());
    return *key;
}

} // namespace

int SqliteDAO::sqliteKeyOpen(sqlite3** db) {
    if (rawKey().empty()) return SQLITE_ERROR;
    // This does not test the key against the file. A wrong key shows only when a later statement
    // reads a page.
    return sqlite3_key(*db, rawKey().data(), static_cast<int>(rawKey().size()));
}

int SqliteDAO::attachKeyed(sqlite3* db, const std::string& path, const std::string& schema) {
    if (rawKey().empty()) return SQLITE_ERROR;
    sqlite3_stmt* statement = nullptr;
    // The path and the key are bound, but the schema name becomes part of the text, so it must be
    // a plain identifier such as "old".
    int code = sqlite3_prepare_v2(db, ("ATTACH DATABASE ?1 AS " + schema + " KEY ?2").c_str(), -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, path.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, rawKey().data(), static_cast<int>(rawKey().size()), SQLITE_STATIC);
        // ATTACH gives no rows, so a single step finishes it. The error code is taken before the
        // statement is finalized.
        code = sqlite3_step(statement) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    }
    sqlite3_finalize(statement);
    return code;
}

void SqliteDAO::sqliteClose(sqlite3** db) {
    // SQLite refuses to close a connection that still has an unfinalized statement, so every
    // `Statement` on it must be gone by now. The caller's pointer is left as it was and must not
    // be used again.
    sqlite3_close(*db);
}

// For statements that give no rows: SQLITE_ROW counts as a failure here as well.
int SqliteDAO::execSQL(sqlite3* db, Statement& statement) {
    const int code = sqlite3_step(statement.get());
    if (code == SQLITE_DONE) return code;
    engine::logError("SQL実行失敗 : %d , 原因：%s", code, sqlite3_errmsg(db));
    abandon(db, statement);
    database::logAssertion("execSQL", kStepFailedLine);
    return kFailed;
}

// Unlike `execSQL`, a failure here leaves the transaction open and the statement alive; ending
// both is up to the caller.
int SqliteDAO::execReset(sqlite3* db, Statement& statement) {
    const int code = sqlite3_reset(statement.get());
    if (code == SQLITE_OK) return code;
    engine::logError("リセット失敗 : %d , 原因：%s", code, sqlite3_errmsg(db));
    database::logAssertion("execReset", kResetFailedLine);
    return kFailed;
}

// A reset keeps the bound values, so without this a parameter that the next row does not bind
// would repeat the last row's value instead of being NULL.
int SqliteDAO::execClear(sqlite3* db, Statement& statement) {
    const int code = sqlite3_clear_bindings(statement.get());
    if (code == SQLITE_OK) return code;
    engine::logError("クリアバインディング失敗 : %d , 原因：%s", code, sqlite3_errmsg(db));
    database::logAssertion("execClear", kClearFailedLine);
    return kFailed;
}

int SqliteDAO::execCommit(sqlite3* db, Statement& statement) {
    const int code = database::execute(db, "COMMIT;");
    if (code == SQLITE_OK) return code;
    engine::logError("コミット失敗 : %d , 原因：%s", code, sqlite3_errmsg(db));
    // A COMMIT that fails, as on a busy file, can leave the transaction open, so it is ended here.
    abandon(db, statement);
    database::logAssertion("execCommit", kCommitFailedLine);
    return kFailed;
}

// Begins no transaction of its own: inside the caller's, a rollback brings the rows back.
int SqliteDAO::execDeleteAll(sqlite3* db) const {
    const std::string sql = engine::formatText("DELETE FROM %s", tableName.c_str());
    engine::log("SQL : %s", sql.c_str());
    return database::execute(db, sql);
}
