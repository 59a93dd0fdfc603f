// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/hand_hover.h"

#include "engine/core/engine.h"
#include "engine/core/hit_test.h"
#include "gameplay/player.h"
#include "scenes/game_scene_paths.h"

using engine::Element;
using game::Player;

namespace {

// Moves every layer of the card by dy, relative to where it lies, so nothing that
// placed a layer is undone.
void Lift(Element& card, float dy) {
    for (int i = 0; i < card.ChildCount(); ++i) {
        Element& layer = *card.GetChild(i);
        layer.SetAnchoredPosition(layer.AnchoredPosition() + engine::Vec2{0, dy});
    }
}

}  // namespace

Element* HandHover::CardUnderPointer() const {
    const auto& pointer = GetEngine().PointerPosition();
    if (!pointer || !player || !humanHand || !player->MayAcceptTouches()) return nullptr;
    // A card the person could not play now is not raised, whatever lies over it: the
    // walk of what is drawn over the row (every frame the game runs) is left out for it.
    Element* card = nullptr;
    auto playable = [&](Element& hit) {
        card = engine::TouchReceiver(&hit);
        return card && card->Parent() == humanHand && player->AnswerToTouch(*card).accepted;
    };
    return engine::HitTestWithin(*GetEngine().SceneRoot().Parent(), *humanHand, *pointer, playable) ? card
                                                                                                    : nullptr;
}

void HandHover::Update() {
    Element* target = CardUnderPointer();
    Element* now = raised_.Get();
    if (now == target) return;
    // A card that left the row (played, given) comes down the frame after.
    if (now) Lift(*now, -kRise);
    raised_ = engine::Ref<Element>(target);
    if (target) Lift(*target, kRise);
}

HandHover& AddHandHover(Element& root, Element* humanHand) {
    auto& hover = root.CreateChild(gamescene::names::kHandHover).AddComponent<HandHover>();
    hover.humanHand = humanHand;
    if (Element* seat = engine::FindOrReport(root, gamescene::paths::SeatPath(0))) hover.player = seat->GetComponent<Player>();
    return hover;
}
