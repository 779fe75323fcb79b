#pragma once

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

/// Damaged files that are set aside rather than lost: a file and the companions that a database keeps beside it move
/// together to the first free name "FILE.unreadable-N", byte for byte.
namespace engine::keptFiles {

/// The files that a database keeps beside itself, named by a suffix to its name.
inline constexpr std::array<std::string_view, 2> kCompanionSuffixes{"-journal", "-wal"};

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix);

/// Also true when it cannot be told, so that a name is never taken from a file that might be there.
bool isTaken(const std::filesystem::path& name);

/// Whether a companion lies beside the file.
bool hasCompanion(const std::filesystem::path& file);

/// The first name "FILE.unreadable-N" that neither a kept file nor one of its companions has taken, or empty beyond
/// a thousand kept files, which are not worth more of the disk.
std::filesystem::path freeKeptName(const std::filesystem::path& file);

/// Keeps the file under `kept`, its companions with it, then puts `replacement` in its place, or nothing where that
/// is empty. The file gets its second name before it loses its first, so that a kill at any point loses nothing, and a
/// companion never stays beside a file that is not its own.
std::error_code keepAside(const std::filesystem::path& file, const std::filesystem::path& kept,
                          const std::filesystem::path& replacement = {});

} // namespace engine::keptFiles
