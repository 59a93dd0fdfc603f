// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/game_manager.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "common/ad_manager.h"
#include "common/analytics_manager.h"
#include "common/player_stats_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "gameplay/card_trading_manager.h"
#include "gameplay/rules/deal_random.h"
#include "gameplay/deck_manager.h"
#include "gameplay/game_start_request.h"
#include "gameplay/hand_manager.h"
#include "gameplay/player_and_ai.h"
#include "gameplay/rules/round_rotation.h"
#include "gameplay/saved_game.h"
#include "gameplay/score_card_manager.h"
#include "gameplay/rules/trick_rules.h"
#include "gameplay/ui_manager.h"
#include "engine/core/text_catalog.h"

namespace game {

using engine::Log;

namespace {

// Every deal is sized from this, so the trump setter's two deals together give it as many cards as
// the other seats.
constexpr int kHandSize = rules::kMaxTrickCount;  // one card per trick

// Does nothing when no analytics instance exists, so callers log without checking first.
void LogAnalyticsEvent(const char* eventName) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogEvent(eventName);
}

// Removes the first `count` entries of the round deck and hands them back in order.
std::vector<CardEntry> TakeFromFront(std::vector<CardEntry>& deck, int count) {
    // The count is cut to what the deck still holds: asking for 5 of 3 remaining cards takes 3
    // instead of running past the end.
    const auto end =
        deck.begin() + std::min<std::ptrdiff_t>(count, static_cast<std::ptrdiff_t>(deck.size()));
    std::vector<CardEntry> taken(deck.begin(), end);
    deck.erase(deck.begin(), end);
    return taken;
}

// Turns the scene's cards into the plain values the round record keeps, in the same order. Every
// entry must point to a card, since it is dereferenced unchecked.
std::vector<rules::CardValue> ValuesOf(const std::vector<CardEntry>& entries) {
    std::vector<rules::CardValue> values;
    values.reserve(entries.size());
    for (const CardEntry& entry : entries) values.push_back(rules::ValueOf(*entry.card));
    return values;
}

// Both ends of the range can be drawn, and it starts at 1, so a fresh deal never gets number 0.
std::uint64_t FreshDealNumber(engine::Random& random) {
    std::uniform_int_distribution<std::uint64_t> draw(1, rules::kMaxDealNumber);
    return draw(random.Generator());
}

}  // namespace

// Hands the managers and seats a pointer to the one `_round` member, so dealing, trading and play
// all work on the same record. It has to run before any card is dealt, and `_round` may later be
// assigned to but must stay where it is.
void GameManager::ShareRoundRecord() {
    mHandManager->mRound = &_round;
    mHandManager->mOnHandEnd = [this] { OnRoundEnd(); };
    mCardTradingManager->mRound = &_round;
    mHandManager->mOnRecordStep = [this] { SaveRecord(); };
    mCardTradingManager->mOnRecordStep = [this] { SaveRecord(); };
    for (PlayerAndAI* seat : mPlayerAndAis) seat->mRound = &_round;
}

void GameManager::Start() {
    // A controller that was not wired to a deck and three seats has no game to run.
    if (!mDeckManager || !mHandManager || !mCardTradingManager || !mScoreCardManager ||
        !mUIManager || mPlayerAndAis.size() != static_cast<std::size_t>(rules::kSeatCount)) {
        Log::Error(
            "__Start: GameManager is not wired to its managers and three seats; no game starts");
        return;
    }
    if (AdManager::instance)
        AdManager::instance->LoadAndShowBannerAd(false, ScreenOrientation::LandscapeLeft);
    ShareRoundRecord();
    // A Continue request whose saved game cannot be loaded falls through to a new game. Its kind
    // is not Deal, so that game gets a fresh number and not the request's.
    const GameStartRequest request = TakeGameStartRequest();
    if (request.kind == GameStartRequest::Kind::Continue) {
        if (std::optional<rules::RoundState> saved = LoadSavedGame(GetEngine().Prefs())) {
            ResumeGame(std::move(*saved));
            return;
        }
    }
    _round.BeginGame(request.kind == GameStartRequest::Kind::Deal
                         ? request.dealNumber
                         : FreshDealNumber(GetEngine().GetRandom()));
    mScoreCardManager->SetDealNumber(_round.dealNumber);
    LogAnalyticsEvent(EventNames::GAME_START);
    // The deck has to be built and the dealer sequence filled before InitRound, which shuffles the
    // one and indexes the other.
    mDeckManager->SetGameDeck();
    SetDealerSequence();
    InitRound();
}

