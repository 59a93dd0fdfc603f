// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PlayerAndAI: one place at the table. It holds the seat's hand, shows its trick
// score and dealer badge, and answers the game flow's requests. Nothing is answered
// synchronously: every request that needs an answer carries a callback, which the
// seat invokes exactly once, later (after its own animation, a bot's pause or the
// human's touch).
//
// The six virtual operations are the seams of the two seat kinds, in this slot
// order: TradeCards, SetPlayingCards, RepositionCards, GivePlayingCard, SetTrumpCard,
// SendPlayingCard. Overrides of GivePlayingCard, SetTrumpCard and SetPlayingCards
// call the base first.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/tween.h"
#include "engine/core/widgets.h"
#include "gameplay/callback.h"
#include "gameplay/rules/round_state.h"
#include "playing_card_sdk/card.h"
#include "playing_card_sdk/card_entry.h"

class CardsHelper;

namespace game {

class GameManager;
class PlayerTurnIndicationManager;

class PlayerAndAI : public engine::Component {
  public:
    using GiveCardCallback = std::function<void(CardEntry)>;
    using TrumpCallback = std::function<void(CardType)>;

    CardsHelper* mCardsHelper = nullptr;
    GameManager* mGameManager = nullptr;
    // The game controller's round record: trump, the trick in play and the rest of
    // what the rules depend on. Read only.
    const rules::RoundState* mRound = nullptr;
    PlayerTurnIndicationManager* mPlayerTurnIndicationManager = nullptr;
    // The hand, always in hand order (suits Spade..Diamond, each from its highest
    // value down), except for cards the human appended in a trade.
    std::vector<CardEntry> mPlayingCards;
    GiveCardCallback mGivePlayingCardCallback;
    TrumpCallback mSetTrumpCallback;
    engine::Element* mProfileHolderTrans = nullptr;
    // The hand holder: parent of this hand's card views.
    engine::Element* mCenterTrans = nullptr;
    engine::FadeGroup* mDealerIconCg = nullptr;
    engine::TextLabel* mScoreCountText = nullptr;
    engine::Vec3 mCardScale{1, 1, 1};
    float mCardXSpacing = 50;
    float mCardDistributeMoveDur = 0.35f;
    int mTargetTrickWinCount = 0;
    // Kept after the hand ends: the next round's trading reads it.
    int mCurrentTrickWinCount = 0;
    int mPlayerIndex = 0;

    // --- Requests of the game flow (overridable, in slot order) ---------------------
    // Takes cardTradeCount cards from seat takingCardsFromPlayerIndex and gives as many
    // back; calls callback once when both hands are final. The base does nothing.
    virtual void TradeCards(int takingCardsFromPlayerIndex, int cardTradeCount, Callback callback);
    // Adds the cards, sorts the hand, lays it out and calls callback (when set)
    // mCardDistributeMoveDur later, whatever the number of cards.
    virtual void SetPlayingCards(std::vector<CardEntry> playingCards, Callback callback);
    // Lays out the hand. The base does nothing.
    virtual void RepositionCards();
    // The seat's turn: stores the callback (replacing an earlier one) and turns the
    // turn indicator on.
    virtual void GivePlayingCard(GiveCardCallback callback);
    // Stores the callback; the seat kind then chooses a suit.
    virtual void SetTrumpCard(TrumpCallback callback);
    // Gives the card at cardIndex: the callback sees it still in the hand, then it is
    // removed and the rest laid out.
    virtual void SendPlayingCard(int cardIndex);

    // --- Round bookkeeping ------------------------------------------------------
    void SetDealerIcon();
    void SetPlayerTargetTrickCount(int targetTrickCount);
    void OnPlayerTrickWin();
    void OnHandEnd();

    const char* TypeName() const override { return "PlayerAndAI"; }

  protected:
    void ShowScoreCount();
    void ToggleTurnIndication(bool isOn);

  private:
    // The badge's running fade, so a new round's fade-in is never hidden by the last
    // round's fade-out finishing late.
    engine::Tween _dealerIconTween;
};

}  // namespace game
