/*
 * XORs its by-value argument in place, so the length stays and a string that is moved in is not
 * copied.
 */
#include "Utils/Codec/Scramble.h"

#include "Settings.h"

std::string scramble(std::string bytes) {
    for (char& byte : bytes) byte = static_cast<char>(byte ^ settings::kScrambleByte);
    return bytes;
}