void GameManager::SetDealerSequence() {
    Log::Line("__SetDealerSequence: ");
    _dealerSequence.assign(rules::kDealerSequence.begin(), rules::kDealerSequence.end());
}

// Steps to the next seat before each assignment, so the first target goes to the seat after the
// dealer, the same seat TrumpSetterIndex names. mDealerIndex must already be set for the round.
void GameManager::SetTargetTrickCounts() {
    Log::Line("__SetTargetTrickCounts: ");
    int seat = mDealerIndex;
    for (int target : rules::kTargetTrickCounts) {
        seat = rules::GetNextPlayer(seat);
        mPlayerAndAis[static_cast<std::size_t>(seat)]->SetPlayerTargetTrickCount(target);
    }
}

int GameManager::TrumpSetterIndex() const {
    return rules::GetNextPlayer(mDealerIndex);
}

// Sets up a round and starts its chain of callbacks: shuffle, first cards to the trump setter,
// trump choice, remaining cards, trades, first hand. Each step starts only when the one before
// reports back, so a step that never calls back stops the round there.
void GameManager::InitRound() {
    Log::Line("__InitRound: Initiate Round");
    mDealerIndex = _dealerSequence[static_cast<std::size_t>(_currSeqRoundCount)];
    // mRoundCount counts finished rounds from 0 while the record numbers rounds from 1: with 2
    // rounds finished, this begins round 3.
    _round.BeginRound(mRoundCount + 1, mDealerIndex);
    SaveRecord();
    // The last round's results decide the trading; the record kept them aside when
    // the new round began.
    const std::vector<int> wonTrickCounts(_round.lastRoundWon.begin(), _round.lastRoundWon.end());
    // Both lists are copied into the callbacks by value, because the trades run long after this
    // function has returned.
    const std::vector<int> targetTrickCounts(_round.lastRoundTargets.begin(),
                                             _round.lastRoundTargets.end());

    // The generator depends only on the deal number, the round and the step, so a round begun
    // again after a resume gets the same cards in the same order.
    mDeckManager->ShuffleDeal(rules::DealGenerator(_round.dealNumber, _round.round, rules::kShuffleStep),
                              [this, wonTrickCounts, targetTrickCounts] {
        Log::Line("__InitRound: Initiate Card Distribution");
        DistributeCards(true, [this, wonTrickCounts, targetTrickCounts] {
            Log::Line("__InitRound: Make Player Set Cards");
            mPlayerAndAis[static_cast<std::size_t>(TrumpSetterIndex())]->SetTrumpCard(
                [this, wonTrickCounts, targetTrickCounts](CardType trump) {
                    Log::Line("__InitRound: Set trump and Distribute the rest cards");
                    SetTrumpCard(trump);
                    DistributeCards(false, [this, wonTrickCounts, targetTrickCounts] {
                        Log::Line("__InitRound: Trade cards");
                        mCardTradingManager->TradeCardsIfNeeded(
                            wonTrickCounts, targetTrickCounts, [this] {
                                Log::Line("__InitRound: Initiate hand");
                                mHandManager->InitHand();
                            });
                    });
                });
        });
    });

    // From here on the code runs before the callbacks above, which wait for the shuffle animation
    // to end. Targets and dealer are therefore in place when the first card is dealt.
    SetTargetTrickCounts();
    // ShuffleDeal has already put the lists in their new order, so this copy is the shuffled deck.
    // It must come after that call and before the first deal takes cards from it.
    mDeckManager->SetCurrRoundDeck();
    mPlayerAndAis[static_cast<std::size_t>(mDealerIndex)]->SetDealerIcon();
    Log::Line("__InitRound: mDealerIndex = ", mDealerIndex);
    if (mRoundCountText) mRoundCountText->SetText(engine::TrNumber("ROUND - %d", mRoundCount + 1));
    // A round dealt again after a resume was counted when it first began. The flag skips the event
    // once and is then cleared, so the following rounds count as usual.
    if (!_roundStartCounted) LogAnalyticsEvent(EventNames::ROUND_START);
    _roundStartCounted = false;
}

