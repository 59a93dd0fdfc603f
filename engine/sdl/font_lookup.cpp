// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace engine::sdl {

namespace {

// Fontconfig allocates its patterns itself, so they go back through its own call and never through
// delete.
struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

FontFile FileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    int index = 0;
    // The string belongs to the pattern. The returned FontFile holds a copy, so it outlives the
    // pattern.
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return {};
    // The result is not checked: a font without an index leaves 0, the first face.
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return {reinterpret_cast<const char*>(file), index};
}

// The pattern after fontconfig's substitutions, ready to match.
Pattern Prepared(Pattern pattern) {
    if (!pattern || !FcInit()) return nullptr;
    // Matching and sorting both expect the configuration's rules first, then defaults for what is
    // still unset. The null stands for the current configuration.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

Pattern SansPattern(bool bold) {
    Pattern pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // A preference for outline fonts, not a filter: matching can still answer with another kind.
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    return pattern;
}

}  // namespace

FontFile FindDejaVu(bool bold) {
    // An empty variable counts as unset. A folder that lacks the wanted weight falls through to
    // fontconfig, so regular and bold may come from different places.
    if (const char* dir = std::getenv("QUORVEL_FONT_DIR"); dir && *dir) {
        std::error_code ec;
        const std::filesystem::path file = std::filesystem::path(dir) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        // With the error code overload an unreadable path gives false instead of throwing.
        if (std::filesystem::is_regular_file(file, ec)) return {file.string(), 0};
    }
    Pattern pattern = Prepared(SansPattern(bold));
    if (!pattern) return {};
    FcResult result = FcResultNoMatch;
    Pattern font(FcFontMatch(nullptr, pattern.get(), &result));
    if (!font) return {};
    // fontconfig always answers with something: only a DejaVu Sans is the one asked for.
    FcChar8* family = nullptr;
    if (FcPatternGetString(font.get(), FC_FAMILY, 0, &family) != FcResultMatch || !family ||
        std::string(reinterpret_cast<const char*>(family)) != "DejaVu Sans")
        return {};
    return FileOf(font.get());
}

FontFile FindFontCovering(const std::vector<uint32_t>& codePoints, bool bold) {
    if (codePoints.empty()) return {};
    Pattern pattern = SansPattern(bold);
    FcCharSet* wanted = FcCharSetCreate();
    if (!pattern || !wanted) {
        if (wanted) FcCharSetDestroy(wanted);
        return {};
    }
    for (uint32_t c : codePoints) FcCharSetAddChar(wanted, c);
    // The pattern keeps its own reference to the set, so `wanted` stays ours: it is counted
    // against below and released at the end.
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted);
    pattern = Prepared(std::move(pattern));
    FontFile best;
    int bestCount = 0;
    if (pattern) {
        FcResult result = FcResultNoMatch;
        // The fallback order: every font, the best for the pattern first.
        if (FcFontSet* fonts = FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result)) {
            for (int i = 0; i < fonts->nfont; ++i) {
                FcCharSet* has = nullptr;
                if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch || !has) continue;
                const auto count = static_cast<int>(FcCharSetIntersectCount(wanted, has));
                // Strictly greater, so on a tie the earlier font in fontconfig's order stays. With
                // six characters wanted and counts of 3, 5 and 5, the second font wins.
                if (count > bestCount) {
                    bestCount = count;
                    best = FileOf(fonts->fonts[i]);
                }
                if (count == static_cast<int>(codePoints.size())) break;
            }
            // This frees the fonts and the character sets read from them; `best` already holds its
            // own copy of the path.
            FcFontSetDestroy(fonts);
        }
    }
    FcCharSetDestroy(wanted);
    return best;
}

}  // namespace engine::sdl
