// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/widgets.h"
#include "engine/services/picture_supply.h"

using namespace engine;

namespace {

// Drives a bare engine through scene loads, frames, destruction and shutdown, and compares the
// callbacks that components receive with an exact ordered list. Recorder components append tagged
// strings through a file-wide pointer to the vector owned by the running fixture, so a test can
// clear that vector to look at one phase alone. Scenes are registered as builder functions,
// loaded, and then advanced by the headless driver. Further tests check hidden pictures, stale
// references, seeded random numbers and elements that are destroyed while they wake.
std::vector<std::string>* g_events = nullptr;

// Callbacks that arrive while no fixture has set the pointer are dropped, for example those of an
// engine torn down after TearDown.
void Record(const std::string& e) {
    if (g_events) g_events->push_back(e);
}

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { Record(tag_ + ".Awake"); WantUpdates(); }
    void Start() override { Record(tag_ + ".Start"); }
    void Update() override { Record(tag_ + ".Update"); }
    void OnDestroy() override { Record(tag_ + ".OnDestroy"); }
    void OnApplicationQuit() override { Record(tag_ + ".Quit"); }

private:
    std::string tag_;
};

// A single-instance service, as the long-lived managers are.
class Service : public Component {
public:
    // Being static, the reference outlives each test's engine, which is why SetUp resets it before
    // a scene is built.
    static inline Ref<Service> instance;
    void Awake() override {
        // A reference whose target is gone tests false, so a new instance may then take over. The
        // early return keeps a duplicate from claiming the reference or from being moved out of
        // its scene.
        if (instance && instance.Get() != this) {
            GetEngine().Destroy(GetElement());
            return;
        }
        instance = this;
        GetEngine().DontDestroyOnLoad(GetElement());
    }
};

struct LifecycleTest : ::testing::Test {
    // Members are destroyed in reverse order: first the driver, then the engine it refers to, and
    // the log last.
    std::vector<std::string> events;
    Engine engine;
    HeadlessDriver driver{engine};
    void SetUp() override {
        g_events = &events;
        Service::instance.Reset();
    }
    void TearDown() override { g_events = nullptr; }
};

TEST_F(LifecycleTest, AwakeAtBuildStartBeforeFirstUpdateThenEveryFrame) {
    engine.RegisterScene("A", [](Element& root) { root.CreateChild("x").AddComponent<Recorder>("x"); });
    engine.LoadSceneNow("A");
    // Loading wakes the components at once, while Start waits for the first frame and runs just
    // ahead of the first Update.
    EXPECT_EQ(events, (std::vector<std::string>{"x.Awake"}));
    driver.Step(0.1f);
    driver.Step(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"x.Awake", "x.Start", "x.Update", "x.Update"}));
}

