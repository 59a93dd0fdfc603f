// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing only what changed, on OpenGL through Mesa's CPU rasteriser (SDL's offscreen
// driver with EGL): after any change, the frame left in the back buffer must be the
// frame a whole drawing makes. Skipped where that renderer is not available.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/scene_registry.h"
#include "common/xp_system.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/sdl/draw_checks.h"
#include "engine/sdl/layer_cache.h"
#include "engine/sdl/screenshot.h"
#include "engine/sdl/window_app.h"
#include "engine/services/audio_device.h"
#include "engine/services/platform_services.h"
#include "engine/store/prefs_store.h"
#include "engine/core/widgets.h"
#include "gameplay/player.h"
#include "scenes/autopilot.h"
#include "scenes/game_scene.h"
#include "scenes/lobby_scene.h"
#include "tests/sdl/sdl_fixture.h"
#include "scenes/game_scene_paths.h"
#include "tests/support/element_at.h"

namespace game_paths = gamescene::paths;

using game::Player;

namespace {

using namespace engine;

// SDL unloads the OpenGL libraries when the window goes; what Mesa keeps for the
// process through their globals then looks leaked to the sanitizer build's leak
// checker (from frames of unknown modules, which no suppression can name). Kept
// loaded, it stays reachable.
void KeepOpenGlLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            for (const char* part : {"EGL", "GL", "dri", "LLVM", "glapi", "gallium", "gbm"})
                if (name.find(part) != std::string::npos) {
                    dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD);
                    break;
                }
            return 0;
        },
        nullptr);
}

// In debug and sanitizer builds every listed frame is checked (draw_checks.h); a fault
// is an error line, and fails the test that drew it.
void ExpectNoDrawCheckFaults(const MemoryLogSink& log) {
    for (const std::string& line : log.Errors())
        EXPECT_EQ(line.find(sdl::kDrawCheckError), std::string::npos) << line;
}

// Draws the changes, then checks the result against a whole drawing of the same state.
// Returns the stats of the partial drawing.
sdl::FrameStats DrawChangesAndCompare(sdl::WindowApp& window, Element& canvas,
                                      const std::string& what, bool expectDrawn = true,
                                      int* worstOut = nullptr) {
    sdl::TreeRenderer& drawing = window.Drawing();
    const bool drawn = drawing.Draw(canvas);
    if (expectDrawn) {
        EXPECT_TRUE(drawn) << what << ": nothing was drawn";
    }
    const sdl::FrameStats stats = drawing.Stats();
    const sdl::PixelImage partial = sdl::ReadRendererPixels(window.Renderer());
    const sdl::PixelImage whole = window.Capture();
    EXPECT_EQ(partial.width, whole.width);
    EXPECT_EQ(partial.height, whole.height);
    // On OpenGL cut quads sample their texture at coordinates rounded a little
    // differently; the CPU canvas computes every pixel from the quad alone.
    const int allowed = window.RendererName() == "cpu" ? 0 : 1;
    int worst = 0, wrong = 0;
    for (size_t i = 0; i < std::min(partial.pixels.size(), whole.pixels.size()); ++i) {
        const int d =
            sdltest::ColorDistance(partial.pixels[i], sdl::Red(whole.pixels[i]),
                                   sdl::Green(whole.pixels[i]), sdl::Blue(whole.pixels[i]));
        worst = std::max(worst, d);
        wrong += d > allowed;
    }
    EXPECT_LE(worst, allowed) << window.RendererName() << ", " << what << ": " << wrong
                        << " pixels differ by more than that (quads from the cache: " << stats.cached
                        << ", whole: " << stats.whole << ")";
    if (worstOut) *worstOut = worst;
    if (worst > allowed) {
        sdl::WritePng(partial, sdltest::ScreenshotDir() + "/partial_" + what + ".png");
        sdl::WritePng(whole, sdltest::ScreenshotDir() + "/whole_" + what + ".png");
    }
    return stats;
}

class PartialRedrawTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine_ = std::make_unique<Engine>();
        window_ = std::make_unique<sdl::WindowApp>(*engine_);
        sdl::WindowOptions options;
        options.hidden = true;
        options.vsync = false;
        opened_ = window_->Open(options);
        KeepOpenGlLibrariesLoaded();
    }
    static void TearDownTestSuite() {
        window_.reset();
        engine_.reset();
        sdltest::PinHeadlessDrivers();
    }
    void SetUp() override {
        if (!opened_ || !window_->Drawing().DrawsChangesOnly())
            GTEST_SKIP() << "no OpenGL on a CPU rasteriser here (renderer "
                         << (opened_ ? window_->RendererName() : "none") << ")";
        for (int i = Root().ChildCount() - 1; i >= 0; --i) engine_->Destroy(*Root().GetChild(i));
        engine_->Frame(0);
        window_->Capture();  // a whole frame in the back buffer to start from
    }
    void TearDown() override { ExpectNoDrawCheckFaults(log_); }

    static Element& Root() { return engine_->SceneRoot(); }
    static Element& Picture(Element& parent, Vec2 centre, Vec2 size, const std::string& sprite,
                            Color color = Color::White()) {
        Element& e = parent.CreateChild(sprite.empty() ? "Plain" : sprite);
        e.SetSize(size);
        e.SetAnchoredPosition(centre);
        e.AddComponent<Image>(SpriteAsset{sprite}, color);
        return e;
    }
    // A deck: opaque backs over soft shadows, each card `step` from the last.
    static Element& Deck(int cards, Vec2 step) {
        Element& deck = Root().CreateChild("Deck");
        deck.SetSize({140, 200});
        for (int i = 0; i < cards; ++i) {
            Element& card = deck.CreateChild("Card");
            card.SetSize({140, 200});
            card.SetAnchoredPosition(step * float(i));
            Picture(card, {0, 0}, {152, 212}, "card_shadow_overall");
            Picture(card, {0, 0}, {130, 190}, "card_back");
        }
        return deck;
    }
    // Moves `e` to `to`, then draws the changes and compares (the last moves of a test).
    static sdl::FrameStats MoveAndCompare(Element& e, Vec2 to, const std::string& what) {
        e.SetAnchoredPosition(to);
        engine_->Frame(0);
        return DrawChangesAndCompare(what);
    }
    static sdl::FrameStats DrawChangesAndCompare(const std::string& what) {
        return ::DrawChangesAndCompare(*window_, *Root().Parent(), what);
    }

    static inline std::unique_ptr<Engine> engine_;
    static inline std::unique_ptr<sdl::WindowApp> window_;
    static inline bool opened_ = false;
    MemoryLogSink log_;
    ScopedLogSink logScope_{&log_};
};

TEST_F(PartialRedrawTest, EveryChangeLeavesTheFrameAWholeDrawingMakes) {
    Picture(Root(), {0, 0}, {kCanvasWidth, kCanvasHeight}, "table_felt");
    Element& deck = Deck(12, {0.4f, 0.4f});
    Element& turned = Picture(Root(), {-500, 150}, {140, 200}, "card_front");
    turned.SetLocalEuler({0, 0, 25});
    Element& label = Root().CreateChild("Label");
    label.SetSize({400, 80});
    label.SetAnchoredPosition({500, 300});
    TextLabel& text = label.AddComponent<TextLabel>("Round 1", 48, Color::White());
    Element& veil = Picture(Root(), {300, -250}, {500, 300}, "", Color{0, 0, 0, 0.5f});
    Element& top = *deck.GetChild(11);
    engine_->Frame(0);
    window_->Capture();

    top.SetAnchoredPosition({60, -30});  // slides off the deck
    engine_->Frame(0);
    sdl::FrameStats moved = DrawChangesAndCompare("card_slides");
    EXPECT_FALSE(moved.whole);
    // Twelve backs and shadows under the card's path, but only their rims are drawn:
    // without that it would be over twenty layers.
    EXPECT_LT(moved.pixels, moved.area * 5);

    top.SetLocalEuler({0, 0, -12});
    top.SetAnchoredPosition({250, 40});
    engine_->Frame(0);
    DrawChangesAndCompare("card_turns");

    deck.GetChild(3)->SetAsLastSibling();  // a card from the middle comes on top
    engine_->Frame(0);
    DrawChangesAndCompare("order_changes");

    text.SetText("Round 2");
    turned.SetLocalEuler({0, 0, 40});
    engine_->Frame(0);
    DrawChangesAndCompare("text_and_turn");

    veil.GetComponent<Image>()->color = Color{0.2f, 0, 0, 0.8f};
    deck.GetChild(0)->SetActive(false);
    engine_->Frame(0);
    DrawChangesAndCompare("tint_and_hide");

    veil.SetAnchoredPosition({-800, 400});  // half off the canvas
    engine_->Frame(0);
    DrawChangesAndCompare("off_the_edge");
}

