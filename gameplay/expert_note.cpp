// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/expert_note.h"

#include "engine/core/text_catalog.h"
#include "gameplay/rules/card_play_review.h"

namespace game {

void ExpertNote::CountOnWorker() {
    if (_pending.valid() || _count) return;
    _pending = std::async(std::launch::async, [rounds = _rounds, seat = mSeat] {
        int differently = 0;
        for (const rules::RoundState& round : rounds)
            for (const expert::CardPlayVerdict& v : expert::ReviewCardPlay(round, seat))
                differently += v.better ? 1 : 0;
        return differently;
    });
}

void ExpertNote::Update() {
    if (!_pending.valid() || _pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    _count = _pending.get();
    if (mText) {
        mText->SetText(engine::TrNumber("The expert would have played %d of your cards differently.", *_count));
        mText->GetElement().SetActive(true);
    }
}

}  // namespace game
