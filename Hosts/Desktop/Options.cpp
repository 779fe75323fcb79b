/*
 * Turns the command line into an `Options` value by looking each argument up in two tables, one of
 * options that take a value and one of flags. Each table entry pairs a name with a pointer to the
 * member it sets, so a new option needs a member, a table entry and a line in the usage text.
 */
#include "Hosts/Desktop/Options.h"

#include <algorithm>
#include <array>

namespace desktop {

namespace {

struct ValueOption {
    std::string_view name;
    std::string Options::*value;
};

constexpr std::array kValueOptions{
    ValueOption{"--data-dir", &Options::dataFolder},
    ValueOption{"--assets", &Options::assetFolder},
    ValueOption{"--server", &Options::serverUrl},
};

struct Flag {
    std::string_view name;
    bool Options::*value;
};

constexpr std::array kFlags{
    Flag{"--help", &Options::help},
    Flag{"--version", &Options::version},
    Flag{"--verbose", &Options::verbose},
};

} // namespace

Options Options::parse(std::span<const std::string_view> arguments) {
    Options options;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string_view argument = *next++;
        // Without an equals sign `find` gives npos and the name is the whole argument. Only the
        // first sign splits: `--data-dir=/tmp/a=b` gives the value `/tmp/a=b`.
        const std::string_view name = argument.substr(0, argument.find('='));
        const auto* option = std::ranges::find(kValueOptions, name, &ValueOption::name);
        // Flags are compared with the whole argument, so `--help=1` matches no flag and ends as an
        // unknown option.
        if (const auto* flag = std::ranges::find(kFlags, argument, &Flag::name); flag != kFlags.end()) {
            options.*flag->value = true;
        } else if (option == kValueOptions.end()) {
            throw UsageError("unknown option " + std::string(argument));
        } else {
            std::string_view value;
            if (name != argument)
                value = argument.substr(name.size() + 1);
            else if (next != arguments.end() && !next->starts_with("--"))
                value = *next++;
            if (value.empty()) throw UsageError(std::string(name) + " needs a value");
            // An option given twice keeps its last value.
            options.*option->value = value;
        }
    }
    return options;
}

std::string_view Options::usage() {
    return R"(Usage: fennik [options]

  --data-dir DIR   keep saves and settings in DIR (default: $XDG_DATA_HOME/fennik, or ~/.local/share/fennik)
  --server URL     use this server instead of the built-in one; https, or http on this machine only
  --assets DIR     read layouts, pictures and sounds from DIR (default: Content/Assets of the source tree)
  --verbose        print the whole log here, not only warnings and errors (it is always kept in DIR/fennik.log)
  --help           show this text
  --version        show the version
)";
}

} // namespace desktop
