#pragma once

#include <filesystem>
#include <string_view>

namespace support {

/// The root of the repository.
std::filesystem::path sourceFolder();
/// Where the build puts its programs and packages.
std::filesystem::path buildFolder();

/// Gives the process the rights of a user who is not root, and that user the folder and what it holds, so that the
/// modes of files bind it. Call it in a process of its own: it cannot be undone.
void becomeAnOrdinaryUser(const std::filesystem::path& folder);

/// A fresh, empty folder that goes with its owner.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// Writes a file below the folder, making the folders on the way, and answers its whole path.
    std::filesystem::path write(const std::filesystem::path& name, std::string_view content) const;

private:
    std::filesystem::path path_;
};

} // namespace support
