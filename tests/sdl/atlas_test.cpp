// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite atlas: every picture the game names is there, drawn, and packed apart.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/sdl/atlas_packer.h"
#include "engine/sdl/sprite_atlas.h"
#include "engine/sdl/sprite_catalog.h"
#include "tests/sdl/sdl_fixture.h"

namespace {

using namespace engine;
using namespace engine::sdl;

// The names the game code uses, written out: the contract, not the catalog.
std::vector<std::string> ContractNames() {
    // These 34 fixed names are joined below by 20 for the suits, 4 for the extra colours and 13
    // avatars: 71 in all, none twice. A repeated name would break the count check against the
    // atlas.
    std::vector<std::string> names = {"card_front",
                                      "card_back",
                                      "card_outline_red",
                                      "card_outline_black",
                                      "card_shadow_left",
                                      "card_shadow_overall",
                                      "card_dark_overlay",
                                      "star",
                                      "dealer_badge",
                                      "turn_shine",
                                      "trump_frame_black",
                                      "trump_frame_red",
                                      "button_green",
                                      "button_blue",
                                      "button_red",
                                      "button_grey",
                                      "panel",
                                      "panel_dark",
                                      "logo",
                                      "table_felt",
                                      "tick",
                                      "lock",
                                      "sound_on",
                                      "sound_off",
                                      "rating_star_on",
                                      "rating_star_off",
                                      "xp_bar_back",
                                      "xp_bar_fill",
                                      "banner_promo",
                                      "interstitial_promo",
                                      "rewarded_promo",
                                      "close_button",
                                      "icon",
                                      "back_arrow"};
    for (std::string suit : {"spade", "heart", "club", "diamond"}) {
        names.push_back("suit_small_" + suit);
        names.push_back("suit_big_" + suit);
        for (std::string face : {"jack", "queen", "king"})
            names.push_back("face_" + face + "_" + suit);
    }
    // The four-colour deck's clubs and diamonds.
    for (std::string variant : {"club_green", "diamond_blue"}) {
        // Only the suit marks have variants; no face pictures are expected under these names.
        names.push_back("suit_small_" + variant);
        names.push_back("suit_big_" + variant);
    }
    // Both bounds are inclusive: seven player avatars, 0 to 6, and then six bot ones, 0 to 5.
    for (int i = 0; i <= 6; ++i) names.push_back("avatar_player_" + std::to_string(i));
    for (int i = 0; i <= 5; ++i) names.push_back("avatar_bot_" + std::to_string(i));
    return names;
}

// Declared ahead of its body because the page test uses it before the packer tests, where it is
// defined.
bool Overlap(const PackRect& a, const PackRect& b, int gap);

// Share of the region's pixels, 0 to 1, whose alpha is above 32, so faint haze does not count as
// drawn. An empty region gives 0/0, a NaN, which fails the caller's greater-than check.
double OpaqueShare(const SpriteAtlas& atlas, const AtlasRegion& r) {
    int opaque = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (Alpha(atlas.Page().At(x, y)) > 32) ++opaque;
    return double(opaque) / double(r.w * r.h);
}

// One atlas, built at half scale, serves every test of this fixture, since rasterising the whole
// catalog for each would be slow. The tests must therefore only read it: a change made in one
// would show in the others.
class AtlasTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The redirection ends with this function, but the sink is static and keeps its lines, so
        // a test can look at the build's errors later.
        ScopedLogSink scope(&sink_);
        atlas_ = new SpriteAtlas;
        atlas_->Build(FindAssetDir() + "/sprites", 0.5f, 4096);
    }
    static void TearDownTestSuite() {
        delete atlas_;
        atlas_ = nullptr;
    }
    static inline SpriteAtlas* atlas_ = nullptr;
    static inline MemoryLogSink sink_;
};

