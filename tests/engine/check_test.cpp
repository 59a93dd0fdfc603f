// SPDX-License-Identifier: GPL-3.0-or-later
// A broken rule is reported where it happens: an error line naming it, then the
// failure handler, which aborts in every test program unless a test swaps it.
#include "engine/core/check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

// Exercises Check, which returns whether a rule holds and otherwise joins its arguments into one
// message, logs it as an error and passes it to the current failure handler. While a Recorded
// object lives, its handler collects the messages, so a test can run on past a broken rule. The
// death test uses none and so meets the handler that aborts.
struct Recorded {
    // Must stay ahead of scope: members are destroyed in reverse order, so the handler is gone
    // before the list it writes to.
    std::vector<std::string> messages;
    engine::ScopedCheckFailureHandler scope{
        [this](std::string_view message) { messages.emplace_back(message); }};
};

TEST(Check, AHoldingRuleSaysNothing) {
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    Recorded recorded;
    EXPECT_TRUE(engine::Check(2 < 3, "never written"));
    EXPECT_TRUE(sink.entries.empty());
    EXPECT_TRUE(recorded.messages.empty());
}

TEST(Check, ABrokenRuleWritesAnErrorLineAndRunsTheHandler) {
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    Recorded recorded;
    EXPECT_FALSE(engine::Check(7 < 3, "__SendPlayingCard ", 1, ": no card at index ", 7));
    EXPECT_EQ(sink.Errors(), std::vector<std::string>{"__SendPlayingCard 1: no card at index 7"});
    EXPECT_EQ(recorded.messages, std::vector<std::string>{"__SendPlayingCard 1: no card at index 7"});
}

TEST(Check, TheScopedHandlerGivesWayToThePreviousOne) {
    Recorded outer;
    {
        Recorded inner;
        engine::Check(false, "inner");
        EXPECT_EQ(inner.messages, std::vector<std::string>{"inner"});
    }
    // The inner object is gone, so its predecessor is in force again. It never saw "inner":
    // handlers replace each other and do not chain.
    engine::Check(false, "outer");
    EXPECT_EQ(outer.messages, std::vector<std::string>{"outer"});
}

TEST(CheckDeathTest, TestProgramsAbortOnABrokenRule) {
    // This style starts the test program afresh for the child process instead of only forking it,
    // which matters once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(engine::Check(false, "seat index ", 5, " is outside the table"),
                 "broken rule: seat index 5 is outside the table");
}

}  // namespace
