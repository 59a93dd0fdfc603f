// SPDX-License-Identifier: GPL-3.0-or-later
// Telling what changed between two listed frames, and cutting away hidden pixels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/damage.h"
#include "engine/sdl/draw_item.h"
#include "engine/sdl/occlusion.h"

namespace {

using namespace engine::sdl;

// Builds small lists of quads and rectangles by hand and checks the rectangle arithmetic behind
// redrawing only what changed: cutting hidden parts away, finding the damage between two listings,
// and merging damage into few rectangles. Results are judged mostly by which pixels they hold, so
// a test does not depend on how an area was split up. Quad makes the listed items, while Covered
// and Inside turn a set of rectangles into answers about single pixels.
const PixelRect kScreen{0, 0, 1280, 720};

// Corners run from the top left through the top right, and every field not set here keeps its
// default, so two calls with the same arguments give equal items.
DrawItem Quad(float x, float y, float w, float h, uint8_t alpha = 255) {
    DrawItem d;
    d.corners = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    d.color = {255, 255, 255, alpha};
    d.bounds = QuadBounds(d.corners, kScreen);
    return d;
}

// Counts the rectangles holding a pixel, so 0 means a gap and 2 an overlap. The right and bottom
// edges are exclusive: {0, 0, 10, 10} holds x = 9 but not x = 10.
long long Covered(const std::vector<PixelRect>& rects, int x, int y) {
    long long n = 0;
    for (const PixelRect& r : rects) n += x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
    return n;
}

// An empty `want` has no pixels to look for and passes, so callers must give an area that is
// really on the screen.
bool Inside(const std::vector<PixelRect>& rects, const PixelRect& want) {
    for (int y = want.y0; y < want.y1; ++y)
        for (int x = want.x0; x < want.x1; ++x)
            if (!Covered(rects, x, y)) return false;
    return true;
}

TEST(SubtractCover, LeavesExactlyThePixelsOutsideTheCover) {
    struct Case {
        PixelRect piece, cover;
        size_t pieces;
    } cases[] = {
        {{0, 0, 100, 100}, {200, 200, 300, 300}, 1},  // apart: untouched
        {{0, 0, 100, 100}, {-10, -10, 110, 110}, 0},  // all of it hidden
        {{0, 0, 100, 100}, {20, 30, 60, 70}, 4},      // a hole: four bands around it
        {{0, 0, 100, 100}, {50, -10, 150, 110}, 1},   // the right half
        {{0, 0, 100, 100}, {-5, 40, 105, 60}, 2},     // a stripe across
    };
    for (const Case& c : cases) {
        std::vector<PixelRect> pieces{c.piece};
        SubtractCover(pieces, c.cover, 12);
        EXPECT_EQ(pieces.size(), c.pieces);
        // The number of pieces alone would miss a gap or an overlap. Each visible pixel must be
        // held exactly once: with the hole, (20, 30) is in no piece and (60, 30) in one.
        for (int y = c.piece.y0; y < c.piece.y1; ++y)
            for (int x = c.piece.x0; x < c.piece.x1; ++x) {
                const bool hidden = x >= c.cover.x0 && x < c.cover.x1 && y >= c.cover.y0 &&
                                    y < c.cover.y1;
                ASSERT_EQ(Covered(pieces, x, y), hidden ? 0 : 1) << x << "," << y;
            }
    }
}

// Past the limit the piece keeps its hidden pixels too, which costs needless drawing but loses
// nothing visible.
TEST(SubtractCover, KeepsThePiecesWholeRatherThanSplitPastTheLimit) {
    std::vector<PixelRect> pieces{{0, 0, 100, 100}};
    SubtractCover(pieces, {20, 30, 60, 70}, 3);  // would need four
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], (PixelRect{0, 0, 100, 100}));
}

// The repeated quad checks that equal items are paired one for one.
TEST(FindDamage, SameListingChangesNothing) {
    std::vector<DrawItem> frame{Quad(0, 0, 1280, 720), Quad(100, 100, 50, 50),
                                Quad(100, 100, 50, 50)};
    EXPECT_TRUE(FindDamage(frame, frame).empty());
}

