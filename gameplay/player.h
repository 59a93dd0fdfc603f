// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Player: the human seat (seat 0). Its hand lies face up in a straight row; on its
// turn the cards it may not play are darkened and refuse touches, and a touch on a
// legal card plays it. Trump is chosen on a panel of four suit buttons and a confirm
// button; a trade is an alternation of touches: take one of the other seat's
// face-down cards, give one of its own back, until the exchanges are done.
//
// A touch it refuses (not its turn, a darkened card, a trade touch out of turn) does
// nothing to the game; where a person can be told why, mOnTouchRefused hears the
// reason, taken from the same decision that refused it.
//
// Every answer to the game flow comes from a touch, never at once: the callbacks of
// GivePlayingCard, SetTrumpCard and TradeCards run from touch handlers (or, for the
// trade, 0.3 s after the last give).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/element.h"
#include "engine/core/math.h"
#include "engine/core/widgets.h"
#include "gameplay/callback.h"
#include "gameplay/rules/legal_play.h"
#include "gameplay/player_and_ai.h"
#include "gameplay/touch_refusal.h"
#include "playing_card_sdk/card_entry.h"

class CardBuilder;
class CardsAnimation;

namespace game {

class Player : public PlayerAndAI {
  public:
    // --- Scene references and state, in declaration order --------------------------
    CardsAnimation* mCardsAnimation = nullptr;
    // Gives the layer indexes of a card view and its resting rotation.
    CardBuilder* mCardBuilder = nullptr;
    // Trump panel covers, one per suit in CardType order (Spade..Diamond).
    std::vector<engine::FadeGroup*> mTrumpPanelCardIDarkOverlayCg;
    // The trading panel's slots for the other seat's cards (at least ten).
    std::vector<engine::Element*> mOtherPlayerTradingCardHolders;
    // Trump panel ticks, one per suit in CardType order.
    std::vector<engine::Element*> mTrumpPanelTickGo;
    // World positions of the slots, recorded when the scene starts.
    std::vector<engine::Vec3> mOtherPlayerTradingCardPositions;
    // Hand indexes the human may not play this turn.
    std::vector<int> _nonPlayableCardIndexes;
    engine::FadeGroup* mTrumpPanelCg = nullptr;
    engine::FadeGroup* mTradingCardHolderCg = nullptr;
    // Where the other seat is shown during a trade.
    engine::Element* mTradingPlayerProfilePosTrans = nullptr;
    // Holds the other seat's place in the scene tree while it is brought forward.
    engine::Element* mOtherPlayerDummyTrans = nullptr;
    engine::TextLabel* mTradeCountLeftText = nullptr;
    engine::Vec3 _otherTradingPlayerPos{0, 0, 0};
    // Where the card taken last lay; the next given card flies there.
    engine::Vec3 _initSelectedTradeCardPos{0, 0, 0};
    int _takingCardsFromPlayerIndex = 0;
    int _selectedTrumpCardTypeIndex = -1;
    int _tradeCountLeft = 0;
    // y of the row inside the hand holder.
    float mCardYPos = 0;
    Callback _cardTradingCompleteCallback;
    bool _isTradingCards = false;
    bool _isTakingTradingCard = false;
    std::uint64_t _faceDownTradeCount = 0;  // trades shown so far, for the slot stream
    // This trade's slots: the other seat's card i lies in slot _faceDownSlots[i].
    std::vector<int> _faceDownSlots;
    bool _isPlayingCard = false;
    // This turn's legal cards and the rule clause that chose them (the reason the
    // other cards are refused).
    rules::PlayableCards _playableCards;
    // The cards that changed hands in the trade in progress: touched again, they are
    // refused with a reason. _tradeSerial tells this trade from an earlier one.
    std::vector<CardRef> _takenInTrade, _givenInTrade;
    int _tradeSerial = 0;
    // Told of every touch refused for a reason a person can be given.
    std::function<void(const TouchAnswer&)> mOnTouchRefused;
    // Told just before the trump choice, or a card given back in a trade, takes effect,
    // while the seat still stands as it decided (the round review looks at it again).
    std::function<void(CardType)> mOnTrumpChosen;
    std::function<void(const rules::CardValue&)> mOnCardGiven;

    // Records the trading slots' and the trading profile place's world positions.
    void Start() override;

    // --- Hand and card play ------------------------------------------------------------
    // Marks the legal cards and waits for a touch.
    void GivePlayingCard(GiveCardCallback callback) override;
    // The touch handler of a hand card.
    void OnPlayingCardClick(CardEntry card);
    // Plays the card, then clears every dark overlay.
    void SendPlayingCard(int cardIndex) override;
    // Deals the cards in; outside a trade they get the play handler.
    void SetPlayingCards(std::vector<CardEntry> playingCards, Callback callback) override;
    // One play handler per hand card (earlier listeners removed).
    void SetCardOnClickEvents();
    void ToggleCardDarkOverlay(int cardIndex, bool isActive);
    bool DoesPlayerHaveTrumpCard() const;
    // The straight row: every card slides to its place, face up.
    void RepositionCards() override;
    std::vector<engine::Vec2> GetCardPositions(int cardCount) const;

    // --- What a touch meets ---------------------------------------------------------
    // The answer a touch on the card at hand index `index` (-1: not in the hand) gets
    // from the play handler now.
    TouchAnswer AnswerToPlayTouch(int index) const;
    // The answer a touch on a card of the trade in progress gets now.
    TouchAnswer AnswerToTradeTouch(const CardEntry& card, bool isClientsCard) const;
    // The answer a touch on this card view of the row gets now, whichever handler it
    // carries: accepted means the touch plays or gives it.
    TouchAnswer AnswerToTouch(const engine::Element& cardView) const;
    // Whether AnswerToTouch can accept any card now: the seat is to play a card or is
    // trading. While it is neither, every card is refused.
    bool MayAcceptTouches() const { return _isPlayingCard || _isTradingCards; }

    // --- Trump choice --------------------------------------------------------------------
    // Opens the trump panel with no selection.
    void SetTrumpCard(TrumpCallback callback) override;
    // A suit button (0..3), or -1 to clear the selection.
    void OnTrumpCardClick(int cardTypeIndex);
    // The confirm button: answers with the selected suit and closes the panel.
    void OnTrumpCardReadyClick();

    // --- Trading ------------------------------------------------------------------------
    void TradeCards(int takingCardsFromPlayerIndex, int cardTradeCount, Callback callback) override;
    // The touch handler of every card of a trade; isClientsCard for the human's own.
    void OnTradingCardClick(CardEntry card, bool isClientsCard);
    void OnTradeEnd();

    const char* TypeName() const override { return "Player"; }

  private:
    PlayerAndAI* TradingPartner() const;
    void TakeTradingCard(PlayerAndAI& other, const CardEntry& card, int cardIndex);
    void GiveTradingCard(PlayerAndAI& other, const CardEntry& card, int cardIndex);
    void BringTradingPartnerForward(PlayerAndAI& other);
    // Where each of the other seat's face-down cards is shown: card i in slot [i].
    std::vector<int> FaceDownTradeSlots(std::size_t count);
    void SendTradingPartnerBack(PlayerAndAI& other);
    void ShowTradeCountLeft();
    // A card that changed hands in this trade answers a touch with why it stays.
    void ListenAsTraded(const CardEntry& card);
    void Refuse(const TouchAnswer& answer) const;
};

}  // namespace game
