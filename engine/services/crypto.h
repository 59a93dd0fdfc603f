// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cipher primitives and text encodings, all through OpenSSL (never hand-written):
// PBKDF2-HMAC-SHA1, AES-256-CBC with PKCS#7 padding, standard Base64, and the
// UTF-8 <-> UTF-16LE conversion the enciphered texts use.
//
// Functions that can meet damaged input throw CryptoError with a plain reason.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<uint8_t>;

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// RFC 8018 PBKDF2 with HMAC-SHA1; `length` bytes of output.
Bytes Pbkdf2HmacSha1(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                     int iterations, size_t length);

// AES-256-CBC; the key is 32 bytes and the vector 16 (CryptoError otherwise).
Bytes Aes256CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                       std::span<const uint8_t> plain);
// Throws CryptoError for a length that is not a whole number of blocks or bad padding.
Bytes Aes256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                       std::span<const uint8_t> cipher);

// RFC 4648 alphabet with "+" and "/", "=" padding, no line breaks.
std::string Base64Encode(std::span<const uint8_t> bytes);
// Strict: throws CryptoError for characters outside the alphabet, a length that is not
// a multiple of 4 or misplaced padding. The empty text decodes to no bytes.
Bytes Base64Decode(std::string_view text);

// Two bytes per UTF-16 code unit, little-endian, no byte-order mark; characters beyond
// the basic plane become surrogate pairs; malformed UTF-8 becomes U+FFFD.
Bytes Utf8ToUtf16Le(std::string_view utf8);
// Throws CryptoError for an odd byte count; unpaired surrogates become U+FFFD.
std::string Utf16LeToUtf8(std::span<const uint8_t> bytes);

inline std::span<const uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace engine::crypto
