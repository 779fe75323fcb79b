#pragma once

#include <filesystem>

namespace backend {

/// Packs `content`/Master and `content`/Rooms into the four master packages and the promotion list, in `output`.
///
/// A table's first row names its columns and the second gives their types (INTEGER, REAL or TEXT). The version of each
/// package is raised to the time of its latest edit, so that a game that has installed it fetches it again.
/// Malformed content throws a ContentError before anything is written.
void pack(const std::filesystem::path& content, const std::filesystem::path& output);

} // namespace backend
