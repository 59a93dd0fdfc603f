// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/deck_manager.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/widgets.h"
#include "playing_card_sdk/card_builder.h"
#include "playing_card_sdk/cards_animation.h"
#include "playing_card_sdk/cards_helper.h"
#include "playing_card_sdk/deck_rules.h"

namespace game {

namespace {

// Builds the deck in play, shuffles it and gathers it back at the deck place. SetGameDeck fills
// parallel lists of views and cards and remembers their first order. ShuffleDeck shuffles on from
// the current order, while ShuffleDeal returns to the first order. Both then rebuild the joined
// entries, which SetCurrRoundDeck and ResetDeck read. The layer indexes here tell ResetDeck which
// children of a card to switch off.
struct LayerIndexes {
    int leftShadow = CardBuilder::kDefaultCardLeftShadowIndex;
    int overallShadow = CardBuilder::kDefaultCardOverallShadowIndex;
    int darkOverlay = CardBuilder::kDefaultDarkOverlayIndex;
};

// Uses the live builder's indexes when there is one and the built-in defaults otherwise.
LayerIndexes CurrentLayerIndexes() {
    LayerIndexes indexes;
    if (const CardBuilder* builder = CardBuilder::instance.Get()) {
        indexes.leftShadow = builder->cardLeftShadowIndex;
        indexes.overallShadow = builder->cardOverallShadowIndex;
        indexes.darkOverlay = builder->darkOverlayIndex;
    }
    return indexes;
}

void SwitchOff(CardView& view, int childIndex) {
    if (engine::Element* layer = view.GetChild(childIndex)) layer->SetActive(false);
}

}  // namespace

void DeckManager::SetGameDeck() {
    std::vector<CardView*> views = mCardsHelper->GetDeckVisual(true, true);
    std::vector<CardRef> allCards = mCardsHelper->GetCards();
    // Re-values the two sevens in place: every holder of those Cards sees it.
    const cards::GameDeck deck = cards::BuildGameDeck(allCards);

    // The indexes apply to both lists, so views and cards must come in the same order. Destroying
    // a view leaves its slot in the vector, so the kept indexes stay right.
    for (int dropped : deck.droppedIndexes) GetEngine().Destroy(*views[dropped]);
    for (int kept : deck.keptIndexes) {
        // These lists are added to and not cleared first, so they are expected to be empty on
        // entry.
        _usingCardTransforms.push_back(views[kept]);
        _usingCards.push_back(allCards[kept]);
        _usingCardTransToScripts.push_back({views[kept], allCards[kept]});
    }
    _builtCardTransforms = _usingCardTransforms;
    _builtCards = _usingCards;
    engine::Log::Line("__SetGameDeck: _usingCardTransforms len = ", _usingCardTransforms.size());
    engine::Log::Line("__SetGameDeck: _usingCards len = ", _usingCards.size());
}

void DeckManager::ShuffleDeck(Callback callback) {
    mCardsHelper->ShuffleLists(_usingCardTransforms, _usingCards);
    // Cosmetic: the order that counts is already in the lists.
    mCardsAnimation->ShuffleDeckAnim(_usingCardTransforms, true, std::move(callback), false);
    RebuildEntries();
}

void DeckManager::ShuffleDeal(rules::DealRandom rng, Callback callback) {
    // Starting from the built order makes the result depend on the generator alone. Shuffling the
    // current order instead would let earlier shuffles change a numbered deal.
    _usingCardTransforms = _builtCardTransforms;
    _usingCards = _builtCards;
    cards::ShuffleLists(_usingCardTransforms, _usingCards, rng);
    mCardsAnimation->ShuffleDeckAnim(_usingCardTransforms, true, std::move(callback), false);
    RebuildEntries();
}

void DeckManager::RebuildEntries() {
    // The entries are a joined copy of the two lists, so after a reorder they would still show the
    // old order if they were not rebuilt.
    _usingCardTransToScripts.clear();
    for (std::size_t i = 0; i < _usingCardTransforms.size(); ++i)
        _usingCardTransToScripts.push_back({_usingCardTransforms[i], _usingCards[i]});
}

void DeckManager::SetCurrRoundDeck() {
    // This is a copy, so a later shuffle does not change the order kept for the round.
    _currRoundUsingCardTransToScripts = _usingCardTransToScripts;
}

void DeckManager::ResetDeck(Callback callback) {
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Element& deckPlace = *mCardsAnimation->initialCardsTransform;
    const LayerIndexes layers = CurrentLayerIndexes();

    for (const CardEntry& entry : _usingCardTransToScripts) {
        CardView& view = *entry.view;
        view.SetParent(deckPlace, true);
        tweens.WorldPos(view, deckPlace.WorldPosition(), kResetDuration);
        tweens.Scale(view, mCardsAnimation->shuffleCardsScale, kResetDuration);
        tweens.Rotate(view, {0, 0, 0}, kResetDuration);
        mCardsAnimation->HideCard(view, kResetDuration);

        if (engine::Element* leftShadow = view.GetChild(layers.leftShadow)) {
            leftShadow->SetActive(false);
            // The scale is put back as well, so the shadow has its normal size when it is next
            // switched on.
            leftShadow->SetLocalScale({1, 1, 1});
        }
        SwitchOff(view, layers.overallShadow);
        SwitchOff(view, layers.darkOverlay);

        // A fresh, empty handler list: nothing of the last hand stays attached.
        if (auto* button = view.GetComponent<engine::Button>()) button->SetListeners({});
    }

    // One sequence, timed like the card tweens, reports the end once for the whole deck. It does
    // not depend on the loop, so the callback is also scheduled when there are no cards.
    tweens.MakeSequence(*this)
        .SetDelay(kResetDuration)
        .OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
}

}  // namespace game
