// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small still pictures of cards for screens that explain the game, drawn from the
// same pictures as the table's cards (front, suit symbols, faces, back).
#include <string>

#include "engine/core/element.h"
#include "playing_card_sdk/card.h"

struct MiniCardFace {
    int suit = 0;   // CardType order: spade, heart, club, diamond
    int value = 8;  // 7..14 (7 only for the two high sevens)
};
inline constexpr int kHighSevenFirst = static_cast<int>(CardType::Heart);
inline constexpr int kHighSevenSecond = static_cast<int>(CardType::Spade);

inline constexpr engine::Vec2 kMiniCardSize{80, 112};

// A card face up; `marked` puts a star in its corner (a card above all the others).
engine::Element& AddMiniCard(engine::Element& parent, const std::string& name, MiniCardFace face, engine::Vec2 at,
                             bool marked = false);
engine::Element& AddMiniCardBack(engine::Element& parent, const std::string& name, engine::Vec2 at);
