/*
 * Wraps OpenSSL's block functions with exact buffer sizes and, for decoding, with the checks on
 * length, alphabet and padding that they leave out.
 */
#include "Utils/Codec/Base64.h"

#include <openssl/evp.h>

namespace Base64 {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// Runs one of OpenSSL's two block functions, which share their signature.
template <class Convert>
std::optional<std::string> convert(Convert function, std::string_view in, std::size_t capacity) {
    std::string out(capacity, '\0');
    const int count = function(reinterpret_cast<unsigned char*>(out.data()),
                               reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
    if (count < 0) return std::nullopt;
    out.resize(static_cast<std::size_t>(count));
    return out;
}

} // namespace

std::string encode(std::string_view bytes) {
    // Four characters for every three bytes begun, and one for the zero byte that OpenSSL appends:
    // 4 bytes need 6 / 3 * 4 + 1 = 9, and the returned count of 8 drops the zero.
    return convert(EVP_EncodeBlock, bytes, (bytes.size() + 2) / 3 * 4 + 1).value_or("");
}

std::optional<std::string> decode(std::string_view text) {
    if (text.empty()) return std::string();

    // OpenSSL takes "=" anywhere and counts the padding as bytes.
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    const auto digits = text.substr(0, text.size() - padding);
    // The alphabet has no "=", so one that stands before the final padding is refused here.
    if (text.size() % 4 != 0 || digits.find_first_not_of(kAlphabet) != std::string_view::npos) {
        return std::nullopt;
    }
    auto bytes = convert(EVP_DecodeBlock, text, text.size() / 4 * 3);
    // "QQ==" decodes to three bytes, and the two for the padding go, which leaves "A".
    if (bytes) bytes->resize(bytes->size() - padding);
    return bytes;
}

} // namespace Base64
