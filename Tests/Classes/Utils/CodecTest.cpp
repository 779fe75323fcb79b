/*
 * Checks the text cipher, its hex reader and the ones' complement checksum against results from
 * elsewhere: the openssl command and a published example. Enciphered text is compared in both
 * directions, and damaged text must give an empty result instead of an error.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "Engine/Core/Log.h"
#include "Engine/Services/Files.h"
#include "Settings.h"
#include "Support/Folders.h"
#include "Utils/Codec/Base64.h"
#include "Utils/Codec/Checksum.h"
#include "Utils/Codec/CryptoQuon.h"
#include "Utils/StringUtil.h"

using KTUtils::StringUtil;

namespace {

// Needs an openssl program that the shell can find. The plain text goes through a file, so that a
// zero byte reaches the command, which an argument could not carry. The newlines are taken out
// because encryptText() gives one unbroken line.
std::string encipherWithTheOpensslCommand(const std::string& plain) {
    const support::TemporaryFolder folder;
    const auto out = folder.path() / "out";
    const auto command = engine::formatText("openssl enc -aes-256-cbc -a -A -K %s -iv %s -in '%s' -out '%s'",
                                            settings::kCipherKeyHex.data(), settings::kCipherIvHex.data(),
                                            folder.write("in", plain).c_str(), out.c_str());
    EXPECT_EQ(std::system(command.c_str()), 0);
    return StringUtil::replaceWord(engine::files::read(out.string()).value(), "\n", "");
}

TEST(Cipher, AgreesWithTheOpensslCommand) {
    // Fifteen bytes leave room for one byte of padding in a block of 16, while sixteen need a
    // whole further block.
    for (const auto& plain : {std::string(), std::string(15, 'a'), std::string(16, 'a'), std::string("a\0b", 3),
                              std::string("灯台の島で、嵐の夜に。🕯 and more than one line of Base64")}) {
        const auto expected = encipherWithTheOpensslCommand(plain);
        EXPECT_EQ(StringUtil::encryptText(plain), expected);
        EXPECT_EQ(StringUtil::decryptText(expected), plain);
    }
}

TEST(Cipher, WhatDoesNotDecipherGivesTheEmptyText) {
    const auto good = StringUtil::encryptText(std::string(40, 'a'));
    const auto bytes = Base64::decode(good).value();
    // Forty bytes are padded to 48. The first 32 decipher to plain 'a's, whose last byte, 97, is
    // no valid padding length; 47 bytes are not whole blocks.
    const auto badPadding = Base64::encode(bytes.substr(0, 32));
    const auto badLength = Base64::encode(bytes.substr(0, 47));
    for (const auto& bad : {badPadding, badLength, good.substr(1), "!" + good.substr(1), "=" + good.substr(1),
                            std::string("===="), std::string()}) {
        EXPECT_EQ(StringUtil::decryptText(bad), "") << bad;
    }
    EXPECT_EQ(CryptoQuon::encryptAES_256_CBC("text", "00", settings::kCipherIvHex), std::nullopt);
}

TEST(Cipher, HexDigitsAreReadInPairs) {
    // 4a is 'J' and Ff is 0xFF; the 7 has no partner and is dropped.
    EXPECT_EQ(CryptoQuon::hexStringToBinary("4aFf7"), "J\xff");
    EXPECT_THROW(CryptoQuon::hexCharacterToInt('g'), const char*);
}

/// A sum as the two bytes that it is stored as.
std::string stored(std::uint16_t sum) {
    return {reinterpret_cast<const char*>(&sum), sizeof sum};
}

TEST(Checksum, AgreesWithTheExampleOfRfc1071) {
    const unsigned char data[]{0x00, 0x01, 0xf2, 0x03, 0xf4, 0xf5, 0xf6, 0xf7};
    // The words add up to 0x2ddf0; folding the carry back gives 0xddf2, and its complement is
    // 0x220d. Comparing stored bytes makes the test independent of the machine's byte order.
    EXPECT_EQ(stored(ones_complement_sum(0, data, 8)), "\xdd\xf2");
    EXPECT_EQ(stored(checksum(data, 8)), "\x22\x0d");
    EXPECT_EQ(checksum_with_prefix(ones_complement_sum(0, data, 2), data + 2, 6), checksum(data, 8));
}

TEST(Checksum, PadsAnOddByteAndKeepsEveryCarry) {
    // The lone byte counts as the word 0xab00, whose complement is 0x54ff.
    EXPECT_EQ(stored(checksum("\xab", 1)), "\x54\xff");
    EXPECT_EQ(checksum(nullptr, 0), 0xFFFF);
    const std::string ones(100'000, '\xff');
    // Adding 0xFFFF changes nothing in ones' complement, so 50,000 such words must return the
    // starting sum, unless a carry is lost.
    EXPECT_EQ(ones_complement_sum(0x1234, ones.data(), ones.size()), 0x1234);
}

} // namespace
