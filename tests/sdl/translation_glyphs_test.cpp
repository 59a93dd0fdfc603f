// SPDX-License-Identifier: GPL-3.0-or-later
// DejaVu Sans itself draws every letter of every shipped translation: the shipped
// languages need no fallback font.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/sdl/font_lookup.h"

namespace {

// The code points of the translated texts (msgstr lines and their continuations).
std::set<char32_t> TranslatedCodePoints(const std::filesystem::path& po) {
    std::ifstream in(po);
    std::set<char32_t> points;
    bool inMsgstr = false;
    for (std::string line; std::getline(in, line);) {
        // The prefix also matches plural forms such as msgstr[0]. A line starting with a quote
        // keeps the current state, so continuations count only after a msgstr; a msgid, a comment
        // or a blank line ends it.
        if (line.starts_with("msgstr")) inMsgstr = true;
        else if (!line.starts_with("\"")) inMsgstr = false;
        if (!inMsgstr || line.find("\"") == std::string::npos) continue;
        // The closing quote and escapes such as \n stay in as plain ASCII characters, which the
        // font must have anyway.
        const std::string text = line.substr(line.find('"') + 1);
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            // The lead byte gives the length of the UTF-8 sequence, and the mask keeps its payload
            // bits. For C3 A9 the length is 2, C3 & 1F is 3, and (3 << 6) | 29 gives U+00E9.
            const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
            // The bound keeps a sequence cut off by the end of the line from reading past it.
            for (int k = 1; k < length && i + k < text.size(); ++k)
                point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            points.insert(point);
            i += length;
        }
    }
    return points;
}

TEST(TranslationGlyphs, DejaVuSansDrawsEveryLetterOfEveryLanguage) {
    ASSERT_EQ(TTF_Init(), 0);
    int languages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QUORVEL_PO_DIR)) {
        if (entry.path().extension() != ".po") continue;
        ++languages;
        const std::set<char32_t> points = TranslatedCodePoints(entry.path());
        // Without this, a file that parsed to nothing would pass the glyph loop below unnoticed.
        EXPECT_TRUE(points.contains(U'a')) << entry.path() << " read no text";
        for (bool bold : {false, true}) {
            const engine::sdl::FontFile dejaVu = engine::sdl::FindDejaVu(bold);
            const std::string& file = dejaVu.path;
            ASSERT_FALSE(file.empty());
            TTF_Font* font = TTF_OpenFontIndex(file.c_str(), 20, dejaVu.index);
            ASSERT_NE(font, nullptr) << file;
            for (char32_t point : points)
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, point))
                    << entry.path().filename() << ": U+" << std::hex << static_cast<unsigned>(point) << " in " << file;
            TTF_CloseFont(font);
        }
    }
    // A wrong or empty directory would otherwise pass without checking a font.
    EXPECT_GE(languages, 2);
    TTF_Quit();
}

}  // namespace