TEST_F(AtlasTest, EveryNameOfTheGameHasADrawnPicture) {
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(sink_.Errors().empty()) << sink_.Errors().front();
    EXPECT_TRUE(atlas_->Failures().empty());
    for (const std::string& name : ContractNames()) {
        const AtlasRegion* r = atlas_->Find(name);
        // Fatal rather than EXPECT, because the region is dereferenced below.
        ASSERT_NE(r, nullptr) << name;
        EXPECT_NE(FindCatalogSprite(name), nullptr) << name;
        // Not blank: even the thin outlines, the soft shadows and the shine cover a few per cent.
        EXPECT_GT(OpaqueShare(*atlas_, *r), 0.02) << name;
    }
    // The loop proves that no contract name is missing; equal counts prove that the atlas holds
    // nothing beyond the contract either.
    EXPECT_EQ(atlas_->SpriteCount(), ContractNames().size());
}

TEST_F(AtlasTest, PicturesAreRasterisedAtTheirSizeTimesTheScale) {
    const AtlasRegion* card = atlas_->Find("card_front");
    ASSERT_NE(card, nullptr);
    // At the fixture's scale of 0.5 this means a nominal card of 140 x 200.
    EXPECT_EQ(card->w, 70);
    EXPECT_EQ(card->h, 100);
    EXPECT_NEAR(card->aspect, 0.7f, 1e-3);
}

// The largest difference (premultiplied, 0..255) between the picture and itself
// turned `degrees` about its centre (sampled bilinearly), over the pixels whose
// turned place lies inside it.
int TurnedDifference(const PixelImage& page, const AtlasRegion& r, float degrees) {
    // Takes coordinates relative to the region. Weighting by alpha keeps colour hidden under
    // transparent pixels from counting as a difference.
    auto channel = [&](int x, int y, int shift) {
        const uint32_t p = page.At(r.x + x, r.y + y);
        return float((p >> shift) & 0xFF) * float(Alpha(p)) / 255.f;
    };
    auto sample = [&](float x, float y, int shift) {
        // Reads the pixel at x0, y0 and its right and lower neighbours, so the caller must keep x
        // below r.w - 1 and y below r.h - 1, or pixels of another picture would be mixed in.
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const float fx = x - float(x0), fy = y - float(y0);
        // Each neighbour weighs by nearness: at fx = 0.25 the left column counts 0.75 and the
        // right one 0.25, and then the two rows are mixed the same way by fy.
        return (channel(x0, y0, shift) * (1 - fx) + channel(x0 + 1, y0, shift) * fx) * (1 - fy) +
               (channel(x0, y0 + 1, shift) * (1 - fx) + channel(x0 + 1, y0 + 1, shift) * fx) * fy;
    };
    const float a = degrees * 3.14159265f / 180.f, c = std::cos(a), s = std::sin(a);
    // The centre in pixel indices, not in edges: a picture 4 wide has columns 0 to 3 and its
    // centre at 1.5. Using w / 2 would shift every turned sample.
    const float cx = float(r.w - 1) / 2, cy = float(r.h - 1) / 2;
    float worst = 0;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            const float tx = cx + (float(x) - cx) * c - (float(y) - cy) * s;
            const float ty = cy + (float(x) - cx) * s + (float(y) - cy) * c;
            // Corners that turn out of the picture have nothing to be compared with. The upper
            // bounds also leave room for the second column and row that sample() reads.
            if (tx < 0 || ty < 0 || tx >= float(r.w - 1) || ty >= float(r.h - 1)) continue;
            for (int shift : {24, 16, 8, 0})
                worst = std::max(worst, std::abs(channel(x, y, shift) - sample(tx, ty, shift)));
        }
    return int(std::lround(worst));
}

