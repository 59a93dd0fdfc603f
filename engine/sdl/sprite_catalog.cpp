// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/sprite_catalog.h"

namespace engine::sdl {

namespace {

// A fixed table pairs each picture's name with its size in canvas units, and loops add the names
// that follow a pattern. The atlas turns a name into a file name and multiplies the size by its
// raster scale, so a new entry needs an SVG of the same name. The list is built once and then
// shared by both lookup functions. Its order carries meaning, because the atlas matches packed
// places to entries by index.
std::vector<CatalogSprite> BuildCatalog() {
    std::vector<CatalogSprite> c = {
        // One card is about 140 x 200 units; the shadows reach 15 units past it.
        {"card_front", 140, 200},
        {"card_back", 130, 190},
        {"card_outline_red", 140, 200},
        {"card_outline_black", 140, 200},
        {"card_shadow_left", 170, 230},
        {"card_shadow_overall", 170, 230},
        {"card_dark_overlay", 140, 200},
        {"star", 64, 64},
        {"dealer_badge", 64, 64},
        // Spun endlessly while the person thinks; a ring, so the spin draws nothing.
        {"turn_shine", 260, 260, true},
        {"trump_frame_black", 140, 140},
        {"trump_frame_red", 140, 140},
        {"button_green", 320, 110},
        {"button_blue", 320, 110},
        {"button_red", 320, 110},
        {"button_grey", 320, 110},
        {"panel", 800, 560},
        {"panel_dark", 800, 560},
        {"logo", 720, 240},
        // Smooth enough to be stretched twice over to fill the canvas.
        {"table_felt", 960, 540},
        {"tick", 64, 64},
        {"lock", 64, 64},
        {"sound_on", 96, 96},
        {"sound_off", 96, 96},
        {"rating_star_on", 64, 64},
        {"rating_star_off", 64, 64},
        {"xp_bar_back", 400, 40},
        {"xp_bar_fill", 400, 40},
        {"banner_promo", 960, 150},
        {"interstitial_promo", 1280, 720},
        {"rewarded_promo", 800, 500},
        {"close_button", 80, 80},
        {"icon", 256, 256},
        {"back_arrow", 96, 96},
    };
    for (const char* suit : {"spade", "heart", "club", "diamond"}) {
        c.push_back({std::string("suit_small_") + suit, 40, 40});
        c.push_back({std::string("suit_big_") + suit, 90, 90});
        // Gives names such as "face_queen_heart". With the two sizes of suit sign, each of the
        // four suits adds five pictures, 20 in all.
        for (const char* face : {"jack", "queen", "king"})
            c.push_back({std::string("face_") + face + "_" + suit, 110, 160});
    }
    // The colour variants add suit signs only; there are no face pictures under these names.
    for (const char* variant : {"club_green", "diamond_blue"}) {
        c.push_back({std::string("suit_small_") + variant, 40, 40});
        c.push_back({std::string("suit_big_") + variant, 90, 90});
    }
    // Both ends are included: players 0 to 6 make seven avatars, bots 0 to 5 make six.
    for (int i = 0; i <= 6; ++i) c.push_back({"avatar_player_" + std::to_string(i), 200, 200});
    for (int i = 0; i <= 5; ++i) c.push_back({"avatar_bot_" + std::to_string(i), 200, 200});
    return c;
}

}  // namespace

const std::vector<CatalogSprite>& SpriteCatalog() {
    // Built on the first call and not changed afterwards, so references and the pointers from
    // FindCatalogSprite stay valid while the program runs.
    static const std::vector<CatalogSprite> catalog = BuildCatalog();
    return catalog;
}

const CatalogSprite* FindCatalogSprite(std::string_view name) {
    // A linear search with string comparisons, returning the first match or null for an unknown
    // name.
    for (const auto& s : SpriteCatalog())
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace engine::sdl
