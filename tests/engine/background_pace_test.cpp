// SPDX-License-Identifier: GPL-3.0-or-later
// BackgroundPace: work beside the frames rests four times as long as it worked, a
// millisecond of processor time at a time, counted on its own thread's clock.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/background_pace.h"

namespace {

using engine::BackgroundPace;

// A thread clock the test moves, and the rests asked for (a rest does not move the
// thread's processor clock: a sleeping thread uses none).
struct FakeThread {
    double seconds = 5.0;  // the thread had run before the work began
    std::vector<double> rests;
    BackgroundPace Pace() {
        return BackgroundPace([this] { return seconds; }, [this](double s) { rests.push_back(s); });
    }
};

TEST(BackgroundPace, RestsFourTimesEachMillisecondOfWorkCountedFromTheFirstStep) {
    FakeThread thread;
    BackgroundPace pace = thread.Pace();
    pace.Step();  // the start: what the thread ran before is not this work's
    EXPECT_TRUE(thread.rests.empty());

    struct Piece {
        double work;       // processor seconds since the step before
        double restAfter;  // the rest asked for at the step after it (0: none)
    };
    const Piece pieces[] = {
        {0.0004, 0},       // under a slice
        {0.0004, 0},       // 0.8 ms
        {0.0005, 0.0052},  // 1.3 ms used: rests 4 x 1.3 ms
        {0.0009, 0},       // a new slice starts after the rest
        {0.0002, 0.0044},  // 1.1 ms
        {0.003, 0.012},    // one long piece: rests in proportion
    };
    for (const Piece& p : pieces) {
        const size_t before = thread.rests.size();
        thread.seconds += p.work;
        pace.Step();
        if (p.restAfter == 0) {
            EXPECT_EQ(thread.rests.size(), before) << "after " << p.work;
        } else {
            ASSERT_EQ(thread.rests.size(), before + 1) << "after " << p.work;
            EXPECT_NEAR(thread.rests.back(), p.restAfter, 1e-9);
        }
    }
}

}  // namespace
