// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The human seat's trump panel: four suit buttons in CardType order, each with a tick
// and a dark cover, and a confirm button.
//
// Element paths under the scene root:
//   TrumpPanel                      the panel (FadeGroup; listed with the panel animations)
//   TrumpPanel/Suit0..Suit3         the suit buttons, Spade, Heart, Club, Diamond
//   TrumpPanel/SuitK/Icon, /Cover, /Tick
//   TrumpPanel/ConfirmButton
#include <vector>

#include "engine/core/element.h"
#include "engine/core/widgets.h"

namespace game {
class Player;
}  // namespace game

namespace gamescene {

struct TrumpPanelParts {
    engine::FadeGroup* panel = nullptr;
    std::vector<engine::Element*> ticks;     // per suit
    std::vector<engine::FadeGroup*> covers;  // per suit
};

// Builds the panel closed (inactive, transparent) and wires its buttons to `player`.
TrumpPanelParts BuildTrumpPanel(engine::Element& root, game::Player& player);

}  // namespace gamescene
