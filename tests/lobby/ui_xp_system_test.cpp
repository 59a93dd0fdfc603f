// SPDX-License-Identifier: GPL-3.0-or-later
#include "lobby/ui_xp_system.h"

#include <gtest/gtest.h>

#include "common/string_cipher.h"
#include "common/xp_system.h"
#include "tests/lobby/lobby_test_support.h"

using engine::Element;

namespace {

// Keeps each line with the engine time it was written at.
struct TimedSink : engine::LogSink {
    // The engine stays null until the fixture's constructor sets it; lines written before that are
    // stamped 0.
    engine::Engine* engine = nullptr;
    engine::LogSink* forward = nullptr;
    struct Entry {
        double at;
        std::string text;
    };
    std::vector<Entry> entries;
    // Passing each line on to the fixture's own sink keeps sink.Contains and sink.Lines usable in
    // the tests while this sink adds the times.
    void Write(engine::LogLevel level, std::string_view text) override {
        if (forward) forward->Write(level, text);
        entries.push_back({engine ? engine->GetTime().time : 0, std::string(text)});
    }
    // The (time, within-level XP) drawn on the slider called `slider`, in order.
    std::vector<std::pair<double, int>> Draws(const std::string& slider) const {
        std::vector<std::pair<double, int>> out;
        const std::string marker = "__SetXpCountInUI: slider = " + slider;
        const std::string value = "__SetXpCountInUI: currXpOfLevel = ";
        // One draw is logged as two neighbouring lines, first the slider's name and then the
        // value, so a match needs both i and i + 1. Writing the bound as i + 1 < size also keeps
        // an empty log from wrapping the unsigned count.
        for (size_t i = 0; i + 1 < entries.size(); ++i)
            if (entries[i].text == marker && entries[i + 1].text.rfind(value, 0) == 0)
                out.push_back({entries[i].at, std::stoi(entries[i + 1].text.substr(value.size()))});
        return out;
    }
    // Gives the time of the first line equal to the whole text, not of one that merely contains
    // it. A missing line gives -1, which lands far outside the tolerance of the schedule checks.
    double TimeOf(const std::string& text) const {
        for (const auto& e : entries)
            if (e.text == text) return e.at;
        return -1;
    }
};

// Builds a lobby by hand around UIXpSystem and keeps pointers to the parts that tests read. A test
// that needs saved totals calls Store first and then Build, because Build already runs Start,
// which reads them. The timed sink is declared before its scope, so the scope is destroyed first
// and never outlives the sink it points to.
struct XpDisplayFixture : ServiceTestBase {
    TimedSink timed;
    engine::ScopedLogSink timedScope{&timed};
    UIXpSystem* ui = nullptr;
    XpSystem* store = nullptr;
    Element* stars = nullptr;
    GameText* before = nullptr;
    GameText* after = nullptr;

    XpDisplayFixture() {
        timed.engine = &engine;
        timed.forward = &sink;
    }

