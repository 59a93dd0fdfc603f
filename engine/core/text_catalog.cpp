// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/text_catalog.h"

namespace engine {

namespace {

TextCatalog& Current() {
    // Built on first use, so a call made during static initialisation already finds an empty
    // catalogue.
    static TextCatalog catalog;
    return catalog;
}

std::string WithNumber(std::string text, long n) {
    const std::string number = std::to_string(n);
    // The search goes on behind the inserted digits: in "%d of %d" with 12 the second search
    // starts at index 2.
    for (std::size_t at = text.find("%d"); at != std::string::npos; at = text.find("%d", at + number.size()))
        text.replace(at, 2, number);
    return text;
}

}  // namespace

void SetTextCatalog(TextCatalog catalog) { Current() = catalog; }

const char* Tr(const char* text) {
    const TextCatalog& c = Current();
    // An empty key would fetch the catalogue's header, not a translation.
    if (!c.translate || !text || !*text) return text;
    return c.translate(text);
}

std::string Tr(const std::string& text) { return Tr(text.c_str()); }

// The form is chosen by the size of n while the text keeps its sign: without a catalogue, -1 takes
// the singular and shows "-1".
std::string TrCount(const char* singular, const char* plural, long n) {
    const TextCatalog& c = Current();
    const unsigned long count = n < 0 ? static_cast<unsigned long>(-n) : static_cast<unsigned long>(n);
    const char* form = c.translateCount ? c.translateCount(singular, plural, count) : (count == 1 ? singular : plural);
    return WithNumber(form, n);
}

std::string TrNumber(const char* text, long n) { return WithNumber(Tr(text), n); }

namespace {

// One pass from left to right, in which inserted parts are not scanned again: a name that contains
// "{2}" appears as typed.
std::string WithParts(std::string_view pattern, std::initializer_list<std::string_view> parts) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' &&
                                 pattern[i + 1] <= '9' && pattern[i + 2] == '}';
        // Placeholders count from 1 and parts from 0, so "{1}" takes index 0. "{0}" is no
        // placeholder and is copied as plain text.
        const std::size_t index = placeholder ? static_cast<std::size_t>(pattern[i + 1] - '1') : 0;
        // A placeholder without its part stays as written, so the fault shows on screen.
        if (placeholder && index < parts.size()) {
            out += *(parts.begin() + index);
            // Skips the digit and the closing brace; the loop's own step passes the opening one.
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace

std::string TrFormat(const char* text, std::initializer_list<std::string_view> parts) {
    // Unlike Tr, this needs a text that is not null, since the pattern becomes a string_view.
    return WithParts(Tr(text), parts);
}

std::string TrCountFormat(const char* singular, const char* plural, long n,
                          std::initializer_list<std::string_view> parts) {
    // The number goes in before the parts, so a "%d" inside a part is left alone.
    return WithParts(TrCount(singular, plural, n), parts);
}

}  // namespace engine
