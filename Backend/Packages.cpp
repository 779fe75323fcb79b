/*
 * Builds and stores packages: makePackage() scrambles a JSON document and zips it in a memory
 * buffer, and readFile() and writeFile() move whole files. The libzip handles sit in unique_ptrs,
 * so a failed step throws and frees what is still owned.
 */
#include "Backend/Packages.h"

#include "Utils/Codec/Scramble.h"

#include <zip.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace backend {
namespace {

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

void require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("cannot write a zip archive");
}

/// libzip takes over what it is handed, but only when the call succeeds.
template <class Owner>
void handOver(Owner& owner, bool succeeded) {
    require(succeeded);
    static_cast<void>(owner.release());
}

// entryBytes must live until zip_close(), since the entry's source only points at it and the bytes
// are read on closing.
void writeArchive(zip_source_t* buffer, const std::string& entryBytes) {
    Archive archive(zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr), zip_discard);
    require(archive != nullptr);
    // Without a second reference, closing the archive would free the buffer that makePackage()
    // still has to read.
    zip_source_keep(buffer); // The archive has taken the caller's reference.
    Source entry(zip_source_buffer(archive.get(), entryBytes.data(), entryBytes.size(), 0), zip_source_free);
    handOver(entry, entry && zip_file_add(archive.get(), "data.json.encrypted", entry.get(), 0) >= 0);
    handOver(archive, zip_close(archive.get()) == 0);
}

} // namespace

std::string packageFileName(std::string_view package) {
    return std::string(package) + ".json.encrypted.zip";
}

std::string makePackage(std::string_view json) {
    const Source buffer(zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    require(buffer != nullptr);
    writeArchive(buffer.get(), scramble(std::string(json)));

    zip_stat_t status;
    require(zip_source_stat(buffer.get(), &status) == 0 && zip_source_open(buffer.get()) == 0);
    std::string bytes(status.size, '\0');
    require(zip_source_read(buffer.get(), bytes.data(), bytes.size()) == static_cast<zip_int64_t>(bytes.size()));
    return bytes;
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    // In the same folder as the target, so that the rename stays within one file system.
    const auto draft = std::filesystem::path(file).concat(".new");
    std::ofstream stream(draft, std::ios::binary);
    stream << bytes;
    // Closing flushes the buffered bytes, so a full disk shows in the check below, before the old
    // file is replaced.
    stream.close();
    if (!stream) throw std::runtime_error("cannot write " + file.string());
    std::filesystem::rename(draft, file);
}

} // namespace backend