TEST_F(PartialRedrawTest, OnlyThePixelsAroundAChangeAreDrawnAgain) {
    Picture(Root(), {0, 0}, {kCanvasWidth, kCanvasHeight}, "table_felt");
    Element& star = Picture(Root(), {-300, 0}, {60, 60}, "star");
    Picture(Root(), {400, 200}, {40, 40}, "tick");  // under the button
    Element& button = Picture(Root(), {400, 200}, {300, 110}, "button_green");
    engine_->Frame(0);
    window_->Capture();

    sdl::TreeRenderer& drawing = window_->Drawing();
    EXPECT_FALSE(drawing.Draw(*Root().Parent()));  // nothing changed: nothing drawn

    star.SetAnchoredPosition({-280, 10});
    engine_->Frame(0);
    const sdl::FrameStats stats = DrawChangesAndCompare("star_moves");
    EXPECT_FALSE(stats.whole);
    EXPECT_GE(stats.regions, 1);
    // The star's old and new places, a little over 60 x 60 units each, not 1920 x 1080.
    const long long screen = 1280LL * 720;
    EXPECT_LT(stats.pixels, screen / 50);

    // A picture wholly under an opaque one is left out, and the frame is still right.
    button.SetLocalScale({1.1f, 1.1f, 1});
    engine_->Frame(0);
    const sdl::FrameStats grown = DrawChangesAndCompare("button_grows");
    EXPECT_GE(grown.hidden, 1);
    // On the CPU canvas the felt, stretched over the table, is drawn again from its
    // filtered pixels: the frames above compare them with whole drawings.
    if (window_->RendererName() == "cpu") {
        EXPECT_GT(drawing.Resampled().Hits(), 0);
    }
}

