// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Packing rectangles into atlas pages. All at once (PackShelves): tallest first, left to right,
// a new shelf when a row is full. Good enough for a few dozen pictures, and the
// result does not depend on the order they were given in.
#include <vector>

namespace engine::sdl {

struct PackRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct PackResult {
    bool fits = false;
    int width = 0, height = 0;     // page size used (height rounded up to a power of two)
    std::vector<PackRect> places;  // same order as the input sizes
};

// Places every (w, h) with `padding` pixels of free space around each, in a page at
// most maxWidth x maxHeight.
PackResult PackShelves(const std::vector<PackRect>& sizes, int padding, int maxWidth,
                       int maxHeight);

// A page filled one rectangle at a time, as pictures come to be needed, along its
// skyline (the lowest free row of each column span): each goes where its top edge
// ends lowest, leftmost on a tie. Pictures arriving in any order of sizes fill about
// four fifths of a page; shelves (a row as tall as its tallest picture) left half of
// it empty under the smaller ones.
class SkylinePage {
  public:
    SkylinePage(int width, int height, int padding);
    // False when (w, h) no longer fits; else its place, `padding` clear of everything.
    bool Place(int w, int h, PackRect& place);

  private:
    struct Span {
        int x, y, width;  // columns x .. x + width - 1 are free from row y down
    };
    int width_, height_, pad_;
    std::vector<Span> skyline_;  // left to right, covering the page's width
};

}  // namespace engine::sdl
