// SPDX-License-Identifier: GPL-3.0-or-later
// Text textures are made once per text, size and weight, and freed when unused.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/sdl/text_cache.h"
#include "engine/sdl/font_lookup.h"

#include <vector>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace {

using namespace engine::sdl;

// A software renderer on a plain surface: no window, no video driver needed.
class TextCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        ASSERT_TRUE(cache_.Open(renderer_));
    }
    // The order matters. Textures belong to the renderer and go first, since SDL_DestroyRenderer
    // frees what is left and a later free would touch dead memory. The surface goes last because
    // the renderer draws into it. The cache is a member and outlives this method, so it has to be
    // emptied by hand.
    void TearDown() override {
        cache_.Clear();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // Leaves wrapWidth at its default; tests that wrap set it on the returned key.
    static TextKey Key(std::string text, int size = 30, bool bold = false) {
        TextKey k;
        k.text = std::move(text);
        k.pixelSize = size;
        k.bold = bold;
        return k;
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    TextCache cache_;
};

TEST_F(TextCacheTest, SameTextIsRasterisedOnce) {
    const TextTexture* a = cache_.Get(Key("Score 12"));
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->width, 60);
    EXPECT_GT(a->height, 20);
    // The same address, not just an equal size, shows that the second request was served from the
    // cache.
    EXPECT_EQ(cache_.Get(Key("Score 12")), a);
    EXPECT_EQ(cache_.RasterCount(), 1u);
    // Text, size and weight each make a new texture.
    cache_.Get(Key("Score 13"));
    cache_.Get(Key("Score 12", 31));
    cache_.Get(Key("Score 12", 30, true));
    // One from the first text, then one each for the new text, the new size and the new weight.
    EXPECT_EQ(cache_.RasterCount(), 4u);
}

TEST_F(TextCacheTest, BoldIsWiderAndBiggerSizeIsTaller) {
    const TextTexture* regular = cache_.Get(Key("Quorvel"));
    const TextTexture* bold = cache_.Get(Key("Quorvel", 30, true));
    const TextTexture* big = cache_.Get(Key("Quorvel", 60));
    ASSERT_TRUE(regular && bold && big);
    EXPECT_GT(bold->width, regular->width);
    // Doubling the size should roughly double the height; half as much again leaves room for
    // rounding. A regular height of 35 asks for more than 52.
    EXPECT_GT(big->height, regular->height * 3 / 2);
}

TEST_F(TextCacheTest, WrappingMakesSeveralLines) {
    TextKey wrapped = Key("one two three four five six");
    wrapped.wrapWidth = 120;
    const TextTexture* w = cache_.Get(wrapped);
    // The same text without a wrap width gives the height of a single line to compare with.
    const TextTexture* line = cache_.Get(Key("one two three four five six"));
    ASSERT_TRUE(w && line);
    EXPECT_LE(w->width, 120);
    EXPECT_GE(w->height, line->height * 2);
}

TEST_F(TextCacheTest, UnusedTexturesAreFreedAfterTheirGrace) {
    cache_.Get(Key("stays"));
    cache_.Get(Key("goes"));
    // "goes" is asked for once before the loop and "stays" in each frame, so five frames outlast
    // the 2 given to EndFrame for "goes" alone.
    for (int frame = 0; frame < 5; ++frame) {
        cache_.Get(Key("stays"));
        cache_.EndFrame(2);
    }
    EXPECT_EQ(cache_.Size(), 1u);
    // RasterCount counts textures made, not textures held: still 2 means "stays" was never thrown
    // away and made again.
    EXPECT_EQ(cache_.RasterCount(), 2u);
}

// The pixels a text draws on a cleared surface.
std::vector<uint32_t> Drawn(SDL_Renderer* renderer, SDL_Surface* surface, const TextTexture& t) {
    // The whole surface is cleared to black, so nothing of a text drawn earlier can leak into the
    // comparison.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect to{0, 0, t.width, t.height};
    SDL_RenderCopy(renderer, t.texture, nullptr, &to);
    // SDL may queue render commands; presenting flushes them, so the surface holds the picture
    // before it is read.
    SDL_RenderPresent(renderer);
    const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
    // The pixels are read as one run without looking at the pitch. That works because 4 bytes per
    // pixel leave no padding at the end of a row: 256 x 256 gives 65536 values.
    return {pixels, pixels + surface->w * surface->h};
}