TEST_F(LifecycleTest, DestroyFromInsideACallbackIsDeferredToTheEndOfTheFrame) {
    Element* victim = nullptr;
    engine.RegisterScene("A", [&](Element& root) {
        victim = &root.CreateChild("victim");
        victim->AddComponent<Recorder>("v");
        victim->CreateChild("child").AddComponent<Recorder>("c");
    });
    engine.LoadSceneNow("A");
    driver.Step(0.1f);
    events.clear();
    // The raw pointer cannot tell when the element is gone; the reference turns false, which is
    // what the check after the step relies on.
    Ref<Element> ref(victim);
    // The timer belongs to the scene root, so destroying the victim cannot stop it. Its 0.05 s
    // fall inside the single 0.1 s step below, so the callback runs in the middle of that frame.
    engine.Tweens().Delay(engine.SceneRoot(), 0.05f, [&] {
        engine.Destroy(*victim);
        // Still reachable for the rest of the frame, and marked.
        ASSERT_TRUE(ref);
        EXPECT_TRUE(ref->IsDestroyPending());
        Record("callback-done");
    });
    driver.Step(0.1f);
    EXPECT_FALSE(ref);
    // The order shows the stages of a frame: component updates, then tween callbacks, then the
    // pending destruction, with the parent ahead of its child.
    EXPECT_EQ(events, (std::vector<std::string>{"v.Update", "c.Update", "callback-done", "v.OnDestroy", "c.OnDestroy"}));
    driver.Step(0.1f);  // nothing of the victim runs again
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(LifecycleTest, DuplicateSingletonOfANewSceneDestroysItselfAndTheFirstSurvives) {
    engine.RegisterScene("A", [](Element& root) { root.CreateChild("svc").AddComponent<Service>(); });
    engine.RegisterScene("B", [](Element& root) {
        root.CreateChild("svc").AddComponent<Service>();
        root.CreateChild("plain");
    });
    engine.LoadSceneNow("A");
    Service* first = Service::instance.Get();
    ASSERT_NE(first, nullptr);
    engine.LoadScene("B");
    driver.Step(0.1f);
    driver.Step(0.1f);
    EXPECT_EQ(Service::instance.Get(), first);
    // DontDestroyOnLoad put the first service under the persistent root, so it outlives scene A. A
    // count of 1 shows that the duplicate did not join it there.
    EXPECT_EQ(engine.PersistentRoot().ChildCount(), 1);
    EXPECT_NE(engine.SceneRoot().Find("plain"), nullptr);
    EXPECT_EQ(engine.SceneRoot().Find("svc"), nullptr);
    EXPECT_EQ(engine.ActiveSceneName(), "B");
}

TEST_F(LifecycleTest, SceneChangeStopsTweensAndTimersOfTheOldSceneWithoutCallingThem) {
    int called = 0;
    engine.RegisterScene("Old", [&](Element& root) {
        Element& card = root.CreateChild("card");
        // The tween (1 s), the timer (0.5 s) and the sequence (0.3 + 0.3 s) are all tied to the
        // card and all outlast the 0.1 s step before the scene change, so each is still pending
        // when the card goes.
        engine.Tweens().AnchorPos(card, {100, 0}, 1.0f).OnComplete([&] { ++called; });
        engine.Tweens().Delay(card.AddComponent<Recorder>("r"), 0.5f, [&] { ++called; });
        Sequence s = engine.Tweens().MakeSequence(card);
        s.Append(engine.Tweens().Scale(card, 2.0f, 0.3f)).AppendInterval(0.3f).OnComplete([&] { ++called; });
    });
    engine.RegisterScene("New", [](Element& root) { root.CreateChild("empty"); });
    engine.LoadSceneNow("Old");
    driver.Step(0.1f);
    engine.LoadScene("New");
    driver.Step(0.1f);
    // Two seconds reach past the longest of the three ends, so a survivor would have raised the
    // counter by now.
    driver.RunFor(2.0f);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

// A new scene's hidden panels are named to the front end (which makes their pictures
// ready while the scene runs); what it shows at once (its first frame draws it), even
// in a hidden panel too, and plain quads are not.
TEST_F(LifecycleTest, ANewScenesHiddenPicturesAreNamedToTheFrontEnd) {
    struct Recorded final : PictureSupply {
        std::vector<std::vector<std::string>> asked;
        void Expect(const std::vector<std::string>& sprites) override { asked.push_back(sprites); }
    } pictures;
    // The explicit reference return type matters: with plain deduction the lambda would return an
    // Element by value, and nested calls could not build on the element in the tree.
    auto picture = [](Element& parent, const char* name, const char* sprite) -> Element& {
        Element& e = parent.CreateChild(name);
        e.AddComponent<Image>(SpriteAsset{sprite});
        return e;
    };
    engine.RegisterScene("Table", [&](Element& root) {
        picture(root, "Felt", "table_felt");
        Element& panel = picture(root, "ScoreCard", "panel");
        picture(panel, "Close", "close_button");
        picture(picture(panel, "Row", ""), "Star", "star");  // under a plain quad
        picture(panel, "Felt again", "table_felt");          // shown elsewhere too
        panel.SetActive(false);
        Element& menu = root.CreateChild("Menu");
        picture(menu, "Button", "button_green");
        menu.SetActive(false);
    });
    engine.RegisterScene("Plain", [&](Element& root) { picture(root, "Felt", "table_felt"); });
    engine.GetPlatform().pictures = &pictures;
    engine.LoadSceneNow("Table");
    ASSERT_EQ(pictures.asked.size(), 1u);
    // The hidden panel's own picture counts as well as those below it, and the names come in tree
    // order, parent before children.
    EXPECT_EQ(pictures.asked[0],
              (std::vector<std::string>{"panel", "close_button", "star", "button_green"}));
    engine.LoadSceneNow("Plain");  // nothing hidden: nothing asked
    // The supply is not called with an empty list; it is not called at all.
    EXPECT_EQ(pictures.asked.size(), 1u);

    // A scene loaded before there is a supply (the first scene, before the window opens)
    // has its hidden pictures named when the supply asks for them.
    engine.GetPlatform().pictures = nullptr;
    engine.LoadSceneNow("Table");
    engine.GetPlatform().pictures = &pictures;
    EXPECT_EQ(pictures.asked.size(), 1u);
    engine.ExpectHiddenPictures();
    ASSERT_EQ(pictures.asked.size(), 2u);
    EXPECT_EQ(pictures.asked[1], pictures.asked[0]);
    // The supply is a local of this test while the engine belongs to the fixture and lives longer,
    // so the pointer must be cleared before it dangles.
    engine.GetPlatform().pictures = nullptr;
}

TEST_F(LifecycleTest, QuitCallsOnApplicationQuitBeforeDestroy) {
    engine.RegisterScene("A", [](Element& root) { root.CreateChild("x").AddComponent<Recorder>("x"); });
    engine.LoadSceneNow("A");
    driver.Step(0.1f);
    events.clear();
    engine.Shutdown();
    EXPECT_EQ(events, (std::vector<std::string>{"x.Quit", "x.OnDestroy"}));
}

TEST(RefTest, GoesStaleAfterEngineTeardownAndNeverResolvesToALaterObject) {
    Ref<Element> old;
    {
        Engine e1;
        old = &e1.SceneRoot().CreateChild("a");
        EXPECT_TRUE(old);
    }
    Engine e2;
    // Ten new elements give a later object every chance to take the old one's place; the reference
    // must still not resolve to it.
    for (int i = 0; i < 10; ++i) e2.SceneRoot().CreateChild("b");
    EXPECT_FALSE(old);
}

TEST(RandomTest, RangesAndReproducibleSeeds) {
    RandomFactory::SetReproducibleSeed(42);
    Random a;
    Random b(RandomFactory::MakeGenerator());
    RandomFactory::SetReproducibleSeed(42);
    // The same seed is set again just before this, so a2 draws the same numbers as a. The
    // generator of b was taken in between and serves only the range checks.
    Random a2;
    for (int i = 0; i < 200; ++i) {
        // The integer range leaves out its upper bound, so this gives 0, 1 or 2.
        int v = a.Range(0, 3);
        EXPECT_EQ(v, a2.Range(0, 3));
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        // Bounds given in reverse order still give a value between -1 and 2.
        float f = b.Range(2.0f, -1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 2.0f);
    }
    // An empty integer range returns its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
    // The seed is shared state of the factory and would otherwise carry over into later tests.
    RandomFactory::ClearReproducibleSeed();
}

}  // namespace

namespace {

class StartCounter : public engine::Component {
public:
    // One counter serves all instances and keeps its value between tests, so the test sets it to
    // zero first.
    static inline int starts = 0;
    void Start() override { ++starts; }
};

// A duplicate that destroys its element in Awake must not get Start afterwards,
// nor must any sibling component of that element.
TEST(LifecycleRegression, ComponentsOfAnElementDestroyedInAwakeNeverStart) {
    engine::Engine engine;
    StartCounter::starts = 0;
    engine::Element& dup = engine.SceneRoot().CreateChild("dup");
    struct SelfDestroy : engine::Component {
        void Awake() override { GetEngine().Destroy(GetElement()); }
    };
    dup.AddComponent<SelfDestroy>();
    dup.AddComponent<StartCounter>();
    dup.CreateChild("child").AddComponent<StartCounter>();
    engine.AwakePending();
    // The frames are run without a driver. The counter covers the sibling and the child alike, so
    // zero means that the whole subtree was skipped.
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(StartCounter::starts, 0);
    EXPECT_EQ(engine.SceneRoot().Find("dup"), nullptr);
}

}  // namespace
