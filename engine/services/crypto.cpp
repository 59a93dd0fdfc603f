// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/crypto.h"

#include <openssl/evp.h>

#include <memory>

namespace engine::crypto {

namespace {

// Wraps OpenSSL's key derivation, AES-256-CBC and Base64 for byte vectors, and converts between
// UTF-8 and little-endian UTF-16. Encryption and decryption share one routine that checks the
// sizes, runs the cipher and trims the output, and this deleter frees its context on every exit,
// thrown errors included. The text conversions go through single code points, replacing malformed
// input instead of failing, except for an odd UTF-16 byte count. The functions share no state, so
// they need no order of calls.
struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

// OpenSSL gets bare pointers and reads the sizes the cipher fixes, so a shorter span would be read
// past its end.
void CheckKeyAndIv(std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    if (key.size() != 32) throw CryptoError("AES-256 needs a 32-byte key");
    if (iv.size() != 16) throw CryptoError("AES-CBC needs a 16-byte initialisation vector");
}

Bytes RunCipher(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                std::span<const uint8_t> input, bool encrypt) {
    CheckKeyAndIv(key, iv);
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw CryptoError("cannot make a cipher context");
    // PKCS#7 padding is the EVP default for block ciphers.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw CryptoError("cannot start AES-256-CBC");
    // Padding adds 1 to 16 bytes, so one spare block is enough: 16 bytes of plain text become 32.
    Bytes out(input.size() + 16);
    int written = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        throw CryptoError("AES-256-CBC failed");
    // The last block is written after the bytes already produced. When decrypting, this step also
    // checks and removes the padding, hence the different error text.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        throw CryptoError(encrypt ? "AES-256-CBC failed" : "bad length or padding");
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // The lead byte carries the top bits and each following byte six more: U+00E9 becomes C3
        // A9.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Writes the low byte first; `unit` must fit in 16 bits.
void AppendUnit(Bytes& out, uint32_t unit) {
    out.push_back(static_cast<uint8_t>(unit & 0xFF));
    out.push_back(static_cast<uint8_t>(unit >> 8));
}

constexpr uint32_t kReplacement = 0xFFFD;

// Decodes one code point at `i` (advancing it); malformed sequences give U+FFFD and
// consume one byte, so decoding always moves on.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t b0 = byte(i);
    if (b0 < 0x80) { ++i; return b0; }
    int extra = 0;
    uint32_t cp = 0, min = 0;
    // The lead byte tells how many bytes follow; `min` is the smallest code point that needs that
    // length.
    if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; min = 0x10000; }
    else { ++i; return kReplacement; }
    // `i + extra` is the index of the sequence's last byte, so a sequence cut off by the end of
    // the text is caught before it is read.
    if (i + extra >= s.size()) { ++i; return kReplacement; }
    for (int k = 1; k <= extra; ++k) {
        uint8_t b = byte(i + k);
        if ((b & 0xC0) != 0x80) { ++i; return kReplacement; }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms (C0 80 would give 0, below 0x80), values past the Unicode range, and
    // surrogates, which UTF-8 may not encode.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return kReplacement; }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace

Bytes Pbkdf2HmacSha1(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                     int iterations, size_t length) {
    Bytes out(length);
    if (PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(password.data()), static_cast<int>(password.size()),
                               salt.data(), static_cast<int>(salt.size()), iterations,
                               static_cast<int>(length), out.data()) != 1)
        throw CryptoError("PBKDF2 failed");
    return out;
}

Bytes Aes256CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                       std::span<const uint8_t> plain) {
    return RunCipher(key, iv, plain, true);
}

Bytes Aes256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                       std::span<const uint8_t> cipher) {
    // Padded cipher text holds at least one whole block, even for an empty plain text, so an empty
    // input is an error too.
    if (cipher.empty() || cipher.size() % 16 != 0) throw CryptoError("bad length or padding");
    return RunCipher(key, iv, cipher, false);
}

std::string Base64Encode(std::span<const uint8_t> bytes) {
    // Four characters for each started group of three bytes, plus one for the terminating zero
    // that EVP_EncodeBlock writes; the resize below drops it.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

Bytes Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw CryptoError("not Base64: length is not a multiple of 4");
    size_t padding = 0;
    // Only the last two characters can count as padding; an "=" anywhere earlier fails the
    // alphabet check below.
    if (!text.empty() && text.back() == '=') padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Char(text[i])) throw CryptoError("not Base64: character outside the alphabet");
    if (text.empty()) return {};
    // EVP_DecodeBlock accepts blanks and counts padding as zero bytes; the checks above
    // keep it to the strict form, and the padding is taken off here.
    Bytes out(text.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) throw CryptoError("not Base64");
    // `n` counts three bytes for every four characters: "TQ==" gives 3, less 2 for padding,
    // leaving 1 byte.
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

Bytes Utf8ToUtf16Le(std::string_view utf8) {
    Bytes out;
    // Two bytes out per byte in is the upper bound, reached by ASCII, so the buffer does not grow.
    out.reserve(utf8.size() * 2);
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = NextCodePoint(utf8, i);
        if (cp >= 0x10000) {
            // The 20 bits left after the subtraction are split into two halves of ten: U+1F600
            // leaves 0xF600, which gives D83D and DE00.
            cp -= 0x10000;
            AppendUnit(out, 0xD800 | (cp >> 10));
            AppendUnit(out, 0xDC00 | (cp & 0x3FF));
        } else {
            AppendUnit(out, cp);
        }
    }
    return out;
}

std::string Utf16LeToUtf8(std::span<const uint8_t> bytes) {
    if (bytes.size() % 2 != 0) throw CryptoError("UTF-16 text with an odd byte count");
    std::string out;
    out.reserve(bytes.size());
    size_t n = bytes.size() / 2;
    auto unit = [&](size_t k) { return static_cast<uint32_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8)); };
    for (size_t k = 0; k < n; ++k) {
        uint32_t u = unit(k);
        // A high surrogate counts only with a low one right after it; `k + 1 < n` comes first so
        // that the look-ahead stays inside the input. D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // U+1F600.
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < n && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(k + 1) - 0xDC00));
            ++k;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // Only the lone surrogate is consumed, so the unit after it is still decoded on its
            // own.
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace engine::crypto
