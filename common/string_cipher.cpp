// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/string_cipher.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "engine/services/crypto.h"

namespace {

namespace crypto = engine::crypto;

struct DerivedKey {
    StringCipher::Secrets secrets;
    crypto::Bytes key;  // 32 bytes
    crypto::Bytes iv;   // 16 bytes
};

// The pair the app ships with. Stored XP can only be read back with it: never change it.
StringCipher::Secrets& CurrentSecrets() {
    static StringCipher::Secrets secrets = StringCipher::DefaultSecrets();
    return secrets;
}

std::mutex& DerivedMutex() {
    static std::mutex mutex;
    return mutex;
}

// Deriving costs 1000 HMAC rounds; it is done once per pair and kept. A copy is
// handed out: Prepare may derive on another thread.
DerivedKey Derived() {
    std::lock_guard<std::mutex> lock(DerivedMutex());
    static std::optional<DerivedKey> cache;
    const StringCipher::Secrets& s = CurrentSecrets();
    if (!cache || !(cache->secrets == s)) {
        crypto::Bytes bytes = crypto::Pbkdf2HmacSha1(crypto::AsBytes(s.passPhrase), s.salt,
                                                     StringCipher::DerivationIterations,
                                                     StringCipher::Keysize / 8 + 16);
        cache = DerivedKey{s, crypto::Bytes(bytes.begin(), bytes.begin() + 32),
                           crypto::Bytes(bytes.begin() + 32, bytes.end())};
    }
    return *cache;
}

}  // namespace

StringCipher::Secrets StringCipher::DefaultSecrets() {
    return {"Qv7r3L", {0x51, 0x75, 0x6f, 0x72, 0x76, 0x65, 0x6c, 0x2d, 0x58, 0x50, 0x2e, 0x31, 0x37}};
}

void StringCipher::Configure(const Secrets& secrets) {
    if (secrets.passPhrase.size() != kPassPhraseLength ||
        !std::all_of(secrets.passPhrase.begin(), secrets.passPhrase.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0; }))
        throw std::invalid_argument("StringCipher: the pass phrase must be 6 letters or digits");
    std::lock_guard<std::mutex> lock(DerivedMutex());
    CurrentSecrets() = secrets;
}

void StringCipher::ResetToDefaults() {
    std::lock_guard<std::mutex> lock(DerivedMutex());
    CurrentSecrets() = DefaultSecrets();
}

void StringCipher::Prepare() { Derived(); }

std::string StringCipher::Encrypt(std::string_view clearText) {
    const DerivedKey k = Derived();
    crypto::Bytes plain = crypto::Utf8ToUtf16Le(clearText);
    return crypto::Base64Encode(crypto::Aes256CbcEncrypt(k.key, k.iv, plain));
}

std::string StringCipher::Decrypt(std::string_view cipherText) {
    // Some transports turn "+" into a space; put it back before decoding.
    std::string text(cipherText);
    std::replace(text.begin(), text.end(), ' ', '+');
    const DerivedKey k = Derived();
    crypto::Bytes cipher = crypto::Base64Decode(text);
    return crypto::Utf16LeToUtf8(crypto::Aes256CbcDecrypt(k.key, k.iv, cipher));
}
