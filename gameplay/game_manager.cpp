#include "gameplay/game_manager.h"

#include <exception>

#include "common/ad_manager.h"
#include "common/analytics_manager.h"
#include "common/player_stats_manager.h"
#include "engine/core/log.h"
#include "gameplay/card_trading_manager.h"
#include "gameplay/deck_manager.h"
#include "gameplay/hand_manager.h"
#include "gameplay/player_and_ai.h"
#include "gameplay/round_rotation.h"
#include "gameplay/score_card_manager.h"
#include "gameplay/trick_rules.h"
#include "gameplay/ui_manager.h"
#include "engine/core/text_catalog.h"

using engine::Log;

namespace {

constexpr int kTrumpSetterFirstDeal = 5;
constexpr int kHandSize = 10;

void LogAnalyticsEvent(const char* eventName) {
    if (AnalyticsManager::mInstance) AnalyticsManager::mInstance->LogEvent(eventName);
}

// Removes the first `count` entries of the round deck and hands them back in order.
std::vector<CardEntry> TakeFromFront(std::vector<CardEntry>& deck, int count) {
    const auto end =
        deck.begin() + std::min<std::ptrdiff_t>(count, static_cast<std::ptrdiff_t>(deck.size()));
    std::vector<CardEntry> taken(deck.begin(), end);
    deck.erase(deck.begin(), end);
    return taken;
}

}  // namespace

void GameManager::Start() {
    // A controller that was not wired to a deck and three seats has no game to run.
    if (!mDeckManager || !mHandManager || !mCardTradingManager || !mScoreCardManager ||
        !mUIManager || mPlayerAndAis.size() != static_cast<std::size_t>(rules::kSeatCount)) {
        Log::Error(
            "__Start: GameManager is not wired to its managers and three seats; no game starts");
        return;
    }
    if (AdManager::Instance)
        AdManager::Instance->LoadAndShowBannerAd(false, ScreenOrientation::LandscapeLeft);
    LogAnalyticsEvent(EventNames::GAME_START);
    mDeckManager->SetGameDeck();
    SetDealerSequence();
    InitRound();
}

void GameManager::SetDealerSequence() {
    Log::Line("__SetDealerSequence: ");
    _dealerSequence.assign(rules::kDealerSequence.begin(), rules::kDealerSequence.end());
}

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

void GameManager::InitRound() {
    // The last round's results decide the trading; read them before the new targets
    // reset the counts.
    std::vector<int> wonTrickCounts;
    std::vector<int> targetTrickCounts;
    for (const PlayerAndAI* seat : mPlayerAndAis) {
        wonTrickCounts.push_back(seat->mCurrentTrickWinCount);
        targetTrickCounts.push_back(seat->mTargetTrickWinCount);
    }
    Log::Line("__InitRound: Initiate Round");

    mDeckManager->ShuffleDeck([this, wonTrickCounts, targetTrickCounts] {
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

    mDealerIndex = _dealerSequence[static_cast<std::size_t>(_currSeqRoundCount)];
    SetTargetTrickCounts();
    mDeckManager->SetCurrRoundDeck();
    mPlayerAndAis[static_cast<std::size_t>(mDealerIndex)]->SetDealerIcon();
    Log::Line("__InitRound: mDealerIndex = ", mDealerIndex);
    if (mRoundCountText) mRoundCountText->SetText(engine::TrNumber("ROUND - %d", mRoundCount + 1));
    LogAnalyticsEvent(EventNames::ROUND_START);
}

void GameManager::DistributeCards(bool isDistributingToTrumpSetter, Callback callback) {
    mDistributionCompleteCount = 0;
    std::vector<CardEntry>& deck = mDeckManager->GetCurrRoundDeck();
    Log::Line("__DistributeCards: isDistributingToTrumpSetter = ", isDistributingToTrumpSetter);
    Log::Line("__DistributeCards: cards len = ", deck.size());
    Log::Line("__DistributeCards: _roundCount = ", mRoundCount);

    const int trumpSetter = TrumpSetterIndex();
    if (isDistributingToTrumpSetter) {
        mDistributionCompleteCount = -1;
        mPlayerAndAis[static_cast<std::size_t>(trumpSetter)]->SetPlayingCards(
            TakeFromFront(deck, kTrumpSetterFirstDeal), std::move(callback));
        return;
    }

    // One completion for all three seats; the callback runs when the last reports.
    auto onSeatDealt = [this, callback = std::move(callback)] {
        ++mDistributionCompleteCount;
        Log::Line("__DistributeCards: _distributionCompleteCount = ", mDistributionCompleteCount);
        if (mDistributionCompleteCount == static_cast<int>(mPlayerAndAis.size()) && callback)
            callback();
    };
    try {
        for (std::size_t i = 0; i < mPlayerAndAis.size(); ++i) {
            const int count =
                static_cast<int>(i) == trumpSetter ? kHandSize - kTrumpSetterFirstDeal : kHandSize;
            mPlayerAndAis[i]->SetPlayingCards(TakeFromFront(deck, count), onSeatDealt);
        }
        Log::Line("__DistributeCards: End of loop");
    } catch (const std::exception& e) {
        Log::Line("__DistributeCards: e = ", e.what());
        throw;
    }
}

void GameManager::SetTrumpCard(CardType trumpCardType) {
    Log::Line("__SetTrumpCard: Trump = ", trumpCardType);
    _trumpCardType = trumpCardType;
    mUIManager->ToggleRoundTrump(true);
}

void GameManager::OnRoundEnd() {
    Log::Line("__OnRoundEnd: OnRoundEnd");
    _trumpCardType = CardType::None;
    mUIManager->ToggleRoundTrump(false);
    ++mRoundCount;
    ++_currSeqRoundCount;

    // A seat scores the tricks it took, whatever its target was.
    std::vector<int> playerIScoreCount;
    for (const PlayerAndAI* seat : mPlayerAndAis)
        playerIScoreCount.push_back(seat->mCurrentTrickWinCount);
    _roundIPlayerJScoreCount.push_back(playerIScoreCount);
    mScoreCardManager->AddRoundScore(playerIScoreCount, mRoundCount);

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
    mScoreCardManager->OnRoundEnd(false,
                                  [this] { mDeckManager->ResetDeck([this] { InitRound(); }); });
}

void GameManager::GameOver() {
    mScoreCardManager->OnRoundEnd(true, nullptr);
    LogAnalyticsEvent(EventNames::GAME_END);
}
