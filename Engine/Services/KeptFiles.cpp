/*
 * Sets a damaged file aside under a numbered name and can put another in its place. freeKeptName()
 * finds the name, and keepAside() does the move in steps that stop at the first error.
 */
#include "Engine/Services/KeptFiles.h"

#include <algorithm>
#include <string>

namespace engine::keptFiles {
namespace {

namespace fs = std::filesystem;

constexpr int kMostKeptFiles = 1000;

} // namespace

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

bool isTaken(const fs::path& name) {
    std::error_code error;
    // symlink_status does not follow links, so a dangling link still takes its name.
    return fs::symlink_status(name, error).type() != fs::file_type::not_found;
}

bool hasCompanion(const fs::path& file) {
    return std::ranges::any_of(kCompanionSuffixes, [&](auto suffix) { return isTaken(withSuffix(file, suffix)); });
}

fs::path freeKeptName(const fs::path& file) {
    for (int number = 1; number <= kMostKeptFiles; ++number) {
        const fs::path name = withSuffix(file, ".unreadable-" + std::to_string(number));
        if (!isTaken(name) && !hasCompanion(name)) return name;
    }
    return {};
}

std::error_code keepAside(const fs::path& file, const fs::path& kept, const fs::path& replacement) {
    std::error_code error;
    fs::create_hard_link(file, kept, error);
    // Where a hard link cannot be made, a copy serves; it fails rather than overwrite an existing
    // `kept`.
    if (error) {
        error.clear();
        fs::copy_file(file, kept, error);
    }
    // Companions go before the file itself is replaced, so that the replacement never meets those
    // of the old file.
    for (const auto suffix : kCompanionSuffixes) {
        if (!error && isTaken(withSuffix(file, suffix)))
            fs::rename(withSuffix(file, suffix), withSuffix(kept, suffix), error);
    }
    if (!error && replacement.empty()) fs::remove(file, error);
    if (!error && !replacement.empty()) fs::rename(replacement, file, error);
    return error;
}

} // namespace engine::keptFiles
