// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small cipher of stored XP values: UTF-16LE text, AES-256-CBC with PKCS#7 padding
// under a key and vector derived by PBKDF2-HMAC-SHA1 from a pass phrase and a salt,
// written as Base64. Equal texts give equal cipher texts.
//
// The pass phrase and salt are configuration with built-in defaults; stored values can
// only be read back with the same pair, so the defaults never change. They are never
// logged. The key derivation runs once per pair and process.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class StringCipher {
public:
    static constexpr int Keysize = 256;
    static constexpr int DerivationIterations = 1000;
    static constexpr size_t kPassPhraseLength = 6;
    static constexpr size_t kSaltLength = 13;

    struct Secrets {
        std::string passPhrase;  // 6 letters or digits
        std::array<uint8_t, kSaltLength> salt{};
        bool operator==(const Secrets&) const = default;
    };
    static Secrets DefaultSecrets();
    // Replaces the pair in use (app configuration; tests). Throws std::invalid_argument
    // when the pass phrase is not 6 letters or digits.
    static void Configure(const Secrets& secrets);
    static void ResetToDefaults();
    // Derives the key of the pair in use now (and starts OpenSSL), so that the first
    // Encrypt or Decrypt need not; safe to call on another thread while they run.
    static void Prepare();

    static std::string Encrypt(std::string_view clearText);
    // Spaces are read as plus signs first. Throws engine::crypto::CryptoError for a
    // text that is not Base64, has a wrong length or padding.
    static std::string Decrypt(std::string_view cipherText);
};
