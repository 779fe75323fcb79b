/*
 * Finds the source and build folders, which are fixed at compile time, hands a folder over to an
 * unprivileged user, and keeps a temporary folder for as long as its object lives.
 */
#include "Support/Folders.h"

#include <grp.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace support {

std::filesystem::path sourceFolder() {
    return FENNIK_SOURCE_DIR;
}

std::filesystem::path buildFolder() {
    return FENNIK_BINARY_DIR;
}

void becomeAnOrdinaryUser(const std::filesystem::path& folder) {
    if (geteuid() != 0) return;
    // The user and group that own nothing.
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNoGroup = 65534;
    // lchown changes a symbolic link itself, so a link in the folder does not give away its target
    // outside.
    const auto own = [](const std::filesystem::path& path) {
        if (lchown(path.c_str(), kNobody, kNoGroup) != 0) throw std::runtime_error("cannot give away " + path.string());
    };
    // Giving files away needs root, so it comes before the rights are dropped.
    own(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) own(entry.path());
    // The groups go first: after setuid the process may no longer change them.
    if (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0)
        throw std::runtime_error("cannot become an ordinary user");
}

TemporaryFolder::TemporaryFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "fennik-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so `name` then holds the real path.
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = name;
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code, remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TemporaryFolder::write(const std::filesystem::path& name, std::string_view content) const {
    auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the content is written out before
    // the path is returned.
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

} // namespace support