// Called twice per round: first with true for the trump setter's opening cards, then with false
// for the rest. Both calls take from the front of the same live round deck, so the second goes on
// where the first stopped.
void GameManager::DistributeCards(bool isDistributingToTrumpSetter, Callback callback) {
    mDistributionCompleteCount = 0;
    std::vector<CardEntry>& deck = mDeckManager->GetCurrRoundDeck();
    Log::Line("__DistributeCards: isDistributingToTrumpSetter = ", isDistributingToTrumpSetter);
    Log::Line("__DistributeCards: cards len = ", deck.size());
    Log::Line("__DistributeCards: _roundCount = ", mRoundCount);

    const int trumpSetter = TrumpSetterIndex();
    if (isDistributingToTrumpSetter) {
        mDistributionCompleteCount = -1;
        std::vector<CardEntry> cards = TakeFromFront(deck, rules::kTrumpSetterFirstDeal);
        // The values are read before the entries are moved into the seat; after the move `cards`
        // can no longer be relied on.
        _round.Deal(trumpSetter, ValuesOf(cards));
        mPlayerAndAis[static_cast<std::size_t>(trumpSetter)]->SetPlayingCards(std::move(cards),
                                                                               std::move(callback));
        return;
    }

    // One completion for all three seats; the callback runs when the last reports.
    auto onSeatDealt = [this, callback = std::move(callback)] {
        // With three seats the counts 1 and 2 pass without effect and 3 runs the callback. Each
        // seat must report exactly once, or the round does not go on.
        ++mDistributionCompleteCount;
        Log::Line("__DistributeCards: _distributionCompleteCount = ", mDistributionCompleteCount);
        if (mDistributionCompleteCount == static_cast<int>(mPlayerAndAis.size()) && callback)
            callback();
    };
    try {
        for (std::size_t i = 0; i < mPlayerAndAis.size(); ++i) {
            // The trump setter already holds its first cards and gets only the difference, so all
            // hands end up the same size.
            const int count =
                static_cast<int>(i) == trumpSetter ? kHandSize - rules::kTrumpSetterFirstDeal : kHandSize;
            std::vector<CardEntry> cards = TakeFromFront(deck, count);
            _round.Deal(static_cast<int>(i), ValuesOf(cards));
            mPlayerAndAis[i]->SetPlayingCards(std::move(cards), onSeatDealt);
        }
        Log::Line("__DistributeCards: End of loop");
    } catch (const std::exception& e) {
        // Not a no-op: the diagnostic log names a seat's failed deal before the error
        // goes on up (and the round stops).
        Log::Line("__DistributeCards: e = ", e.what());
        throw;
    }
}

void GameManager::SetTrumpCard(CardType trumpCardType) {
    Log::Line("__SetTrumpCard: Trump = ", trumpCardType);
    // The choice goes into the record first, so that the saved copy contains it.
    _round.ChooseTrump(TrumpSetterIndex(), trumpCardType);
    SaveRecord();
    mUIManager->ToggleRoundTrump(true);
}

