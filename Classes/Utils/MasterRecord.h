#pragma once

#include "Engine/Core/Log.h"

#include <map>

/// The master record that a room or a script names. Null, and an error line, when its table lacks it.
template <class Record>
const Record* requireRecord(const std::map<int, Record>& records, int id) {
    if (const auto found = records.find(id); found != records.end()) return &found->second;
    engine::logError("The table \"%s\" has no record %d", Record::kTableName, id);
    return nullptr;
}
