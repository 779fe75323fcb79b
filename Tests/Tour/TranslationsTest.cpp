#include "Backend/Csv.h"
#include "Backend/Packages.h"
#include "Support/Folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

/// An empty text shows nothing that the tour could object to, so the tables themselves are read.
TEST(Translations, ATextInOneLanguageExistsInAllFive) {
    constexpr std::array kSuffixes{"", "En", "Hans", "Hant", "Ko"};
    constexpr std::size_t kHeadRows = 2;
    for (const auto& entry : std::filesystem::directory_iterator(support::sourceFolder() / "Content/Master")) {
        if (entry.path().extension() != ".csv") continue;
        const std::string file = entry.path().filename();
        const auto rows = backend::parseCsv(backend::readFile(entry.path()).value(), file);
        const std::vector<std::string>& columns = rows.front().cells;
        const auto placeOf = [&](const std::string& name) {
            return static_cast<std::size_t>(std::ranges::find(columns, name) - columns.begin());
        };
        for (const std::string& column : columns) {
            // A story's keywords are alternatives, not translations.
            if (placeOf(column + "En") == columns.size() || (file == "story.csv" && column.starts_with("keyword")))
                continue;
            for (std::size_t row = kHeadRows; row < rows.size(); ++row) {
                const auto filled = std::ranges::count_if(kSuffixes, [&](const char* suffix) {
                    return !rows[row].cells.at(placeOf(column + suffix)).empty();
                });
                const bool isUnused = filled == 0 && file == "chara.csv"; // People have no death text, monsters no job.
                EXPECT_TRUE(filled == std::ssize(kSuffixes) || isUnused)
                    << file << ':' << rows[row].line << ' ' << column;
            }
        }
    }
}

} // namespace
