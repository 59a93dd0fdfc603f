// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures the game may name, with the size (in canvas units) each is usually
// drawn at. The names are the contract with the game code; each has an SVG file
// assets/sprites/NAME.svg whose aspect matches the size here. The front end
// rasterises each picture once at this size times the window's scale, so it is
// sharp where it is drawn at about this size.
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

struct CatalogSprite {
    std::string name;
    float width;  // canvas units
    float height;
    // The picture looks the same at every angle about its centre (a disc or a ring
    // drawn from it): a square quad of it turned any way shows the pixels of the
    // upright one, so it is drawn upright (UprightSquare, draw_item.h) and turning it
    // changes nothing on screen. Checked against the rasterised picture by the tests.
    bool round = false;
};

const std::vector<CatalogSprite>& SpriteCatalog();
const CatalogSprite* FindCatalogSprite(std::string_view name);

}  // namespace engine::sdl
