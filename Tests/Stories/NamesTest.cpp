#include "Support/ContentTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>

// A line or a hint that names an item or a room names it as the item list and the save slots do, in every language.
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

constexpr int kStudyKey = 2, kIronDoorKey = 5, kHall = 2, kOilStore = 9;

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
};

TEST(Names, LinesAndHintsNameItemsAndRoomsAsTheGameDoesInEveryLanguage) {
    for (const Naming& naming : kNamings) {
        const Table texts(naming.file), named(naming.namedFile);
        for (const std::string suffix : kSuffixes) {
            const std::string text = texts.text(naming.id, naming.column + suffix);
            const std::string name = named.text(naming.namedId, "name" + suffix);
            EXPECT_NE(lowered(text).find(lowered(name)), std::string::npos)
                << naming.file << ' ' << naming.id << ' ' << suffix << ": \"" << text << "\" does not name \"" << name
                << '"';
        }
    }
}

} // namespace
