/*
 * Turns a folder of CSV tables, room maps and banner images into the packages that the game
 * downloads. pack() loads each table, which checks its shape, then checks the room maps while
 * their cells still hold file names, swaps those names for the files' contents, and groups the
 * tables' JSON by package. Each table's version, taken from the change times of its own and its
 * embedded files, raises its package's column in the version table, so that table is turned into
 * JSON last. Writing begins after all content has been read and checked.
 */
#include "Backend/Packer.h"

#include "Backend/Csv.h"
#include "Backend/Packages.h"
#include "Engine/TileMap/TmxDocument.h"
#include "Utils/Codec/Base64.h"

#include <picojson.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

namespace backend {
namespace {

namespace fs = std::filesystem;

/// Versions count seconds from here (2024), which keeps them within 32 bits for decades.
constexpr std::int64_t kVersionEpoch = 1'704'067'200;

constexpr std::string_view kVersionTable = "version_info";
constexpr std::string_view kRoomTable = "tiled";
constexpr std::string_view kRoomColumn = "tmx";
constexpr std::string_view kRoomRowsTable = "room";
constexpr std::string_view kScrollRowsTable = "scroll_map";
constexpr std::string_view kBannerTable = "banner_image";
constexpr std::string_view kBannerColumn = "image";
constexpr std::size_t kFirstDataRow = 2;

enum class Encoding { Text, Base64 };

/// Any other table belongs to the game package.
const std::map<std::string_view, std::string_view> packageOfTable{
    {kRoomTable, kRoomPackage},
    {kBannerTable, kBannerPackage},
    {"url", kBannerPackage},
};

// Each package that a table can belong to needs an entry, or pack() fails at the lookup with at().
const std::map<std::string_view, std::string_view> versionColumnOfPackage{
    {kGamePackage, "event_version"},
    {kRoomPackage, "tmx_version"},
    {kBannerPackage, "banner_version"},
};

/// The time of the file's last change of any kind, which unlike its modification time never goes back.
std::int64_t editVersion(const fs::path& file) {
    struct stat status {};
    // A file last changed at 1'704'067'260 gets version 60; one that cannot be examined gets 0.
    return ::stat(file.c_str(), &status) == 0 ? status.st_ctime - kVersionEpoch : 0;
}

std::string readContent(const fs::path& file) {
    auto text = readFile(file);
    if (!text) throw ContentError(file.string(), 0, "cannot be read");
    return std::move(*text);
}

template <class Number>
std::optional<Number> numberIn(const std::string& cell) {
    // An empty cell counts as 0. Otherwise the whole cell must be one number in range: "12a", "
    // 12" and "+12" give nothing, and isfinite() turns away the "inf" and "nan" that from_chars()
    // accepts for a double.
    Number number = 0;
    if (cell.empty()) return number;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), number);
    if (error != std::errc{} || end != cell.data() + cell.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

class Table {
public:
    explicit Table(const fs::path& file)
        : version(editVersion(file)), file_(file.string()), rows_(parseCsv(readContent(file), file_)) {
        if (rows_.size() < kFirstDataRow) throw ContentError(file_, 1, "needs a row of names and a row of types");
        // Later code indexes cells by the column's place in the first row, so each row must be
        // exactly as wide.
        for (const CsvRow& row : rows_)
            if (row.cells.size() != names().size())
                fail(row,
                     std::to_string(row.cells.size()) + " cells for " + std::to_string(names().size()) + " columns");
        if (names().front() != "id" || types().front() != "INTEGER") fail(rows_[0], "the first column must be the id");
        if (std::set(names().begin(), names().end()).size() != names().size())
            fail(rows_[0], "a column is named twice");
        for (const std::string& type : types())
            if (type != "INTEGER" && type != "REAL" && type != "TEXT") fail(rows_[1], "unknown type \"" + type + '"');
    }

    /// Replaces each file name in the column by that file's contents.
    void embed(std::string_view columnName, const fs::path& folder, Encoding encoding) {
        const std::size_t column = columnNamed(columnName);
        for (std::size_t i = kFirstDataRow; i < rows_.size(); ++i) {
            std::string& cell = rows_[i].cells[column];
            const fs::path file = folder / cell;
            // An empty cell names the folder itself, which is not a regular file, and so is
            // refused too.
            if (!fs::is_regular_file(file)) fail(rows_[i], "there is no file \"" + cell + '"');
            // From here the cell no longer holds a name, so a column can be embedded just once.
            cell = encoding == Encoding::Base64 ? Base64::encode(readContent(file)) : readContent(file);
            // An edited map or image must raise the version even when the table itself is
            // unchanged.
            version = std::max(version, editVersion(file));
        }
    }

    /// The cells of a column, one a data row, in file order.
    std::vector<std::string> cells(std::string_view columnName) const {
        const std::size_t column = columnNamed(columnName);
        std::vector<std::string> texts;
        for (std::size_t i = kFirstDataRow; i < rows_.size(); ++i) texts.push_back(rows_[i].cells[column]);
        return texts;
    }

    /// Fails at the first row whose id is not its place among the data rows, counted from 1: the game finds a row of
    /// such a table by its place.
    void requireIdsByPlace() const {
        for (std::size_t i = kFirstDataRow; i < rows_.size(); ++i) {
            const auto place = static_cast<int>(i - kFirstDataRow) + 1;
            // A cell that is not a number yields an empty optional, which differs from any place,
            // and so fails as well.
            if (numberIn<int>(rows_[i].cells[0]) != place)
                fail(rows_[i],
                     "the id must be " + std::to_string(place) + ", the row's place, by which the game finds it");
        }
    }

    void raise(std::string_view columnName, std::int64_t atLeast) {
        const std::size_t column = columnNamed(columnName);
        for (std::size_t i = kFirstDataRow; i < rows_.size(); ++i) {
            std::string& cell = rows_[i].cells[column];
            // With atLeast 60, a cell of 50 or an empty one becomes 60, and 70 stays. One that is
            // no number is left alone for toJson() to judge by the column's type.
            if (numberIn<std::int64_t>(cell).value_or(atLeast) < atLeast) cell = std::to_string(atLeast);
        }
    }

    // Gives an array of two structure rows and then the data rows. For columns id and name the
    // first holds num 2, key_0 "id" and key_1 "name", and the second num 2, key_0 "INTEGER PRIMARY
    // KEY NOT NULL" and key_1 "TEXT NOT NULL".
    picojson::value toJson() const {
        std::vector<std::string> clauses;
        for (const std::string& type : types())
            clauses.push_back(type + (clauses.empty() ? " PRIMARY KEY NOT NULL" : " NOT NULL"));
        picojson::array rows{structureRow(names()), structureRow(clauses)};
        std::set<std::string_view> ids;
        for (std::size_t i = kFirstDataRow; i < rows_.size(); ++i) {
            const CsvRow& row = rows_[i];
            // An empty id must be caught here, as cellJson() would read it as 0.
            if (row.cells[0].empty() || !ids.insert(row.cells[0]).second) fail(row, "the id is missing or taken");
            picojson::object cells;
            for (std::size_t column = 0; column < names().size(); ++column) cells[key(column)] = cellJson(row, column);
            rows.emplace_back(std::move(cells));
        }
        return picojson::value(std::move(rows));
    }

    std::int64_t version;

private:
    const std::vector<std::string>& names() const { return rows_[0].cells; }
    const std::vector<std::string>& types() const { return rows_[1].cells; }
    static std::string key(std::size_t column) { return "key_" + std::to_string(column); }

    [[noreturn]] void fail(const CsvRow& row, const std::string& reason) const {
        throw ContentError(file_, row.line, reason);
    }

    std::size_t columnNamed(std::string_view name) const {
        const auto found = std::ranges::find(names(), name);
        if (found == names().end()) fail(rows_[0], "there is no column \"" + std::string(name) + '"');
        return static_cast<std::size_t>(found - names().begin());
    }

    static picojson::value structureRow(const std::vector<std::string>& texts) {
        picojson::object row{{"num", picojson::value(static_cast<double>(texts.size()))}};
        for (std::size_t column = 0; column < texts.size(); ++column) row[key(column)] = picojson::value(texts[column]);
        return picojson::value(std::move(row));
    }

    picojson::value cellJson(const CsvRow& row, std::size_t column) const {
        const std::string& cell = row.cells[column];
        const std::string& type = types()[column];
        if (type == "TEXT") return picojson::value(cell);
        const auto number = type == "REAL" ? numberIn<double>(cell) : std::optional<double>(numberIn<int>(cell));
        if (!number) fail(row, names()[column] + ": \"" + cell + "\" is no " + type);
        return picojson::value(*number);
    }

    std::string file_;
    std::vector<CsvRow> rows_;
};

std::vector<int> idsIn(const Table& table, std::string_view columnName) {
    std::vector<int> ids;
    // A bad number still gets a place in the list, as checkRoomMaps() pairs ids with files by
    // index. The 0 matches no map, since requireIdsByPlace() has made their ids start at 1.
    for (const std::string& cell : table.cells(columnName)) ids.push_back(numberIn<int>(cell).value_or(0));
    return ids;
}

/// The ids of the maps that the game builds rooms from: those of the scroll rows, and for any other room its own id.
std::set<int> usedRoomMaps(const std::map<std::string, Table>& tables) {
    std::set<int> used;
    // With a scroll row of room 3 and map 7, and rooms 3 and 4, the result is maps 4 and 7: room 3
    // takes its map from the scroll row.
    std::set<int> scrollRooms;
    if (const auto scroll = tables.find(std::string(kScrollRowsTable)); scroll != tables.end()) {
        for (const int id : idsIn(scroll->second, "tmx_id")) used.insert(id);
        for (const int id : idsIn(scroll->second, "room_id")) scrollRooms.insert(id);
    }
    if (const auto rooms = tables.find(std::string(kRoomRowsTable)); rooms != tables.end()) {
        for (const int id : idsIn(rooms->second, "id"))
            if (!scrollRooms.contains(id)) used.insert(id);
    }
    return used;
}

/// Reads each map that a room uses as the game will, within the same bounds, so that an author learns of a bad one
/// here and not when the game refuses the package. The reader logs why it refuses a map.
void checkRoomMaps(const Table& maps, const std::set<int>& used, const fs::path& folder) {
    const std::vector<int> ids = idsIn(maps, "id");
    const std::vector<std::string> files = maps.cells(kRoomColumn);
    for (std::size_t row = 0; row < ids.size(); ++row) {
        if (!used.contains(ids[row])) continue;
        const fs::path file = folder / files[row];
        const auto text = readFile(file);
        // A file that cannot be read is passed over here; embed() reports a missing one with the
        // line of its row.
        if (text && !engine::TmxDocument::parse(*text))
            throw ContentError(file.string(), 0, "is no room map that the game can read");
    }
}

// The list must be well-formed JSON but is not checked further; it goes out as picojson writes it,
// without the source's layout.
std::string readPromotions(const fs::path& file) {
    const std::string text = readContent(file);
    picojson::value list;
    if (const std::string error = picojson::parse(list, text); !error.empty())
        throw ContentError(file.string(), 0, error);
    return list.serialize();
}

} // namespace

void pack(const fs::path& content, const fs::path& output) {
    const fs::path master = content / "Master";
    Table versions(master / (std::string(kVersionTable) + ".csv"));
    std::map<std::string, Table> tables;
    // A directory is listed in no fixed order; the set sorts the paths, so tables are loaded, and
    // errors met, in the same order on each run.
    for (const fs::path& file : std::set<fs::path>(fs::directory_iterator(master), {})) {
        const std::string name = file.stem().string();
        // The version table is held apart, because the other tables raise its cells.
        if (file.extension() == ".csv" && name != kVersionTable) tables.emplace(name, Table(file));
    }
    if (const auto maps = tables.find(std::string(kRoomTable)); maps != tables.end()) {
        maps->second.requireIdsByPlace();
        checkRoomMaps(maps->second, usedRoomMaps(tables), content / "Rooms");
    }

    std::map<std::string_view, picojson::object> tablesOfPackage;
    for (auto& [name, table] : tables) {
        if (name == kRoomTable) table.embed(kRoomColumn, content / "Rooms", Encoding::Text);
        if (name == kBannerTable) table.embed(kBannerColumn, content / "Assets", Encoding::Base64);
        // For example, "url" goes to the banner package and "room", which is not listed, to the
        // game package.
        const std::string_view package = packageOfTable.contains(name) ? packageOfTable.at(name) : kGamePackage;
        tablesOfPackage[package][name] = table.toJson();
        // This follows embed(), which may have raised the table's version. raise() never lowers a
        // cell, so a package ends with at least the highest version among its tables.
        versions.raise(versionColumnOfPackage.at(package), table.version);
    }
    tablesOfPackage[kVersionPackage][std::string(kVersionTable)] = versions.toJson();
    // Read before the first write, so that a malformed list leaves the output untouched.
    const std::string promotions = readPromotions(master / "promotions.json");

    fs::create_directories(output);
    writeFile(output / packageFileName(kPromotionPackage), makePackage(promotions));
    // The version file comes last: it must never announce a package that is not there yet.
    for (const std::string_view package : {kGamePackage, kRoomPackage, kBannerPackage, kVersionPackage}) {
        picojson::object document;
        // A package without tables gets an empty object here, and its file is still written.
        document["gameMaster"] = picojson::value(std::move(tablesOfPackage[package]));
        writeFile(output / packageFileName(package), makePackage(picojson::value(std::move(document)).serialize()));
    }
}

} // namespace backend
