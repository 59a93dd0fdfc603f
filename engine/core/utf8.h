// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-8 text by whole code points. A byte that is no part of a well-formed sequence
// (a stray continuation byte, a sequence cut short, an overlong form, a surrogate, a
// value past U+10FFFF) is no character: it is skipped, so a text cut to N characters
// holds at most 4 N bytes whatever it was made of.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The byte length of the well-formed sequence that starts at s[i], or 0 when the
// byte there starts none.
size_t Utf8SequenceLength(std::string_view s, size_t i);
// The well-formed characters of s, at most `chars` of them (every one when chars is 0).
std::string Utf8Cut(std::string_view s, size_t chars = 0);
// The number of well-formed characters in s.
size_t Utf8Length(std::string_view s);
// The code point of the well-formed sequence of `length` bytes at s[i].
char32_t Utf8CodePointAt(std::string_view s, size_t i, size_t length);

}  // namespace engine