// A card sliding over a still deck (and under a still veil) for a while: the deck goes
// into the layer cache and the frames are copies of it with the card over them; taking
// a card out of the middle of the deck (it leaves the cache) and putting it on top (it
// joins) keep them right.
TEST_F(PartialRedrawTest, StillLayersComeFromTheCacheAndFramesStayRight) {
    Picture(Root(), {0, 0}, {kCanvasWidth, kCanvasHeight}, "table_felt");
    Element& deck = Deck(24, {1.0f, 0.6f});
    Element& slider = Picture(Root(), {-60, 0}, {140, 200}, "card_front");
    // Still, and over the card's path: the card must not come out over it.
    Picture(Root(), {0, -110}, {320, 110}, "", Color{0, 0, 0.3f, 0.5f});
    engine_->Frame(0);
    window_->Capture();
    sdl::TreeRenderer& drawing = window_->Drawing();
    // Over the deck, a few units a frame.
    auto slide = [&](int frames, float x0) {
        for (int f = 0; f < frames; ++f) {
            slider.SetAnchoredPosition({x0 + f * 4.f, f * 1.5f});
            engine_->Frame(0);
            drawing.Draw(*Root().Parent());
        }
    };
    slide(10, -60);
    EXPECT_GT(drawing.Stats().cached, 0);
    slider.SetAnchoredPosition({-10, 30});
    engine_->Frame(0);
    const sdl::FrameStats over = DrawChangesAndCompare("slides_over_cached_deck");
    EXPECT_GT(over.cached, 0);

    slide(10, -50);
    EXPECT_GT(drawing.Stats().cached, 0);
    Element& middle = *deck.GetChild(7);
    middle.SetAnchoredPosition({0, 260});  // out of the deck...
    middle.SetAsLastSibling();             // ... and over the rest
    slide(5, -20);
    slider.SetAnchoredPosition({10, -20});
    engine_->Frame(0);
    DrawChangesAndCompare("card_leaves_cached_deck");

    slide(10, -40);
    middle.SetAnchoredPosition({7.5f, 4.5f});  // back, now on top of the deck
    slide(8, -30);
    EXPECT_GT(drawing.Stats().cached, 0);
    slider.SetAnchoredPosition({40, 20});
    engine_->Frame(0);
    DrawChangesAndCompare("card_back_on_cached_deck");
}

// Cards landing one by one on a cached deck, as the shuffle merges them: each joins the
// cache on top of it and is drawn over the cache alone, not with the deck under it.
TEST_F(PartialRedrawTest, ACardLandingOnTopOfACachedDeckIsDrawnOverTheCache) {
    Picture(Root(), {0, 0}, {kCanvasWidth, kCanvasHeight}, "table_felt");
    Element& deck = Root().CreateChild("Deck");
    auto card = [&](int i) -> Element& {
        Element& c = deck.CreateChild("Card");
        c.SetSize({140, 200});
        c.SetAnchoredPosition({i * 0.4f, i * 0.3f});
        // Shadows make the deck's rim many layers deep: the cache pays.
        Picture(c, {0, 0}, {152, 212}, "card_shadow_overall");
        Picture(c, {0, 0}, {130, 190}, "card_back");
        return c;
    };
    for (int i = 0; i < 20; ++i) card(i);
    // Sliding over the deck, so that frames draw its layers and the cache pays.
    Element& slider = Picture(Root(), {-80, 0}, {140, 200}, "card_front");
    engine_->Frame(0);
    window_->Capture();
    sdl::TreeRenderer& drawing = window_->Drawing();
    auto frames = [&](int n) {
        for (int f = 0; f < n; ++f) {
            slider.SetAnchoredPosition({-80 + f * 3.f, f * 2.f});
            engine_->Frame(0);
            drawing.Draw(*Root().Parent());
        }
    };
    frames(8);  // the still deck goes into the cache
    ASSERT_GT(drawing.Stats().cached, 0);
    for (int landing = 20; landing < 23; ++landing) {
        SCOPED_TRACE(landing);
        card(landing);  // lands on top
        // Still for a few frames: then it joins the cache, drawn over it.
        long long joined = 0;
        for (int f = 0; f <= sdl::LayerCache::kStillFrames + 1; ++f) {
            slider.SetAnchoredPosition({-60 + f * 3.f + landing, f * 2.f});
            engine_->Frame(0);
            drawing.Draw(*Root().Parent());
            EXPECT_GT(drawing.Stats().cached, 0);
            joined += drawing.Stats().cacheRepaint;
        }
        // One card and its shadow, not twenty cards and shadows drawn again.
        EXPECT_GT(joined, 0);
        EXPECT_LT(joined, 2 * 160 * 220);
    }
    // (A capture draws the whole frame and lets the cache go: compared once, at the end.)
    MoveAndCompare(slider, {-40, 10}, "cards_landed_on_cached_deck");
}

