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

// Whether the point lies on the element or on anything shown under it. A hit test that
// ends on a card of the row ends on the card or one of its layers, so where this is
// false for the row no card can be under the pointer, and the hit test (every frame the
// game runs) is left out.
bool OnShownPart(const Element& e, engine::Vec2 p) {
    if (!e.ActiveSelf() || e.IsCollapsed()) return false;
    if (e.ContainsWorldPoint(p)) return true;
    for (int i = 0; i < e.ChildCount(); ++i)
        if (OnShownPart(*e.GetChild(i), p)) return true;
    return false;
}

}  // namespace

Element* HandHover::CardUnderPointer() const {
    const auto& pointer = GetEngine().PointerPosition();
    if (!pointer || !player || !humanHand || !OnShownPart(*humanHand, *pointer)) return nullptr;
    Element* under = engine::TouchReceiver(
        engine::HitTestWithin(*GetEngine().SceneRoot().Parent(), *humanHand, *pointer));
    if (!under || under->Parent() != humanHand) return nullptr;
    return player->AnswerToTouch(*under).accepted ? under : nullptr;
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
