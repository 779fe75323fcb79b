#pragma once

#include "DataModel/DAO/SqliteDAO.h"
#include "Engine/Core/Immortal.h"

#include <algorithm>
#include <vector>

/// Access to the table of one record type, which supplies `kTableName` and `readRow`.
template <class E>
class SqliteDAOTmpl : public SqliteDAO {
public:
    SqliteDAOTmpl() { setDBTableName(); }

    /// For a master record. A player record's object comes from `PlayerDAO`.
    static SqliteDAOTmpl* getInstance() {
        static engine::Immortal<SqliteDAOTmpl> instance;
        return &*instance;
    }

    /// Sets the members that have a column and leaves the others. A missing column reads as 0, false or empty.
    static void convertToEntity(const DatabaseRow& row, E& record) { record.readRow(row); }

    /// Replaces the list by the table's records, in table order. Answers whether the read reached the end.
    bool getAllEntityDataList(std::vector<E>& list) const {
        list.clear();
        return forEachRow([&](const DatabaseRow& row) { convertToEntity(row, list.emplace_back()); });
    }

    /// Leaves `record` alone when no row has the id. Answers whether the read reached the end.
    bool getEntityDataById(int id, E& record) const {
        std::vector<E> list;
        const bool complete = getAllEntityDataList(list);
        const auto found = std::ranges::find(list, id, &E::id);
        if (found != list.end()) record = std::move(*found);
        return complete;
    }

private:
    void setDBTableName() { tableName = E::kTableName; }
};