// A picture drawn upright however its element turns must really look the same turned.
TEST_F(AtlasTest, RoundPicturesLookTheSameAtEveryAngle) {
    // Counted so that a catalog with no round sprite fails at the end instead of passing with
    // nothing checked.
    int round = 0;
    for (const CatalogSprite& sprite : SpriteCatalog()) {
        if (!sprite.round) continue;
        ++round;
        const AtlasRegion* r = atlas_->Find(sprite.name);
        ASSERT_NE(r, nullptr) << sprite.name;
        EXPECT_TRUE(r->round) << sprite.name;
        // A picture that is not square could not cover its own place after a quarter turn.
        EXPECT_EQ(r->w, r->h) << sprite.name;
        // Resampling alone (as a turned quad is drawn) moves the steepest edges of a
        // ring this small by up to about 16 of 255; a picture that shows its angle
        // differs by several times that.
        for (float degrees : {12.f, 30.f, 45.f, 90.f, 163.f})
            EXPECT_LE(TurnedDifference(atlas_->Page(), *r, degrees), 20) << sprite.name << " at " << degrees;
    }
    EXPECT_GT(round, 0);
    // The measure tells a picture that shows its angle: the star, the dealer badge.
    for (const char* name : {"star", "dealer_badge"}) {
        const AtlasRegion* r = atlas_->Find(name);
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->round);
        // The limit is four times the 20 allowed to round pictures, so the two kinds are told
        // apart with a wide margin and the check above is shown to be able to fail.
        EXPECT_GT(TurnedDifference(atlas_->Page(), *r, 30.f), 80) << name;
    }
}

TEST_F(AtlasTest, SolidAndPlaceholderBlocksHaveTheirColours) {
    const AtlasRegion& w = atlas_->White();
    const AtlasRegion& m = atlas_->Placeholder();
    // Read at the centre of the block, away from its borders.
    EXPECT_EQ(atlas_->Page().At(w.x + w.w / 2, w.y + w.h / 2), 0xFFFFFFFFu);
    EXPECT_EQ(atlas_->Page().At(m.x + m.w / 2, m.y + m.h / 2), 0xFFFF00FFu);
    // Sampling stays well inside the block, so no neighbour bleeds in.
    EXPECT_GT(w.u0 * atlas_->Page().width, float(w.x) + 1);
    // u1 times the page width is a pixel position, so the right end, like the left, must lie more
    // than one pixel inside the block.
    EXPECT_LT(w.u1 * atlas_->Page().width, float(w.x + w.w) - 1);
}

TEST(AtlasBuild, MissingFilesAreLeftOutWithAnErrorLineEach) {
    MemoryLogSink sink;
    ScopedLogSink scope(&sink);
    SpriteAtlas atlas;
    // Unlike Layout, Build reads the pictures at once, so missing files show up here and not at
    // first use.
    atlas.Build("/nonexistent/sprites", 0.25f, 2048);
    EXPECT_EQ(atlas.SpriteCount(), 0u);
    EXPECT_EQ(atlas.Failures().size(), SpriteCatalog().size());
    EXPECT_EQ(sink.Errors().size(), SpriteCatalog().size());
    EXPECT_FALSE(atlas.Has("card_front"));
    const AtlasRegion& m = atlas.Placeholder();
    // The placeholder does not come from a file, so it is there to draw even when every picture
    // failed.
    EXPECT_EQ(atlas.Page().At(m.x + 4, m.y + 4), 0xFFFF00FFu);
}

TEST(AtlasBuild, LowersTheScaleUntilThePageFitsTheTextureLimit) {
    SpriteAtlas atlas;
    // One picture alone forces the reduction: interstitial_promo is already 1280 wide at scale 1,
    // more than the 1024 allowed here.
    atlas.Build(FindAssetDir() + "/sprites", 2.0f, 1024);
    EXPECT_LT(atlas.RasterScale(), 2.0f);
    EXPECT_LE(atlas.Page().width, 1024);
    EXPECT_LE(atlas.Page().height, 1024);
    // The page was made to fit by shrinking the pictures, not by leaving this large one out.
    EXPECT_TRUE(atlas.Has("table_felt"));
}

