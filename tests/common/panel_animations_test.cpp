// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/panel_animations.h"

#include <gtest/gtest.h>

#include "tests/common/service_test_support.h"

using engine::Element;
using engine::Vec2;

namespace {

// Checks how panels slide and fade, and how they share one dark overlay. SetUp makes an overlay
// collapsed to scale 0, two listed panels A and B, and one panel left off the list. Tests toggle
// panels, let time run in small steps, and compare position, alpha, the overlay and the count of
// active panels. Several toggle again before an animation has ended, since the end of an old
// animation must not undo a newer request. The last argument of TogglePanel says whether the
// overlay and its count take part.
struct PanelsTest : ::testing::Test, ServiceTestBase {
    PanelAnimations* panels = nullptr;
    engine::Image* overlay = nullptr;
    engine::FadeGroup* a = nullptr;
    engine::FadeGroup* b = nullptr;
    engine::FadeGroup* stray = nullptr;

    void SetUp() override {
        Load("Panels", [this](Element& root) {
            Element& o = root.CreateChild("Overlay");
            overlay = &o.AddComponent<engine::Image>(engine::SpriteAsset{}, engine::Color{0, 0, 0, 0});
            // Scale 0 is the overlay's closed state; a transparent overlay at full size would
            // still lie over the screen and catch touches.
            o.SetLocalScale({0, 0, 0});
            a = &MakePanel(root, "A", {0, 100});
            b = &MakePanel(root, "B", {300, -50});
            stray = &MakePanel(root, "Stray", {0, 0});
            panels = &root.CreateChild("Panels").AddComponent<PanelAnimations>();
            panels->mDarkOverlayBgImage = overlay;
            // The positions the panels have here are the places they come to rest in when opened.
            // The third panel is left out for the test of an unlisted one.
            panels->mAllPanelTransforms = {&a->GetElement(), &b->GetElement()};
        });
    }
    static engine::FadeGroup& MakePanel(Element& root, const std::string& name, Vec2 at) {
        Element& e = root.CreateChild(name);
        e.SetAnchoredPosition(at);
        e.SetActive(false);
        auto& f = e.AddComponent<engine::FadeGroup>();
        f.SetAlpha(0);
        return f;
    }
    float OverlayAlpha() const { return overlay->color.a; }
    float OverlayScale() const { return overlay->GetElement().LocalScale().x; }
};

TEST_F(PanelsTest, OpeningSlidesUpIntoPlaceWhileFadingIn) {
    panels->TogglePanel(*a, true, false);
    EXPECT_TRUE(a->GetElement().ActiveSelf());
    // An opening starts 250 below the panel's place: 100 - 250 = -150. Position and alpha are set
    // at once, before a frame runs.
    EXPECT_EQ(a->GetElement().AnchoredPosition(), (Vec2{0, -150}));
    EXPECT_EQ(a->Alpha(), 0);
    driver.RunFor(0.2f);
    EXPECT_EQ(a->GetElement().AnchoredPosition(), (Vec2{0, 100}));
    EXPECT_EQ(a->Alpha(), 1);
    EXPECT_TRUE(sink.Contains("__TogglePanel: Panel A, isOn = True"));
}

TEST_F(PanelsTest, ClosingSlidesDownAndHidesAndTheNextOpeningStartsFiveHundredBelow) {
    panels->TogglePanel(*a, true, false);
    driver.RunFor(0.3f);
    panels->TogglePanel(*a, false, false);
    driver.RunFor(0.3f);
    EXPECT_FALSE(a->GetElement().ActiveSelf());
    EXPECT_EQ(a->GetElement().AnchoredPosition(), (Vec2{0, -150}));
    panels->TogglePanel(*a, true, false);
    // The start is taken from where the panel stands, not from its resting place. The close left
    // it at -150, so it begins at -150 - 250 = -400, yet it still ends at 100.
    EXPECT_EQ(a->GetElement().AnchoredPosition(), (Vec2{0, -400}));
    driver.RunFor(0.2f);
    EXPECT_EQ(a->GetElement().AnchoredPosition(), (Vec2{0, 100}));
}

TEST_F(PanelsTest, TwoPanelsShareTheOverlayUntilTheLastCloses) {
    panels->TogglePanel(*a, true, true);
    panels->TogglePanel(*b, true, true);
    driver.RunFor(0.3f);
    EXPECT_EQ(panels->ActivePanelCount(), 2);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.65f);
    EXPECT_EQ(OverlayScale(), 1);

