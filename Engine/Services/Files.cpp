/*
 * Finds assets by name and reads and writes whole files. `resolve` turns a name into a full path
 * by way of the search paths, and `exists` and `read` build on it; `write` and `remove` take their
 * path as it is. The settings and the cache of found paths live in one `Folders` object. Errors
 * come back as empty or false results.
 */
#include "Engine/Services/Files.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "Engine/Core/Immortal.h"

namespace engine::files {
namespace {

namespace fs = std::filesystem;

struct Folders {
    std::string assetRoot;
    std::vector<std::string> searchPaths;
    std::string writablePath = "./";
    // Holds successful searches only. Whatever changes `assetRoot` or `searchPaths` must clear it,
    // or old paths would go on being returned.
    std::unordered_map<std::string, std::string> resolved;
};

Folders& folders() {
    static Immortal<Folders> instance;
    return *instance;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool isFile(const fs::path& path) {
    // With an error code the check does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string search(const std::string& name) {
    const fs::path root = folders().assetRoot;
    // The first folder that has the file wins, and the root itself comes last. An absolute folder
    // replaces the root, as the path operator `/` does.
    for (const auto& folder : folders().searchPaths) {
        if (const auto path = root / folder / name; isFile(path)) return path;
    }
    return isFile(root / name) ? (root / name).string() : std::string();
}

bool writeThrough(const std::string& path, std::string_view bytes) {
    const File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    // The bytes are written as one item, so the result must be 1. Empty content is skipped because
    // `fwrite` returns 0 for it.
    if (!bytes.empty() && std::fwrite(bytes.data(), bytes.size(), 1, file.get()) != 1) return false;
    // `fflush` hands the data to the system and `fsync` waits for the disk, so that `write`
    // renames only a complete draft.
    return std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
}

} // namespace

void setAssetRoot(std::string folder) {
    std::error_code error;
    // Made absolute so that a later change of the working directory does not move the assets.
    const auto absolute = fs::absolute(folder, error);
    folders().assetRoot = error ? std::move(folder) : absolute.string();
    folders().resolved.clear();
}

const std::string& assetRoot() {
    return folders().assetRoot;
}

void setSearchPaths(std::vector<std::string> paths) {
    folders().searchPaths = std::move(paths);
    folders().resolved.clear();
}

const std::vector<std::string>& searchPaths() {
    return folders().searchPaths;
}

void setWritablePath(std::string folder) {
    // Absolute, or a file written there would be looked for among the assets.
    std::error_code error;
    if (const auto absolute = fs::absolute(folder, error); !error) folder = absolute;
    // Lets callers append a file name directly.
    if (!folder.ends_with('/')) folder += '/';
    folders().writablePath = std::move(folder);
}

const std::string& writablePath() {
    return folders().writablePath;
}

std::string resolve(std::string_view name) {
    if (name.empty()) return {};
    std::string key(name);
    // An absolute name bypasses both the search paths and the cache.
    if (key.starts_with('/')) return isFile(key) ? key : std::string();

    auto& resolved = folders().resolved;
    if (const auto known = resolved.find(key); known != resolved.end()) return known->second;
    auto path = search(key);
    // Misses are not remembered, so a file that appears later is found. A hit is not checked
    // again: if the file has gone, `read` fails on opening it.
    if (!path.empty()) resolved.emplace(std::move(key), path);
    return path;
}

bool exists(std::string_view name) {
    return !resolve(name).empty();
}

std::optional<std::string> read(std::string_view name) {
    const auto path = resolve(name);
    std::error_code error;
    // A name that was not found gives an empty path, whose size is an error, and so ends in
    // `nullopt`.
    const auto size = fs::file_size(path, error);
    const File file(error ? nullptr : std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;

    std::string bytes(size, '\0');
    // A file that became shorter since its size was taken is a failure, not a partial result.
    if (std::fread(bytes.data(), 1, size, file.get()) != size) return std::nullopt;
    return bytes;
}

bool write(const std::string& path, std::string_view bytes) {
    std::error_code error;
    // Its error is not looked at: without the folder, opening the draft fails.
    fs::create_directories(fs::path(path).parent_path(), error);

    const auto draft = path + ".part";
    // The content goes to "name.part" beside the target and is then renamed over it, so a failed
    // write leaves the old file whole.
    if (writeThrough(draft, bytes)) {
        fs::rename(draft, path, error);
        if (!error) return true;
    }
    fs::remove(draft, error);
    return false;
}

bool remove(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
    // A file that was not there is no error, so the answer is true.
    return !error;
}

} // namespace engine::files
