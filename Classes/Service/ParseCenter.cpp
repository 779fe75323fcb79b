/*
 * Turns a zipped master data package into database tables. unpack extracts and unscrambles the
 * JSON, and dataParse splits each expected table into structure rows and data rows in results_,
 * then checks the room maps. A failure in dataParse empties results_, so install, which must come
 * afterwards, has nothing to write. isInstalled compares a parsed version package with what the
 * database already holds.
 */
#include "Service/ParseCenter.h"

#include "DataModel/AppEntities.h"
#include "DataModel/DAO/SqliteDAOTmpl.h"
#include "DataModel/EventEntities.h"
#include "DataModel/WorldEntities.h"
#include "Engine/Core/Log.h"
#include "Engine/Services/Json.h"
#include "Engine/Services/Zip.h"
#include "Engine/TileMap/TmxDocument.h"
#include "Utils/Codec/Scramble.h"

#include <utility>

namespace {

namespace json = engine::json;

// A table's first two rows describe its columns, and the first of these holds their names.
constexpr std::size_t kStructureRows = 2;

template <class... Entities>
std::map<std::string, DatabaseProtocol*> tablesOf() {
    // The map sorts by table name, so parsing and installing follow that order and not the order
    // of the type list.
    return {{Entities::kTableName, SqliteDAOTmpl<Entities>::getInstance()}...};
}

std::map<std::string, DatabaseProtocol*> tablesOfKind(kMasterType kind) {
    // A package must contain every table listed for its kind, so adding an entity here makes
    // packages without its table fail.
    switch (kind) {
    case kMasterType::Version: return tablesOf<VersionInfoEntity>();
    case kMasterType::Game:
        return tablesOf<EventInfoEntity, EventQuestionActionEntity, CharaEntity, TalkEntity, SoundEntity, ItemEntity,
                        EventChoiceEntity, LongTapEntity, LongTapEventEntity, CombineEntity, QuestionEntity,
                        AnswerEntity, EventPuzzleEntity, HintEntity, DeadEntity, RoomEntity, StoryEntity, MaskEntity,
                        WordEntity, ParameterEntity, LocalPushEntity, MozeniEntity, TileEntity, AreaEntity,
                        AreaEntranceEntity, ScrollMapEntity, MonologueEntity>();
    case kMasterType::Tmx: return tablesOf<TmxEntity>();
    case kMasterType::Banner: return tablesOf<BannerEntity, BannerUrlEntity>();
    }
    // A kind outside the enum gets no tables; results_ then stays empty and install returns false.
    return {};
}

std::string keyOf(std::size_t position) {
    return "key_" + std::to_string(position);
}

/// A parsed row as the game will read it from the table.
template <class Record>
Record recordOf(const std::vector<std::string>& names, const std::vector<std::string>& texts) {
    DatabaseRow row;
    // Names and texts run in parallel; parseInsertData refuses a row with fewer texts than there
    // are names.
    for (std::size_t column = 0; column < names.size(); ++column) row[names[column]] = texts[column];
    Record record;
    // Reading through readRow gives the values the same conversion as a database row, so that
    // parsed and stored records can be compared.
    record.readRow(row);
    return record;
}

/// Whether the stored table reads as the same records as the parsed rows. Columns that the record does not know are
/// not compared.
template <class Record>
bool holdsRecords(const TextRows& structure, const TextRows& rows) {
    std::vector<Record> stored;
    if (!SqliteDAOTmpl<Record>::getInstance()->getAllEntityDataList(stored) || stored.size() != rows.size())
        return false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows are compared by position, so the same records in another order count as different.
        if (!(recordOf<Record>(structure.front(), rows[i]) == stored[i])) return false;
    }
    return true;
}

} // namespace

std::string_view masterFileName(kMasterType kind) {
    // The names stand in the order of the enum's values and must be kept in step with it. A value
    // outside the range gives an empty name.
    constexpr std::array<std::string_view, 4> names{"version-master", "game", "tmx", "banner"};
    const auto index = static_cast<std::size_t>(kind);
    return index < names.size() ? names[index] : std::string_view();
}

ParseCenter::ParseCenter(kMasterType kind) : tables_(tablesOfKind(kind)) {}