// Books the finished hand in the record, hands it to the listener, then updates counters and score
// card. It ends in GameOver or in a score card whose callback gathers the deck and starts the next
// round.
void GameManager::OnRoundEnd() {
    Log::Line("__OnRoundEnd: OnRoundEnd");
    _round.FinishRound();
    if (mOnRoundFinished) mOnRoundFinished(_round);
    // After the last round the game is over and its saved copy goes.
    if (_round.rows.size() < static_cast<std::size_t>(MaxRoundCount)) SaveRecord();
    mUIManager->ToggleRoundTrump(false);
    // Raised before the score is added, so AddRoundScore gets the round's number counted from 1.
    ++mRoundCount;
    ++_currSeqRoundCount;

    // A seat scores the tricks it took, whatever its target was.
    std::vector<int> playerIScoreCount;
    for (const PlayerAndAI* seat : mPlayerAndAis)
        playerIScoreCount.push_back(seat->mCurrentTrickWinCount);
    _roundIPlayerJScoreCount.push_back(playerIScoreCount);
    mScoreCardManager->AddRoundScore(playerIScoreCount, mRoundCount);

    // Keeps the index inside the dealer sequence: with three entries it runs 0, 1, 2, 0.
    // ResumeGame reaches the same index with a modulo.
    if (_currSeqRoundCount >= static_cast<int>(_dealerSequence.size())) _currSeqRoundCount = 0;
    if (PlayerStatsManager::instance)
        PlayerStatsManager::instance->AddStatistic(Statistics::ROUND_COMPLETE, 1);
    LogAnalyticsEvent(EventNames::ROUND_END);
    Log::Line("__OnRoundEnd: mRoundCount = ", mRoundCount);

    if (mRoundCount >= MaxRoundCount) {
        GameOver();
        return;
    }
    Log::Line("__OnRoundEnd: Show scoreboard");
    // InitRound waits for the deck to be gathered, so the views are back before they are shuffled
    // again.
    mScoreCardManager->OnRoundEnd(false,
                                  [this] { mDeckManager->ResetDeck([this] { InitRound(); }); });
}

void GameManager::GameOver() {
    KeepFinishedGame(GetEngine().Prefs(), _round);
    // No callback is passed, because no round follows.
    mScoreCardManager->OnRoundEnd(true, nullptr);
    LogAnalyticsEvent(EventNames::GAME_END);
}

void GameManager::BookDifferentDecisions(int round, int count) {
    if (round < 1 || round > MaxRoundCount) {
        Log::Error("__BookDifferentDecisions: there is no round ", round);
        return;
    }
    std::vector<int>& counts = _round.differentDecisions;
    // Skipped rounds are filled with -1, meaning not counted, which ExpertNote leaves out of its
    // sum. Booking 2 for round 3 in an empty list gives -1, -1, 2. The list only grows, so earlier
    // counts stay.
    if (counts.size() < static_cast<std::size_t>(round)) counts.resize(static_cast<std::size_t>(round), -1);
    counts[static_cast<std::size_t>(round - 1)] = count;
    // A finished game's saved copy is gone and stays gone.
    if (_round.rows.size() < static_cast<std::size_t>(MaxRoundCount)) SaveRecord();
}

void GameManager::SaveRecord() {
    SaveGame(GetEngine().Prefs(), _round);
}

void GameManager::ShowFinishedRounds() {
    mScoreCardManager->SetDealNumber(_round.dealNumber);
    for (std::size_t r = 0; r < _round.rows.size(); ++r) {
        const auto& row = _round.rows[r];
        mScoreCardManager->AddRoundScore(std::vector<int>(row.begin(), row.end()),
                                         static_cast<int>(r) + 1);
        _roundIPlayerJScoreCount.emplace_back(row.begin(), row.end());
    }
}

// Takes over a saved record and picks one of three ways on: game over when all rounds are booked,
// the trick in play when the hand was under way, otherwise the start of a round.
void GameManager::ResumeGame(rules::RoundState saved) {
    Log::Line("__ResumeGame: deal = ", saved.dealNumber, ", round = ", saved.round);
    _wasResumed = true;
    // Assigns into the existing member, so the pointers given out by ShareRoundRecord now see the
    // saved game.
    _round = std::move(saved);
    // Left after the last trick of a round but before the round was booked: it is
    // booked now, as the hand's end would have done.
    if (_round.phase == rules::RoundPhase::Playing &&
        _round.tricks.size() >= static_cast<std::size_t>(rules::kMaxTrickCount)) {
        _round.FinishRound();
        if (PlayerStatsManager::instance)
            PlayerStatsManager::instance->AddStatistic(Statistics::ROUND_COMPLETE, 1);
    }
    // Read after the booking above, so a round finished just now is judged by its new phase and
    // not resumed at a trick.
    const bool atTrick = _round.phase == rules::RoundPhase::Playing;
    ShowFinishedRounds();
    mDeckManager->SetGameDeck();
    SetDealerSequence();
    if (_round.rows.size() >= static_cast<std::size_t>(MaxRoundCount)) {
        // GameOver skips OnRoundEnd's counting, so the count is set here; it also makes
        // GameFlowWatch treat the game as no longer running.
        mRoundCount = MaxRoundCount;
        GameOver();
        return;
    }
    if (atTrick) {
        ResumeAtTrick();
        return;
    }
    // From the start of a round: the one that was being dealt, or the next one after a
    // finished round. The record's last results are what that round's trades settle.
    if (_round.phase != rules::RoundPhase::RoundOver) {
        // InitRound begins this round a second time, and BeginRound sets the current results aside
        // as the last round's. Without putting the old ones back, the trades would be settled on
        // the interrupted round's numbers.
        _round.tricksWon = _round.lastRoundWon;
        _round.targets = _round.lastRoundTargets;
        _roundStartCounted = true;
    }
    mRoundCount = static_cast<int>(_round.rows.size());
    _currSeqRoundCount = mRoundCount % static_cast<int>(_dealerSequence.size());
    InitRound();
}