TEST(FindDamage, MovedQuadDamagesWhereItWasAndWhereItIs) {
    std::vector<DrawItem> before{Quad(0, 0, 1280, 720), Quad(100, 100, 50, 50),
                                 Quad(600, 300, 40, 40)};
    std::vector<DrawItem> after = before;
    after[1] = Quad(400, 100, 50, 50);
    std::vector<PixelRect> damage = FindDamage(before, after);
    EXPECT_TRUE(Inside(damage, {100, 100, 150, 150}));
    EXPECT_TRUE(Inside(damage, {400, 100, 450, 150}));
    EXPECT_FALSE(Covered(damage, 620, 320));  // the quad that stayed
    EXPECT_FALSE(Covered(damage, 300, 500));  // the background that stayed
}

// The quads share the square from 150 to 200, where the colour shown depends on which is drawn
// last, though neither quad itself changed.
TEST(FindDamage, OrderChangeOfOverlappingQuadsIsDamage) {
    DrawItem a = Quad(100, 100, 100, 100), b = Quad(150, 150, 100, 100);
    b.color = {255, 0, 0, 255};
    std::vector<PixelRect> damage = FindDamage({a, b}, {b, a});
    // The fewest that moved: one of the two, all of it.
    ASSERT_FALSE(damage.empty());
    EXPECT_TRUE(Inside(damage, a.bounds) || Inside(damage, b.bounds));
}

TEST(FindDamage, AddedRemovedAndRetintedQuadsAreDamage) {
    DrawItem keep = Quad(0, 0, 1280, 720), gone = Quad(10, 10, 20, 20),
             tinted = Quad(300, 300, 30, 30), added = Quad(700, 500, 25, 25);
    DrawItem retinted = tinted;
    retinted.color.a = 128;
    std::vector<PixelRect> damage = FindDamage({keep, gone, tinted}, {keep, retinted, added});
    EXPECT_TRUE(Inside(damage, gone.bounds));
    EXPECT_TRUE(Inside(damage, tinted.bounds));
    EXPECT_TRUE(Inside(damage, added.bounds));
    EXPECT_FALSE(Covered(damage, 640, 200));
}

// At alpha 100 one layer covers about 39% and two about 63%, so finding an equal quad in the new
// list is not enough: the copies must be matched by number.
TEST(FindDamage, OneOfTwoIdenticalQuadsGoneIsDamage) {
    DrawItem shadow = Quad(200, 200, 80, 80, 100);  // two stacked: darker than one
    std::vector<PixelRect> damage = FindDamage({shadow, shadow}, {shadow});
    EXPECT_TRUE(Inside(damage, shadow.bounds));
}

TEST(MergeDamage, JoinsIntoFewRectanglesThatHoldEveryPixelOnce) {
    std::vector<PixelRect> input{{0, 0, 10, 10},       {5, 5, 20, 20},     {300, 300, 320, 320},
                                 {600, 10, 640, 50},   {1000, 600, 1010, 610},
                                 {1100, 100, 1120, 120}, {50, 600, 90, 640}};
    // MergeDamage rewrites its argument, so the input is kept to check against.
    std::vector<PixelRect> merged = input;
    MergeDamage(merged, 3);
    EXPECT_LE(merged.size(), 3u);
    for (const PixelRect& r : input) EXPECT_TRUE(Inside(merged, r));
    for (size_t i = 0; i < merged.size(); ++i)
        for (size_t j = i + 1; j < merged.size(); ++j)
            EXPECT_FALSE(Overlaps(merged[i], merged[j])) << i << " " << j;
}

TEST(MergeDamage, KeepsFarApartRectanglesApartWhenAllowed) {
    std::vector<PixelRect> rects{{0, 0, 10, 10}, {1000, 600, 1010, 610}, {0, 0, 0, 0}};
    MergeDamage(rects, 8);
    EXPECT_EQ(rects.size(), 2u);  // the empty one dropped, the other two not joined
}

}  // namespace
