#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace desktop {

struct UsageError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The command line. What it does not name is empty.
struct Options {
    std::string dataFolder;
    std::string assetFolder;
    std::string serverUrl;
    bool help = false;
    bool version = false;
    bool verbose = false;

    /// The arguments after the program's name; a value follows its option or an equals sign. Throws UsageError.
    static Options parse(std::span<const std::string_view> arguments);
    static std::string_view usage();
};

} // namespace desktop