bool ParseCenter::unpack(std::string_view package) {
    // Only the archive's first entry is read; further entries have no effect.
    auto entry = engine::zip::readFirstEntry(package);
    if (!entry) {
        engine::logError("the package is no readable zip archive");
        return false;
    }
    engine::log("unzip size[%ld]", static_cast<long>(entry->size()));
    // The entry is still scrambled here, and dataParse expects plain JSON.
    const std::string document = scramble(std::move(*entry));
    return dataParse(document.data(), static_cast<long>(document.size()));
}

bool ParseCenter::dataParse(const char* data, long length) {
    // Dropped first, so that a failed parse cannot leave an earlier package's rows for install.
    results_.clear();
    const auto document = json::parse({data, static_cast<std::size_t>(length)});
    if (!json::member<picojson::object>(document, "gameMaster")) {
        engine::logError("error");
        return false;
    }
    for (const auto& [table, dao] : tables_) {
        if (parseTable(table, document.get("gameMaster"))) continue;
        engine::logError("the package's table \"%s\" is missing or malformed", table.c_str());
        results_.clear();
        return false;
    }
    // These checks read the rows just parsed, so they come after the loop. A package without room
    // maps passes both.
    if (!areRoomMapsNumberedByPlace() || !areRoomMapsReadable()) {
        results_.clear();
        return false;
    }
    return true;
}

// Checks that map ids run 1, 2, 3 and so on in row order. Ids 1, 2, 4 fail at row 3, since a room
// would take the wrong map from there. The comparison handles signs, so a negative id cannot match
// a row by wrapping round.
bool ParseCenter::areRoomMapsNumberedByPlace() const {
    const std::vector<TmxEntity> maps = recordsOf<TmxEntity>(Source::Package);
    for (std::size_t row = 1; row <= maps.size(); ++row) {
        const int id = maps[row - 1].id;
        if (std::cmp_equal(id, row)) continue;
        engine::logError("the package's room map in row %zu has the id %d, and a room takes the map of id n from row n",
                         row, id);
        return false;
    }
    return true;
}

bool ParseCenter::areRoomMapsReadable() const {
    const std::vector<TmxEntity> maps = recordsOf<TmxEntity>(Source::Package);
    // Without maps there is nothing to check, and the rooms need not be read from the database.
    if (maps.empty()) return true;
    const std::set<int> used = usedRoomMaps();
    // Read as the room will be built, within the same bounds; the document is not kept.
    for (const TmxEntity& map : maps) {
        if (engine::TmxDocument::parse(map.tmx)) continue;
        // An unreadable map is fatal only if a room needs it; otherwise it is logged and the
        // package stays acceptable.
        if (!used.contains(map.id)) {
            engine::log("the package's room map %d cannot be read, and no room uses it", map.id);
            continue;
        }
        engine::logError("the package's room map %d cannot be read", map.id);
        return false;
    }
    return true;
}

// Collects the ids of the maps that rooms are built from. With rooms 1, 2 and 3, and scroll rows
// giving room 2 the maps 7 and 8, the result is 1, 3, 7 and 8. A package of maps brings no room
// tables, so those come from the database.
std::set<int> ParseCenter::usedRoomMaps() const {
    const std::vector<ScrollMapEntity> scrollRows = recordsOf<ScrollMapEntity>(Source::PackageOrDatabase);
    std::set<int> used;
    std::set<int> scrollRooms;
    for (const ScrollMapEntity& row : scrollRows) {
        used.insert(row.tmx_id);
        scrollRooms.insert(row.room_id);
    }
    // A scroll room is built from its rows alone; any other room from the map of its own id.
    for (const RoomEntity& room : recordsOf<RoomEntity>(Source::PackageOrDatabase)) {
        if (!scrollRooms.contains(room.id)) used.insert(room.id);
    }
    return used;
}