    // Writes both totals as enciphered decimal text, the form in which XpSystem keeps them. The
    // local XpSystem only supplies the key names, so this works before any scene exists.
    void Store(int32_t beforeGame, int32_t current) {
        XpSystem keys;
        Prefs().SetString(keys.xpBeforeGameKey, StringCipher::Encrypt(std::to_string(beforeGame)));
        Prefs().SetString(keys.xpCountKey, StringCipher::Encrypt(std::to_string(current)));
    }
    // Gives a GameText its two labels on separate children. Tests read either one, since the black
    // and the coloured label are expected to carry the same number.
    static GameText& MakeGameText(Element& parent, const std::string& name) {
        Element& e = parent.CreateChild(name);
        auto& t = e.AddComponent<GameText>();
        t.blackText = &e.CreateChild("Black").AddComponent<engine::TextLabel>();
        t.coloredText = &e.CreateChild("Colored").AddComponent<engine::TextLabel>();
        return t;
    }
    // The lobby's XP pieces, with the table [0, 10, 15, 20]; Start runs on return.
    void Build(std::vector<int32_t> table = {0, 10, 15, 20}) {
        Load("Lobby", [&](Element& root) {
            Element& systems = root.CreateChild("Systems");
            store = &systems.AddComponent<XpSystem>();
            ui = &systems.AddComponent<UIXpSystem>();
            // The table holds the XP needed for each single level. It must be set before Start
            // runs, because the cumulative table is derived from it there.
            ui->targetXpToNextLevel = table;
            stars = &root.CreateChild("Stars");
            Element& tmpl = stars->CreateChild("StarTemplate");
            tmpl.AddComponent<engine::Image>(engine::SpriteAsset{"star"});
            // The template stays inactive, so that only copies of it can show up as flying stars.
            tmpl.SetActive(false);
            ui->xpStarParentTrans = stars;
            ui->xpStarPrTrans = &tmpl;
            ui->xpInitPosTrans = &stars->CreateChild("Start");
            // Start and Target lie under the same parent as the star copies, so the local
            // positions of a star and its target can be compared directly.
            ui->xpInitPosTrans->SetAnchoredPosition({0, -100});
            ui->xpTargetPosTrans = &stars->CreateChild("Target");
            ui->xpTargetPosTrans->SetAnchoredPosition({-500, 400});
            ui->xpSlider = &root.CreateChild("LobbyBar").AddComponent<engine::Slider>();
            ui->xpLevelCount = &root.CreateChild("LobbyLevel").AddComponent<engine::TextLabel>();
            ui->currByTargetXpCount = &root.CreateChild("LobbyText").AddComponent<engine::TextLabel>();

            Element& overlay = root.CreateChild("LevelUpOverlay");
            ui->levelUpBackgroundDarkOverlay = &overlay.AddComponent<engine::Image>(engine::SpriteAsset{}, engine::Color{0, 0, 0, 0});
            overlay.SetActive(false);
            Element& panel = root.CreateChild("LevelUpPanel");
            // The panel and the overlay begin hidden, so a later ActiveSelf on either one shows
            // that the level-up sequence opened it.
            panel.SetActive(false);
            ui->levelUpHolderGo = &panel;
            ui->levelUpPanelAnimator = &panel.AddComponent<engine::Animator>();
            ui->levelUpXpSlider = &panel.CreateChild("LevelUpBar").AddComponent<engine::Slider>();
            ui->levelUpXpSliderTrans = &ui->levelUpXpSlider->GetElement();
            ui->levelUpCurrByTargetXpCount = &panel.CreateChild("LevelUpText").AddComponent<engine::TextLabel>();
            ui->levelUpPanelClickHandlerGo = &panel.CreateChild("Click");
            // The chained assignment gives the component and the fixture the same object, so tests
            // can read the level numbers without going through ui.
            before = ui->levelUpBeforeLvlCountText = &MakeGameText(panel, "Before");
            after = ui->levelUpAfterLvlCountText = &MakeGameText(panel, "After");
        });
        // A step of zero length lets Start run without moving the clock, so the star flight can be
        // timed from the moment Build returns.
        driver.Step(0);
    }
    // Counts the pool entries that are switched on; each bool adds 0 or 1. Landed stars stay in
    // the list but inactive, so they are not counted.
    int ActiveStars() const {
        int n = 0;
        for (Element* s : ui->_xpStarList) n += s->ActiveSelf();
        return n;
    }
    int32_t StoredBefore() const { return store->GetXp(store->xpBeforeGameKey); }
    static std::vector<int> Values(const std::vector<std::pair<double, int>>& draws) {
        std::vector<int> out;
        for (auto& d : draws) out.push_back(d.second);
        return out;
    }
};

struct XpDisplayTest : ::testing::Test, XpDisplayFixture {};

// One row gives a total XP, whether the level-up fill is running, and the level and bar text
// expected for it.
struct LevelCase {
    int32_t xp;
    bool levelUpMode;
    const char* level;
    const char* text;
};

class LevelTable : public XpDisplayTest, public ::testing::WithParamInterface<LevelCase> {};

// The levels start at totals 0, 10, 25 and 45. A total of 24 is therefore level 1 with 24 - 10 =
// 14 of 15. From 45 on there is no further entry, so the last target of 20 stays and 60 shows 15 /
// 20. In level-up mode a total exactly on a boundary is still the full bar of the level below, so
// 25 shows 15 / 15 at level 1, while 46 is past the boundary and shows 1 / 20 at level 3.
INSTANTIATE_TEST_SUITE_P(
    ZeroTenFifteenTwenty, LevelTable,
    ::testing::Values(LevelCase{0, false, "0", "0 / 10"}, LevelCase{5, false, "0", "5 / 10"},
                      LevelCase{10, false, "1", "0 / 15"}, LevelCase{24, false, "1", "14 / 15"},
                      LevelCase{25, false, "2", "0 / 20"}, LevelCase{44, false, "2", "19 / 20"},
                      LevelCase{45, false, "3", "0 / 20"}, LevelCase{60, false, "3", "15 / 20"},
                      LevelCase{10, true, "0", "10 / 10"}, LevelCase{25, true, "1", "15 / 15"},
                      LevelCase{45, true, "2", "20 / 20"}, LevelCase{46, true, "3", "1 / 20"}));

TEST_P(LevelTable, ShowsLevelAndCurrentOverTarget) {
    Build();
    // The flag is set by hand so that the boundary rule can be checked without playing the
    // animation.
    ui->_isLevelUpXpChanging = GetParam().levelUpMode;
    ui->SetXpCountInUI(GetParam().xp, 0);
    EXPECT_EQ(ui->xpLevelCount->Text(), GetParam().level);
    EXPECT_EQ(ui->currByTargetXpCount->Text(), GetParam().text);
}

TEST_F(XpDisplayTest, CumulativeTableAndSlider) {
    Build();
    // Each entry is the sum of the table so far: 10, then 10 + 15 = 25, then 25 + 20 = 45.
    EXPECT_EQ(ui->_targetXpToNextLevel, (std::vector<int32_t>{0, 10, 25, 45}));
    EXPECT_TRUE(sink.Contains("__XPLevel: Level 3 total target XP is 45"));
    // A total of 44 lies in level 2, which starts at 25, so the slider runs from 0 to 20 and
    // stands at 19.
    ui->SetXpCountInUI(44, 0);
    EXPECT_EQ(ui->xpSlider->MinValue(), 0);
    EXPECT_EQ(ui->xpSlider->MaxValue(), 20);
    EXPECT_EQ(ui->xpSlider->Value(), 19);
    EXPECT_TRUE(sink.Contains("_targetXpToNextLevel = [0, 10, 25, 45]"));
    EXPECT_TRUE(sink.Contains("_targetXpToNextLevel.Count = 4"));
}

TEST_F(XpDisplayTest, ATotalBelowTheFirstEntryIsDrawnAsItComes) {
    // With a first entry of 5, a total of 0 is 0 - 5 = -5 within the level. The figure is not
    // clamped to zero.
    Build({5, 20});
    ui->SetXpCountInUI(0, 0);
    EXPECT_EQ(ui->currByTargetXpCount->Text(), "-5 / 20");
}

TEST_F(XpDisplayTest, NothingEarnedDrawsAtOnceAndSettles) {
    Build();  // both absent: 0 and 0
    EXPECT_EQ(ui->currByTargetXpCount->Text(), "0 / 10");
    // The key was absent before Build, so finding it here shows that the display wrote the settled
    // value itself.
    EXPECT_TRUE(Prefs().HasKey(store->xpBeforeGameKey));
    EXPECT_EQ(ActiveStars(), 0);
    EXPECT_EQ(ui->_xpStarList.size(), 100u);
    // The three other children are the template, Start and Target. The pool of 100 is made up
    // front, even when no star has to fly.
    EXPECT_EQ(stars->ChildCount(), 3 + 100);
}

TEST_F(XpDisplayTest, LevelUpFromEightToTwelve) {
    // A gain of 4 flies four stars and crosses the boundary at 10, so the level goes from 0 to 1.
    Store(8, 12);
    Build();
    EXPECT_EQ(ui->currByTargetXpCount->Text(), "8 / 10");
    EXPECT_EQ(ActiveStars(), 4);
    double start = driver.Now();
    ASSERT_TRUE(driver.RunUntil([&] { return sink.Contains("__XP: Start adding"); }, 5));
    double landed = driver.Now() - start;
    // The counting may begin only once the stars have landed, between 1.9 and 2.9 seconds after
    // Build. The small margin absorbs rounding of the frame times.
    EXPECT_GE(landed, 1.9 - 1e-4);
    EXPECT_LE(landed, 2.9 + 1e-4);
    // The schedule below is measured from this moment, because the flight time before it varies.
    double t = driver.Now();
    EXPECT_TRUE(ui->levelUpHolderGo->ActiveSelf());
    EXPECT_EQ(before->blackText->Text(), "0");
    EXPECT_EQ(after->coloredText->Text(), "1");
    EXPECT_EQ(StoredBefore(), 12);  // settled as the panel opens
    EXPECT_TRUE(sink.Contains("__DoLevelUpAnimation: isMultipleLevels = False"));

    driver.RunFor(6);
    auto draws = timed.Draws("LevelUpBar");
    // The total of 10 is drawn twice, first as 10 of 10 for level 0 and then as 0 of 15 for level
    // 1. Totals 11 and 12 follow as 1 and 2.
    ASSERT_EQ(Values(draws), (std::vector<int>{8, 9, 10, 0, 1, 2}));
    // Counting starts after 1.5 seconds and takes a quarter second per XP. The two draws of the
    // boundary share the time 2.0, because the bar switches level without waiting.
    const double expected[] = {1.5, 1.75, 2.0, 2.0, 2.25, 2.5};
    for (size_t i = 0; i < draws.size(); ++i) EXPECT_NEAR(draws[i].first - t, expected[i], 1e-3) << i;
    EXPECT_NEAR(timed.TimeOf("__DoLevelUpAnimation: level up animation done") - t, 3.5, 1e-3);
    EXPECT_EQ(ui->levelUpPanelAnimator->CurrentState(), "LevelUpEnd");
    EXPECT_FALSE(ui->levelUpHolderGo->ActiveSelf());
    EXPECT_FALSE(ui->levelUpBackgroundDarkOverlay->GetElement().ActiveSelf());
    EXPECT_FALSE(ui->levelUpPanelClickHandlerGo->ActiveSelf());
    EXPECT_EQ(ui->levelUpXpSliderTrans->LocalScale().x, 0);
    // The lobby's own bar must end on the new total as well: 12 - 10 = 2 of the 15 that level 1
    // needs.
    EXPECT_EQ(ui->currByTargetXpCount->Text(), "2 / 15");
    EXPECT_EQ(ui->xpLevelCount->Text(), "1");
    EXPECT_EQ(ActiveStars(), 0);
}

// The level-up panel shows where the bar starts from its first frame, not the
// empty bar its labels were made with; the fills then run as before.
TEST_F(XpDisplayTest, TheLevelUpPanelShowsTheStartingFiguresFromItsFirstFrame) {
    Store(8, 12);
    Build();
    // This text matches neither the start nor the end figures, so the check below passes only if
    // the opening panel writes the label itself.
    ui->levelUpCurrByTargetXpCount->SetText("0 / 0");
    ASSERT_TRUE(driver.RunUntil([&] { return ui->levelUpHolderGo->ActiveSelf(); }, 5));
    EXPECT_EQ(ui->levelUpCurrByTargetXpCount->Text(), "8 / 10");
    EXPECT_EQ(ui->levelUpXpSlider->MaxValue(), 10);
    EXPECT_EQ(ui->levelUpXpSlider->Value(), 8);
    // At 1.4 seconds the first counted step, due at 1.5, has not come, so the starting figures
    // must still stand. Another 1.2 seconds makes 2.6, just past the last step at 2.5.
    driver.RunFor(1.4f);
    EXPECT_EQ(ui->levelUpCurrByTargetXpCount->Text(), "8 / 10");
    driver.RunFor(1.2f);
    EXPECT_EQ(ui->levelUpCurrByTargetXpCount->Text(), "2 / 15");
}

TEST_F(XpDisplayTest, PanelClosesOnSchedule) {
    Store(8, 12);
    Build();
    ASSERT_TRUE(driver.RunUntil([&] { return sink.Contains("__XP: Start adding"); }, 5));
    double t = driver.Now();
    // The closing animation has to begin between 3.7 and 3.8 seconds after the stars land, so the
    // state is read on both sides of that moment.
    driver.RunFor(3.7f);
    EXPECT_EQ(ui->levelUpPanelAnimator->CurrentState(), "");
    driver.RunFor(0.1f);
    EXPECT_EQ(ui->levelUpPanelAnimator->CurrentState(), "LevelUpEnd");
    EXPECT_TRUE(ui->levelUpHolderGo->ActiveSelf());  // the overlay fade takes 0.6 s
    driver.RunFor(0.6f);
    EXPECT_FALSE(ui->levelUpHolderGo->ActiveSelf());
    (void)t;
}

TEST_F(XpDisplayTest, LevelOneToTwoFillsToTheBoundaryThenOn) {
    // Level 1 starts at 10, so 22 is 12 within it and the bar fills to 15 at the total of 25.
    // Level 2 then begins at 0, and 27 ends as 2.
    Store(22, 27);
    Build();
    driver.RunFor(10);
    EXPECT_EQ(Values(timed.Draws("LevelUpBar")), (std::vector<int>{12, 13, 14, 15, 0, 1, 2}));
    EXPECT_EQ(before->blackText->Text(), "1");
    EXPECT_EQ(after->blackText->Text(), "2");
}

TEST_F(XpDisplayTest, SeveralLevelsAtOnceShowTheLevelBeforeTheLast) {
    // Going from 8 to 30 passes the boundaries at 10 and 25. The panel shows only the last step,
    // from 1 to 2, and the lobby ends at 30 - 25 = 5 of 20.
    Store(8, 30);
    Build();
    driver.RunFor(10);
    EXPECT_TRUE(sink.Contains("__DoLevelUpAnimation: isMultipleLevels = True"));
    EXPECT_EQ(before->blackText->Text(), "1");
    EXPECT_EQ(after->blackText->Text(), "2");
    EXPECT_EQ(ui->currByTargetXpCount->Text(), "5 / 20");
}

TEST_F(XpDisplayTest, WithoutLevelUpTheBarCountsUpInSteps) {
    // Both totals stay below 10, so no level is gained and the lobby bar itself does the counting.
    Store(1, 4);
    Build();
    ASSERT_TRUE(driver.RunUntil([&] { return sink.Contains("__XP: Start adding"); }, 5));
    double t = driver.Now();
    size_t drawsBefore = timed.Draws("LobbyBar").size();
    driver.RunFor(1);
    auto draws = timed.Draws("LobbyBar");
    // The range starts one draw back, because the first figure is drawn in the same frame that
    // logs the start and is already in the list when RunUntil returns.
    std::vector<std::pair<double, int>> counted(draws.begin() + static_cast<long>(drawsBefore) - 1, draws.end());
    ASSERT_EQ(Values(counted), (std::vector<int>{1, 2, 3, 4}));
    // Without a level-up the steps are 0.035 seconds apart, so the draws fall at 0, 0.035, 0.07
    // and 0.105.
    for (size_t k = 0; k < counted.size(); ++k) EXPECT_NEAR(counted[k].first - t, 0.035 * k, 1e-4) << k;
    EXPECT_EQ(StoredBefore(), 1);  // settled only by the game button or the app quitting
    EXPECT_FALSE(ui->levelUpHolderGo->ActiveSelf());
}

TEST_F(XpDisplayTest, QuittingFromTheLobbySettlesTheGain) {
    Store(1, 4);
    Build();
    // Half a second is well before the earliest landing at 1.9, so the engine shuts down while the
    // stars are still flying and nothing has been counted yet.
    driver.RunFor(0.5f);
    engine.Shutdown();
    XpSystem keys;
    // The stored text is compared in its enciphered form, which relies on Encrypt giving the same
    // output for the same number.
    EXPECT_EQ(Prefs().GetString(keys.xpBeforeGameKey), StringCipher::Encrypt("4"));
}

TEST_F(XpDisplayTest, AGainOfTwoHundredFiftyFliesAHundredStars) {
    // A star stands for one XP up to the pool's size of 100, so the other 150 XP get no star of
    // their own.
    Store(0, 250);
    Build();
    EXPECT_EQ(ActiveStars(), 100);
}

TEST_F(XpDisplayTest, FewerThanOneStarFliesOneAndTheCallbackRunsOnce) {
    Build();
    int calls = 0;
    // A count below one is raised to one star, so that there is a landing to run the callback
    // from.
    ui->ShowXpStars(0, [&] { ++calls; });
    EXPECT_EQ(ActiveStars(), 1);
    // Four seconds is longer than the longest flight of 2.9, so a second call of the callback
    // would have shown up by now.
    driver.RunFor(4);
    EXPECT_EQ(calls, 1);
    // A second flight must reuse the landed stars and run its own callback only, which takes the
    // count from 1 to 2.
    ui->ShowXpStars(5, [&] { ++calls; });
    EXPECT_EQ(ActiveStars(), 5);
    driver.RunFor(4);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ActiveStars(), 0);
    // A landed star is switched off but not moved back, so its resting place can still be read.
    engine::Vec3 landed = ui->_xpStarList[0]->LocalPosition(), target = ui->xpTargetPosTrans->LocalPosition();
    EXPECT_NEAR(landed.x, target.x, 0.01);
    EXPECT_NEAR(landed.y, target.y, 0.01);
}

