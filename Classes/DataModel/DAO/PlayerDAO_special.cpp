/*
 * Builds the SQL for the player's tables from a compiled-in column list per record type. The
 * constructor turns that list into column names and clauses for the base class to create the table
 * from; an update walks the same list and writes the record's members into row 1. The defaults
 * matter beyond creation, since a new row is inserted with its id alone.
 */
#include "DataModel/DAO/PlayerDAO_special.h"

#include "DataModel/PlayerColumns.h"
#include "Engine/Core/Log.h"
#include "Utils/TimeUtil.h"

#include <boost/format.hpp>
#include <optional>

namespace {

using player_columns::kColumns;

constexpr const char* kFirstRow = "id = 1";
constexpr int kWrongIdLine = 392;

const char* typeWord(FieldType type) {
    switch (type) {
    case FieldType::PrimaryKey: return "INTEGER PRIMARY KEY";
    case FieldType::Integer: return "INTEGER";
    case FieldType::Real: return "REAL";
    case FieldType::Text: return "TEXT";
    }
    return "";
}

std::string clauseOf(FieldType type, const std::string& defaultText) {
    // A primary key gets no default, as its value is given on insert. An Integer column whose
    // default is 0 becomes INTEGER NOT NULL DEFAULT 0.
    if (type == FieldType::PrimaryKey) return str(boost::format("%1% NOT NULL") % typeWord(type));
    return str(boost::format("%1% NOT NULL DEFAULT %2%") % typeWord(type) % defaultText);
}

/// A member's value as an update writes it; nothing for a column that has no member.
template <class E>
struct MemberText {
    using Text = std::optional<std::string>;
    const E& record;

    Text operator()(std::monostate) const { return std::nullopt; }
    Text operator()(std::string E::*member) const { return record.*member; }
    // %g keeps six significant digits, so 0.1234567 is written as 0.123457.
    Text operator()(float E::*member) const { return engine::formatText("%g", record.*member); }
    template <class Integer>
    Text operator()(Integer E::*member) const {
        return std::to_string(record.*member);
    }
};

/// Every value goes as a text literal, and the column's affinity decides what is stored.
template <class E>
std::string setClauseOf(const E& record) {
    std::string clause;
    for (const auto& column : kColumns<E>) {
        const auto text = std::visit(MemberText<E>{record}, column.member);
        // The id and the columns without a member keep what the row already holds.
        if (!text || column.type == FieldType::PrimaryKey) continue;
        // Asks the clause rather than the loop's position, since the columns before this one may
        // have been skipped and a leading comma would break the statement.
        if (!clause.empty()) clause += " , ";
        clause += std::string(column.name) + " = " + SqliteDAO::sqlLiteral(*text);
    }
    return clause;
}

bool isFirstRow(int id) {
    if (id == PlayerEntity::kRowId) return true;
    engine::logError("%s function:%s line:%d", "Classes/DataModel/DAO/PlayerDAO_special.h", "updateData", kWrongIdLine);
    return false;
}

// The comma fold creates the tables in the order of the arguments and drops their result codes.
template <class... Records>
void createTablesOf() {
    (PlayerDAO<Records>::getInstance()->createTable(), ...);
}

} // namespace

template <class E>
PlayerDAO<E>* PlayerDAO<E>::getInstance() {
    static engine::Immortal<PlayerDAO> instance;
    return &*instance;
}

template <class E>
void PlayerDAO<E>::initParam() {
    for (const auto& column : kColumns<E>) {
        // The clock is read once, as the instance is constructed, and goes into the clause as a
        // plain number, so SQLite does not evaluate it anew for each row.
        const bool isNow = column.defaultText == player_columns::kNow;
        setFieldInfo(column.name, column.type,
                     isNow ? std::to_string(KTUtils::TimeUtil::getNow()) : column.defaultText);
    }
}

template <class E>
void PlayerDAO<E>::setFieldInfo(const std::string& name, FieldType type, const std::string& defaultText) {
    this->fieldNames.push_back(name);
    this->fieldTypes.push_back(clauseOf(type, defaultText));
}

template <class E>
int PlayerDAO<E>::createTable() {
    const int code = SqliteDAO::createTable();
    // The count has to follow the creation, before which there may be no table. A table that
    // already has a row is left alone, which keeps the player's record over a restart. The answer
    // is the creation's code, whatever becomes of the insert.
    if (this->tableName == PlayerEntity::kTableName && this->countAlldata() == 0) addRecord(PlayerEntity::kRowId);
    return code;
}

template <class E>
bool PlayerDAO<E>::updateData(const E& record) {
    // For a wrong id the && stops before any SQL is built or run.
    return isFirstRow(record.id) && this->updateBySentence(setClauseOf(record), kFirstRow) == 0;
}

template <class E>
bool PlayerDAO<E>::updateData(const E& record, const std::vector<SqliteDAO::TableContent>& tables) {
    return isFirstRow(record.id) && this->updateAndReplaceTables(setClauseOf(record), kFirstRow, tables) == 0;
}

template <class E>
void PlayerDAO<E>::addRecord(int id) {
    this->insertDataBySentence("id", std::to_string(id));
}

// The member bodies are in this source file, so a record type needs its instantiation here;
// without it, code elsewhere that uses its DAO would not link.
template class PlayerDAO<PlayerEntity>;
template class PlayerDAO<PlayerSaveDataEntity>;
template class PlayerDAO<PlayerPartyEntity>;
template class PlayerDAO<PlayerItemEntity>;
template class PlayerDAO<PlayerEventEntity>;
template class PlayerDAO<PlayerKeyObjectEntity>;
template class PlayerDAO<PlayerMaskEntity>;
template class PlayerDAO<PlayerCoinEntity>;
template class PlayerDAO<PlayerRankingEntity>;
template class PlayerDAO<PlayerLongTapEntity>;
template class PlayerDAO<PlayerAreaEntity>;
template class PlayerDAO<PlayerAreaEntranceEntity>;
template class PlayerDAO<PlayerUnlockStoryEntity>;

void createPlayerTables() {
    createTablesOf<PlayerEntity, PlayerSaveDataEntity, PlayerPartyEntity, PlayerItemEntity, PlayerEventEntity,
                   PlayerKeyObjectEntity, PlayerMaskEntity, PlayerCoinEntity, PlayerRankingEntity, PlayerLongTapEntity,
                   PlayerAreaEntity, PlayerAreaEntranceEntity, PlayerUnlockStoryEntity>();
}
