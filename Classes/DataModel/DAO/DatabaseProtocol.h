#pragma once

#include <string>
#include <vector>

/// Rows of plain texts in column order, as a master-data package delivers them.
using TextRows = std::vector<std::vector<std::string>>;

/// What can be done with a table without knowing its record type. A result is 0 for success.
class DatabaseProtocol {
public:
    virtual ~DatabaseProtocol() = default;

    /// Takes the table's name and its structure: a row of column names, then a row of their SQL clauses.
    virtual void initParam(const std::string& table, const TextRows& structure) = 0;
    virtual int dropTable() = 0;
    /// Creates the table, or appends the columns that it lacks.
    virtual int createTable() = 0;
    /// Inserts all the rows or none.
    virtual int insertParseData(const TextRows& rows) = 0;
};
