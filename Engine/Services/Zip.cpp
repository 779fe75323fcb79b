/*
 * Unpacks the first entry of an in-memory archive chunk by chunk, giving up on the first error or
 * once the limit is passed.
 */
#include "Engine/Services/Zip.h"

#include <zip.h>

#include <array>
#include <memory>

namespace engine::zip {
namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using Entry = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

Archive open(std::string_view bytes) {
    // The bytes are not copied, so they must stay in place until the archive is closed.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr;
    // An opened archive owns its source.
    if (!archive) zip_source_free(source);
    return {archive, zip_discard};
}

} // namespace

std::optional<std::string> readFirstEntry(std::string_view archive, std::size_t sizeLimit) {
    const auto opened = open(archive);
    // Declared after the archive, so that the entry is closed first.
    const Entry entry(opened ? zip_fopen_index(opened.get(), 0, 0) : nullptr, zip_fclose);
    if (!entry) return std::nullopt;

    std::string bytes;
    std::array<char, 16384> chunk{};
    // Read up to the end, which is where the entry's checksum is compared.
    while (const auto count = zip_fread(entry.get(), chunk.data(), chunk.size())) {
        if (count < 0) return std::nullopt;
        bytes.append(chunk.data(), static_cast<std::size_t>(count));
        // Tested after each chunk, so at most 16384 bytes beyond the limit are ever held.
        if (bytes.size() > sizeLimit) return std::nullopt;
    }
    return bytes;
}

} // namespace engine::zip
