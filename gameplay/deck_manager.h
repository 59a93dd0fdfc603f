// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// DeckManager: the game's 30-card deck. Built once per game from the 52-card set
// (eight to ace of every suit plus the sevens of hearts and spades, re-valued to
// 16 and 15), shuffled every round, copied into the round deck that dealing
// consumes, and gathered back face down and without touch handlers between
// rounds.
//
// Invariant after every operation: the three game-deck lists hold the same 30
// cards in the same order, and a view belongs to one Card for the whole game.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "gameplay/rules/deal_random.h"
#include "playing_card_sdk/card.h"
#include "playing_card_sdk/card_entry.h"

class CardsHelper;
class CardsAnimation;

namespace game {

class DeckManager final : public engine::Component {
  public:
    using Callback = std::function<void()>;

    // Duration of the gather of ResetDeck, and the wait before its callback.
    static constexpr float kResetDuration = 0.3f;

    CardsHelper* mCardsHelper = nullptr;
    CardsAnimation* mCardsAnimation = nullptr;

    const char* TypeName() const override { return "DeckManager"; }

    // Builds the deck; the 22 views of unused cards are destroyed.
    void SetGameDeck();
    // A fresh uniform order for the lists at once; then the sideways shuffle
    // animation, whose end runs `callback` (once).
    void ShuffleDeck(Callback callback);
    // The shuffle of a numbered deal: the deck goes back to the order it was built in
    // and is shuffled with `rng`, so the order depends on the generator alone (not on
    // the rounds before); then the same animation and callback as ShuffleDeck.
    void ShuffleDeal(rules::DealRandom rng, Callback callback);
    // The round deck becomes a copy of the game deck in its current order.
    void SetCurrRoundDeck();
    // The live round deck (not a copy): dealing takes entries off its front.
    std::vector<CardEntry>& GetCurrRoundDeck() { return _currRoundUsingCardTransToScripts; }
    // Gathers every view to the deck face down, hides its shadows and overlay,
    // drops its touch handlers; `callback` runs 0.3 s after the call (the cards
    // may still be turning then).
    void ResetDeck(Callback callback);

    // The game deck in its current order (read-only views for callers and tests).
    const std::vector<CardEntry>& GameDeck() const { return _usingCardTransToScripts; }
    const std::vector<CardView*>& DeckViews() const { return _usingCardTransforms; }
    const std::vector<CardRef>& DeckCards() const { return _usingCards; }

  private:
    void RebuildEntries();

    std::vector<CardEntry> _usingCardTransToScripts;
    std::vector<CardEntry> _currRoundUsingCardTransToScripts;
    std::vector<CardView*> _usingCardTransforms;
    std::vector<CardRef> _usingCards;
    // The deck in the order SetGameDeck built it.
    std::vector<CardView*> _builtCardTransforms;
    std::vector<CardRef> _builtCards;
};

}  // namespace game
