// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/hit_test.h"
#include "engine/core/widgets.h"
#include "tests/support/element_at.h"

using namespace engine;

namespace {

// Builds small element trees on a headless engine and checks what callers rely on: placement by
// anchors, reparenting, copying, touch dispatch, text input, row layout and hit testing. Most
// tests share the ElementTest fixture, whose scene root is a 1920 by 1080 canvas with its centre
// at {960, 540} and y growing upwards. Touches go in either by an element's path through the
// driver or by a canvas point through DispatchTouch. Positions are compared axis by axis with a
// tolerance, since turned and scaled parents bring in float rounding.
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Member order matters here: the driver and root are both made from the engine, so it has to be
// declared first, and it is then destroyed last.
struct ElementTest : ::testing::Test {
    Engine engine;
    HeadlessDriver driver{engine};
    Element& root = engine.SceneRoot();
};

TEST_F(ElementTest, SceneRootCoversTheCanvasWithItsCentreAtTheMiddle) {
    EXPECT_EQ(root.Size(), Vec2(1920, 1080));
    ExpectNear(root.WorldPosition(), {960, 540, 0});
    Element& corner = root.CreateChild("corner");
    // With both anchors on the parent's lower left corner the anchored position counts from there,
    // so {10, 20} is also the world position; counted from the centre it would be {970, 560}.
    corner.SetAnchors({0, 0}, {0, 0});
    corner.SetAnchoredPosition({10, 20});
    ExpectNear(corner.WorldPosition(), {10, 20, 0});
}

TEST_F(ElementTest, StretchedAnchorsSizeWithTheParent) {
    Element& panel = root.CreateChild("panel");
    panel.SetSize({400, 300});
    Element& fill = panel.CreateChild("fill");
    fill.SetAnchors({0, 0}, {1, 1});
    // Between anchors in opposite corners the size is the parent's plus this delta: 400 - 20 = 380
    // wide and 300 - 10 = 290 high.
    fill.SetSizeDelta({-20, -10});
    EXPECT_EQ(fill.Size(), Vec2(380, 290));
    // SetSize names the final size whatever the anchors are, so by the same sum the delta has to
    // become -300 by -200.
    fill.SetSize({100, 100});
    EXPECT_EQ(fill.Size(), Vec2(100, 100));
}

TEST_F(ElementTest, SetParentKeepsWorldPositionUnderARotatedAndScaledParent) {
    Element& parent = root.CreateChild("parent");
    parent.SetAnchoredPosition({200, -100});
    parent.SetLocalEuler({0, 0, 30});
    parent.SetLocalScale({2, 2, 1});
    Element& card = root.CreateChild("card");
    card.SetAnchoredPosition({-300, 50});
    card.SetLocalEuler({0, 0, 10});
    Vec3 before = card.WorldPosition();
    // Keeping the world pose means working out new local values against the parent: the angle
    // becomes 10 - 30 = -20 and the scale 1 / 2 = 0.5, while seen from the world they stay 10 and
    // 1.
    card.SetParent(parent, true);
    ExpectNear(card.WorldPosition(), before);
    EXPECT_NEAR(card.WorldEuler().z, 10, 1e-3);
    EXPECT_NEAR(card.LocalEuler().z, -20, 1e-3);
    EXPECT_NEAR(card.LocalScale().x, 0.5f, 1e-4);
    EXPECT_NEAR(card.LossyScale().x, 1.0f, 1e-4);
    // Moving the parent now moves the card with it.
    parent.SetAnchoredPosition({250, -100});
    // The parent moves in the root's space, which is neither turned nor scaled, so its step of 50
    // reaches the card as 50 and is not doubled by the parent's own scale.
    EXPECT_NEAR(card.WorldPosition().x, before.x + 50, 1e-3);
}

TEST_F(ElementTest, SetParentWithoutKeepingUsesTheLocalValues) {
    Element& parent = root.CreateChild("parent");
    parent.SetAnchoredPosition({100, 0});
    Element& card = root.CreateChild("card");
    card.SetAnchoredPosition({5, 5});
    card.SetParent(parent, false);
    EXPECT_EQ(card.AnchoredPosition(), Vec2(5, 5));
    // The local offset stays and the world position gives way: 960 + 100 + 5 across and 540 + 0 +
    // 5 up.
    ExpectNear(card.WorldPosition(), {960 + 105, 545, 0});
}

TEST_F(ElementTest, WorldPositionRoundTripsAndSiblingIndexClamps) {
    Element& holder = root.CreateChild("holder");
    holder.SetLocalEuler({0, 0, -90});
    Element& a = holder.CreateChild("a");
    Element& b = holder.CreateChild("b");
    Element& c = holder.CreateChild("c");
    // The holder is turned by a quarter, so the setter has to convert the world point into the
    // holder's turned space for the getter to return the same point.
    a.SetWorldPosition({100, 200, 0});
    ExpectNear(a.WorldPosition(), {100, 200, 0});
    // An index past the end means the last place: with three children 100 becomes 2, and the order
    // is now b, c, a.
    a.SetSiblingIndex(100);
    EXPECT_EQ(a.SiblingIndex(), 2);
    EXPECT_EQ(holder.GetChild(0), &b);
    // A negative index means the first place, which leaves c, b, a. GetChild does not clamp: index
    // 3 of three children gives null.
    c.SetSiblingIndex(-5);
    EXPECT_EQ(c.SiblingIndex(), 0);
    EXPECT_EQ(holder.GetChild(3), nullptr);
    EXPECT_EQ(root.Find("holder/b"), &b);
    EXPECT_EQ(root.Find("holder/zz"), nullptr);
}

// A caller that needs the element gets it without a word, or null and an error line
// that names the whole path it looked for, so the fault shows where it happened.
TEST_F(ElementTest, FindOrReportNamesTheMissingPath) {
    MemoryLogSink sink;
    // Log lines go to the sink for as long as this object lives, so the sink is declared before it
    // and outlives it.
    ScopedLogSink scoped(&sink);
    Element& holder = root.CreateChild("holder");
    Element& button = holder.CreateChild("panel").CreateChild("button");
    EXPECT_EQ(FindOrReport(root, "holder/panel/button"), &button);
    // The const form takes the same kind of path, counted from the element it is given rather than
    // from the root.
    const Element& constHolder = holder;
    EXPECT_EQ(FindOrReport(constHolder, "panel/button"), &button);
    EXPECT_TRUE(sink.Errors().empty());

    EXPECT_EQ(FindOrReport(holder, "panel/buton"), nullptr);
    ASSERT_EQ(sink.Errors().size(), 1u);
    EXPECT_EQ(sink.Errors()[0], "Missing element: " + holder.Path() + "/panel/buton");
}

TEST_F(ElementTest, ActiveInHierarchyFollowsAncestors) {
    Element& p = root.CreateChild("p");
    Element& c = p.CreateChild("c");
    p.SetActive(false);
    // The child's own flag is left alone, so it can come back as it was when the parent is
    // switched on again.
    EXPECT_TRUE(c.ActiveSelf());
    EXPECT_FALSE(c.ActiveInHierarchy());
}

// A component with a reference into its own subtree, to show copies rewire it.
class Holder : public Component {
public:
    // Set by whoever builds the subtree. A copy has to refer to its own label, or a change to one
    // row would show in another.
    Ref<TextLabel> label;
};

TEST_F(ElementTest, TemplateCopyThroughItsBuilderPointsIntoTheCopy) {
    Element& templ = root.CreateChild("row");
    // The template itself gets no children or components, so whatever is found in its copy was
    // made by this function. The reference is set while the row is being built and so points at
    // the label just made.
    templ.SetPrefab([](Element& parent) -> Element& {
        Element& row = parent.CreateChild("row");
        row.SetSize({300, 40});
        Element& text = row.CreateChild("text");
        auto& label = text.AddComponent<TextLabel>("0");
        row.AddComponent<Holder>().label = &label;
        return row;
    });
    Element& list = root.CreateChild("list");
    Element& a = engine.Instantiate(templ, list);
    // Made from the first copy and not from the template, so a copy has to serve as a source too.
    Element& b = engine.Instantiate(a, list);
    // Changes one row alone: were the label shared, b would read "a" as well.
    a.GetComponent<Holder>()->label->SetText("a");
    EXPECT_EQ(b.GetComponent<Holder>()->label->Text(), "0");
    EXPECT_EQ(b.GetComponent<Holder>()->label.Get(), testfind::ElementAt(b, "text").GetComponent<TextLabel>());
    // No frame has run in this test, so the copied component was already awake when Instantiate
    // returned.
    EXPECT_TRUE(b.GetComponent<Holder>()->HasAwoken());
}

TEST_F(ElementTest, DeepCopyWithoutBuilderCopiesWidgetsAndLayout) {
    Element& templ = root.CreateChild("card");
    templ.SetSize({140, 200});
    templ.SetLocalEuler({0, 0, 15});
    templ.AddComponent<Image>(SpriteAsset{"card_back"}, Color(1, 0, 0, 1));
    templ.CreateChild("front").AddComponent<TextLabel>("A");
    // One listener here against none on the copy below: a listener may hold on to things that
    // belong to the original, so whoever makes a copy adds its own.
    templ.AddComponent<Button>().AddListener([] {});
    // With no builder set, the copy has to be made from the element as it stands: its layout, its
    // widgets and its child.
    Element& copy = engine.Instantiate(templ, root);
    EXPECT_EQ(copy.Size(), Vec2(140, 200));
    EXPECT_FLOAT_EQ(copy.LocalEuler().z, 15);
    EXPECT_EQ(copy.GetComponent<Image>()->sprite.name, "card_back");
    EXPECT_EQ(testfind::ComponentAt<TextLabel>(copy, "front").Text(), "A");
    EXPECT_EQ(copy.GetComponent<Button>()->ListenerCount(), 0u);
}

TEST_F(ElementTest, TouchGoesToTheTopmostAndAnOverlayBlocksTheButtonBelow) {
    int clicks = 0;
    Element& button = root.CreateChild("button");
    button.SetSize({200, 100});
    button.AddComponent<Image>();
    button.AddComponent<Button>().AddListener([&] { ++clicks; });
    button.CreateChild("caption").AddComponent<TextLabel>("OK");
    EXPECT_TRUE(driver.Touch("button"));
    EXPECT_TRUE(driver.Touch("button/caption"));  // a label on the button passes the touch on
    EXPECT_EQ(clicks, 2);

    Element& overlay = root.CreateChild("overlay");
    overlay.SetAnchors({0, 0}, {1, 1});
    overlay.SetSizeDelta({0, 0});
    // Made after the button, the overlay is drawn over it, and an Image alone is enough to take a
    // touch. The driver reports false because something other than the named element was hit.
    overlay.AddComponent<Image>(SpriteAsset{}, Color(0, 0, 0, 0.65f));
    EXPECT_FALSE(driver.Touch("button"));
    EXPECT_EQ(clicks, 2);

    // An overlay shrunk to nothing takes no touches.
    overlay.SetLocalScale({0, 0, 0});
    EXPECT_TRUE(driver.Touch("button"));
    EXPECT_EQ(clicks, 3);

    button.SetActive(false);
    EXPECT_FALSE(driver.Touch("button"));
    // The canvas centre lies within both boxes as they were first laid out, but one is now
    // collapsed and the other inactive, so nothing answers.
    EXPECT_EQ(engine.DispatchTouch({960, 540}), nullptr);
}

TEST_F(ElementTest, HandlersMayReplaceTheListWhileRunning) {
    Element& e = root.CreateChild("b");
    auto& b = e.AddComponent<Button>();
    int first = 0, second = 0;
    // The list is replaced from inside a call made through it. The first click runs the old
    // listener alone and the second click the new one alone; if the new one also joined the click
    // that installed it, second would end at 2.
    b.AddListener([&] { ++first; b.SetListeners({[&] { ++second; }}); });
    b.Click();
    b.Click();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// A touch on a button with no listener runs its whenUnheard instead (a control that
// does nothing now can say why), never alongside a listener, and not when the button
// is not interactable.
TEST_F(ElementTest, AButtonWithoutListenersRunsWhenUnheard) {
    Element& e = root.CreateChild("button");
    e.SetSize({200, 100});
    Button& button = e.AddComponent<Button>();
    int unheard = 0, heard = 0;
    button.whenUnheard = [&] { ++unheard; };
    // The element is returned as the one that took the touch even though no listener ran, and the
    // Button is enough to make it a target without an Image.
    EXPECT_EQ(engine.DispatchTouch(e.WorldCenter()), &e);
    EXPECT_EQ(unheard, 1);
    button.AddListener([&] { ++heard; });
    engine.DispatchTouch(e.WorldCenter());
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(unheard, 1);
    button.RemoveAllListeners();
    button.interactable = false;
    // Without the interactable check this touch would count, as the button has no listener left
    // and whenUnheard is still set.
    engine.DispatchTouch(e.WorldCenter());
    EXPECT_EQ(unheard, 1);
    // Not copied: whoever makes the copy wires it.
    button.interactable = true;
    Element& copy = engine.Instantiate(e, root);
    // The copy starts where the original is. Moved by 400 with a width of 200, it leaves a gap of
    // 200, so the touch can hit just one of them.
    copy.SetAnchoredPosition({400, 0});
    EXPECT_EQ(engine.DispatchTouch(copy.WorldCenter()), &copy);
    EXPECT_EQ(unheard, 1);
}

TEST_F(ElementTest, InputFieldKeepsWholeCharactersWithinItsLimit) {
    auto& f = root.CreateChild("f").AddComponent<InputField>();
    f.characterLimit = 4;
    int changes = 0;
    f.onValueChanged = [&] { ++changes; };
    // Three characters in 1 + 2 + 3 = 6 bytes, so a limit of 4 counted in bytes would already cut
    // here. Counted in characters, one place is left, and of "xyz" the x goes in.
    f.Type("añ€");
    f.Type("xyz");
    EXPECT_EQ(f.Text(), "añ€x");
    // The first call takes off the x, the second all three bytes of the euro sign; taking one byte
    // would leave a broken sequence.
    f.Backspace();
    f.Backspace();
    EXPECT_EQ(f.Text(), "añ");
    // Two calls of Type and two of Backspace make one change each, also where the typed text was
    // cut short.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(Utf8Length("añ€"), 3u);
}

// The limit counts whole code points; bytes that are no part of one (a stray
// continuation byte, a cut sequence, an overlong form) are dropped, so no input
// stores more than four bytes a character.
TEST_F(ElementTest, InputFieldCutsByWholeCodePointsAndDropsMalformedBytes) {
    // Some inputs are split into adjoining literals because a \x escape takes in every hex digit
    // after it and would swallow the letters a to f. In the cut sequence, E2 announces three bytes
    // but b comes after two, so those two go and the letters stay.
    struct Case {
        const char* name;
        std::string input;
        std::string kept;
    } cases[] = {
        {"plain", "abcdef", "abcd"},
        {"four-byte characters", "\xF0\x9F\x82\xA1\xF0\x9F\x82\xA2\xF0\x9F\x82\xA3\xF0\x9F\x82\xA4\xF0\x9F\x82\xA5",
         "\xF0\x9F\x82\xA1\xF0\x9F\x82\xA2\xF0\x9F\x82\xA3\xF0\x9F\x82\xA4"},
        {"only continuation bytes", std::string(100000, '\x80'), ""},
        {"continuation bytes between letters", "a" + std::string(5000, '\xBF') + "bcde", "abcd"},
        {"a sequence cut short", "a\xE2\x82" "bc", "abc"},
        {"an overlong slash and a surrogate", "\xC0\xAF" "a\xED\xA0\x80" "b", "ab"},
        {"a lead byte at the end", "abc\xF0", "abc"},
    };
    // SetText, Type and Utf8Cut have to agree on what is kept, so a text does not depend on the
    // way it came in.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = root.CreateChild("f").AddComponent<InputField>();
        f.characterLimit = 4;
        f.SetText(c.input);
        EXPECT_EQ(f.Text(), c.kept);
        // Emptied first, so that Type has the whole limit of 4 to fill.
        f.SetText("");
        f.Type(c.input);
        EXPECT_EQ(f.Text(), c.kept);
        EXPECT_EQ(Utf8Cut(c.input, 4), c.kept);
    }
}

TEST_F(ElementTest, VerticalLayoutStacksRowsFromTheTop) {
    Element& list = root.CreateChild("list");
    list.SetSize({300, 500});
    auto& layout = list.AddComponent<VerticalLayoutGroup>();
    layout.spacing = 10;
    for (int i = 0; i < 3; ++i) list.CreateChild("r").SetSize({300, 40});
    // Called by hand, as no frame runs in this test to do it.
    layout.Arrange();
    // Local y counts from the list's centre, so its top edge is at 500 / 2 = 250 and the first
    // row's centre half a row lower, at 230. Each further row is 40 + 10 = 50 down, which puts the
    // third at 130.
    EXPECT_FLOAT_EQ(list.GetChild(0)->LocalPosition().y, 250 - 20);
    EXPECT_FLOAT_EQ(list.GetChild(2)->LocalPosition().y, 250 - 20 - 100);
}

}  // namespace