// A card put down far from where frames change (the cached deck with a card sliding over
// it) stays out of the cache: joining would draw and read back its rectangle for
// nothing. Once a change reaches it, it joins, and the frames stay right throughout.
TEST_F(PartialRedrawTest, AStillCardAwayFromTheChangesJoinsTheCacheOnlyWhenReached) {
    Picture(Root(), {0, 0}, {kCanvasWidth, kCanvasHeight}, "table_felt");
    Deck(20, {0.4f, 0.3f});
    Element& slider = Picture(Root(), {-80, 0}, {140, 200}, "card_front");
    engine_->Frame(0);
    window_->Capture();
    sdl::TreeRenderer& drawing = window_->Drawing();
    auto frames = [&](int n, float x0) {
        long long repainted = 0;
        for (int f = 0; f < n; ++f) {
            slider.SetAnchoredPosition({x0 + f * 3.f, f * 2.f});
            engine_->Frame(0);
            drawing.Draw(*Root().Parent());
            repainted += drawing.Stats().cacheRepaint;
        }
        return repainted;
    };
    frames(8, -80);
    ASSERT_GT(drawing.Stats().cached, 0);
    Element& far = Picture(Root(), {700, 300}, {140, 200}, "card_front");
    EXPECT_EQ(frames(2 * sdl::LayerCache::kStillFrames, -60), 0) << "the far card was drawn into the cache";
    MoveAndCompare(slider, {-40, 10}, "far_card_waits");

    far.SetAnchoredPosition({100, 20});  // moved next to the slider's path, then still there
    engine_->Frame(0);
    drawing.Draw(*Root().Parent());
    EXPECT_GT(frames(2 * sdl::LayerCache::kStillFrames, 20), 0) << "the reached card never joined";
    MoveAndCompare(slider, {60, 10}, "reached_card_joined");
}

// A glow drawn under a cached card that pulses over it and back pushes the card out of
// the cache and lets it back: held out for a while, it is not drawn into the cache and
// read back again at every pulse.
TEST_F(PartialRedrawTest, AQuadPushedOutOfTheCacheStaysOutAWhile) {
    Picture(Root(), {0, 0}, {kCanvasWidth, kCanvasHeight}, "table_felt");
    Element& glow = Picture(Root(), {-450, 0}, {40, 40}, "", Color{1, 1, 0.6f, 0.5f});
    Deck(20, {0.4f, 0.3f});
    Picture(Root(), {-330, 0}, {140, 200}, "card_back");
    Element& slider = Picture(Root(), {300, 0}, {140, 200}, "card_front");
    engine_->Frame(0);
    window_->Capture();
    sdl::TreeRenderer& drawing = window_->Drawing();
    int repaints = 0;
    for (int f = 0; f < 48; ++f) {
        slider.SetAnchoredPosition({-80.f + (f % 8) * 3.f, float(f % 8)});  // keeps the deck heavy
        // Every four frames the glow grows over the lone card, then shrinks away.
        glow.SetSize((f / 4) % 2 ? Vec2{200, 200} : Vec2{float(40 + f % 4), 40});
        engine_->Frame(0);
        drawing.Draw(*Root().Parent());
        if (f > 12) repaints += drawing.Stats().cacheRepaint > 0;
    }
    EXPECT_GT(drawing.Stats().cached, 0);
    EXPECT_LE(repaints, 3) << "the card went in and out of the cache with the glow";
    MoveAndCompare(slider, {-20, 5}, "held_out_of_cache");
}

