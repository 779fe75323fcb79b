#pragma once

#include "DataModel/DAO/SqliteDAOTmpl.h"
#include "DataModel/FieldType.h"
#include "DataModel/PlayerEntities.h"

#include <string>
#include <vector>

/// Access to the table of one of the thirteen player records. Unlike a master table, it has its columns compiled in.
template <class E>
class PlayerDAO : public SqliteDAOTmpl<E> {
public:
    PlayerDAO() { initParam(); }

    static PlayerDAO* getInstance();

    using SqliteDAO::initParam;
    /// Also gives an empty "player" table its one row.
    int createTable() override;

    /// Writes the record into row 1, and refuses one with another id. Answers whether it succeeded.
    bool updateData(const E& record);
    /// The same, in one transaction with replacing the rows of other tables.
    bool updateData(const E& record, const std::vector<SqliteDAO::TableContent>& tables);
    /// Inserts a row in which all but the id is at its default.
    void addRecord(int id);

private:
    void initParam();
    /// The default goes into the clause as it stands.
    void setFieldInfo(const std::string& name, FieldType type, const std::string& defaultText);
};

/// Creates the player's tables, or appends the columns that those of an older version lack. Failures are only logged.
void createPlayerTables();
