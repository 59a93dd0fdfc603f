// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/notice.h"
#include "engine/core/widgets.h"
#include "tests/support/element_at.h"

namespace {

// Shows short notices and checks what a user would notice: the text, a button beneath that still
// gets its touch, the disappearance, and one notice taking the place of another. Notices live
// under the persistent root and the button under the scene root, while the headless driver
// supplies both touches and time.
TEST(NoticeTest, ShowsOverEverythingLetsTouchesThroughAndGoesAway) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    engine::Element& button = engine.SceneRoot().CreateChild("button");
    button.SetAnchors({0.5f, 0}, {0.5f, 0});
    button.SetAnchoredPosition({0, engine::kNoticeHeightAboveBottom});
    int presses = 0;
    button.AddComponent<engine::Button>().AddListener([&] { ++presses; });

    engine::ShowNotice(engine, "Link copied to the clipboard", 1.0f);
    engine::Element* notice = engine.PersistentRoot().Find(engine::kNoticeName);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(testfind::ComponentAt<engine::TextLabel>(*notice, "Text").Text(), "Link copied to the clipboard");
    EXPECT_TRUE(driver.Touch("button"));  // the notice lies over the button but takes no touch
    EXPECT_EQ(presses, 1);

    driver.RunFor(1.2f);
    // The notice outlasts its requested 1 s: it is still there at 1.2 s and gone by 1.5 s.
    EXPECT_NE(engine.PersistentRoot().Find(engine::kNoticeName), nullptr);
    driver.RunFor(0.3f);
    EXPECT_EQ(engine.PersistentRoot().Find(engine::kNoticeName), nullptr);
}

TEST(NoticeTest, ANewNoticeReplacesTheOldOne) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    engine::ShowNotice(engine, "one");
    engine::ShowNotice(engine, "two");
    // A step of no length still runs a frame, so the replaced notice is removed without time
    // passing.
    driver.Step(0);
    ASSERT_EQ(engine.PersistentRoot().ChildCount(), 1);
    EXPECT_EQ(testfind::ComponentAt<engine::TextLabel>(*engine.PersistentRoot().GetChild(0), "Text").Text(), "two");
}

}  // namespace
