// SPDX-License-Identifier: GPL-3.0-or-later
// The stall watch: a running flow with nothing scheduled and nobody asked is reported
// once, by the loop that finds nothing to do; anything scheduled, a person asked, a
// flow that has not started or has ended, or one that is gone, is no stall. An
// exception out of a callback is written to the log before it goes on up.
#include "engine/core/flow_watch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/widgets.h"

namespace {

class TestFlow : public engine::FlowWatch {
public:
    bool running = true;
    bool awaitsPerson = false;
    bool Running() const override { return running; }
    bool AwaitsPerson() const override { return awaitsPerson; }
    std::string_view FlowName() const override { return "test flow"; }
    std::string Where() const override { return "step 3"; }
};

struct WatchTable {
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped{&sink};
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    TestFlow& flow = engine.SceneRoot().CreateChild("Flow").AddComponent<TestFlow>();
    WatchTable() { driver.Step(0); }  // the flow starts
};

TEST(FlowWatch, StuckFlowIsReportedOnce) {
    WatchTable t;
    EXPECT_TRUE(t.engine.CheckStall());
    EXPECT_TRUE(t.engine.CheckStall());
    EXPECT_TRUE(t.flow.StallReported());
    EXPECT_EQ(t.sink.Errors(), std::vector<std::string>{"test flow stalled in step 3"});
}

TEST(FlowWatch, WhatKeepsAFlowAliveIsNoStall) {
    struct Case {
        const char* name;
        bool running;
        bool awaitsPerson;
        bool timer;
    };
    const Case cases[] = {
        {"a timer is scheduled", true, false, true},
        {"a person is asked", true, true, false},
        {"not running (not started, or ended)", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchTable t;
        t.flow.running = c.running;
        t.flow.awaitsPerson = c.awaitsPerson;
        if (c.timer) t.engine.Tweens().Delay(t.flow, 30, [] {});
        EXPECT_FALSE(t.engine.CheckStall());
        EXPECT_TRUE(t.sink.Errors().empty());
    }
}

TEST(FlowWatch, AnEndlessLoopDoesNotHideAStall) {
    WatchTable t;
    engine::Element& shine = t.engine.SceneRoot().CreateChild("Shine");
    t.engine.Tweens().Rotate(shine, {0, 0, 360}, 2, engine::RotateMode::FastBeyond360).SetLoops(-1);
    EXPECT_TRUE(t.engine.CheckStall());
}

TEST(FlowWatch, AGoneFlowIsForgotten) {
    WatchTable t;
    t.engine.Destroy(t.flow.GetElement());
    t.driver.Step(0);
    EXPECT_FALSE(t.engine.CheckStall());
    EXPECT_TRUE(t.sink.Errors().empty());
}

TEST(FlowWatch, TheDriverStopsWaitingOnAStalledFlow) {
    WatchTable t;
    // The flow moves for five seconds, then its last step never calls back.
    t.engine.Tweens().Delay(t.flow, 5, [] {});
    EXPECT_FALSE(t.driver.RunUntil([] { return false; }, 3600));
    EXPECT_TRUE(t.driver.Stalled());
    EXPECT_NEAR(t.driver.Now(), 5, 0.1);
    EXPECT_EQ(t.sink.Errors(), std::vector<std::string>{"test flow stalled in step 3"});
    // Once something is scheduled again, the driver no longer says so.
    t.engine.Tweens().Delay(t.flow, 1, [] {});
    t.driver.Advance();
    EXPECT_FALSE(t.driver.Stalled());
}

TEST(CallbackEscape, IsLoggedAndGoesOnUp) {
    WatchTable t;
    t.flow.running = false;
    t.engine.Tweens().Delay(t.flow, 1, [] { throw std::runtime_error("vector index 7"); });
    EXPECT_THROW(t.driver.RunFor(2), std::runtime_error);
    EXPECT_EQ(t.sink.Errors(), std::vector<std::string>{"Frame: a callback failed: vector index 7"});

    t.sink.Clear();
    engine::Element& button = t.engine.SceneRoot().CreateChild("Button");
    button.SetSizeDelta({100, 100});
    button.AddComponent<engine::Image>();
    button.AddComponent<engine::Button>().AddListener([] { throw std::logic_error("no seat"); });
    EXPECT_THROW(t.driver.TouchElement(button), std::logic_error);
    EXPECT_EQ(t.sink.Errors(), std::vector<std::string>{"Touch: a callback failed: no seat"});
}

}  // namespace