// Chinese and Japanese have no glyphs in DejaVu Sans: they come from a font that has
// them, found through fontconfig. Drawn as the missing-glyph box, every character
// would look the same; drawn for real, no two do.
TEST_F(TextCacheTest, CharactersDejaVuLacksAreDrawnFromAFallbackFont) {
    if (FindFontCovering({0x660E, 0x3053}, false).path.empty())
        GTEST_SKIP() << "no font with Chinese and Japanese glyphs here (scripts/setup.sh installs one)";
    // Each pair is split at the '|', an ASCII byte that cannot occur inside a longer UTF-8
    // sequence. The last pair starts with a Latin letter, so one texture has to mix two fonts.
    for (const char* pair : {"\xE6\x98\x8E|\xE5\xA4\xA9", "\xE3\x81\x93|\xE3\x82\x93", "M\xE6\x98\x8E|M\xE5\xA4\xA9"}) {
        const std::string both = pair;
        const std::string first = both.substr(0, both.find('|')), second = both.substr(both.find('|') + 1);
        SCOPED_TRACE(first + " and " + second);
        const TextTexture* a = cache_.Get(Key(first, 60));
        ASSERT_NE(a, nullptr);
        // The pixels are copied out here because the next call to Drawn overwrites the surface.
        const std::vector<uint32_t> drawnA = Drawn(renderer_, surface_, *a);
        const TextTexture* b = cache_.Get(Key(second, 60));
        ASSERT_NE(b, nullptr);
        EXPECT_NE(drawnA, Drawn(renderer_, surface_, *b));
        // Layout relies on the measured width matching the drawn one, also when a text mixes
        // fonts.
        EXPECT_EQ(cache_.MeasureWidth(first, 60, false), a->width);
    }
}

// Wrapped, a text of two scripts breaks between words and keeps both fonts.
TEST_F(TextCacheTest, AWrappedTextOfTwoScriptsKeepsBothFonts) {
    if (FindFontCovering({0x660E}, false).path.empty()) GTEST_SKIP() << "no font with Chinese glyphs here";
    // Both texts have the same Latin words and differ only in the order of the other characters.
    // If those were drawn as identical boxes, the two pictures would be equal.
    TextKey a = Key("Mia \xE6\x98\x8E\xE5\xA4\xA9 Zoe \xE6\x98\x8E", 40);
    TextKey b = Key("Mia \xE5\xA4\xA9\xE6\x98\x8E Zoe \xE5\xA4\xA9", 40);
    a.wrapWidth = b.wrapWidth = 150;
    const TextTexture* one = cache_.Get(Key("Mia", 40));
    const TextTexture* wrapped = cache_.Get(a);
    ASSERT_TRUE(one && wrapped);
    EXPECT_LE(wrapped->width, 150);
    EXPECT_GE(wrapped->height, one->height * 2);
    const std::vector<uint32_t> drawnA = Drawn(renderer_, surface_, *wrapped);
    const TextTexture* other = cache_.Get(b);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(drawnA, Drawn(renderer_, surface_, *other));
}

TEST_F(TextCacheTest, EmptyTextDrawsNothing) {
    EXPECT_EQ(cache_.Get(Key("")), nullptr);
    // A pixel size of 0 yields no texture either, even with a text to draw.
    EXPECT_EQ(cache_.Get(Key("x", 0)), nullptr);
    EXPECT_EQ(cache_.MeasureWidth("", 30, false), 0);
    EXPECT_GT(cache_.MeasureWidth("\xE2\x99\xA0\xE2\x99\xA5", 30, false), 20);  // suit glyphs exist
}

// A font file that cannot be opened is reported once, not on every frame that asks
// for a text in it.
TEST(TextCacheFailure, ATextThatCannotBeDrawnIsReportedOnce) {
    char pattern[] = "/tmp/quorvel-fonts-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    // Both weights exist as files, so the lookup can find them and the failure comes from opening
    // them.
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) std::ofstream(dir / file) << "not a font";
    setenv("QUORVEL_FONT_DIR", dir.c_str(), 1);
    engine::MemoryLogSink sink;
    {
        engine::ScopedLogSink scoped(&sink);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        {
            // The inner scope destroys the cache before the renderer its textures would belong to.
            TextCache cache;
            cache.Open(renderer);
            TextKey key;
            key.text = "Mia";
            key.pixelSize = 30;
            // Ten frames with two requests each make twenty failures. EndFrame runs between them,
            // so the failure has to be remembered across frames to give a single error line.
            for (int frame = 0; frame < 10; ++frame) {
                EXPECT_EQ(cache.Get(key), nullptr);
                EXPECT_EQ(cache.MeasureWidth("Mia", 30, false), 0);
                cache.EndFrame();
            }
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    unsetenv("QUORVEL_FONT_DIR");
    std::filesystem::remove_all(dir);
    // The check for empty keeps back() from being called on an empty list when no error was
    // logged.
    EXPECT_EQ(sink.Errors().size(), 1u) << (sink.Errors().empty() ? "" : sink.Errors().back());
}

}  // namespace
