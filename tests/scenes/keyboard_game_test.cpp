// SPDX-License-Identifier: GPL-3.0-or-later
// The game scene driven by the keyboard alone: the focus moves over what a touch could
// reach, Enter presses it, the digits pick a card of the row, and whole games reach
// their end with every card legal and every trade whole, without a single touch.
#include <gtest/gtest.h>

#include <random>

#include "playing_card_sdk/card_builder.h"
#include "scenes/card_face_reading.h"
#include "scenes/keyboard_focus.h"
#include "tests/scenes/human_game_observer.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;

namespace {

using engine::Key;
using gamerun::GameRun;

struct KeyboardRun {
    explicit KeyboardRun(uint64_t seed) : run(seed, GameSceneOptions{false}), rng(seed * 31 + 5) {
        sink.probe = [this](std::string_view line) { observer.OnLine(line); };
        run.Load();
        run.driver.Step(0);
        focus = run.FindComponent<KeyboardFocus>("KeyFocus");
    }
    GameRun run;
    gamerun::ProbeSink sink;
    engine::ScopedLogSink scoped{&sink};
    humangame::HumanGameObserver observer{run};
    std::mt19937_64 rng;
    KeyboardFocus* focus = nullptr;
    int presses = 0;

    bool Visible(std::string_view path) {
        engine::Element* e = run.engine.SceneRoot().Find(path);
        return e && e->ActiveInHierarchy();
    }
    void Press(Key key) {
        run.driver.PressKey(key);
        ++presses;
    }
    // A person at the keyboard: a few steps of the focus, then a press; now and then a
    // card of the row by its number instead.
    void Act() {
        if (rng() % 4 == 0) {
            Press(static_cast<Key>(static_cast<int>(Key::Digit0) + static_cast<int>(rng() % 10)));
            return;
        }
        for (int steps = static_cast<int>(rng() % 4); steps > 0; --steps) Press(rng() % 2 ? Key::Right : Key::Tab);
        Press(rng() % 2 ? Key::Enter : Key::Space);
    }
};

TEST(KeyboardGame, WholeGamesByKeysAlone) {
    for (uint64_t seed : {3u}) {
        KeyboardRun k(seed);
        ASSERT_NE(k.focus, nullptr);
        int touches = 0;
        k.run.driver.onTouch = [&](engine::Vec2) { ++touches; };
        const double end = k.run.driver.Now() + 3600;
        int frame = 0;
        while (!k.Visible(game_paths::kPlayAgainButton)) {
            ASSERT_LT(k.run.driver.Now(), end) << "seed " << seed << " never ended";
            k.run.driver.Advance(0.25f);
            if (++frame % 3 == 0) k.Act();
        }
        EXPECT_EQ(touches, 0);
        EXPECT_GT(k.presses, 100);
        EXPECT_EQ(k.observer.handsStarted, 6) << "seed " << seed;
        EXPECT_EQ(k.observer.humanCardsChecked, 60) << "seed " << seed;
        humangame::ExpectFinishedScoreCard(k.run.engine.SceneRoot());
        for (const std::string& error : k.sink.errors) EXPECT_TRUE(error.starts_with("Interstitial")) << error;
    }
}

TEST(KeyboardGame, TheFocusSkipsDarkenedCardsAndEnterPlaysTheFocusedOne) {
    KeyboardRun k(3);
    // Up to the first human turn in which some card is refused.
    CardFaceReader reader(CardBuilder::instance.Get());
    engine::Element* hand = k.run.engine.SceneRoot().Find(game_paths::kHumanHand);
    ASSERT_NE(hand, nullptr);
    auto darkened = [&] {
        int n = 0;
        for (engine::Element* card : reader.CardViews(hand)) n += reader.IsDarkened(*card);
        return n;
    };
    // Random keys until a turn of the human darkens a card.
    const double end = k.run.driver.Now() + 3600;
    while (darkened() == 0 || k.Visible(game_paths::kContinueButton)) {
        ASSERT_LT(k.run.driver.Now(), end);
        k.run.driver.Advance(0.25f);
        // The random keys may open the score card; it is closed again at once.
        if (k.Visible(game_paths::kContinueButton)) {
            k.run.driver.Touch(game_paths::kContinueButton);
            k.run.driver.RunFor(0.5f);
        } else {
            k.Act();
        }
    }
    const std::vector<KeyboardFocus::Target> targets = k.focus->Targets();
    int cardTargets = 0;
    for (const auto& t : targets)
        if (t.element->Parent() == hand) {
            EXPECT_FALSE(reader.IsDarkened(*t.element));
            ++cardTargets;
        }
    EXPECT_EQ(cardTargets, static_cast<int>(reader.CardViews(hand).size()) - darkened());
    // Right moves to the next target (the first one when the focus is on none), and Tab
    // moves on from there; Shift+Tab comes back; Enter plays the focused card.
    size_t at = targets.size();
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].element == k.focus->Focused()) at = i;
    const size_t next = at == targets.size() ? 0 : (at + 1) % targets.size();
    k.Press(Key::Right);
    ASSERT_EQ(k.focus->Focused(), targets[next].element);
    k.Press(Key::Tab);
    EXPECT_EQ(k.focus->Focused(), targets[(next + 1) % targets.size()].element);
    k.run.driver.PressKey(engine::KeyEvent{Key::Tab, false, true});
    ASSERT_EQ(k.focus->Focused(), targets[next].element);
    // The leftmost playable card, by its place in the row.
    while (k.focus->Focused() != targets.front().element) k.Press(Key::Left);
    engine::Element* marker = k.run.engine.SceneRoot().Find(game_paths::kKeyFocusMarker);
    k.run.driver.Step(0);
    EXPECT_TRUE(marker->ActiveSelf());
    const int before = static_cast<int>(reader.CardViews(hand).size());
    k.Press(Key::Enter);
    k.run.driver.RunFor(0.1f);
    EXPECT_EQ(static_cast<int>(reader.CardViews(hand).size()), before - 1);
}

}  // namespace
