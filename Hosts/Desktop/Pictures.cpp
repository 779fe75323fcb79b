/*
 * Finds the user's pictures folder and copies a picture into it under a numbered name. The folder
 * comes from the first usable line of the XDG configuration, and failing that from the home
 * folder.
 */
#include "Hosts/Desktop/Pictures.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace desktop {

namespace fs = std::filesystem;

namespace {

fs::path folderFromEnvironment(const char* variable, const fs::path& fallback) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset.
    return value && *value ? value : fallback;
}

/// Reads a line such as XDG_PICTURES_DIR="$HOME/Pictures".
std::optional<fs::path> configuredFolder(const fs::path& home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    constexpr std::string_view kHome = "$HOME/";

    std::ifstream file(folderFromEnvironment("XDG_CONFIG_HOME", home / ".config") / "user-dirs.dirs");
    for (std::string line; std::getline(file, line);) {
        if (!line.starts_with(kKey)) continue;
        // The value ends at the closing quote. `"$HOME/Bilder"` becomes `Bilder` in the home
        // folder; a value that is neither below `$HOME/` nor absolute is passed over, and the
        // search goes on.
        const auto value = line.substr(kKey.size(), line.find('"', kKey.size()) - kKey.size());
        if (value.starts_with(kHome)) return home / value.substr(kHome.size());
        if (value.starts_with('/')) return value;
    }
    return std::nullopt;
}

} // namespace

fs::path picturesFolder() {
    const auto home = folderFromEnvironment("HOME", ".");
    return configuredFolder(home).value_or(home / "Pictures");
}

std::optional<fs::path> copyToPictures(const fs::path& picture) {
    const auto folder = picturesFolder();
    std::error_code error;
    // A failure here is not reported at once: the copy below then fails and gives the empty
    // answer.
    fs::create_directories(folder, error);

    fs::path copy;
    int number = 0;
    do {
        copy = folder / ("fennik-" + std::to_string(++number) + picture.extension().string());
    } while (fs::exists(copy, error));

    // `copy_file` without options refuses to overwrite, so a file that takes the name after the
    // check above is kept and the answer is empty.
    if (!fs::copy_file(picture, copy, error)) return std::nullopt;
    return copy;
}

} // namespace desktop