TEST(AtlasLayout, PreparesOnlyWhatIsAskedFor) {
    // Declared before the atlas so that it outlives it: the atlas's textures belong to this
    // renderer.
    sdltest::SoftwareTarget target;
    SDL_Renderer* renderer = target.renderer;
    ASSERT_NE(renderer, nullptr);
    {
        SpriteAtlas atlas;
        atlas.Layout(FindAssetDir() + "/sprites", 0.5f, 4096);
        ASSERT_TRUE(atlas.Upload(renderer));
        // Every catalog name is known after Layout, yet none is ready until Prepare is asked for
        // it.
        EXPECT_EQ(atlas.SpriteCount(), SpriteCatalog().size());
        EXPECT_EQ(atlas.ReadyCount(), 0u);
        // The result counts pictures newly made ready: tick and lock. The second tick and the
        // unknown name add nothing.
        EXPECT_EQ(atlas.Prepare({"tick", "lock", "tick", "not_a_sprite"}), 2);
        ASSERT_NE(atlas.Find("tick"), nullptr) << "tick";
        EXPECT_TRUE(atlas.Find("tick")->ready);
        ASSERT_NE(atlas.Find("panel"), nullptr) << "panel";
        EXPECT_FALSE(atlas.Find("panel")->ready);
        EXPECT_EQ(atlas.Prepare({"tick"}), 0);  // already there
        EXPECT_EQ(atlas.ReadyCount(), 2u);
    }
}

TEST(AtlasLayout, UnreadablePictureIsDroppedOnFirstUse) {
    MemoryLogSink sink;
    ScopedLogSink scope(&sink);
    SpriteAtlas atlas;
    atlas.Layout("/nonexistent/sprites", 0.5f, 4096);
    // Layout alone does not notice the missing folder; the name stays known until Prepare tries to
    // read its file.
    EXPECT_TRUE(atlas.Has("star"));
    EXPECT_EQ(atlas.Prepare({"star"}), 0);
    EXPECT_FALSE(atlas.Has("star"));  // drawn as the placeholder from now on
    // One line in total: Layout logged nothing for the other sprites, and only the one asked for
    // was reported.
    EXPECT_EQ(sink.Errors().size(), 1u);
}

TEST(AtlasLayout, PagesAreMadeOnlyAsPicturesNeedThem) {
    sdltest::SoftwareTarget target;
    SDL_Renderer* renderer = target.renderer;
    ASSERT_NE(renderer, nullptr);
    {
        SpriteAtlas atlas;
        atlas.Layout(FindAssetDir() + "/sprites", 1.0f, 4096);
        ASSERT_TRUE(atlas.Upload(renderer));
        // Four bytes a pixel. The cast comes first so that the whole product is computed in
        // size_t.
        const size_t page = size_t(SpriteAtlas::kPageSize) * SpriteAtlas::kPageSize * 4;
        EXPECT_EQ(atlas.PageCount(), 1u);
        EXPECT_EQ(atlas.TextureBytes(), page);
        EXPECT_EQ(atlas.Prepare({"tick", "lock", "star", "card_front"}), 4);
        EXPECT_EQ(atlas.PageCount(), 1u);
        // Wider than a page: a texture of its own, just its size.
        EXPECT_EQ(atlas.Prepare({"interstitial_promo"}), 1);
        ASSERT_EQ(atlas.PageCount(), 2u);
        const AtlasRegion* big = atlas.Find("interstitial_promo");
        EXPECT_EQ(big->w, 1280);
        EXPECT_NE(big->texture, atlas.Texture());
        // The picture plus a margin of 2 pixels on each side: 1284 x 724 x 4 = 3,718,464 bytes.
        const size_t own = size_t(1280 + 4) * (720 + 4) * 4;
        EXPECT_EQ(atlas.TextureBytes(), page + own);
        // The felt still fits the first page; the panel then needs another, not a
        // whole one: as tall as the panel (a quarter page would not hold it).
        EXPECT_EQ(atlas.Prepare({"table_felt"}), 1);
        EXPECT_EQ(atlas.PageCount(), 2u);
        EXPECT_EQ(atlas.Prepare({"panel"}), 1);
        ASSERT_EQ(atlas.PageCount(), 3u);
        // 1024 x 576 x 4 is 2,359,296 bytes, against 4,194,304 for a full square of 1024.
        EXPECT_EQ(atlas.TextureBytes(), page + own + size_t(1024) * 576 * 4);
        // More than the pages hold: another page, and no two places overlap in one.
        const std::vector<std::string> more = {"panel_dark", "logo", "rewarded_promo",
                                               "button_blue", "banner_promo"};
        EXPECT_EQ(atlas.Prepare(more), int(more.size()));
        EXPECT_GE(atlas.PageCount(), 4u);
        // Gathered after the last Prepare, so the places and textures compared are the final ones.
        std::vector<const AtlasRegion*> ready;
        for (const std::string& n : more) ready.push_back(atlas.Find(n));
        for (const char* n : {"tick", "lock", "star", "card_front", "table_felt", "panel"})
            ready.push_back(atlas.Find(n));
        for (size_t i = 0; i < ready.size(); ++i) {
            ASSERT_TRUE(ready[i]->ready);
            ASSERT_NE(ready[i]->texture, nullptr);
            // Starting below i compares each pair once: 11 pictures, 55 pairs.
            for (size_t j = 0; j < i; ++j) {
                // Places in different textures may share coordinates without touching.
                if (ready[i]->texture != ready[j]->texture) continue;
                EXPECT_FALSE(Overlap({ready[i]->x, ready[i]->y, ready[i]->w, ready[i]->h},
                                     {ready[j]->x, ready[j]->y, ready[j]->w, ready[j]->h}, 4));
            }
        }
    }
}

