// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/ai.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "gameplay/rules/bot_trump.h"
#include "gameplay/rules/expert_player.h"
#include "gameplay/rules/deal_random.h"
#include "gameplay/game_manager.h"
#include "gameplay/rules/hand_layout.h"
#include "gameplay/rules/legal_play.h"
#include "gameplay/row_shadow.h"
#include "gameplay/rules/table_checks.h"
#include "gameplay/rules/trading_rules.h"
#include "playing_card_sdk/cards_animation.h"

namespace game {

using engine::Log;

namespace {

// Runs a computer seat's turn: playing a card, naming trump, trading cards and fanning out the
// hand. Play, trump and trade each take one of two paths, chosen by IsExpert(): a rule or draw
// worked out on the spot, or an expert job started on a snapshot of the seat's view and awaited.
// Results are held back by tween delays bound to this component and end in the base class or the
// caller's callback. The shared state is mPlayingCards: a position found in it holds only while
// the hand stays unchanged, so a trade turns positions into card entries before it erases
// anything.
constexpr float kSendCardDelay = 0.4f;
constexpr float kTrumpAnswerDelay = 0.3f;
constexpr float kTradeTakeHideHalfDur = 0.5f;
constexpr float kHolderMoveDur = 0.35f;
constexpr float kHolderMoveDelay = 0.35f;

// Keeps hand order but skips entries without a card. The expert's trade picks index back into the
// hand through this list, so positions match only while every entry has a card.
std::vector<rules::CardValue> ValuesOf(const std::vector<CardEntry>& hand) {
    std::vector<rules::CardValue> values;
    values.reserve(hand.size());
    for (const CardEntry& entry : hand)
        if (entry.card) values.push_back(rules::ValueOf(*entry.card));
    return values;
}

std::vector<CardRef> CardsOf(const std::vector<CardEntry>& hand) {
    std::vector<CardRef> cards;
    cards.reserve(hand.size());
    for (const CardEntry& entry : hand) cards.push_back(entry.card);
    return cards;
}

// The position of the card of that value in the hand, -1 when it is not there.
int PositionOf(const std::vector<CardEntry>& hand, const rules::CardValue& card) {
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (hand[i].card && rules::ValueOf(*hand[i].card) == card) return static_cast<int>(i);
    return -1;
}

// The n-th position of the hand not in `used`, -1 when there are not that many.
int NthUnused(std::size_t handSize, const std::vector<int>& used, int n) {
    // Counts n down over the free positions. With 5 cards, used = {1, 3} and n = 2, positions 0
    // and 2 use up the count and 4 is returned.
    for (std::size_t i = 0; i < handSize; ++i) {
        if (std::find(used.begin(), used.end(), static_cast<int>(i)) != used.end()) continue;
        if (n-- == 0) return static_cast<int>(i);
    }
    return -1;
}

// Matches by card and not by position, so it still finds the right entry after earlier erasures
// have shifted the hand.
void EraseEntry(std::vector<CardEntry>& hand, const CardEntry& entry) {
    std::erase_if(hand, [&](const CardEntry& e) { return e.card == entry.card; });
}

}  // namespace

std::vector<CardRef> AI::CurrentTrick() const {
    return mRound ? rules::ToCardRefs(mRound->currentTrick.cards) : std::vector<CardRef>{};
}

CardType AI::Trump() const {
    return mRound ? mRound->trump : CardType::None;
}

// Dereferences mRound without a test, so call it only after IsExpert(), which is false when there
// is no round.
rules::SeatView AI::ExpertView() const {
    rules::SeatView view = rules::MakeSeatView(*mRound, mPlayerIndex);
    if (mExpertViewProbe) mExpertViewProbe(view);
    return view;
}

// --- Card play ----------------------------------------------------------------------

void AI::GivePlayingCard(GiveCardCallback callback) {
    PlayerAndAI::GivePlayingCard(std::move(callback));
    mPlayingCardTransforms.clear();
    mPlayingCardDataList.clear();
    _playableCardsList.clear();
    _playableCards.clear();
    // Both lists take every entry, even an empty one, so index i in either is hand position i.
    // They must be filled before SetPlayableCards, which works out its indexes from
    // mPlayingCardDataList.
    for (const CardEntry& entry : mPlayingCards) {
        mPlayingCardTransforms.push_back(entry.view);
        mPlayingCardDataList.push_back(entry.card);
    }
    const std::vector<CardRef> trick = CurrentTrick();
    SetPlayableCards(trick);
    // Walks the hand and not the index list, so the playable cards come out in hand order whatever
    // order the rules returned.
    for (std::size_t i = 0; i < mPlayingCards.size(); ++i) {
        if (std::find(_playableCardsIndexes.begin(), _playableCardsIndexes.end(),
                      static_cast<int>(i)) == _playableCardsIndexes.end())
            continue;
        _playableCardsList.push_back(mPlayingCardTransforms[i]);
        _playableCards.push_back(mPlayingCardDataList[i]);
    }
    GetPlayingCards(trick);
}

void AI::SetPlayableCards(const std::vector<CardRef>& currTrickPlayedCards) {
    _playableCardsIndexes =
        rules::SetPlayableCards(mPlayingCardDataList, currTrickPlayedCards, Trump());
}

void AI::GetPlayingCards(const std::vector<CardRef>& currTrickPlayedCards) {
    // ExpertView() runs here, while the closure is built, and the closure owns the result. The
    // worker therefore reads its own copy and does not touch the round record.
    if (IsExpert()) {
        // Worked out on a worker while the seat's pause runs; the card goes when both
        // the pause and the answer are over.
        _expertCard.Start([view = ExpertView()] { return expert::ChooseCard(view); },
                          mDecideOnMainThread);
        engine::Tweens().Delay(*this, kSendCardDelay, [this] {
            _expertCard.Await(*this, [this](rules::CardValue card) { PlayExpertCard(card); });
        });
        return;
    }
    GetPlayingCardsByRule(currTrickPlayedCards);
}

// Calls the base SendPlayingCard because the seat's pause has already run; this class's override
// would add another 0.4 s. The fallback does go through the override, so it waits once more.
void AI::PlayExpertCard(const rules::CardValue& card) {
    const int index = PositionOf(mPlayingCards, card);
    if (index < 0) {
        // The record and the hand disagree: said, and the seat plays by its own rule.
        Log::Error("__AI ", mPlayerIndex, " __GetPlayingCards: the expert's card is not in the hand");
        GetPlayingCardsByRule(CurrentTrick());
        return;
    }
    PlayerAndAI::SendPlayingCard(index);
}

void AI::GetPlayingCardsByRule(const std::vector<CardRef>& currTrickPlayedCards) {
    // The choice is an index into mPlayingCardDataList, which GivePlayingCard copied from the
    // hand, so it can be used as a hand position as long as the two still agree.
    const auto choice =
        rules::GetPlayingCards(mPlayingCardDataList, currTrickPlayedCards, Trump(), rules::kSeatCount,
                               mPlayerIndex, GetElement().Name(), _playedCardFromSuit);
    if (!choice) return;  // an empty hand gives nothing
    SendPlayingCard(choice->handIndex);
}

void AI::SendPlayingCard(int cardIndex) {
    // Only the index is kept during the pause, so the hand must not be reordered or shortened
    // before the delay ends.
    engine::Tweens().Delay(*this, kSendCardDelay,
                           [this, cardIndex] { PlayerAndAI::SendPlayingCard(cardIndex); });
}

// --- Trump --------------------------------------------------------------------------

void AI::SetTrumpCard(TrumpCallback callback) {
    PlayerAndAI::SetTrumpCard(std::move(callback));
    if (IsExpert()) {
        // Worked out on a worker during the seat's pause.
        _expertTrump.Start([view = ExpertView()] { return expert::DecideTrump(view).suit; },
                           mDecideOnMainThread);
        engine::Tweens().Delay(*this, kTrumpAnswerDelay, [this] {
            _expertTrump.Await(*this, [this](CardType suit) {
                if (mSetTrumpCallback) mSetTrumpCallback(suit);
            });
        });
        return;
    }
    // The suit is settled now from the current hand; the delay only holds back the answer. The
    // callback is tested when the delay ends, not here.
    const CardType suit = rules::GetBotTrumpChoice(CardsOf(mPlayingCards), mPlayerIndex).suit;
    engine::Tweens().Delay(*this, kTrumpAnswerDelay, [this, suit] {
        if (mSetTrumpCallback) mSetTrumpCallback(suit);
    });
}

// --- Trading ------------------------------------------------------------------------

void AI::TradeCards(int takingCardsFromPlayerIndex, int cardTradeCount, Callback callback) {
    // The callback does not run on this path, so a caller that waits for it must pass a seat at
    // the table. CardTradingManager::DoTrade checks the same index before it calls.
    if (!rules::CheckSeatIndex(takingCardsFromPlayerIndex, mGameManager->mPlayerAndAis.size(),
                               Log::Join("__AI ", mPlayerIndex, " __TradeCards")))
        return;
    PlayerAndAI* otherPlayer =
        mGameManager->mPlayerAndAis[static_cast<std::size_t>(takingCardsFromPlayerIndex)];
    // Both hands hold ten cards when a trade starts; the pool never reaches past the
    // shorter one, so a hand that is short by mistake cannot be read out of range.
    const int poolSize =
        static_cast<int>(std::min(mPlayingCards.size(), otherPlayer->mPlayingCards.size()));
    if (IsExpert()) {
        // The table waits for the picks (worked out on a worker); the exchanges then run
        // on their usual timetable from the moment the picks are in.
        _expertTrade.Start(
            [before = ExpertView(), giver = otherPlayer->mPlayerIndex,
             giverHand = ValuesOf(otherPlayer->mPlayingCards), ownHand = ValuesOf(mPlayingCards),
             cardTradeCount] {
                return ExpertTradePicks(before, giver, giverHand, ownHand, cardTradeCount);
            },
            mDecideOnMainThread);
        // The picks are positions in the two hands as they stood at the start, so neither hand may
        // change until Exchange has run. Lost picks are logged, and the pairs completed before the
        // loss are still exchanged.
        _expertTrade.Await(*this, [this, otherPlayer, callback = std::move(callback)](TradePicks picks) {
            if (picks.lost)
                Log::Error("__AI ", mPlayerIndex, " __TradeCards: the expert's card is not in the hand");
            Exchange(otherPlayer, picks, callback);
        });
        return;
    }
    // The draw of a numbered deal: the same deal, round and trade give the same cards.
    const rules::TradePositions positions =
        mRound ? rules::DrawTradePositions(
                     cardTradeCount,
                     rules::DealGenerator(mRound->dealNumber, mRound->round,
                                          rules::kTradeStep + static_cast<int>(mRound->trades.size())),
                     poolSize)
               : rules::DrawTradePositions(cardTradeCount, GetEngine().GetRandom().Generator(),
                                           poolSize);
    // One draw serves both hands: if it is {3, 7}, the cards at 3 and 7 of each hand change
    // places. That is why the pool is limited to the shorter hand.
    Exchange(otherPlayer, {positions.drawn, positions.drawn}, std::move(callback));
}

void AI::Exchange(PlayerAndAI* otherPlayer, const TradePicks& picks, Callback callback) {
    std::vector<CardEntry> takingCards;
    std::vector<CardEntry> givingCards;
    // All entries are copied out before any is erased, since the picks refer to the untouched
    // hands. With picks {2, 5}, erasing position 2 first would move the card at 5 down to 4.
    for (std::size_t k = 0; k < picks.taken.size() && k < picks.given.size(); ++k) {
        takingCards.push_back(otherPlayer->mPlayingCards[static_cast<std::size_t>(picks.taken[k])]);
        givingCards.push_back(mPlayingCards[static_cast<std::size_t>(picks.given[k])]);
    }

    const rules::TradeTimetable timetable = rules::MakeTradeTimetable(mCardDistributeMoveDur);
    const int n = static_cast<int>(takingCards.size());
    // Every traded card leaves its hand at once, while its arrival is only scheduled. In a trade
    // of two, both ten-card hands drop to eight until the delayed SetPlayingCards calls deliver
    // the new cards.
    for (int k = 0; k < n; ++k) {
        EraseEntry(otherPlayer->mPlayingCards, takingCards[static_cast<std::size_t>(k)]);
        EraseEntry(mPlayingCards, givingCards[static_cast<std::size_t>(k)]);
        ExchangePair(otherPlayer, takingCards[static_cast<std::size_t>(k)],
                     givingCards[static_cast<std::size_t>(k)], timetable.PairStart(k),
                     timetable.GiveTime(k));
    }
    // Scheduled even when no pair was exchanged (n = 0), so the trading manager still gets its
    // callback and moves on to the next trade.
    engine::Tweens().Delay(*this, timetable.CompletionTime(n), [callback = std::move(callback)] {
        if (callback) callback();
    });
}

// Alternates one take and one give, so that each choice is made knowing the ones before it. A
// trade of two runs with left = 2, then left = 1. Stopping early leaves the pairs already
// completed.
AI::TradePicks AI::ExpertTradePicks(const rules::SeatView& before, int giver,
                                    const std::vector<rules::CardValue>& giverHand,
                                    const std::vector<rules::CardValue>& ownHand,
                                    int cardTradeCount) {
    // The giving seat sorts the cards it gets back into its hand.
    expert::ExpertOptions options;
    options.givenCardsAppended = false;
    TradePicks picks;
    std::vector<rules::CardValue> taken, given;
    for (int left = cardTradeCount; left > 0; --left) {
        // Starts again from the untouched view each time, because the whole lists of taken and
        // given cards are passed in and not just the newest card.
        rules::SeatView view = before;
        rules::AddTradeInProgress(view, giver, cardTradeCount, taken, given);
        // Take: the n-th of the giver's cards not taken yet, in the order it holds them.
        const int n = expert::DecideTake(view, giver, left, options).position;
        // The expert counts only the cards still with the giver, so its answer has to be mapped
        // back to a full hand position. If position 0 is already taken, an answer of 0 means
        // position 1.
        const int takenAt = NthUnused(giverHand.size(), picks.taken, n);
        if (takenAt < 0) break;
        // Added before the second view is built, so the choice of what to give takes the card just
        // received into account.
        taken.push_back(giverHand[static_cast<std::size_t>(takenAt)]);
        view = before;
        rules::AddTradeInProgress(view, giver, cardTradeCount, taken, given);
        // Give: one of the cards this seat held when the trade began.
        const rules::CardValue card = expert::DecideGive(view, giver, left, options).card;
        // ownHand is never changed here, so the position found is the one at the start of the
        // trade. A card received during this trade is not in it, and choosing one ends the loop as
        // lost.
        const auto givenAt = std::find(ownHand.begin(), ownHand.end(), card);
        if (givenAt == ownHand.end()) {
            picks.lost = true;
            break;
        }
        given.push_back(card);
        // Both positions are stored only once the give has been found, which keeps the two lists
        // the same length and pairs them by index.
        picks.taken.push_back(takenAt);
        picks.given.push_back(static_cast<int>(givenAt - ownHand.begin()));
    }
    return picks;
}

void AI::ExchangePair(PlayerAndAI* otherPlayer, CardEntry taken, CardEntry given, float takeAt,
                      float giveAt) {
    // The entry is captured by value because Exchange has already erased it from the giver's hand;
    // until this delay ends, the closure carries the card.
    engine::Tweens().Delay(*this, takeAt, [this, taken] {
        Log::Line("__AI ", mPlayerIndex, " __TradeCards: Take Card");
        // Taken from the human seat it is turned face down; from the other computer
        // seat it is face down already, and hiding it would show its face first.
        if (CardsAnimation::instance && taken.view && CardsAnimation::instance->ShowsFace(*taken.view))
            CardsAnimation::instance->HideCard(*taken.view, kTradeTakeHideHalfDur);
        if (taken.view) HideRowShadow(*taken.view);
        SetPlayingCards({taken}, nullptr);
    });
    // This delay is also bound to the taking seat, although the card goes to the other one, so
    // both halves of the pair depend on the same component.
    engine::Tweens().Delay(*this, giveAt, [this, otherPlayer, given] {
        Log::Line("__AI ", mPlayerIndex, " __TradeCards: Give Card");
        otherPlayer->SetPlayingCards({given}, nullptr);
        Log::Line("__AI ", mPlayerIndex, " __TradeCards: ");
    });
}

// --- Hand layout --------------------------------------------------------------------

float AI::ReEvaluateMap(float value, float from1, float to1, float from2, float to2) {
    return rules::ReEvaluateMap(value, from1, to1, from2, to2);
}

void AI::RepositionCards() {
    const int n = static_cast<int>(mPlayingCards.size());
    // Without cards or a holder there is nothing to lay out, and the return also skips the
    // holder's own move below.
    if (n == 0 || !mCenterTrans) return;
    rules::FanLayoutOptions options;
    options.playerIndex = mPlayerIndex;
    options.zRot = mZRot;
    options.cardXSpacing = mCardXSpacing;
    options.curveRadiusMultiplier = mCurveRadiusMultiplier;
    options.curveAngleOffset = mCurveAngleOffset;
    const std::vector<rules::CardPlacement> placements = rules::GetFanLayout(n, options);

    for (int i = 0; i < n; ++i) {
        CardView* view = mPlayingCards[static_cast<std::size_t>(i)].view;
        if (!view) continue;
        // Cards already under the holder are not parented again, so a repeated layout only moves
        // them. Seat 1 alone turns its holder, and does so before the card joins it.
        if (view->Parent() != mCenterTrans) {
            if (mPlayerIndex == 1) mCenterTrans->SetLocalEuler(mCenterTransRotation);
            view->SetParent(*mCenterTrans, true);
        }
        const rules::CardPlacement& place = placements[static_cast<std::size_t>(i)];
        SetCard(*view, {place.position.x, place.position.y}, {0, 0, place.zRotation}, 0, 0);
    }

    // The squared limit 1e-10 is a distance of 0.00001. A holder already in place gets no new
    // tween each time the hand is laid out.
    if (engine::SqrDistance(mCenterTrans->AnchoredPosition(), mCenterTransPosition) >= 1e-10f)
        engine::Tweens()
            .AnchorPos(*mCenterTrans, mCenterTransPosition, kHolderMoveDur)
            .SetDelay(kHolderMoveDelay);
}

void AI::SetCard(CardView& cardTrans, engine::Vec2 pos, engine::Vec3 rot, float delay,
                 int siblingIndex) {
    engine::TweenManager& tweens = engine::Tweens();
    tweens.AnchorPos(cardTrans, pos, mCardDistributeMoveDur).SetDelay(delay);
    // Seat 0 is left out, so its cards keep the rotation they have and only move and scale.
    if (mPlayerIndex != 0)
        tweens.Rotate(cardTrans, rot, mCardDistributeMoveDur, engine::RotateMode::Fast)
            .SetDelay(delay);
    tweens.Scale(cardTrans, mCardScale, mCardDistributeMoveDur).SetDelay(delay);
    // The closure holds a plain pointer, which is acceptable because the delay is linked to the
    // card itself and stops when the card is gone.
    CardView* view = &cardTrans;
    tweens.Delay(cardTrans, delay, [view, siblingIndex] { view->SetSiblingIndex(siblingIndex); });
}

}  // namespace game
