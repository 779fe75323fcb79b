// A player record and a saved game whose texts are a million characters long, as a damaged or edited file may hold
// them. The log of a start and of the saves after it stays small and still says how long each text is.

#include "Hosts/Desktop/LogOutput.h"
#include "Support/Game.h"

#include <fstream>

namespace {

using testing::HasSubstr;

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

std::size_t longestLine(const std::string& text) {
    std::size_t longest = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    return longest;
}

using TheLog = support::Game;

TEST_F(TheLog, OfAStartWithAMillionCharacterTextsStaysSmallAndSaysTheirLength) {
    constexpr std::size_t kMostLogBytes = 512 * 1024;
    constexpr std::size_t kMostLineBytes = 4 * 1024;
    const std::string huge(1'000'000, 'a');
    inOwnProcess([&] {
        startToTitle();
        newGame(1, huge);
        state().editPlayerEntity().ranking_name = huge;
        ASSERT_TRUE(state().savePlayerSaveData({.id = 1}) && state().savePlayerData(1));
    });
    inOwnProcess([&] {
        desktop::LogOutput output(false);
        output.keepIn(folder.path());
        startToTitle();
        ASSERT_TRUE(state().savePlayerSaveData({.id = 2}) && state().savePlayerData(2));
    });
    const std::string written = contentOf(folder.path() / desktop::LogOutput::kFileName);
    EXPECT_LT(written.size(), kMostLogBytes);
    EXPECT_LT(longestLine(written), kMostLineBytes);
    EXPECT_THAT(written, HasSubstr("aaaa…' (1000000 characters)"));
}

} // namespace