// A dark overlay fading in over the whole cached table, up to opaque: each frame is the
// cache's copy darkened by it, and a whole drawing.
TEST_F(PartialRedrawTest, AnOverlayDarkeningTheWholeTableDrawsFromTheCache) {
    Picture(Root(), {0, 0}, {kCanvasWidth, kCanvasHeight}, "table_felt");
    Deck(20, {0.4f, 0.3f});
    Element& turned = Picture(Root(), {-400, 100}, {140, 200}, "card_front");
    turned.SetLocalEuler({0, 0, 17});
    Element& veil = Picture(Root(), {0, 0}, {kCanvasWidth, kCanvasHeight}, "", Color{0, 0, 0, 0});
    Element& panel = Picture(Root(), {0, -60}, {600, 400}, "panel");
    engine_->Frame(0);
    window_->Capture();
    sdl::TreeRenderer& drawing = window_->Drawing();
    // The table stands still for a few frames (a comparison's whole drawing forgets that).
    auto still = [&] {
        for (int f = 0; f < sdl::LayerCache::kStillFrames + 1; ++f) {
            panel.SetAnchoredPosition({0, -60.f + f});
            engine_->Frame(0);
            drawing.Draw(*Root().Parent());
        }
    };
    for (float alpha : {0.2f, 0.45f, 0.65f, 1.f}) {
        SCOPED_TRACE(alpha);
        still();
        veil.GetComponent<Image>()->color.a = alpha;
        panel.SetAnchoredPosition({0, -40 * (1 - alpha)});
        engine_->Frame(0);
        const sdl::FrameStats stats = DrawChangesAndCompare("veil_" + std::to_string(int(alpha * 100)));
        EXPECT_TRUE(stats.whole);
        EXPECT_GT(stats.cached, 0);
    }
}

// The game's own scenes, frame by frame as the window draws them: the shuffle that
// opens a game, the trump panel fading in over the whole table, a trick, and the
// lobby's star flight with the level-up panel after it. Every few frames the frame
// drawn from the changes is compared with a whole drawing (which lets the layer cache
// go: it is made again before the next comparison).
class PartialRedrawScenesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        RandomFactory::SetReproducibleSeed(3);
        services_ = std::make_unique<PlatformServices>();
        engine_ = std::make_unique<Engine>(MakeMemoryPrefsStore());
        services_->Install(engine_->GetPlatform());
        engine_->GetPlatform().audio = &audio_;
        app::RegisterAllScenes(*engine_);
        window_ = std::make_unique<sdl::WindowApp>(*engine_);
        sdl::WindowOptions options;
        options.hidden = true;
        options.vsync = false;
        const bool opened = window_->Open(options);
        KeepOpenGlLibrariesLoaded();
        driver_ = std::make_unique<HeadlessDriver>(*engine_);
        if (!opened || !window_->Drawing().DrawsChangesOnly())
            GTEST_SKIP() << "no OpenGL on a CPU rasteriser here (renderer "
                         << (opened ? window_->RendererName() : "none") << ")";
    }
    void TearDown() override {
        ExpectNoDrawCheckFaults(log_);
        pilot_.reset();
        if (engine_) engine_->Shutdown();
        driver_.reset();
        window_.reset();
        engine_.reset();
        services_.reset();
        RandomFactory::ClearReproducibleSeed();
        sdltest::PinHeadlessDrivers();
    }

    Element& Canvas() { return *engine_->SceneRoot().Parent(); }
    void Load(const char* scene) {
        engine_->LoadSceneNow(scene);
        driver_->Step(0);
        window_->Capture();  // a whole frame to start from
    }

    struct Seen {
        int compared = 0;     // comparisons after a drawing of changes only
        int cached = 0;       // frames that drew from the layer cache
        int wholeWindow = 0;  // frames whose changes covered most of the window
        int wholeFromCache = 0;  // of those compared, drawn as the cache's copy and what changed
    };
    // Runs `seconds` of 60 frames a second, each drawn from its changes, comparing
    // every `every`th frame with a whole drawing; stops early once `until` holds.
    Seen Frames(const std::string& what, float seconds, int every = 12,
                const std::function<bool()>& until = nullptr) {
        Seen seen;
        sdl::TreeRenderer& drawing = window_->Drawing();
        const long long window = 1280LL * 720;
        const int frames = int(seconds * 60);
        for (int f = 1; f <= frames && !(until && until()); ++f) {
            driver_->Step(1.0f / 60);
            if (f % every) {
                if (drawing.Draw(Canvas())) {
                    seen.cached += drawing.Stats().cached > 0;
                    seen.wholeWindow += drawing.Stats().area * 10 > window * 9;
                }
                continue;
            }
            int worst = 0;
            const sdl::FrameStats stats = DrawChangesAndCompare(
                *window_, Canvas(), what + "_" + std::to_string(f), false, &worst);
            seen.compared += stats.regions > 0 && !stats.whole;
            seen.wholeFromCache += stats.whole && stats.cached > 0;
            if (worst > 1) break;  // the pictures of the first are kept
        }
        return seen;
    }

    MemoryLogSink log_;
    ScopedLogSink logScope_{&log_};
    engine::HeadlessAudioDevice audio_;
    std::unique_ptr<PlatformServices> services_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<sdl::WindowApp> window_;
    std::unique_ptr<HeadlessDriver> driver_;
    std::unique_ptr<Autopilot> pilot_;
};