    // The count goes from 2 to 1, and the overlay may fade only when it reaches 0.
    panels->TogglePanel(*a, false, true);
    driver.RunFor(0.3f);
    EXPECT_EQ(panels->ActivePanelCount(), 1);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.65f);
    EXPECT_EQ(OverlayScale(), 1);

    panels->TogglePanel(*b, false, true);
    // The overlay keeps its full scale while it fades and collapses only at the end: it is still
    // up after 0.2 s and gone by 0.25 s.
    driver.RunFor(0.2f);
    EXPECT_EQ(OverlayScale(), 1);  // still fading
    driver.RunFor(0.05f);
    EXPECT_EQ(OverlayAlpha(), 0);
    EXPECT_EQ(OverlayScale(), 0);
    EXPECT_EQ(panels->ActivePanelCount(), 0);
}

TEST_F(PanelsTest, ReopeningWhileTheOverlayFadesOutKeepsItUp) {
    panels->TogglePanel(*a, true, true);
    driver.RunFor(0.3f);
    panels->TogglePanel(*a, false, true);
    driver.RunFor(0.1f);
    float midFade = OverlayAlpha();
    EXPECT_GT(midFade, 0);
    EXPECT_LT(midFade, 0.65f);
    panels->TogglePanel(*b, true, true);
    // Well past the moment when the first fade would have ended. If that fade were still running,
    // its end would collapse the overlay under the panel that is now open.
    driver.RunFor(0.5f);
    EXPECT_EQ(OverlayScale(), 1);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.65f);
    EXPECT_EQ(panels->ActivePanelCount(), 1);
}

TEST_F(PanelsTest, APanelReopenedDuringItsCloseStaysOpen) {
    panels->TogglePanel(*a, true, false);
    driver.RunFor(0.3f);
    panels->TogglePanel(*a, false, false);
    driver.RunFor(0.1f);
    panels->TogglePanel(*a, true, false);
    // Waits beyond the end of the interrupted close, whose last step hides the panel; that step
    // must not reach a panel that was opened again.
    driver.RunFor(0.5f);
    EXPECT_TRUE(a->GetElement().ActiveSelf());
    EXPECT_EQ(a->Alpha(), 1);
    EXPECT_EQ(a->GetElement().AnchoredPosition(), (Vec2{0, 100}));
}

// A panel asked to open while it is open or opening (or to close while it is closed
// or closing) stays as it is: the overlay's count matches the panels really open.
TEST_F(PanelsTest, ARepeatedToggleChangesNothing) {
    struct Case {
        const char* name;
        float pause;  // between the two calls: mid-slide or after it
        bool isOn;
    } cases[] = {{"open while opening", 0.1f, true}, {"open while open", 0.5f, true},
                 {"close while closing", 0.1f, false}, {"close while closed", 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With B open the count does not rest at 0, so a repeated close that wrongly took one off
        // would show as 0 instead of 1.
        panels->TogglePanel(*b, true, true);  // another panel keeps the overlay meanwhile
        driver.RunFor(0.5f);
        // The closing cases need A open and settled first, or their first close would already be
        // the repeated one.
        if (!c.isOn) {
            panels->TogglePanel(*a, true, true);
            driver.RunFor(0.5f);
        }
        panels->TogglePanel(*a, c.isOn, true);
        driver.RunFor(c.pause);
        // State is noted right before the second call and compared with no time in between, so
        // exact equality holds even in the middle of a slide.
        const Vec2 where = a->GetElement().AnchoredPosition();
        const float alpha = a->Alpha();
        const int32_t count = panels->ActivePanelCount();
        panels->TogglePanel(*a, c.isOn, true);
        EXPECT_EQ(panels->ActivePanelCount(), count);
        EXPECT_EQ(a->GetElement().AnchoredPosition(), where);
        EXPECT_EQ(a->Alpha(), alpha);
        driver.RunFor(0.5f);
        EXPECT_EQ(a->GetElement().ActiveSelf(), c.isOn);
        EXPECT_EQ(a->GetElement().AnchoredPosition(), c.isOn ? (Vec2{0, 100}) : (Vec2{0, -150}));

        panels->TogglePanel(*b, false, true);
        // In the closing cases A is closed already. Only an opening case has a second panel to
        // close before the count can be 0.
        if (c.isOn) panels->TogglePanel(*a, false, true);
        driver.RunFor(0.5f);
        EXPECT_EQ(panels->ActivePanelCount(), 0);
        EXPECT_EQ(OverlayScale(), 0);
        // Back where the next case starts: both closed, 250 below their places.
        a->GetElement().SetAnchoredPosition({0, 100});
        // An opening starts 250 below where the panel stands, so without this B would begin its
        // next one at -300 - 250 = -550 instead of -300.
        b->GetElement().SetAnchoredPosition({300, -50});
    }
}

TEST_F(PanelsTest, AnUnlistedPanelIsNotToggledAndTheCountStays) {
    panels->TogglePanel(*a, true, true);
    // The list is searched before anything is changed: the panel stays hidden and the count keeps
    // the 1 that belongs to A.
    panels->TogglePanel(*stray, true, true);
    EXPECT_EQ(sink.Errors(), std::vector<std::string>{"__TogglePanel: Panel Stray not found!"});
    EXPECT_FALSE(stray->GetElement().ActiveSelf());
    EXPECT_EQ(panels->ActivePanelCount(), 1);
}

TEST_F(PanelsTest, ACloseWithNothingCountedResetsTheCount) {
    sink.Clear();
    // Called directly, with no opening before it. The count stays at 0 and does not fall to -1, so
    // the next opening brings it to 1 and the overlay's book-keeping is right again.
    panels->SetDarkBackgroundState(false);
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"__SetDarkBackgroundState: _activePanelCount = 0",
                                                      "__SetDarkBackgroundState: state = False"}));
    EXPECT_EQ(panels->ActivePanelCount(), 0);
    panels->SetDarkBackgroundState(true);
    EXPECT_EQ(panels->ActivePanelCount(), 1);
}

