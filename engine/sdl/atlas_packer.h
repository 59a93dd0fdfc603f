// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shelf packing of rectangles into one atlas page: tallest first, left to right,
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

// A page filled one rectangle at a time, as pictures come to be needed: each goes on
// the lowest shelf it fits, or on a new shelf below when that one is more than twice
// its height and there is room.
class ShelfPage {
  public:
    ShelfPage(int width, int height, int padding) : width_(width), height_(height), pad_(padding) {}
    // False when (w, h) no longer fits; else its place, `padding` clear of everything.
    bool Place(int w, int h, PackRect& place);

  private:
    struct Shelf {
        int y, height, used;
    };
    int width_, height_, pad_;
    int bottom_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace engine::sdl
