// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/utf8.h"

namespace engine {

namespace {
// Walks byte strings one well-formed UTF-8 sequence at a time. Utf8SequenceLength does the
// judging; cutting and counting both step by its result, or by a single byte when it is 0, so they
// agree on what a character is. Decoding does no checks and needs a length obtained that way.
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }
}  // namespace

size_t Utf8SequenceLength(std::string_view s, size_t i) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // C0 and C1 are left out because they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong below U+10000
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    // The size test comes first so that at(1) is never read past the end.
    if (i + length > s.size() || at(1) < low || at(1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (!IsContinuation(at(k))) return 0;
    return length;
}

std::string Utf8Cut(std::string_view s, size_t chars) {
    std::string out;
    size_t count = 0;
    for (size_t i = 0; i < s.size() && (chars == 0 || count < chars);) {
        const size_t length = Utf8SequenceLength(s, i);
        if (length == 0) {
            // Skipping just one byte lets the next character survive: E2 82 41 loses two bytes and
            // keeps "A".
            ++i;
            continue;
        }
        out.append(s.substr(i, length));
        i += length;
        ++count;
    }
    return out;
}

size_t Utf8Length(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t length = Utf8SequenceLength(s, i);
        i += length ? length : 1;
        count += length != 0;
    }
    return count;
}

char32_t Utf8CodePointAt(std::string_view s, size_t i, size_t length) {
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // E2 82 AC gives 2, then 0x82, then 0x20AC.
    char32_t c = static_cast<unsigned char>(s[i]) & kLeadBits[length];
    for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return c;
}

}  // namespace engine