TEST_F(PanelsTest, ACollapsedOverlayTakesNoTouches) {
    // At scale 0 the overlay covers no area, so this point misses it; the same point hits it once
    // it has opened to full scale.
    EXPECT_NE(engine.DispatchTouch({960, 540}), &overlay->GetElement());
    panels->SetDarkBackgroundState(true);
    driver.RunFor(0.3f);
    EXPECT_EQ(engine.DispatchTouch({960, 540}), &overlay->GetElement());
}

TEST_F(PanelsTest, RegisteredLaterRestsWhereItWas) {
    engine::FadeGroup& late = MakePanel(engine.SceneRoot(), "Late", {10, 20});
    // The panel's position at the time it is registered becomes its resting place, so it has to be
    // put where it belongs before this call.
    panels->RegisterPanel(late.GetElement());
    panels->TogglePanel(late, true, false);
    driver.RunFor(0.2f);
    EXPECT_EQ(late.GetElement().AnchoredPosition(), (Vec2{10, 20}));
}

}  // namespace

namespace {

// Regression: a button on a panel that is sliding away must not take a touch (the
// back panel's quit button passed over the player's cards while it closed).
TEST_F(PanelsTest, AClosingPanelsButtonsTakeNoTouches) {
    Element& panelElement = a->GetElement();
    // Panel and button get real sizes, as a touch needs an area to land on.
    panelElement.SetSize({400, 300});
    Element& button = panelElement.CreateChild("Button");
    button.SetSize({200, 100});
    button.AddComponent<engine::Image>();
    int presses = 0;
    button.AddComponent<engine::Button>().AddListener([&] { ++presses; });
    panels->TogglePanel(*a, true, false);
    driver.RunFor(0.3f);
    EXPECT_TRUE(driver.TouchElement(button));
    panels->TogglePanel(*a, false, false);
    // The close has only begun, so the panel is still active and on its way down; it is the
    // closing state that must keep the button from being pressed.
    driver.RunFor(0.05f);
    driver.TouchElement(button);
    // Still the one press made while the panel was open. The count is checked because it shows
    // what the button did, whatever the touch itself landed on.
    EXPECT_EQ(presses, 1);
    // Opening again must give the touches back, or a panel closed once would stay dead for the
    // rest of the scene.
    panels->TogglePanel(*a, true, false);
    driver.RunFor(0.3f);
    EXPECT_TRUE(driver.TouchElement(button));
    EXPECT_EQ(presses, 2);
}

}  // namespace