// True when the two are closer than gap both across and down. With gap 4, a rectangle ending at x
// = 22 is clear of one starting at 26, but not of one starting at 25.
bool Overlap(const PackRect& a, const PackRect& b, int gap) {
    return a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap &&
           b.y < a.y + a.h + gap;
}

TEST(AtlasPacker, PlacesEveryRectangleApartAndInsideThePage) {
    std::vector<PackRect> sizes;
    // Varied but repeatable sizes, widths within 20 to 219 and heights within 10 to 159; i = 1
    // gives 57 x 63.
    for (int i = 0; i < 60; ++i) sizes.push_back({0, 0, 20 + (i * 37) % 200, 10 + (i * 53) % 150});
    const PackResult r = PackShelves(sizes, 2, 1024, 4096);
    ASSERT_TRUE(r.fits);
    ASSERT_EQ(r.places.size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const PackRect& p = r.places[i];
        // Places come back in the order of the sizes, whatever order they were packed in, so index
        // i means the same rectangle in both.
        EXPECT_EQ(p.w, sizes[i].w);
        EXPECT_EQ(p.h, sizes[i].h);
        EXPECT_GE(p.x, 2);
        EXPECT_GE(p.y, 2);
        EXPECT_LE(p.x + p.w + 2, r.width);
        EXPECT_LE(p.y + p.h + 2, r.height);
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(p, r.places[j], 4)) << i << " " << j;
    }
}

TEST(AtlasPacker, ReportsWhatDoesNotFit) {
    EXPECT_FALSE(PackShelves({{0, 0, 600, 10}}, 2, 512, 512).fits);  // too wide
    // With margins each square takes 204, so only two fit across and two down: 4 of the 20.
    EXPECT_FALSE(
        PackShelves(std::vector<PackRect>(20, {0, 0, 200, 200}), 2, 512, 512).fits);  // too many
    // 508 plus a margin of 2 on both sides is exactly 512.
    EXPECT_TRUE(PackShelves({{0, 0, 508, 508}}, 2, 512, 512).fits);                   // exactly
}

}  // namespace

