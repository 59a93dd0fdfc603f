// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// HumanDecisionLog: the human seat's trump choices and the cards it gave back in
// trades, each with the view it was decided from, kept per round for the round
// review and the game-over count (decision_review.h). The round record books a trade
// only once it is over, and not in the order of its exchanges, so these views are
// taken as the decisions are made. A round continued from a saved game has none of
// the decisions made before it was left.
#include <functional>
#include <map>

#include "engine/core/component.h"
#include "gameplay/rules/decision_review.h"

namespace game {

class Player;

class HumanDecisionLog : public engine::Component {
  public:
    // Wires itself to the seat's decision hooks.
    void Watch(Player& player);
    // The decisions of round `round` (1..6) seen so far.
    expert::RoundDecisions ForRound(int round) const;
    // Told the round of each decision once it is kept.
    std::function<void(int round)> mOnDecision;

    const char* TypeName() const override { return "HumanDecisionLog"; }

  private:
    void TrumpChosen(CardType suit);
    void CardGiven(const rules::CardValue& card);

    Player* _player = nullptr;
    std::map<int, expert::RoundDecisions> _rounds;
};

}  // namespace game