void GameManager::ResumeAtTrick() {
    // The trick in play is played again from its first card. (The game is saved between
    // tricks, so a saved trick in play has no cards; one read from elsewhere might.)
    for (const rules::PlayedCard& p : _round.currentTrick.cards)
        _round.hands[static_cast<std::size_t>(p.seat)].push_back(p.card);
    _round.currentTrick = {};

    // The round in play is not finished: a record in round 4 means 3 finished rounds.
    mRoundCount = _round.round - 1;
    _currSeqRoundCount = mRoundCount % static_cast<int>(_dealerSequence.size());
    mDealerIndex = _round.dealer;
    for (std::size_t s = 0; s < mPlayerAndAis.size(); ++s) {
        PlayerAndAI& seat = *mPlayerAndAis[s];
        seat.SetPlayerTargetTrickCount(_round.targets[s]);
        // The seats' own counters start empty, so each recorded win is replayed; a seat with 2
        // tricks gets two calls.
        for (int k = 0; k < _round.tricksWon[s]; ++k) seat.OnPlayerTrickWin();
    }
    mPlayerAndAis[static_cast<std::size_t>(mDealerIndex)]->SetDealerIcon();
    if (mRoundCountText) mRoundCountText->SetText(engine::TrNumber("ROUND - %d", mRoundCount + 1));

    // Each seat gets its hand from the deck; the hand goes on when all three are dealt.
    auto dealt = std::make_shared<int>(0);
    // The counter is shared because the callback is copied for each seat and may run after this
    // function has returned; all copies must raise the same number.
    auto onSeatDealt = [this, dealt] {
        if (++*dealt < static_cast<int>(mPlayerAndAis.size())) return;
        mUIManager->ToggleRoundTrump(true);
        // -1 stands for no winner yet, when the hand is resumed before its first trick was
        // finished.
        const int lastWinner = _round.tricks.empty() ? -1 : _round.tricks.back().winner;
        mHandManager->ResumeHand(static_cast<int>(_round.tricks.size()), lastWinner);
    };
    // Hands are looked up by value in the whole game deck, since a resume at a trick neither
    // shuffles nor fills the round deck.
    const std::vector<CardEntry>& deck = mDeckManager->GameDeck();
    for (std::size_t s = 0; s < mPlayerAndAis.size(); ++s) {
        std::vector<CardEntry> hand;
        for (const rules::CardValue& c : _round.hands[s]) {
            const auto it = std::find_if(deck.begin(), deck.end(), [&](const CardEntry& e) {
                return rules::ValueOf(*e.card) == c;
            });
            // A saved value that matches no card in the deck is left out of the hand.
            if (it != deck.end()) hand.push_back(*it);
        }
        PlayerAndAI& seat = *mPlayerAndAis[s];
        // `hand` is passed without a move because the comparison below still needs the saved
        // order.
        seat.SetPlayingCards(hand, onSeatDealt);
        // Dealing sorts; a hand that held traded cards unsorted gets its order back,
        // since the computer seats choose by position.
        if (seat.mPlayingCards != hand) {
            seat.mPlayingCards = std::move(hand);
            seat.RepositionCards();
        }
    }
}

}  // namespace game
