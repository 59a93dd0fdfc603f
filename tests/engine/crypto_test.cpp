// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/crypto.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine::crypto;

namespace {

// Checks the Base64, UTF-16, PBKDF2 and AES-256-CBC helpers against published vectors, by round
// trips and with damaged input. This function and FromHex, its inverse, let the tests state bytes
// as readable text. Two kinds of bad input are kept apart: broken Base64, an odd UTF-16 byte count
// and bad cipher texts throw CryptoError, while malformed characters are replaced and the
// conversion goes on.
std::string Hex(const Bytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

Bytes FromHex(std::string_view hex) {
    Bytes out;
    // Takes two digits per byte. The i + 1 in the condition drops an odd last digit without a
    // word, so vectors need an even length.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

struct Base64Case {
    const char* plain;
    const char* encoded;
};

class Base64Vectors : public ::testing::TestWithParam<Base64Case> {};

// RFC 4648, section 10.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Vectors,
                         ::testing::Values(Base64Case{"", ""}, Base64Case{"f", "Zg=="}, Base64Case{"fo", "Zm8="},
                                           Base64Case{"foo", "Zm9v"}, Base64Case{"foob", "Zm9vYg=="},
                                           Base64Case{"fooba", "Zm9vYmE="}, Base64Case{"foobar", "Zm9vYmFy"}));

TEST_P(Base64Vectors, EncodesAndDecodes) {
    std::string plain = GetParam().plain;
    EXPECT_EQ(Base64Encode(AsBytes(plain)), GetParam().encoded);
    Bytes decoded = Base64Decode(GetParam().encoded);
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), plain);
}

TEST(Base64, RejectsWhatIsNotStrictBase64) {
    // Among these, "Zg=" lacks a padding sign, "Zg==Zg==" goes on after the padding, and "Z==="
    // holds only 6 bits, less than a byte. Spaces and line breaks are refused too, so wrapped text
    // must be joined before decoding.
    for (const char* bad : {"Zg=", "Zm9v!A==", "=Zg=", "Zg==Zg==", "Z===", "Zm 9", "Zm9v\n", "not base64!"})
        EXPECT_THROW(Base64Decode(bad), CryptoError) << bad;
}

TEST(Base64, KeepsAllByteValues) {
    Bytes all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
}

struct Utf16Case {
    const char* utf8;
    const char* hex;
};

class Utf16Vectors : public ::testing::TestWithParam<Utf16Case> {};

// The low byte comes first: "4" is U+0034 and becomes 3400. U+1F600 less 0x10000 is 0xF600, which
// splits into D83D and DE00 and is stored as 3dd800de.
INSTANTIATE_TEST_SUITE_P(Characters, Utf16Vectors,
                         ::testing::Values(Utf16Case{"", ""}, Utf16Case{"42", "34003200"},
                                           Utf16Case{"\xC3\xA9", "e900"},              // é
                                           Utf16Case{"\xE2\x82\xAC", "ac20"},          // €
                                           Utf16Case{"\xF0\x9F\x98\x80", "3dd800de"}  // U+1F600, a surrogate pair
                                           ));

TEST_P(Utf16Vectors, EncodesLittleEndianWithoutByteOrderMark) {
    EXPECT_EQ(Hex(Utf8ToUtf16Le(GetParam().utf8)), GetParam().hex);
    EXPECT_EQ(Utf16LeToUtf8(FromHex(GetParam().hex)), GetParam().utf8);
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
    // The literal is split because "b" would otherwise be read as a further hex digit of the
    // escape.
    EXPECT_EQ(Hex(Utf8ToUtf16Le("a\xFF" "b")), "6100fdff6200");
    // Each of the two stray bytes gives its own replacement character, not one for the whole
    // sequence.
    EXPECT_EQ(Hex(Utf8ToUtf16Le("\xE2\x82")), "fdfffdff");  // cut-off sequence
    // D800 has no low surrogate after it. Only that unit is replaced, and the "A" that follows is
    // kept.
    EXPECT_EQ(Utf16LeToUtf8(FromHex("00d84100")), "\xEF\xBF\xBD" "A");  // lone high surrogate
    EXPECT_THROW(Utf16LeToUtf8(FromHex("410042")), CryptoError);     // odd byte count
}

// RFC 6070 test vectors.
TEST(Pbkdf2HmacSha1, MatchesPublishedVectors) {
    std::string password = "password", salt = "salt";
    // Twenty bytes are exactly one SHA-1 result, so these vectors cover a single block of derived
    // key.
    EXPECT_EQ(Hex(Pbkdf2HmacSha1(AsBytes(password), AsBytes(salt), 1, 20)), "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6");
    EXPECT_EQ(Hex(Pbkdf2HmacSha1(AsBytes(password), AsBytes(salt), 2, 20)), "ea600e44311f192490414fa62d3027f05da0c066");
    EXPECT_EQ(Hex(Pbkdf2HmacSha1(AsBytes(password), AsBytes(salt), 4096, 20)), "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633");
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt), first block; PKCS#7 adds a whole block.
TEST(Aes256Cbc, MatchesNistVectorAndPads) {
    Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    Bytes cipher = Aes256CbcEncrypt(key, iv, plain);
    // The plain text fills its block, so the padding takes another: 16 + 16 = 32 bytes. Only the
    // first 16 can be compared with the published vector, which has no padding.
    ASSERT_EQ(cipher.size(), 32u);
    EXPECT_EQ(Hex(Bytes(cipher.begin(), cipher.begin() + 16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    EXPECT_EQ(Aes256CbcDecrypt(key, iv, cipher), plain);
    EXPECT_EQ(Aes256CbcEncrypt(key, iv, {}).size(), 16u);
}

TEST(Aes256Cbc, RejectsDamagedCipherTexts) {
    Bytes key(32, 7), iv(16, 9);
    Bytes cipher = Aes256CbcEncrypt(key, iv, AsBytes("some text"));
    EXPECT_THROW(Aes256CbcDecrypt(key, iv, Bytes(cipher.begin(), cipher.end() - 1)), CryptoError);  // length
    // Even an empty text enciphers to 16 bytes, so an empty cipher text cannot be genuine.
    EXPECT_THROW(Aes256CbcDecrypt(key, iv, {}), CryptoError);
    Bytes otherKey(32, 8);
    // A wrong key shows only through padding that does not fit. The fixed key and text keep the
    // outcome the same on every run.
    EXPECT_THROW(Aes256CbcDecrypt(otherKey, iv, cipher), CryptoError);  // padding
    EXPECT_THROW(Aes256CbcEncrypt(Bytes(16, 0), iv, cipher), CryptoError);  // key size
}

}  // namespace
