#include "Support/Folders.h"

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

TemporaryFolder::TemporaryFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "fennik-test-XXXXXX").string();
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TemporaryFolder::write(const std::filesystem::path& name, std::string_view content) const {
    auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

} // namespace support
