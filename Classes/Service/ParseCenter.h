#pragma once

#include "DataModel/DAO/DatabaseProtocol.h"

#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace picojson {
class value;
}

/// The kinds of master data, one downloaded package each.
enum class kMasterType { Version = 0, Game = 1, Tmx = 2, Banner = 3 };

/// The package's name on the server, without its extensions. Empty for a value that is no kind.
std::string_view masterFileName(kMasterType kind);

/// One package on its way into the database. All of it is read and checked before any table is touched.
class ParseCenter {
public:
    explicit ParseCenter(kMasterType kind);

    /// Unzips, unscrambles and parses a downloaded package. False if anything in it is wrong.
    [[nodiscard]] bool unpack(std::string_view package);
    /// Parses a document. False, with nothing kept, unless it holds every table of the kind in the right shape, its
    /// room maps are numbered by their place, and every room map in it that a room uses can be read.
    [[nodiscard]] bool dataParse(const char* data, long length);
    /// Replaces the kind's tables by what was parsed, and stops at the first that fails.
    [[nodiscard]] bool install();
    /// Whether the database holds the parsed version table already, record for record, so that installing it would
    /// change nothing. False for the other kinds, which are fetched only when their version has changed.
    [[nodiscard]] bool isInstalled() const;

    /// Logs every cell.
    static void debug(const TextRows& rows);

private:
    using Row = std::vector<std::string>;

    bool parseTable(const std::string& table, const picojson::value& gameMaster);
    /// Whether the parsed package's room maps have the ids 1, 2, 3 … in table order: a room takes its map by place,
    /// while the reading check knows the maps that rooms use by id. A package with one out of place is refused whole.
    bool areRoomMapsNumberedByPlace() const;
    /// Whether each room map of the parsed package that a room uses can be built; a package with one that cannot is
    /// refused whole. A map that no room uses is only logged.
    bool areRoomMapsReadable() const;
    /// The ids of the maps that the rooms are built from, by the room and scroll rows of this package where it holds
    /// them, else by those of the database.
    std::set<int> usedRoomMaps() const;
    enum class Source { Package, PackageOrDatabase };
    /// A table's rows as the game will read them.
    template <class Record>
    std::vector<Record> recordsOf(Source source) const;
    static std::optional<Row> parseStructureData(const picojson::value& row);
    static std::optional<Row> parseInsertData(const TextRows& structure, const picojson::value& row);

    std::map<std::string, DatabaseProtocol*> tables_;
    /// Under a table's name followed by "Structure" its names and clauses, and followed by "Detail" its rows.
    std::map<std::string, TextRows> results_;
};
