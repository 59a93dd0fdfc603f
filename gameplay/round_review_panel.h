// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// RoundReviewPanel: the round review over the score card. Opened from the score
// card's Review button with the round record; shows the hands after the trades, the
// trump and who chose it, the trades, and one trick at a time, stepped with the
// previous and next buttons. Where the human seat's decision was not the expert's
// choice, and the expert's would have taken more tricks on average, it says which
// and how many more: under a trick for its card, on the trump line for its trump
// choice, under the trades for a card it gave back. The expert looks on a worker
// (decision_review.h); the marks appear when it is done.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/widgets.h"
#include "gameplay/rules/decision_review.h"
#include "gameplay/expert_job.h"
#include "gameplay/rules/round_review.h"

namespace game {

class HumanDecisionLog;

class RoundReviewPanel : public engine::Component {
  public:
    engine::FadeGroup* mPanelCg = nullptr;
    engine::TextLabel* mTitleText = nullptr;
    engine::TextLabel* mTrumpText = nullptr;
    std::array<engine::TextLabel*, rules::kSeatCount> mHandTexts{};
    engine::TextLabel* mTradesText = nullptr;
    engine::TextLabel* mTrickTitleText = nullptr;
    engine::TextLabel* mTrickCardsText = nullptr;
    engine::TextLabel* mTrickWinnerText = nullptr;
    // The seats' names as the table shows them.
    std::array<engine::TextLabel*, rules::kSeatCount> mSeatNameTexts{};
    // The human's trump and trade decisions (none: only the cards are looked at).
    const HumanDecisionLog* mDecisions = nullptr;
    // The expert looks on the main thread (runs on the virtual clock).
    bool mOnMainThread = false;

    void Open(const rules::RoundState& record);
    void ShowTrick(int index);
    void OnNextTrickClick() { ShowTrick(_trick + 1); }
    void OnPreviousTrickClick() { ShowTrick(_trick - 1); }
    void Close();

    int TrickShown() const { return _trick; }
    const rules::RoundReview& Review() const { return _review; }
    // The expert's look at the human seat's cards of the round opened (empty until
    // it is done).
    const std::vector<expert::CardPlayVerdict>& Verdicts() const { return _verdicts.cards; }
    const expert::RoundVerdicts& AllVerdicts() const { return _verdicts; }
    // The expert is still looking at the round opened.
    bool Reviewing() const { return _job.Pending(); }
    const char* TypeName() const override { return "RoundReviewPanel"; }

    // "9♣ would have taken about 0.8 more tricks".
    static std::string BetterText(const expert::CardPlayVerdict& verdict);
    // "<better> would have taken about 0.8 more tricks".
    static std::string BetterText(const std::string& better, double moreTricks);

  private:
    std::string SeatName(int seat) const;
    std::string TrumpText() const;
    std::string TradesText() const;

    rules::RoundReview _review;
    expert::RoundVerdicts _verdicts;
    ExpertJob<expert::RoundVerdicts> _job;
    int _trick = 0;
};

}  // namespace game
