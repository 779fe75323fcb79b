#include "Support/ContentTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

// A line or a hint that names an item, a room or a place names it as the item list, the save slots and the map do, in
// every language.
namespace {

constexpr std::array kSuffixes{"", "En", "Hans", "Hant", "Ko"};

/// The texts of one row of a master table, by the bare name of a localised column.
class Table {
public:
    explicit Table(const std::string& file) : table_(file) {}

    std::string text(int id, const std::string& column) const {
        const auto rows = table_.dataRows();
        const auto row =
            std::ranges::find_if(rows, [&](const auto& row) { return row.cells[0] == std::to_string(id); });
        const std::size_t place = table_.placeOf(column);
        if (row == rows.end() || place == table_.columns().size())
            throw std::runtime_error("no " + column + " in row " + std::to_string(id));
        return row->cells.at(place);
    }

    /// What a row names: an item's or a room's name, or a word's text.
    std::string name(int id, const std::string& suffix) const {
        const bool hasNames = table_.placeOf("name") < table_.columns().size();
        return text(id, (hasNames ? "name" : "text") + suffix);
    }

private:
    support::ContentTable table_;
};

std::string lowered(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

struct Naming {
    const char* file; ///< Of the text that names.
    const char* column;
    int id;
    const char* namedFile; ///< Of what is named.
    int namedId;
};

constexpr int kStudyKey = 2, kIronDoorKey = 5, kHall = 2, kCustomsCells = 7, kOilStore = 9;
/// The word that names the lighthouse on the map, and on its sign.
constexpr int kLighthouse = 1005;

constexpr std::array kNamings{
    Naming{"talk.csv", "text", 34, "item.csv", kStudyKey},    Naming{"hint.csv", "hint", 7, "item.csv", kStudyKey},
    Naming{"talk.csv", "text", 50, "item.csv", kIronDoorKey}, Naming{"hint.csv", "hint", 35, "item.csv", kIronDoorKey},
    Naming{"talk.csv", "text", 18, "room.csv", kHall},        Naming{"talk.csv", "text", 24, "room.csv", kHall},
    Naming{"item.csv", "description", 3, "room.csv", kHall},  Naming{"hint.csv", "hint", 8, "room.csv", kHall},
    Naming{"hint.csv", "hint", 12, "room.csv", kHall},        Naming{"hint.csv", "hint", 14, "room.csv", kHall},
    Naming{"hint.csv", "hint", 17, "room.csv", kHall},        Naming{"hint.csv", "hint", 18, "room.csv", kHall},
    Naming{"hint.csv", "hint", 35, "room.csv", kHall},        Naming{"hint.csv", "hint", 36, "room.csv", kHall},
    Naming{"talk.csv", "text", 48, "room.csv", kOilStore},    Naming{"talk.csv", "text", 55, "room.csv", kOilStore},
    Naming{"talk.csv", "text", 60, "room.csv", kOilStore},    Naming{"hint.csv", "hint", 40, "room.csv", kOilStore},
    Naming{"hint.csv", "hint", 42, "room.csv", kOilStore},    Naming{"hint.csv", "hint", 43, "room.csv", kOilStore},
    Naming{"talk.csv", "text", 4, "word.csv", kLighthouse},   Naming{"talk.csv", "text", 39, "room.csv", kCustomsCells},
    Naming{"hint.csv", "hint", 36, "word.csv", kLighthouse},
};

TEST(Names, LinesAndHintsNameItemsAndRoomsAsTheGameDoesInEveryLanguage) {
    for (const Naming& naming : kNamings) {
        const Table texts(naming.file), named(naming.namedFile);
        for (const std::string suffix : kSuffixes) {
            const std::string text = texts.text(naming.id, naming.column + suffix);
            const std::string name = named.name(naming.namedId, suffix);
            EXPECT_NE(lowered(text).find(lowered(name)), std::string::npos)
                << naming.file << ' ' << naming.id << ' ' << suffix << ": \"" << text << "\" does not name \"" << name
                << '"';
        }
    }
}

/// A thing of the story and a name of it that no text of that language uses: a reader who meets one thing under two
/// names takes it for two things.
struct OneName {
    const char* suffix;
    std::string_view name;
    std::string_view other;
};

constexpr std::array kOneNames{
    // What the player lights in the cellar is a candle, though it stands in a candlestick.
    OneName{"En", "candle", "candlestick"},
    OneName{"Hans", "蜡烛", "烛台"},
    OneName{"Hant", "蠟燭", "燭台"},
    OneName{"Ko", "양초", "촛대"},
    // What weighs down the plate in the yard.
    OneName{"En", "boulder", "weight"},
    OneName{"Hans", "大石头", "重物"},
    OneName{"Hant", "大石頭", "重物"},
    OneName{"Ko", "큰 돌", "추를"},
};

TEST(Names, EachThingHasOneNameInEveryLanguage) {
    for (const support::ContentTable& table : support::ContentTable::all()) {
        for (const std::size_t place : table.localisedColumns()) {
            for (const auto& [suffix, name, other] : kOneNames) {
                const std::size_t column = table.placeOf(table.columns()[place] + suffix);
                for (const backend::CsvRow& row : table.dataRows()) {
                    const std::string& text = row.cells.at(column);
                    EXPECT_TRUE(lowered(text).find(other) == std::string::npos)
                        << table.file() << ':' << row.line << ' ' << other << " for " << name << ": " << text;
                }
            }
        }
    }
}

} // namespace
