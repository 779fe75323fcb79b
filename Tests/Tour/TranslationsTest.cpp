#include "Support/ContentTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

/// An empty text shows nothing that the tour could object to, so the tables themselves are read.
TEST(Translations, ATextInOneLanguageExistsInAllFive) {
    constexpr std::array kSuffixes{"", "En", "Hans", "Hant", "Ko"};
    for (const support::ContentTable& table : support::ContentTable::all()) {
        for (const std::size_t place : table.localisedColumns()) {
            const std::string& column = table.columns()[place];
            // A story's keywords are alternatives, not translations.
            if (table.file() == "story.csv" && column.starts_with("keyword")) continue;
            for (const backend::CsvRow& row : table.dataRows()) {
                const auto filled = std::ranges::count_if(kSuffixes, [&](const char* suffix) {
                    return !row.cells.at(table.placeOf(column + suffix)).empty();
                });
                // People have no death text, monsters no job.
                const bool isUnused = filled == 0 && table.file() == "chara.csv";
                EXPECT_TRUE(filled == std::ssize(kSuffixes) || isUnused)
                    << table.file() << ':' << row.line << ' ' << column;
            }
        }
    }
}

} // namespace
