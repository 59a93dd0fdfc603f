// SPDX-License-Identifier: GPL-3.0-or-later
// How long a finished trick stays on the table: judged 0.4 s after its third card as
// always, it is gathered at the stay the settings give (at once by default), the
// winner named all the while; the game speed shortens the stay too, and a change made
// in the settings during a game holds from the next trick on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game_settings.h"
#include "scenes/autopilot.h"
#include "scenes/settings_panel.h"
#include "tests/scenes/game_run.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;

namespace {

using gamerun::GameRun;

// The virtual time between each trick's judging and its gathering, over the first
// `tricks` tricks, and how many times the winner was named as the gathering began.
struct Stays {
    std::vector<double> seconds;
    int namedAtGathering = 0;
};

Stays Measure(GameRun& run, int tricks, const std::function<void()>& afterFirst = {}) {
    gamerun::ProbeSink sink;
    Stays out;
    double judgedAt = -1;
    sink.probe = [&](std::string_view line) {
        if (line.starts_with("__SetTrickSequence: _prevTrickWinner = ") && run.hand && run.hand->mCurrTrickCards.size() == 3)
            judgedAt = run.driver.Now();
        if (line.starts_with("__PlayerTrickWinAnimation: winnerCardIndex") && judgedAt >= 0) {
            out.seconds.push_back(run.driver.Now() - judgedAt);
            engine::Element* verdict = run.engine.SceneRoot().Find(game_paths::kTrickVerdict);
            out.namedAtGathering += verdict && verdict->ActiveSelf();
            judgedAt = -1;
        }
    };
    engine::ScopedLogSink scoped(&sink);
    // The person's seat on the autopilot: its cards lie face up, so the winner is named.
    Autopilot pilot(run.driver);
    bool changed = false;
    const double end = run.driver.Now() + 600;
    while (static_cast<int>(out.seconds.size()) < tricks && run.driver.Now() < end && !run.driver.Stalled()) {
        if (!changed && out.seconds.size() == 1 && afterFirst) {
            afterFirst();
            changed = true;
        }
        pilot.Step();
        run.driver.Advance();
    }
    return out;
}

TEST(TrickStay, TheTrickIsGatheredAtTheStayTheSettingsGive) {
    struct Case {
        int step;
        game_settings::Speed speed;
        double afterJudging;
    } cases[] = {
        {0, game_settings::Speed::Normal, 0},      // gathered as it is judged, as always
        {2, game_settings::Speed::Normal, 1.6},    // 2 s after the third card
        {3, game_settings::Speed::Normal, 2.6},
        {3, game_settings::Speed::VeryFast, 0.65},  // the speed shortens it too
    };
    for (const Case& c : cases) {
        GameRun run(5, GameSceneOptions{false});
        game_settings::WriteTrickStay(run.engine.Prefs(), c.step);
        game_settings::WriteSpeed(run.engine.Prefs(), c.speed);
        run.Load();
        const Stays stays = Measure(run, 4);
        ASSERT_EQ(stays.seconds.size(), 4u);
        for (double s : stays.seconds) EXPECT_NEAR(s, c.afterJudging, 1e-3) << "step " << c.step;
        if (c.afterJudging > 0) {
            EXPECT_EQ(stays.namedAtGathering, 4) << "step " << c.step;
        }
    }
}

TEST(TrickStay, AChangeInTheSettingsDuringTheGameHoldsFromTheNextTrick) {
    GameRun run(5, GameSceneOptions{false});
    run.Load();
    const Stays stays = Measure(run, 3, [&] {
        SettingsPanel* settings = SettingsPanel::instance.Get();
        ASSERT_NE(settings, nullptr);
        settings->StepTrickStay();  // 0.4 s -> 1 s
    });
    ASSERT_EQ(stays.seconds.size(), 3u);
    EXPECT_NEAR(stays.seconds[0], 0, 1e-3);
    EXPECT_NEAR(stays.seconds[1], 0.6, 1e-3);
    EXPECT_NEAR(stays.seconds[2], 0.6, 1e-3);
    EXPECT_EQ(game_settings::ReadTrickStay(run.engine.Prefs()), 1);
}

TEST(TrickStay, AStoredValueOutOfRangeKeepsTheShortestStay) {
    auto store = engine::MakeMemoryPrefsStore();
    for (int32_t bad : {-1, game_settings::kTrickStayCount, 99}) {
        store->SetInt(game_settings::kTrickStayKey, bad);
        EXPECT_EQ(game_settings::ReadTrickStay(*store), 0) << bad;
    }
    EXPECT_FLOAT_EQ(game_settings::TrickStaySeconds(0), game::HandManager::kJudgeTrickDelay);
}

}  // namespace
