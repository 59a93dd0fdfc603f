// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/row_shadow.h"

#include "playing_card_sdk/card_builder.h"

namespace game {

// Settles on a child index, falling back from the argument to the shared builder to a constant,
// and deactivates that child if present.
void HideRowShadow(CardView& view, const CardBuilder* builder) {
    if (!builder) builder = CardBuilder::instance.Get();
    const int index = builder ? builder->cardLeftShadowIndex : CardBuilder::kDefaultCardLeftShadowIndex;
    if (engine::Element* shadow = view.GetChild(index)) shadow->SetActive(false);
}

}  // namespace game
