// SPDX-License-Identifier: GPL-3.0-or-later
// ExpertJob: an answer worked out on a worker reaches its owner on the main thread,
// however late it comes and never before it is in; an owner destroyed while the work
// runs is never called; a job started again drops the earlier answer without waiting
// for it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "gameplay/expert_job.h"

namespace {

using game::ExpertJob;

struct JobOwner : engine::Component {
    ExpertJob<int> job;
    const char* TypeName() const override { return "JobOwner"; }
};

// Work that answers `value` once the test opens the gate (or, so a broken test cannot
// hang, after a few seconds).
struct Gate {
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    std::function<int()> Work(int value) {
        return [opened = opened, value] {
            opened.wait_for(std::chrono::seconds(5));
            return value;
        };
    }
};

// Frames of the poll's length until `done` or a second of real time.
bool StepUntil(engine::HeadlessDriver& driver, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < end) {
        driver.Step(ExpertJob<int>::kPollInterval);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

struct ExpertJobTest : ::testing::Test {
    engine::Engine engine;
    engine::HeadlessDriver driver{engine, engine::HeadlessDriver::Mode::FixedStep};
    JobOwner& owner = engine.SceneRoot().CreateChild("Owner").AddComponent<JobOwner>();
};

TEST_F(ExpertJobTest, TheOwnerWaitsAsLongAsTheWorkTakesAndGetsTheAnswerOnce) {
    Gate gate;
    int calls = 0, answer = 0;
    owner.job.Start(gate.Work(42), false);
    owner.job.Await(owner, [&](int v) { ++calls, answer = v; });
    // Three seconds of frames: the answer is not in, nobody is called, and the loop
    // keeps being woken (something is scheduled) to look again.
    for (int i = 0; i < 300; ++i) driver.Step(0.01f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(owner.job.Pending());
    EXPECT_LE(engine.NextEventIn(), ExpertJob<int>::kPollInterval);
    gate.open.set_value();
    ASSERT_TRUE(StepUntil(driver, [&] { return calls > 0; }));
    EXPECT_EQ(answer, 42);
    EXPECT_FALSE(owner.job.Pending());
    driver.RunFor(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ExpertJobTest, OnTheMainThreadTheAnswerComesInsideTheCall) {
    int answer = 0;
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id ranOn;
    owner.job.Start([&] { ranOn = std::this_thread::get_id(); return 7; }, true);
    owner.job.Await(owner, [&](int v) { answer = v; });
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(ranOn, main);
}

TEST_F(ExpertJobTest, AnOwnerDestroyedWhileTheWorkRunsIsNeverCalled) {
    auto called = std::make_shared<std::atomic<bool>>(false);
    owner.job.Start([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return 1;
    }, false);
    owner.job.Await(owner, [called](int) { *called = true; });
    // The scene closes mid-decision: the job goes with its owner at the end of the frame
    // (its future waits for the work, which writes only into its own result).
    engine.Destroy(owner.GetElement());
    driver.Step(0.01f);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    driver.RunFor(1);
    EXPECT_FALSE(*called);
}

TEST_F(ExpertJobTest, StartingAgainDropsTheEarlierAnswerWithoutWaitingForIt) {
    Gate slow;
    std::vector<int> answers;
    owner.job.Start(slow.Work(1), false);
    owner.job.Await(owner, [&](int v) { answers.push_back(v); });
    const auto before = std::chrono::steady_clock::now();
    owner.job.Start([] { return 2; }, false);
    // Had it waited for the first work, it would have taken the gate's five seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    owner.job.Await(owner, [&](int v) { answers.push_back(v); });
    ASSERT_TRUE(StepUntil(driver, [&] { return !answers.empty(); }));
    slow.open.set_value();
    driver.RunFor(1);
    EXPECT_EQ(answers, std::vector<int>{2});
}

}  // namespace
