#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

/// A row as it is read: the text of each column under the column's name.
using DatabaseRow = std::map<std::string, std::string, std::less<>>;

/// How the text of a value is handed to the database.
enum class ColumnType { Integer = 0, Real = 1, Text = 2 };

/// A row to be written: one value for each column of the table, in column order.
using TypedRow = std::vector<std::pair<ColumnType, std::string>>;
