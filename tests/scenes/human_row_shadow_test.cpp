// SPDX-License-Identifier: GPL-3.0-or-later
// The human's row gives its cards a shadow at their left edge; a card that leaves the
// row (played to the table, given or taken in a trade) leaves the shadow behind: no
// dark bar inside a computer seat's fan, no dark strip beside a card on the table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "playing_card_sdk/card_builder.h"
#include "scenes/autopilot.h"
#include "tests/scenes/game_run.h"

namespace {

using gamerun::GameRun;

struct ShadowCount {
    int outsideTheRow = 0;      // checks of a card that had been in the row, now elsewhere
    int shadowedOutside = 0;    // ... of which showed the row's shadow
    std::set<std::string> where;
};

ShadowCount PlayWatchingShadows(uint64_t seed) {
    GameRun run(seed, GameSceneOptions{false});
    ShadowCount count;
    std::set<const engine::Element*> wasInRow;
    gamerun::ProbeSink sink;
    sink.probe = [&](std::string_view) {
        if (!run.deck || !run.game) return;
        const engine::Element* row = run.game->mPlayerAndAis[0]->mCenterTrans;
        for (const CardEntry& entry : run.deck->GameDeck()) {
            const engine::Element* view = entry.view;
            if (!view) continue;
            if (view->Parent() == row) {
                wasInRow.insert(view);
                continue;
            }
            if (!wasInRow.count(view)) continue;
            ++count.outsideTheRow;
            const engine::Element* shadow = view->GetChild(CardBuilder::kDefaultCardLeftShadowIndex);
            if (shadow && shadow->ActiveSelf()) {
                ++count.shadowedOutside;
                count.where.insert(view->Parent() ? view->Parent()->Path() : "nowhere");
            }
        }
    };
    engine::ScopedLogSink scoped(&sink);
    run.Load();
    Autopilot pilot(run.driver);
    EXPECT_TRUE(pilot.PlayToGameOver()) << "seed " << seed;
    EXPECT_GT(pilot.GetCounters().tradesSeen, 0) << "seed " << seed << " has no trade of the human's";
    return count;
}

TEST(HumanRowShadow, ACardThatLeavesTheRowLosesItsShadow) {
    // Seed 1 has the human trade both ways with both computer seats.
    const ShadowCount count = PlayWatchingShadows(1);
    EXPECT_GT(count.outsideTheRow, 0);
    EXPECT_EQ(count.shadowedOutside, 0);
    for (const std::string& place : count.where) ADD_FAILURE() << "a shadowed card under " << place;
}

}  // namespace