namespace {

TEST(SkylinePage, FillsThePageBeforeGivingUpAndKeepsPlacesApart) {
    // The lobby's first pictures at 1280 x 720: they must share one 1024 page.
    SkylinePage page(1024, 1024, 2);
    std::vector<PackRect> placed;
    for (auto [w, h] : {std::pair{640, 360}, {533, 373}, {133, 133}, {43, 43}, {480, 160},
                        {213, 73}, {213, 73}, {64, 64}, {267, 27}, {267, 27}}) {
        PackRect r;
        // The first two cannot stand side by side (644 + 537 with margins is over 1024), so the
        // page has to stack them and fill the gaps with the smaller ones.
        ASSERT_TRUE(page.Place(w, h, r)) << w << "x" << h;
        EXPECT_EQ(r.w, w);
        EXPECT_GE(r.x, 2);
        EXPECT_GE(r.y, 2);
        EXPECT_LE(r.x + r.w + 2, 1024);
        EXPECT_LE(r.y + r.h + 2, 1024);
        for (const PackRect& o : placed) EXPECT_FALSE(Overlap(r, o, 4));
        placed.push_back(r);
    }
    PackRect r;
    EXPECT_FALSE(page.Place(1100, 10, r));  // wider than the page
    int more = 0;
    while (page.Place(200, 200, r) && more < 100) ++more;
    // An empty page holds 5 x 5 = 25 such squares of 204, so a page already partly filled must
    // refuse sooner. The cap of 100 in the loop ends it even if Place never refuses.
    EXPECT_LT(more, 25);  // a full page says so
}

// Shelves left about half of each page empty under the smaller pictures of their
// row: a game at 1280 x 720 took four pages (11.5 MB) for what three smaller ones hold.
TEST(AtlasLayout, AGamesPicturesInTheOrderItShowsThemFillMostOfTheirPages) {
    sdltest::SoftwareTarget target;
    ASSERT_NE(target.renderer, nullptr);
    SpriteAtlas atlas;
    // The f matters: 2 / 3 in integers would be a scale of 0.
    atlas.Layout(FindAssetDir() + "/sprites", 2 / 3.f, 4096);
    ASSERT_TRUE(atlas.Upload(target.renderer));
    // From the lobby to the score card, as the frames of a game first showed them.
    const std::vector<std::string> game = {
        "table_felt", "avatar_player_0", "avatar_bot_0", "button_green", "card_back", "avatar_bot_1",
        "dealer_badge", "banner_promo", "card_shadow_overall", "card_front", "suit_small_spade",
        "face_jack_spade", "card_outline_black", "suit_big_spade", "suit_small_heart", "face_queen_heart",
        "card_outline_red", "suit_big_heart", "suit_small_club", "face_king_club", "panel", "star",
        "suit_big_club", "suit_big_diamond", "button_blue", "trump_frame_black", "tick",
        "suit_small_diamond", "face_jack_diamond", "turn_shine", "face_queen_spade", "face_king_spade",
        "card_dark_overlay", "face_jack_heart", "face_king_heart", "face_jack_club", "face_queen_club",
        "face_queen_diamond", "face_king_diamond", "trump_frame_red", "panel_dark", "button_red",
        "interstitial_promo", "close_button", "logo", "sound_on"};
    // Holds bytes, not pixels: each picture adds its area with margins, times four.
    size_t pixels = 0;
    for (const std::string& name : game) {
        // Asked for one at a time, so each is placed without knowledge of what follows, as in a
        // game. A result of 1 also shows that no name is listed twice, since a ready one gives 0.
        ASSERT_EQ(atlas.Prepare({name}), 1) << name;
        const AtlasRegion* r = atlas.Find(name);
        pixels += size_t(r->w + 4) * size_t(r->h + 4) * 4;
    }
    EXPECT_LE(atlas.PageCount(), 3u);
    // 8 MiB is what two 1024 x 1024 pages take, so three pages pass only if some are smaller than
    // that.
    EXPECT_LE(atlas.TextureBytes(), size_t(8) << 20);
    // At least three quarters of the texture memory must be covered by pictures and their margins.
    EXPECT_GE(double(pixels) / double(atlas.TextureBytes()), 0.75);
}

}  // namespace
