// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layered card template that CardBuilder copies for every view, in the layer
// layout of CardBuilder's default indexes:
//   root (Button, size 140 x 200 by default)
//     0 LeftShadow     Image card_shadow_left, inactive
//     1 OverallShadow  Image card_shadow_overall, active unless asked otherwise
//     2 Front          0 Background Image card_front, 1 Value TextLabel (top-left),
//                      2 SmallSuit Image (under the value), 3 Face Image (middle),
//                      4 BigSuit Image (middle), 5 Outline Image
//     3 Back           0 BackPicture Image card_back
//     4 DarkOverlay    Image card_dark_overlay (the card's rounded shape), black, inactive
// The root keeps BuildCardTemplate as its template builder, so Instantiate of it
// (or of any copy) builds a fresh card. Scenes keep one hidden as uiCardPr.
#include "engine/core/element.h"
#include "engine/core/math.h"

inline constexpr engine::Vec2 kCardViewSize{140, 200};

engine::Element& BuildCardTemplate(engine::Element& parent);
// The same layout at another size (the layers follow the card's rectangle). With
// overallShadowShown false the overall shadow starts switched off, as the game's
// deck has it once gathered: thirty of them stacked under a shuffling deck only
// darken its rim, at the cost of sixty blended layers there on every frame.
engine::Element& BuildCardTemplate(engine::Element& parent, engine::Vec2 size,
                                   bool overallShadowShown = true);
