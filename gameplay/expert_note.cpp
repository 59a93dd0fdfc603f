// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/expert_note.h"

#include "engine/core/text_catalog.h"
#include "gameplay/decision_review.h"
#include "gameplay/game_manager.h"
#include "gameplay/human_decision_log.h"

void ExpertNote::AddRound(const rules::RoundState& finished) {
    const int round = finished.round;
    const expert::RoundDecisions decisions = mDecisions ? mDecisions->ForRound(round) : expert::RoundDecisions{};
    ++_pending;
    ExpertJob<int>& job = _jobs.emplace_back();
    job.Start([finished, decisions, seat = mSeat] {
        return expert::ReviewRound(finished, seat, decisions).Differences();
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
