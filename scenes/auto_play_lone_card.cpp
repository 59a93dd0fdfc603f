// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/auto_play_lone_card.h"

#include "common/game_settings.h"
#include "engine/core/engine.h"
#include "engine/core/widgets.h"
#include "playing_card_sdk/card_builder.h"
#include "scenes/card_face_reading.h"
#include "scenes/keyboard_focus.h"

namespace {
// Touches the human's card when it is the only legal one and the setting is on. Update looks for
// the turn and a lone bright card, keeps that card in pending_ and starts a timer. The timer
// repeats the checks, makes the touch and clears pending_, so no second timer starts meanwhile.
constexpr float kShown = 0.99f;
}

void AutoPlayLoneCard::Awake() { WantUpdates(); }

bool AutoPlayLoneCard::IsHumansTurn() const {
    if (!turn || !turn->ActiveInHierarchy()) return false;
    const auto* group = turn->GetComponent<engine::FadeGroup>();
    // A shine without a FadeGroup counts as opaque.
    return (!group || group->alpha >= kShown) && turn->LocalScale().x >= kShown;
}

engine::Element* AutoPlayLoneCard::LoneLegalCard() const {
    const CardFaceReader reader(CardBuilder::instance.Get());
    engine::Element* lone = nullptr;
    for (engine::Element* card : reader.CardViews(humanHand)) {
        if (reader.IsDarkened(*card) || !reader.IsFaceUp(*card)) continue;
        // A second playable card ends the search, so null means either none or several.
        if (lone) return nullptr;
        lone = card;
    }
    return lone;
}

void AutoPlayLoneCard::Update() {
    if (pending_.IsSet() || !humanHand) return;
    if (!game_settings::ReadFlag(GetEngine().Prefs(), game_settings::kAutoPlayKey) || !IsHumansTurn()) return;
    engine::Element* card = LoneLegalCard();
    if (!card) return;
    pending_ = engine::Ref<engine::Element>(card);
    // The timer is linked to this component: it goes with it.
    timer_ = engine::Tweens().Delay(*this, kPause, [me = this] {
        engine::Element* card = me->pending_.Get();
        // Still the turn, still the one card, still in the row: the touch a person would make.
        engine::Vec2 point;
        // The dispatch result is compared with the card, so a touch that something else received
        // is not counted.
        if (card && me->IsHumansTurn() && me->LoneLegalCard() == card &&
            TouchPoint(*me->GetEngine().SceneRoot().Parent(), *card, point) &&
            me->GetEngine().DispatchTouch(point) == card)
            ++me->plays;
        // Cleared whether or not the touch worked, so a later Update can try again.
        me->pending_.Reset();
    });
}
