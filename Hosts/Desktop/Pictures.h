#pragma once

#include <filesystem>
#include <optional>

namespace desktop {

/// The user's pictures folder as the XDG user directories name it, else "Pictures" in the home folder.
std::filesystem::path picturesFolder();

/// Copies a picture there, under a name that no file has yet. Answers the copy's path.
std::optional<std::filesystem::path> copyToPictures(const std::filesystem::path& picture);

} // namespace desktop
