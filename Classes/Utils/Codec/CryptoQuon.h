#pragma once

#include <optional>
#include <string>
#include <string_view>

/// AES-256-CBC with PKCS#7 padding, as the game and its servers speak it.
class CryptoQuon {
public:
    /// Throws the C string "Invalid input string" for a character that is no hexadecimal digit.
    static int hexCharacterToInt(char c);
    /// A last unpaired digit is ignored.
    static std::string hexStringToBinary(std::string_view hex);

    /// Key and vector are 64 and 32 hexadecimal digits. Any other length gives nothing, and so
    /// does a cipher text of the wrong length or with bad padding.
    static std::optional<std::string> encryptAES_256_CBC(std::string_view data, std::string_view keyHex,
                                                         std::string_view ivHex);
    static std::optional<std::string> decryptAES_256_CBC(std::string_view data, std::string_view keyHex,
                                                         std::string_view ivHex);

    /// A text as it travels between game and server: enciphered under the build's backend key and
    /// vector, then written in Base64.
    static std::string encryptForBackend(std::string_view plain);
    static std::optional<std::string> decryptFromBackend(std::string_view base64);
};
