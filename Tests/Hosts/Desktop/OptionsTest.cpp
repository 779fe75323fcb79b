/*
 * Parses short command lines and checks the values that come out or the UsageError that is thrown.
 * The parser takes views, and the string literals behind them outlive each call.
 */
#include "Hosts/Desktop/Options.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

Options parse(const std::vector<std::string_view>& arguments) {
    return Options::parse(arguments);
}

TEST(DesktopOptions, AValueFollowsItsOptionOrAnEqualsSign) {
    // The server's value has an equals sign of its own, so the split must be at the first one.
    const Options options = parse({"--data-dir", "my saves", "--server=https://example.org/?a=b", "--assets", "art"});
    EXPECT_EQ(options.dataFolder, "my saves");
    EXPECT_EQ(options.serverUrl, "https://example.org/?a=b");
    EXPECT_EQ(options.assetFolder, "art");
}

TEST(DesktopOptions, UnknownOptionsAndMissingValuesAreRefused) {
    // An empty value counts as missing, and an option's name is not taken as the value of the
    // option before it.
    const std::vector<std::vector<std::string_view>> lines{
        {"--fast"}, {"saves"}, {"--data-dir"}, {"--data-dir="}, {"--data-dir", "--help"}, {"--help=yes"}};
    for (const auto& line : lines) EXPECT_THROW(parse(line), UsageError) << line.front();
}

} // namespace
} // namespace desktop