template <class Record>
std::vector<Record> ParseCenter::recordsOf(Source source) const {
    std::vector<Record> records;
    const std::string table = Record::kTableName;
    const auto structure = results_.find(table + "Structure");
    const auto rows = results_.find(table + "Detail");
    // A table that the package contains wins even with no data rows; the database is asked only
    // when the package lacks the table.
    if (structure != results_.end() && rows != results_.end()) {
        records.reserve(rows->second.size());
        for (const Row& texts : rows->second) records.push_back(recordOf<Record>(structure->second.front(), texts));
    } else if (source == Source::PackageOrDatabase) {
        (void)SqliteDAOTmpl<Record>::getInstance()->getAllEntityDataList(records);
    }
    return records;
}

bool ParseCenter::parseTable(const std::string& table, const picojson::value& gameMaster) {
    const auto* rows = json::member<picojson::array>(gameMaster, table);
    // Two structure rows are the minimum, and a table may have no data rows. This check also keeps
    // the subtraction below from wrapping round.
    if (!rows || rows->size() < kStructureRows) return false;
    TextRows& structure = results_[table + "Structure"];
    TextRows& detail = results_[table + "Detail"];
    detail.reserve(rows->size() - kStructureRows);
    for (const picojson::value& element : *rows) {
        // The structure fills up first: of five rows, two go to the structure and three to the
        // data.
        const bool isStructure = structure.size() < kStructureRows;
        auto row = isStructure ? parseStructureData(element) : parseInsertData(structure, element);
        // Rows already stored stay in results_ at this point; dataParse clears them when it sees
        // the failure.
        if (!row) return false;
        (isStructure ? structure : detail).push_back(std::move(*row));
    }
    return SqliteDAO::isValidStructure(structure);
}

std::optional<ParseCenter::Row> ParseCenter::parseStructureData(const picojson::value& row) {
    const auto* count = json::member<double>(row, "num");
    if (!count) return std::nullopt;
    Row texts;
    // The count is cut to a whole number: 3 or 3.9 reads key_0 to key_2. Comparing as double
    // avoids converting a negative or huge count; a negative one gives an empty row, and a huge
    // one stops at the first key that is not there.
    while (static_cast<double>(texts.size()) < std::trunc(*count)) {
        const auto* text = json::member<std::string>(row, keyOf(texts.size()));
        if (!text) return std::nullopt;
        texts.push_back(*text);
    }
    return texts;
}

std::optional<ParseCenter::Row> ParseCenter::parseInsertData(const TextRows& structure, const picojson::value& row) {
    Row texts;
    texts.reserve(structure.front().size());
    // The first structure row sets the width. Extra keys are ignored, while a value that is absent
    // or neither number nor string rejects the row.
    while (texts.size() < structure.front().size()) {
        // Whatever the column's type, a number gets six decimals and a string stays as it is.
        const std::string key = keyOf(texts.size());
        if (const auto* number = json::member<double>(row, key))
            texts.push_back(engine::formatText("%lf", *number));
        else if (const auto* text = json::member<std::string>(row, key))
            texts.push_back(*text);
        else
            return std::nullopt;
    }
    return texts;
}

bool ParseCenter::install() {
    // Needs a successful dataParse first; without rows nothing is touched. Tables are replaced one
    // after another, and the first failure ends the run.
    return !results_.empty() && std::ranges::all_of(tables_, [this](const auto& entry) {
        const auto& [table, dao] = entry;
        // The DAO must know the table's name and columns before it can create the table.
        dao->initParam(table, results_[table + "Structure"]);
        // Each step returns 0 on success and runs only if the one before it succeeded, so rows go
        // into a freshly created table.
        return dao->dropTable() == 0 && dao->createTable() == 0 &&
               dao->insertParseData(results_[table + "Detail"]) == 0;
    });
}

bool ParseCenter::isInstalled() const {
    const std::string table = VersionInfoEntity::kTableName;
    const auto structure = results_.find(table + "Structure");
    const auto rows = results_.find(table + "Detail");
    // Only a version package can be compared; for the other kinds the answer is false, whatever
    // the database holds. Both iterators are tested before they are used.
    return tables_.size() == 1 && tables_.contains(table) && structure != results_.end() && rows != results_.end() &&
           holdsRecords<VersionInfoEntity>(structure->second, rows->second);
}

void ParseCenter::debug(const TextRows& rows) {
    for (const Row& row : rows)
        for (const std::string& cell : row) engine::log("childDic:%s", cell.c_str());
}