namespace {

TEST(TouchReceiverTest, ANonInteractableFadeGroupTurnsOffTheButtonsInside) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    engine::Element& panel = engine.SceneRoot().CreateChild("panel");
    panel.SetSize({400, 300});
    auto& group = panel.AddComponent<engine::FadeGroup>();
    engine::Element& button = panel.CreateChild("button");
    int presses = 0;
    button.AddComponent<engine::Button>().AddListener([&] { ++presses; });
    EXPECT_TRUE(driver.Touch("panel/button"));
    // Set on the panel's group and not on the button, whose own interactable flag stays as it was.
    group.interactable = false;
    EXPECT_FALSE(driver.Touch("panel/button"));
    EXPECT_EQ(presses, 1);
}

}  // namespace

namespace {

TEST(TouchReceiverTest, AButtonOffTheScreenTakesNoTouch) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    engine::Element& button = engine.SceneRoot().CreateChild("button");
    button.SetSize({200, 100});
    button.SetAnchoredPosition({0, -600});  // below the bottom edge, as while sliding in
    int presses = 0;
    button.AddComponent<engine::Button>().AddListener([&] { ++presses; });
    // The button's centre is at 540 - 600 = -60 and its top edge at -10, all of it below the
    // canvas edge at 0.
    EXPECT_FALSE(driver.Touch("button"));
    // Now the centre is at 40 and the button spans -10 to 90: partly cut off, but its middle can
    // be touched again.
    button.SetAnchoredPosition({0, -500});
    EXPECT_TRUE(driver.Touch("button"));
    EXPECT_EQ(presses, 1);
}

}  // namespace

