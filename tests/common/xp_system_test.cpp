// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/xp_system.h"

#include <gtest/gtest.h>

#include <thread>

#include "common/string_cipher.h"
#include "engine/services/crypto.h"
#include "tests/common/service_test_support.h"

namespace {

// Computed with the openssl command line from the shipped pass phrase and salt:
//   openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt pass:<phrase>
//       -kdfopt hexsalt:<salt> -kdfopt iter:1000 PBKDF2          -> key (32) + iv (16)
//   printf '4\0002\000' | openssl enc -aes-256-cbc -K <key> -iv <iv> | base64
constexpr const char* kFortyTwo = "B987tepqZZfRVkjvTNMpeQ==";
// Even an empty text is padded to one whole block of 16 bytes, hence 24 Base64 characters.
constexpr const char* kEmpty = "JS6tb2EHwnioz/DbvCFedg==";
// Eight characters take 16 bytes in UTF-16, so the padding needs a second block. The tests on plus
// signs use this text because it contains one.
constexpr const char* kTwelveMillion = "73Lop8d4Ksc1SUS5RcMET/6yiiv6679F+2njH8OM8BE=";  // "12345678"

TEST(StringCipher, MatchesTheOpensslCommandLine) {
    EXPECT_EQ(StringCipher::Encrypt("42"), kFortyTwo);
    EXPECT_EQ(StringCipher::Encrypt(""), kEmpty);
    EXPECT_EQ(StringCipher::Encrypt("12345678"), kTwelveMillion);
    EXPECT_EQ(StringCipher::Decrypt(kFortyTwo), "42");
}

TEST(StringCipher, PreparedOnAnotherThreadWhileUsedGivesTheSameKey) {
    // The app derives the key on a thread at start while the first scene may already
    // read stored values; a change of pair meanwhile is taken by the next use.
    StringCipher::Secrets other = StringCipher::DefaultSecrets();
    other.passPhrase = "Other1";
    StringCipher::Configure(other);
    // Taken before any thread runs, to compare later with what the same pair gives after Prepare.
    const std::string underOther = StringCipher::Encrypt("42");
    StringCipher::ResetToDefaults();
    // Started right after the reset, so that Prepare and the first Encrypt below may both want the
    // key at the same time. Whichever comes first, the results must match the fixed texts.
    std::thread prepare([] { StringCipher::Prepare(); });
    for (int i = 0; i < 20; ++i) {
        // These checks must not end the test early: leaving with the thread still joinable would
        // call std::terminate.
        EXPECT_EQ(StringCipher::Encrypt("42"), kFortyTwo);
        EXPECT_EQ(StringCipher::Decrypt(kTwelveMillion), "12345678");
    }
    prepare.join();
    EXPECT_NE(underOther, kFortyTwo);
    StringCipher::Configure(other);
    // Prepare has to take up the new pair and not keep the default key. The result must equal the
    // one for which Encrypt derived the key by itself.
    StringCipher::Prepare();
    EXPECT_EQ(StringCipher::Encrypt("42"), underOther);
    // The pair is shared by the whole program, so it has to be put back for the tests that follow.
    StringCipher::ResetToDefaults();
    EXPECT_EQ(StringCipher::Encrypt("42"), kFortyTwo);
}

TEST(StringCipher, RoundTripsAnyText) {
    for (const char* text : {"", "0", "7", "123", "9999999", "2147483647", "-5", "Zo\xC3\xAB \xF0\x9F\x98\x80 caf\xC3\xA9"})
        EXPECT_EQ(StringCipher::Decrypt(StringCipher::Encrypt(text)), text) << text;
}

TEST(StringCipher, EqualTextsGiveEqualCipherTexts) {
    // Key and initialization vector both come from the pass phrase and salt, with nothing random
    // per text, so equal texts give equal results.
    EXPECT_EQ(StringCipher::Encrypt("1234"), StringCipher::Encrypt("1234"));
    EXPECT_NE(StringCipher::Encrypt("1234"), StringCipher::Encrypt("1235"));
}

TEST(StringCipher, SpacesAreReadAsPlusSigns) {
    std::string damaged = kTwelveMillion;
    // Without a plus sign the replacement would change nothing and the test would pass without
    // testing anything.
    ASSERT_NE(damaged.find('+'), std::string::npos);
    std::replace(damaged.begin(), damaged.end(), '+', ' ');
    EXPECT_EQ(StringCipher::Decrypt(damaged), "12345678");
}

struct SizeCase {
    const char* text;
    size_t length;
};

class CipherSizes : public ::testing::TestWithParam<SizeCase> {};

// A text of n characters takes 2n bytes, and padding adds 1 to 16 more. Seven characters: 14 + 2 =
// 16 bytes, 24 in Base64. Eight: 16 + 16 = 32 bytes, 44 in Base64. Eleven: 22 + 10 = 32 bytes,
// still 44.
INSTANTIATE_TEST_SUITE_P(Digits, CipherSizes,
                         ::testing::Values(SizeCase{"0", 24}, SizeCase{"42", 24}, SizeCase{"1234567", 24},
                                           SizeCase{"9999999", 24}, SizeCase{"12345678", 44},
                                           SizeCase{"2147483647", 44}, SizeCase{"-2147483647", 44}));

TEST_P(CipherSizes, OneBlockUpToSevenCharactersTwoUpToEleven) {
    std::string cipher = StringCipher::Encrypt(GetParam().text);
    EXPECT_EQ(cipher.size(), GetParam().length);
    if (GetParam().length == 24) {
        // Sixteen bytes are five groups of three and one byte over, which Base64 ends with two
        // equals signs.
        EXPECT_EQ(cipher.substr(22), "==");
    }
}

TEST(StringCipher, RejectsABadPassPhrase) {
    auto bad = StringCipher::DefaultSecrets();
    bad.passPhrase = "abc";
    EXPECT_THROW(StringCipher::Configure(bad), std::invalid_argument);
    // Six characters, as many as the accepted "Other1", so it is the space that is refused here
    // and not the length.
    bad.passPhrase = "abc de";
    EXPECT_THROW(StringCipher::Configure(bad), std::invalid_argument);
    EXPECT_EQ(StringCipher::Encrypt("42"), kFortyTwo);  // the pair in use is unchanged
}

struct XpTest : ::testing::Test, ServiceTestBase {
    XpSystem* xp = nullptr;
    void SetUp() override {
        Load("Xp", [this](engine::Element& root) { xp = &root.CreateChild("Xp").AddComponent<XpSystem>(); });
    }
    // Needed even after a failed test, since a changed pair would otherwise stay in force for the
    // tests that follow.
    void TearDown() override { StringCipher::ResetToDefaults(); }
};

TEST_F(XpTest, FreshInstallReadsZeroAndALostGameAddsOne) {
    EXPECT_EQ(xp->GetXp(xp->xpCountKey), 0);
    EXPECT_EQ(xp->GetXp(xp->xpBeforeGameKey), 0);
    xp->SaveXpBeforeGame();
    xp->AddXpCount(1);
    EXPECT_EQ(xp->GetXp(xp->xpCountKey), 1);
    // The value from before the game is a copy made by SaveXpBeforeGame. It stays at 0 while the
    // count goes to 1, until the next save.
    EXPECT_EQ(xp->GetXp(xp->xpBeforeGameKey), 0);
    EXPECT_TRUE(sink.Contains("__AddXpCount: addCount = 1"));
    xp->SaveXpBeforeGame();
    EXPECT_EQ(xp->GetXp(xp->xpBeforeGameKey), 1);
}

TEST_F(XpTest, StoresEncipheredTextUnderTheHexKeys) {
    xp->SaveXp(xp->xpCountKey, 42);
    // The key is written out instead of taken from xpCountKey, so a changed key, which would leave
    // stored points unread, fails here.
    EXPECT_EQ(Prefs().GetString("d352d81662a91e12303052525a75ed28"), kFortyTwo);
    xp->SaveXpBeforeGame();
    EXPECT_EQ(Prefs().GetString("1dbec49fc1592c1efd6ad94d27d20dc9"), kFortyTwo);
}

TEST_F(XpTest, StoredPlusSignsTurnedToSpacesStillRead) {
    std::string damaged = kTwelveMillion;
    std::replace(damaged.begin(), damaged.end(), '+', ' ');
    Prefs().SetString(xp->xpCountKey, damaged);
    EXPECT_EQ(xp->GetXp(xp->xpCountKey), 12345678);
}

TEST_F(XpTest, DamagedOrForeignEntriesReadAsZeroAndTheNextAddRepairs) {
    auto otherSecrets = StringCipher::DefaultSecrets();
    otherSecrets.passPhrase = "Other1";
    StringCipher::Configure(otherSecrets);
    // The number is 50 and not 0, so an entry that was deciphered after all could not pass for a
    // rejected one.
    std::string foreign = StringCipher::Encrypt("50");
    StringCipher::ResetToDefaults();
    auto otherSalt = StringCipher::DefaultSecrets();
    // One flipped bit in the salt is enough to give a different key.
    otherSalt.salt[0] ^= 1;
    StringCipher::Configure(otherSalt);
    std::string foreignSalt = StringCipher::Encrypt("50");
    // The default pair must be back before the list is built, because its last two entries are
    // enciphered on the spot. Those two decipher well and fail only as numbers: "abc" is none, and
    // 99999999999 is beyond the 32-bit range.
    StringCipher::ResetToDefaults();

    const std::vector<std::string> damaged = {
        "not base64!",                               // outside the alphabet
        "QUJD",                                      // Base64, but 3 bytes: not whole blocks
        "QUJDREVGR0hJSktMTU5PUA=",                   // wrong padding
        "QUJDREVGR0hJSktMTU5PUA==",                  // a block that does not unpad
        kFortyTwo + std::string("x"),                // wrong length
        foreign, foreignSalt, StringCipher::Encrypt("abc"), StringCipher::Encrypt("99999999999"),
    };
    for (const std::string& text : damaged) {
        Prefs().SetString(xp->xpCountKey, text);
        EXPECT_EQ(xp->GetXp(xp->xpCountKey), 0) << text;
        EXPECT_EQ(Prefs().GetString(xp->xpCountKey), text);  // left as it was
    }
    Prefs().SetInt(xp->xpCountKey, 30);  // an integer where a text belongs
    EXPECT_EQ(xp->GetXp(xp->xpCountKey), 0);
    // The unusable integer counts as 0, so 0 + 4 is stored as enciphered text in its place.
    xp->AddXpCount(4);
    EXPECT_EQ(xp->GetXp(xp->xpCountKey), 4);
}

TEST_F(XpTest, TheLatestStoreIsTheInstance) {
    EXPECT_EQ(XpSystem::instance.Get(), xp);
    XpSystem* second = nullptr;
    Load("Next", [&](engine::Element& root) { second = &root.CreateChild("Xp").AddComponent<XpSystem>(); });
    // Here the newer component takes over, and already on loading, without a step. The stats and
    // profiles managers keep the first one instead.
    EXPECT_EQ(XpSystem::instance.Get(), second);
}

}  // namespace
