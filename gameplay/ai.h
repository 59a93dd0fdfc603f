// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// AI: a computer seat. At the normal level it plays by the fixed choice rule of
// rules::GetPlayingCards, names its longest suit as trump and trades cards at random
// hand positions; at the expert level it asks the expert player (expert_player.h)
// for each of those decisions, with the seat's view read off the round record and
// nothing else. Those decisions are worked out on a worker thread (expert_job.h):
// the seat waits for the answer, at least its usual pause, and no frame waits on the
// sampling. It fans its face-down hand along the hand holder's y axis.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "gameplay/rules/bot_play.h"
#include "gameplay/expert_job.h"
#include "gameplay/rules/expert_player.h"
#include "common/opponent_level.h"
#include "gameplay/player_and_ai.h"

namespace game {

class AI : public PlayerAndAI {
  public:
    OpponentLevel mLevel = OpponentLevel::Normal;
    // Called with the view an expert decision is made from (tests hold it against the
    // record).
    std::function<void(const rules::SeatView&)> mExpertViewProbe;
    // The expert's decisions run inside the request, on the main thread (headless runs
    // on the virtual clock), instead of on a worker.
    bool mDecideOnMainThread = false;
    // An expert decision was asked for and its answer not taken yet.
    bool Deciding() const { return _expertCard.Pending() || _expertTrump.Pending() || _expertTrade.Pending(); }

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
    // Chooses at once (the expert: on a worker); the card is given 0.4 s later, or
    // when the expert's answer is in if that is later.
    void GivePlayingCard(GiveCardCallback callback) override;
    // Chooses the suit held most (the expert: on a worker); answers 0.3 s later, or
    // when the expert's answer is in.
    void SetTrumpCard(TrumpCallback callback) override;
    // Gives the card 0.4 s from now.
    void SendPlayingCard(int cardIndex) override;

    void SetPlayableCards(const std::vector<CardRef>& currTrickPlayedCards);
    void GetPlayingCards(const std::vector<CardRef>& currTrickPlayedCards);
    // The normal level's choice rule.
    void GetPlayingCardsByRule(const std::vector<CardRef>& currTrickPlayedCards);
    void SetCard(CardView& cardTrans, engine::Vec2 pos, engine::Vec3 rot, float delay,
                 int siblingIndex);
    static float ReEvaluateMap(float value, float from1, float to1, float from2, float to2);

    const char* TypeName() const override { return "AI"; }

    // Which of the two hands' positions (as they stand when the trade starts) move.
    struct TradePicks {
        std::vector<int> taken;  // in the giving seat's hand
        std::vector<int> given;  // in this seat's hand
        bool lost = false;       // the expert's card was not in this seat's hand
    };
    // The expert's picks, from this seat's view and the two hands' card orders alone
    // (a pure function: it runs on a worker).
    static TradePicks ExpertTradePicks(const rules::SeatView& before, int giver,
                                       const std::vector<rules::CardValue>& giverHand,
                                       const std::vector<rules::CardValue>& ownHand,
                                       int cardTradeCount);

  private:
    bool IsExpert() const { return mLevel == OpponentLevel::Expert && mRound; }
    rules::SeatView ExpertView() const;
    std::vector<CardRef> CurrentTrick() const;
    CardType Trump() const;
    void PlayExpertCard(const rules::CardValue& card);
    void Exchange(PlayerAndAI* otherPlayer, const TradePicks& picks, Callback callback);
    void ExchangePair(PlayerAndAI* otherPlayer, CardEntry taken, CardEntry given, float takeAt,
                      float giveAt);

    ExpertJob<rules::CardValue> _expertCard;
    ExpertJob<CardType> _expertTrump;
    ExpertJob<TradePicks> _expertTrade;
};

}  // namespace game
