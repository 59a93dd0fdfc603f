// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sample scenes for the hand-run tools: a table with cards made of layers, buttons,
// a slider and a text field; and a gallery of every picture of the catalog.
#include <string>

#include "engine/core/element.h"

namespace engine::sdl::tools {

enum class Suit { Spade, Heart, Club, Diamond };

// A card as the game composes one: shadows, front (background, value, small suit,
// face picture or large suit, outline), back, dark overlay. Face up unless faceDown.
Element& MakeSampleCard(Element& parent, Suit suit, int value, Vec2 position, float degrees,
                        bool faceDown = false);
// A button with a coloured picture and a label; returns the button's element.
Element& MakeSampleButton(Element& parent, const std::string& name, const std::string& sprite,
                          const std::string& label, Vec2 position, Vec2 size = {320, 110});

void BuildSampleTable(Element& sceneRoot);
void BuildSpriteGallery(Element& sceneRoot);

}  // namespace engine::sdl::tools
