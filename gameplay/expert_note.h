// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ExpertNote: the game-over score card's line on how many of the human's decisions
// the expert would have made otherwise ("The expert would have made 7 of your
// decisions differently."): its card plays, its trump choices and the cards it gave
// back in trades (decision_review.h). Each round is looked at again on a worker as
// it is booked, and its count goes into the game's record (GameManager::
// BookDifferentDecisions), so that a game continued from its saved copy counts the
// rounds played before it was left. The decisions before play are counted into the
// record as they are made, too: a round continued after them (its views are not
// kept) still counts them. The line shows at game over once every count is in.
#include <list>
#include <map>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/widgets.h"
#include "gameplay/expert_job.h"
#include "gameplay/rules/expert_player.h"
#include "gameplay/rules/round_state.h"

namespace game {

class GameManager;
class HumanDecisionLog;

class ExpertNote : public engine::Component {
  public:
    engine::TextLabel* mText = nullptr;
    int mSeat = 0;
    // The human's trump and trade decisions (none: only its cards are looked at).
    const HumanDecisionLog* mDecisions = nullptr;
    // Books each round's count, and holds those of the rounds before a resume.
    GameManager* mGameManager = nullptr;
    // The rounds are looked at on the main thread (runs on the virtual clock).
    bool mOnMainThread = false;

    // A trump choice or a give of round `round` was made: what was decided before play
    // so far is counted into the record.
    void DecisionMade(int round);
    // A round was booked: its decisions are looked at again.
    void AddRound(const rules::RoundState& finished);
    // At game over: the line shows as soon as every round's count is in.
    void ShowAtGameOver();
    std::optional<int> Count() const { return _count; }

    const char* TypeName() const override { return "ExpertNote"; }

  private:
    void ShowWhenCounted();
    expert::ExpertOptions ReviewOptions() const;

    std::list<ExpertJob<int>> _jobs;  // one per round (a list: each stays where it is)
    std::map<int, int> _counted;      // round (1..6): the decisions it would have made otherwise
    // The stored count of a round still in play: its decisions before play.
    int StoredCount(int round) const;
    int _pending = 0;
    bool _gameOver = false;
    std::optional<int> _count;
};

}  // namespace game
