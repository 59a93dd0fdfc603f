// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// RoundReviewPanel: the round review over the score card. Opened from the score
// card's Review button with the round record; shows the hands after the trades, the
// trump and who chose it, the trades, and one trick at a time, stepped with the
// previous and next buttons. Under a trick where the human seat's card was not the
// expert's choice, and the expert's would have taken more tricks on average, it says
// which card and how many more.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/widgets.h"
#include "gameplay/rules/card_play_review.h"
#include "gameplay/rules/round_review.h"

namespace game {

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

    void Open(const rules::RoundState& record);
    void ShowTrick(int index);
    void OnNextTrickClick() { ShowTrick(_trick + 1); }
    void OnPreviousTrickClick() { ShowTrick(_trick - 1); }
    void Close();

    int TrickShown() const { return _trick; }
    const rules::RoundReview& Review() const { return _review; }
    // The expert's look at the human seat's cards of the round opened.
    const std::vector<expert::CardPlayVerdict>& Verdicts() const { return _verdicts; }
    const char* TypeName() const override { return "RoundReviewPanel"; }

    // "9♣ would have taken about 0.8 more tricks".
    static std::string BetterText(const expert::CardPlayVerdict& verdict);

  private:
    std::string SeatName(int seat) const;
    std::string TradesText() const;

    rules::RoundReview _review;
    std::vector<expert::CardPlayVerdict> _verdicts;
    int _trick = 0;
};

}  // namespace game
