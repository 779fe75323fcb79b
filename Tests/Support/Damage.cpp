/*
 * Spoils data for tests of how readers cope with it. One function puts one to four random faults
 * into a string, drawn from the caller's generator; the other changes four fixed bytes of a
 * database page in place.
 */
#include "Support/Damage.h"

#include <array>
#include <fstream>
#include <string_view>

namespace support {

namespace {

// The NUL is given its length, since a plain literal would end at it and be empty.
constexpr std::array<std::string_view, 16> kStumbles{
    "-1", "0", "99999999999999999999",    "-2147483649", "1e308", "NaN", "\"", "\\", "<", "/>", "{",
    "]",  ",", std::string_view{"\0", 1}, "\xff\xfe",    "&#0;"};

enum class Fault { Flip, Lose, Repeat, CutOff, PutIn, kCount };

} // namespace

std::string damage(std::string bytes, std::mt19937& random) {
    const auto below = [&](std::size_t bound) {
        // Without this a bound of 0 would wrap to the largest size.
        return bound == 0 ? std::size_t{0} : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    const std::size_t faults = 1 + below(4);
    // A cut at 0 or a loss of everything leaves no place for a further fault.
    for (std::size_t i = 0; i < faults && !bytes.empty(); ++i) {
        const std::size_t at = below(bytes.size());
        // Never past the end: 5 bytes before it, the length is 1 to 5.
        const std::size_t length = 1 + below(std::min<std::size_t>(16, bytes.size() - at));
        switch (static_cast<Fault>(below(static_cast<std::size_t>(Fault::kCount)))) {
        case Fault::Flip: bytes[at] = static_cast<char>(bytes[at] ^ (1 << below(8))); break;
        case Fault::Lose: bytes.erase(at, length); break;
        case Fault::Repeat: bytes.insert(at, bytes.substr(at, length)); break;
        case Fault::CutOff: bytes.resize(at); break;
        case Fault::PutIn: bytes.insert(at, kStumbles[below(kStumbles.size())]); break;
        case Fault::kCount: break;
        }
    }
    return bytes;
}

bool flipFourBytesOfPage(const std::filesystem::path& database, int page, int pageSize) {
    std::fstream file(database, std::ios::in | std::ios::out | std::ios::binary);
    for (int byte = 0; byte < 4; ++byte) {
        // Pages count from 1: for page 3 of 4096 bytes this is 8192 + 2048 = 10240 and the three
        // after it.
        const std::streamoff offset = std::streamoff{page - 1} * pageSize + pageSize / 2 + byte;
        char value = 0;
        file.seekg(offset);
        file.get(value);
        // Reading moved the position on, and a file stream needs a seek between reading and
        // writing.
        file.seekp(offset);
        file.put(static_cast<char>(value ^ 0x5a));
    }
    return file.good();
}

} // namespace support
