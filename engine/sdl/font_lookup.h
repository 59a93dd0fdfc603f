// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which font file draws a text, asked of fontconfig: DejaVu Sans for everything it
// has, and for characters it lacks (Chinese, Japanese and the like) the font that
// fontconfig's fallback order offers for them, so no text shows as boxes.
// QUORVEL_FONT_DIR, when set, names a folder whose DejaVu files are used instead.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace engine::sdl {

struct FontFile {
    std::string path;  // empty: none found
    int index = 0;     // the face within a collection file
    bool operator<(const FontFile& o) const { return std::tie(path, index) < std::tie(o.path, o.index); }
    bool operator==(const FontFile&) const = default;
};

// DejaVu Sans, regular or bold.
FontFile FindDejaVu(bool bold);
// The font that fontconfig finds first for all of the code points (the best it has
// when none holds every one); empty when it finds none that holds any.
FontFile FindFontCovering(const std::vector<uint32_t>& codePoints, bool bold);

}  // namespace engine::sdl