// A forged total (any number fits the enciphered entry) is counted up in a bounded
// number of steps, as the stars are: the lobby settles within seconds and ends on the
// exact total, with or without a level-up on the way.
TEST(XpDisplayForged, AHugeTotalCountsUpInBoundedSteps) {
    // The last level starts at 45 and has no end, so its text is the total less 45: 100050 gives
    // 100005, and the largest int32_t, 2147483647, gives 2147483602. In the last row the gain
    // itself is 4294967295, which does not fit an int32_t.
    struct Case {
        const char* name;
        int32_t before, after;
        const char* text;
    } cases[] = {{"within the last level", 50, 100050, "100005 / 20"},
                 {"across levels", 0, 100000, "99955 / 20"},
                 {"the largest number", 50, INT32_MAX, "2147483602 / 20"},
                 {"from the smallest to the largest", INT32_MIN, INT32_MAX, "2147483602 / 20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own engine, preferences and log, so neither stored totals nor counted
        // lines carry over to the next.
        XpDisplayFixture run;
        run.Store(c.before, c.after);
        run.Build();
        EXPECT_TRUE(run.driver.RunUntil([&] { return run.ui->currByTargetXpCount->Text() == c.text; }, 12));
        // Running on after the total is reached shows that it holds and that no later step
        // overshoots it.
        run.driver.RunFor(5);
        EXPECT_EQ(run.ui->currByTargetXpCount->Text(), c.text);
        EXPECT_EQ(run.ui->xpLevelCount->Text(), "3");
        size_t steps = 0;
        for (const std::string& line : run.sink.Lines()) steps += line.starts_with("__XP: currXp = ");
        // The limit grows with maxXpCountUpSteps and not with the gain, so counting one XP at a
        // time would break it at once.
        EXPECT_LE(steps, 4u * (static_cast<size_t>(run.ui->maxXpCountUpSteps) + 1));
    }
}

TEST_F(XpDisplayTest, ADamagedTotalBelowTheBeforeValueIsShownAsItIs) {
    Store(30, 0);
    XpSystem keys;
    // This replaces the valid entry that Store wrote. The unreadable text counts as a total of 0,
    // which is below the stored 30, so no stars fly and the before value comes down to 0.
    Prefs().SetString(keys.xpCountKey, "damaged!");
    Build();
    EXPECT_EQ(ui->currByTargetXpCount->Text(), "0 / 10");
    EXPECT_EQ(StoredBefore(), 0);
    EXPECT_EQ(ActiveStars(), 0);
}

}  // namespace
