// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ExpertNote: the game-over score card's line on how many of the human's cards the
// expert would have played otherwise ("The expert would have played 7 of your cards
// differently."). Each finished round's record is kept as it ends; at game over the
// rounds are looked at again on a worker thread (ReviewCardPlay) and the line is
// shown once the count is in. Rounds played before a continued game was resumed are
// not on the record here and are not counted.
#include <future>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/widgets.h"
#include "gameplay/rules/round_state.h"

namespace game {

class ExpertNote : public engine::Component {
  public:
    engine::TextLabel* mText = nullptr;
    int mSeat = 0;

    void Awake() override { WantUpdates(); }
    void AddRound(const rules::RoundState& finished) { _rounds.push_back(finished); }
    // At game over: counts on a worker; the line shows when the count is in.
    void CountOnWorker();
    void Update() override;
    std::optional<int> Count() const { return _count; }

    const char* TypeName() const override { return "ExpertNote"; }

  private:
    std::vector<rules::RoundState> _rounds;
    std::future<int> _pending;
    std::optional<int> _count;
};

}  // namespace game