namespace {

// A walk of one part and what is drawn over it answers as the walk of the whole tree,
// for every part and every point of a tree where pictures overlap across levels, one
// branch lets touches through, one is hidden and one is collapsed; and with a wish
// (the cards' layers not wanted), as the whole walk's answer where it is wanted.
TEST(HitTestWithinTest, AnswersAsTheWholeTreeForEveryPartAndPoint) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    engine::Element& root = engine.SceneRoot();
    std::vector<engine::Element*> all{&root};
    // Makes a box and lists it in all, so that it gets its turn as the part. With takes false it
    // has no Image and is no target itself, though its children can be.
    auto box = [&](engine::Element& parent, const char* name, engine::Vec2 at, engine::Vec2 size,
                   bool takes = true) -> engine::Element& {
        engine::Element& e = parent.CreateChild(name);
        e.SetSize(size);
        e.SetAnchoredPosition(at);
        if (takes) e.AddComponent<engine::Image>();
        all.push_back(&e);
        return e;
    };
    engine::Element& table = box(root, "table", {0, 0}, {800, 600}, false);
    engine::Element& row = box(table, "row", {0, -200}, {600, 150}, false);
    // The centres lie at -180, -60, 60 and 180. Cards 140 wide and 120 apart overlap their
    // neighbours by 20, and at 200 high they stick out of the row's 150, so a walk that trusted
    // the row's bounds would miss hits.
    for (int i = 0; i < 4; ++i) {
        engine::Element& card = box(row, "card", {-180.f + 120.f * float(i), 0}, {140, 200});
        box(card, "layer", {0, 20}, {100, 60});
    }
    // Spans 190 to 310 across and so covers part of the last card, which spans 110 to 250.
    box(table, "over the row", {250, -150}, {120, 120});
    engine::Element& through = box(table, "lets touches through", {-250, -180}, {150, 150});
    through.AddComponent<engine::FadeGroup>().blocksTouches = false;
    box(through, "inside it", {0, 0}, {100, 100});
    box(table, "hidden", {0, -200}, {300, 100}).SetActive(false);
    box(table, "collapsed", {-100, -200}, {300, 100}).SetLocalScale({0, 1, 1});
    box(root, "banner", {0, -230}, {200, 40});

