/*
 * Enciphers and deciphers texts with OpenSSL, under keys written in hexadecimal. Both directions
 * share `runCipher`, which turns key and vector into bytes and runs the whole text through one
 * context. The backend pair adds the build's key and a layer of Base64: enciphering comes before
 * encoding, and decoding before deciphering.
 */
#include "Utils/Codec/CryptoQuon.h"

#include <openssl/evp.h>

#include <memory>

#include "Settings.h"
#include "Utils/Codec/Base64.h"

namespace {

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kBlockSize = 16;

// The values are those that `EVP_CipherInit_ex` expects for its direction, so they must not be
// renumbered.
enum Operation { Decipher = 0, Encipher = 1 };

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::optional<std::string> runCipher(Operation operation, std::string_view data, std::string_view keyHex,
                                     std::string_view ivHex) {
    // OpenSSL reads key and vector through bare pointers without a length, so a short one would be
    // read past its end.
    if (keyHex.size() != 2 * kKeySize || ivHex.size() != 2 * kBlockSize) return std::nullopt;
    // With the right length but a character that is no digit, the exception of `hexCharacterToInt`
    // leaves this function.
    const auto key = CryptoQuon::hexStringToBinary(keyHex);
    const auto iv = CryptoQuon::hexStringToBinary(ivHex);

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
    auto* context = owner.get();
    // Padding adds 1 to 16 bytes: 5 bytes become 16, and 16 become 32. One extra block therefore
    // holds any result.
    std::string result(data.size() + kBlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(result.data());
    int body = 0;
    int tail = 0;
    // The chain stops at the first failure, so a null context is never used. The final call writes
    // behind the body and, when deciphering, checks the padding.
    const bool done =
        context && EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr, bytesOf(key), bytesOf(iv), operation) == 1 &&
        EVP_CipherUpdate(context, out, &body, bytesOf(data), static_cast<int>(data.size())) == 1 &&
        EVP_CipherFinal_ex(context, out + body, &tail) == 1;
    if (!done) return std::nullopt;

    result.resize(static_cast<std::size_t>(body) + static_cast<std::size_t>(tail));
    return result;
}

} // namespace

int CryptoQuon::hexCharacterToInt(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    throw "Invalid input string";
}

std::string CryptoQuon::hexStringToBinary(std::string_view hex) {
    std::string bytes;
    // "7F" gives 16 * 7 + 15 = 127. Adding to `i`, rather than subtracting from the size, keeps an
    // empty text from wrapping around.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(16 * hexCharacterToInt(hex[i]) + hexCharacterToInt(hex[i + 1]));
    }
    return bytes;
}

std::optional<std::string> CryptoQuon::encryptAES_256_CBC(std::string_view data, std::string_view keyHex,
                                                          std::string_view ivHex) {
    return runCipher(Encipher, data, keyHex, ivHex);
}

std::optional<std::string> CryptoQuon::decryptAES_256_CBC(std::string_view data, std::string_view keyHex,
                                                          std::string_view ivHex) {
    return runCipher(Decipher, data, keyHex, ivHex);
}

std::string CryptoQuon::encryptForBackend(std::string_view plain) {
    const auto cipher = encryptAES_256_CBC(plain, settings::kCipherKeyHex, settings::kCipherIvHex);
    // An empty answer means failure, since even an empty plain text enciphers to a full block of
    // padding.
    return Base64::encode(cipher.value_or(""));
}

std::optional<std::string> CryptoQuon::decryptFromBackend(std::string_view base64) {
    const auto cipher = Base64::decode(base64);
    if (!cipher) return std::nullopt;
    return decryptAES_256_CBC(*cipher, settings::kCipherKeyHex, settings::kCipherIvHex);
}
