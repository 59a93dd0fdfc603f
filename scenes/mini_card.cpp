// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/mini_card.h"

#include <array>

#include "gameplay/rules/round_review.h"
#include "scenes/service_layout.h"

using engine::Color;
using engine::Element;
using engine::Vec2;
namespace layout = services_layout;

namespace {
// The order must match `MiniCardFace::suit`, which indexes it. The words are also the ends of the
// picture names, as in "suit_small_heart", so they are not free text.
constexpr std::array<const char*, 4> kSuitWords{"spade", "heart", "club", "diamond"};
constexpr Color kRed{0.8f, 0.05f, 0.08f, 1};
constexpr Color kBlack{0.08f, 0.08f, 0.1f, 1};
}  // namespace

Element& AddMiniCard(Element& parent, const std::string& name, MiniCardFace face, Vec2 at, bool marked) {
    Element& card = layout::Place(parent, name, at, kMiniCardSize);
    layout::AddImage(card, "card_front");
    // The remainder keeps the index inside the table, so 5 would read "heart". The ink below is
    // chosen from the suit as given, so callers should keep to 0..3 for the two to agree.
    const std::string suit = kSuitWords[static_cast<size_t>(face.suit) % kSuitWords.size()];
    const Color ink = IsRed(static_cast<CardType>(face.suit)) ? kRed : kBlack;
    auto& value = layout::AddLabel(card, "Value", rules::ValueText(face.value), {-22, 36}, {40, 36}, 28, ink);
    value.bold = true;
    layout::AddImage(layout::Place(card, "Small", {-22, 10}, {20, 20}), "suit_small_" + suit);
    layout::AddImage(layout::Place(card, "Big", {6, -20}, {48, 48}), "suit_big_" + suit);
    // Added last, so the star is drawn over the card's other pictures.
    if (marked) layout::AddImage(layout::Place(card, "Mark", {26, 40}, {34, 34}), "star");
    return card;
}

// Uses the same size as a face-up card, so the two line up in one row.
Element& AddMiniCardBack(Element& parent, const std::string& name, Vec2 at) {
    Element& card = layout::Place(parent, name, at, kMiniCardSize);
    layout::AddImage(card, "card_back");
    return card;
}
