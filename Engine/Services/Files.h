#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Where assets and the player's data lie. Game thread only.
namespace engine::files {

/// The folder below which relative names and search paths are looked up. Set by the host.
void setAssetRoot(std::string folder);
const std::string& assetRoot();

/// Replaces the folders, relative to the asset root, that are tried in order before the root.
void setSearchPaths(std::vector<std::string> paths);
const std::vector<std::string>& searchPaths();

/// The folder for the player's data. Set by the host, which also creates it.
void setWritablePath(std::string folder);
/// Ends in a slash, so that a file name can be appended.
const std::string& writablePath();

/// The full path of an existing file, or the empty text. An absolute name is taken as it is.
/// Relative names that were found are remembered until the root or the search paths change.
std::string resolve(std::string_view name);
bool exists(std::string_view name);

/// The bytes of the file that `resolve` finds; nothing when it is missing or unreadable.
std::optional<std::string> read(std::string_view name);

/// Replaces the file at a full path in one step, so that a crash leaves the old bytes or the new
/// ones. Creates the folders above it.
bool write(const std::string& path, std::string_view bytes);

/// Deletes the file at a full path. True when it is gone afterwards.
bool remove(const std::string& path);

} // namespace engine::files