TEST_F(PartialRedrawScenesTest, TheGamesAnimationsLeaveTheFramesAWholeDrawingMakes) {
    Load(kGameSceneName);
    pilot_ = std::make_unique<Autopilot>(*driver_);
    Player* human = testfind::ElementAt(engine_->SceneRoot(), game_paths::SeatPath(0)).GetComponent<Player>();
    ASSERT_NE(human, nullptr);

    // The shuffle over the table: a deck of thirty cards, the still ones from the cache.
    const Seen shuffle = Frames("shuffle", 4.4f, 11);
    EXPECT_GT(shuffle.compared, 10);
    EXPECT_GT(shuffle.cached, 0);

    // The deal, then the trump panel opening over the dark overlay (round 1: the human
    // chooses).
    Element* panel = engine_->SceneRoot().Find(game_paths::kTrumpPanel);
    ASSERT_NE(panel, nullptr);
    const Seen trump = Frames("trump_panel", 8, 3, [&] {
        auto* group = panel->GetComponent<FadeGroup>();
        return panel->ActiveInHierarchy() && group && group->alpha >= 1;
    });
    EXPECT_GT(trump.compared, 3);
    EXPECT_GT(trump.wholeWindow, 0) << "the panel's fade covers the window";
    // Over the still table in the cache: compared too, the deck's edges and all.
    EXPECT_GT(trump.wholeFromCache, 0);
    // The overlay darkens the felt; it does not hide it (a plain quad that replaced what
    // was under it would be the same in both drawings).
    const sdl::PixelImage opened = window_->Capture();
    const uint32_t felt = opened.At(4, opened.height / 2);
    EXPECT_GE(sdl::Green(felt), 12) << std::hex << felt;
    EXPECT_GT(sdl::Green(felt), sdl::Red(felt)) << std::hex << felt;

    // A trick: the autopilot plays until the human's card has been played, then the
    // trick runs to its end frame by frame.
    ASSERT_TRUE(driver_->RunUntil(
        [&] {
            if (pilot_->IsGameOver()) return true;
            return pilot_->Step() == Autopilot::Action::PlayedCard;
        },
        600));
    ASSERT_FALSE(pilot_->IsGameOver());
    const Seen trick = Frames("trick", 3, 7);
    EXPECT_GT(trick.compared, 5);

    // The lobby after a game won past a level: stars fly to the bar, then the level-up
    // panel fades in over the whole window.
    XpSystem& xp = *XpSystem::instance;
    xp.SaveXp(xp.xpCountKey, 9);
    xp.SaveXpBeforeGame();
    xp.AddXpCount(20);
    Load(kLobbySceneName);
    const Seen stars = Frames("star_flight", 4, 9);
    EXPECT_GT(stars.compared, 10);
    EXPECT_GT(stars.wholeWindow, 0) << "the level-up panel's fade covers the window";
    EXPECT_GT(stars.wholeFromCache, 0);
}

}  // namespace
