// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// AI: a computer seat. It plays by the fixed choice rule of rules::GetPlayingCards,
// names its longest suit as trump, trades cards at random hand positions and fans its
// face-down hand along the hand holder's y axis.
#include <vector>

#include "engine/core/math.h"
#include "gameplay/bot_play.h"
#include "gameplay/player_and_ai.h"

class AI : public PlayerAndAI {
  public:
    // --- Card play ------------------------------------------------------------------
    // Per suit, card values already played. Nothing records into it, so only an ace
    // passes the sure-winner test; kept so the choice rule reads the same input.
    rules::PlayedValuesBySuit _playedCardFromSuit{};
    std::vector<CardView*> mPlayingCardTransforms;
    std::vector<CardRef> mPlayingCardDataList;
    std::vector<CardView*> _playableCardsList;
    std::vector<CardRef> _playableCards;
    std::vector<int> _playableCardsIndexes;

    // --- Hand layout ----------------------------------------------------------------
    engine::Vec2 mCenterTransPosition{0, 0};
    engine::Vec3 mCenterTransRotation{0, 0, 0};
    float mZRot = 0;
    float mCurveRadiusMultiplier = 10;
    float mCurveAngleOffset = 10;

    void TradeCards(int takingCardsFromPlayerIndex, int cardTradeCount, Callback callback) override;
    void RepositionCards() override;
    // Chooses at once; the card is given 0.4 s later.
    void GivePlayingCard(GiveCardCallback callback) override;
    // Chooses the suit held most; answers 0.3 s later.
    void SetTrumpCard(TrumpCallback callback) override;
    // Gives the card 0.4 s from now.
    void SendPlayingCard(int cardIndex) override;

    void SetPlayableCards(const std::vector<CardRef>& currTrickPlayedCards);
    void GetPlayingCards(const std::vector<CardRef>& currTrickPlayedCards);
    void SetCard(CardView& cardTrans, engine::Vec2 pos, engine::Vec3 rot, float delay,
                 int siblingIndex);
    static float ReEvaluateMap(float value, float from1, float to1, float from2, float to2);

    const char* TypeName() const override { return "AI"; }

  private:
    std::vector<CardRef> CurrentTrick() const;
    CardType Trump() const;
    void ExchangePair(PlayerAndAI* otherPlayer, CardEntry taken, CardEntry given, float takeAt,
                      float giveAt);
};