    // Climbs from the hit to the root. A part counts as inside itself, and a null hit is inside
    // nothing.
    auto inside = [](const engine::Element* e, const engine::Element& part) {
        for (; e; e = e->Parent())
            if (e == &part) return true;
        return false;
    };
    auto notALayer = [](engine::Element& hit) { return hit.Name() != "layer"; };
    int hitsInParts = 0, unwanted = 0;
    // Each of the 17 elements is tried at 57 by 45 points, a grid that reaches a little past the
    // table's edges.
    for (engine::Element* part : all)
        for (float x = -420; x <= 420; x += 15)
            for (float y = -330; y <= 330; y += 15) {
                // The grid counts from the canvas centre, while HitTest takes canvas points.
                const engine::Vec2 p = engine::Vec2{x, y} + engine::Vec2{960, 540};
                engine::Element* whole = engine::HitTest(root, p);
                // Where something outside the part is drawn on top, the answer has to be null even
                // if the part has a box at that point.
                engine::Element* expected = inside(whole, *part) ? whole : nullptr;
                hitsInParts += expected != nullptr;
                ASSERT_EQ(engine::HitTestWithin(root, *part, p), expected)
                    << part->Name() << " at " << x << ", " << y;
                // An unwanted hit turns the answer into null; the search does not go on to the
                // card beneath the layer.
                const bool wanted = expected && notALayer(*expected);
                unwanted += expected && !wanted;
                ASSERT_EQ(engine::HitTestWithin(root, *part, p, notALayer), wanted ? expected : nullptr)
                    << part->Name() << " at " << x << ", " << y << ", layers not wanted";
            }
    // Null on both sides would agree as well, so these two counts make sure that enough points
    // really hit something.
    EXPECT_GT(hitsInParts, 1000);
    EXPECT_GT(unwanted, 100);
}

}  // namespace
