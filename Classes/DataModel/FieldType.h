#pragma once

/// The SQL type of a player table's column.
enum class FieldType { PrimaryKey = 0, Integer = 1, Real = 2, Text = 3 };
