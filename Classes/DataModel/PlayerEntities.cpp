// How the player records are read from rows and turned into rows.

#include "DataModel/PlayerEntities.h"

#include "DataModel/PlayerColumns.h"
#include "Utils/ValueMapUtil.h"

namespace {

using KTUtils::ValueMapUtil;
using player_columns::kColumns;
using player_columns::Reading;

// Turns one column into an int by the rule in `reading`. A stored 5 gives 1 under `NonZero`; under
// `IsOne` the text itself is compared, so "1" gives 1 while "5" and "01" give 0. `ByMemberType`
// leaves the switch for the plain integer read at the end.
int readInteger(const DatabaseRow& row, const char* name, Reading reading) {
    switch (reading) {
    case Reading::NonZero: return ValueMapUtil::getInteger(row, name) != 0;
    case Reading::IsOne: return ValueMapUtil::getString(row, name) == "1";
    case Reading::Truncated: return KTUtils::truncateTo<int>(ValueMapUtil::getFloat(row, name));
    case Reading::ByMemberType: break;
    }
    return ValueMapUtil::getInteger(row, name);
}

/// Reads one column into whichever kind of member it has.
template <class E>
struct MemberReader {
    const DatabaseRow& row;
    const char* name;
    Reading reading;
    E& record;

    // A column without a member is passed over, and the record stays as it was.
    void operator()(std::monostate) const {}
    void operator()(int E::*member) const { record.*member = readInteger(row, name, reading); }
    void operator()(std::int64_t E::*member) const { record.*member = ValueMapUtil::getLong(row, name); }
    void operator()(float E::*member) const { record.*member = ValueMapUtil::getFloat(row, name); }
    void operator()(std::string E::*member) const { record.*member = ValueMapUtil::getString(row, name); }
    // Any reading but `ByMemberType` goes through `readInteger` first, so one set of rules serves
    // int and bool members: a stored 2 is true under `NonZero` and false under `IsOne`.
    void operator()(bool E::*member) const {
        record.*member = reading == Reading::ByMemberType ? ValueMapUtil::getBoolean(row, name)
                                                          : readInteger(row, name, reading) != 0;
    }
};

/// Appends one member to a row. A real number goes as text, which the column's affinity turns back into a number.
template <class E>
struct MemberWriter {
    TypedRow& row;
    const E& record;

    void operator()(std::monostate) const {}
    void operator()(std::string E::*member) const { row.emplace_back(ColumnType::Text, record.*member); }
    // `std::to_string` writes six decimals: 0.25 becomes "0.250000", and finer digits are lost.
    void operator()(float E::*member) const { row.emplace_back(ColumnType::Text, std::to_string(record.*member)); }
    // Takes the int, 64-bit and bool members, as the string and float overloads win for theirs. A
    // bool is promoted to int and goes as "0" or "1".
    template <class Integer>
    void operator()(Integer E::*member) const {
        row.emplace_back(ColumnType::Integer, std::to_string(record.*member));
    }
};

// `std::visit` picks the overload by the member pointer's type, so a new kind of member needs one
// in `MemberReader` before this compiles.
template <class E>
void readColumns(const DatabaseRow& row, E& record) {
    for (const auto& column : kColumns<E>) {
        std::visit(MemberReader<E>{row, column.name, column.reading, record}, column.member);
    }
}

// A row holds types and texts but no column names. Position alone ties a value to its column, so
// whoever uses the row must follow the order of `kColumns<E>`, less the entries without a member.
template <class E>
TypedRow writeColumns(const E& record) {
    TypedRow row;
    row.reserve(kColumns<E>.size());
    for (const auto& column : kColumns<E>) std::visit(MemberWriter<E>{row, record}, column.member);
    return row;
}

} // namespace

// `*this` has the type `PlayerEntity` here, which selects that record's own column list. The
// methods below work the same way for their types.
void PlayerEntity::readRow(const DatabaseRow& row) {
    readColumns(row, *this);
}

void PlayerSaveDataEntity::readRow(const DatabaseRow& row) {
    readColumns(row, *this);
}

TypedRow PlayerSaveDataEntity::convertToMap() const {
    return writeColumns(*this);
}

void PlayerPartyEntity::readRow(const DatabaseRow& row) {
    readColumns(row, *this);
}

TypedRow PlayerPartyEntity::convertToMap() const {
    return writeColumns(*this);
}

void PlayerItemEntity::readRow(const DatabaseRow& row) {
    readColumns(row, *this);
}

TypedRow PlayerItemEntity::convertToMap() const {
    return writeColumns(*this);
}

void PlayerEventEntity::readRow(const DatabaseRow& row) {
    readColumns(row, *this);
}

TypedRow PlayerEventEntity::convertToMap() const {
    return writeColumns(*this);
}

void PlayerKeyObjectEntity::readRow(const DatabaseRow& row) {
    readColumns(row, *this);
}

// `state` is a string member, so it goes into the row as `ColumnType::Text`, unlike the integers
// around it.
TypedRow PlayerKeyObjectEntity::convertToMap() const {
    return writeColumns(*this);
}

void PlayerMaskEntity::readRow(const DatabaseRow& row) {
    readColumns(row, *this);
}

TypedRow PlayerMaskEntity::convertToMap() const {
    return writeColumns(*this);
}

void PlayerCoinEntity::readRow(const DatabaseRow& row) {
    readColumns(row, *this);
}

TypedRow PlayerCoinEntity::convertToMap() const {
    return writeColumns(*this);
}

void PlayerRankingEntity::readRow(const DatabaseRow& row) {
    readColumns(row, *this);
}

TypedRow PlayerRankingEntity::convertToMap() const {
    return writeColumns(*this);
}

void PlayerLongTapEntity::readRow(const DatabaseRow& row) {
    readColumns(row, *this);
}

TypedRow PlayerLongTapEntity::convertToMap() const {
    return writeColumns(*this);
}

void PlayerAreaEntity::readRow(const DatabaseRow& row) {
    readColumns(row, *this);
}

void PlayerAreaEntranceEntity::readRow(const DatabaseRow& row) {
    readColumns(row, *this);
}

TypedRow PlayerAreaEntranceEntity::convertToMap() const {
    return writeColumns(*this);
}

void PlayerUnlockStoryEntity::readRow(const DatabaseRow& row) {
    readColumns(row, *this);
}

TypedRow PlayerUnlockStoryEntity::convertToMap() const {
    return writeColumns(*this);
}
