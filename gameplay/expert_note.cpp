// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/expert_note.h"

#include "engine/core/text_catalog.h"
#include "gameplay/background_review.h"
#include "gameplay/game_manager.h"
#include "gameplay/rules/decision_review.h"
#include "gameplay/human_decision_log.h"

namespace game {

int ExpertNote::StoredCount(int round) const {
    if (!mGameManager || round < 1) return 0;
    const std::vector<int>& stored = mGameManager->Round().differentDecisions;
    const auto at = static_cast<std::size_t>(round - 1);
    return at < stored.size() && stored[at] > 0 ? stored[at] : 0;
}

expert::ExpertOptions ExpertNote::ReviewOptions() const {
    // Nobody waits for the count before game over: on a worker it paces itself.
    return mOnMainThread ? expert::HumanSeatOptions() : BackgroundReviewOptions();
}

void ExpertNote::DecisionMade(int round) {
    if (!mDecisions) return;
    const expert::RoundDecisions decisions = mDecisions->ForRound(round);
    ExpertJob<int>& job = _jobs.emplace_back();
    job.Start([decisions, options = ReviewOptions()] { return expert::ReviewBeforePlay(decisions, options).Differences(); },
              mOnMainThread);
    job.Await(*this, [this, round](int differently) {
        // The round's whole count, once in, is not overwritten by a part of it.
        if (!_counted.contains(round) && mGameManager) mGameManager->BookDifferentDecisions(round, differently);
    });
}

void ExpertNote::AddRound(const rules::RoundState& finished) {
    const int round = finished.round;
    const expert::RoundDecisions decisions = mDecisions ? mDecisions->ForRound(round) : expert::RoundDecisions{};
    // None of this round's decisions before play were seen here: it was continued
    // after them, and the record holds what they counted.
    const bool seenBeforePlay = decisions.trump || !decisions.gives.empty();
    const int carried = seenBeforePlay ? 0 : StoredCount(round);
    ++_pending;
    ExpertJob<int>& job = _jobs.emplace_back();
    job.Start([finished, decisions, seat = mSeat, carried, options = ReviewOptions()] {
        return expert::ReviewRound(finished, seat, decisions, options).Differences() + carried;
    }, mOnMainThread);
    job.Await(*this, [this, round](int differently) {
        --_pending;
        _counted[round] = differently;
        if (mGameManager) mGameManager->BookDifferentDecisions(round, differently);
        ShowWhenCounted();
    });
}

void ExpertNote::ShowAtGameOver() {
    _gameOver = true;
    ShowWhenCounted();
}

void ExpertNote::ShowWhenCounted() {
    if (!_gameOver || _pending > 0 || _count) return;
    // The rounds looked at here, and those a continued game brought in its record.
    std::map<int, int> counts = _counted;
    if (mGameManager) {
        const std::vector<int>& stored = mGameManager->Round().differentDecisions;
        for (std::size_t r = 0; r < stored.size(); ++r)
            if (stored[r] >= 0) counts.try_emplace(static_cast<int>(r) + 1, stored[r]);
    }
    int differently = 0;
    for (const auto& [round, n] : counts) differently += n;
    _count = differently;
    if (mText) {
        mText->SetText(engine::TrNumber("The expert would have made %d of your decisions differently.", differently));
        mText->GetElement().SetActive(true);
    }
}

}  // namespace game
