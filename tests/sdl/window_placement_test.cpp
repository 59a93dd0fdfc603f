// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window was left: stored and read back, refused for a display that is gone,
// and used by a window that opens again on the same store.
#include "engine/sdl/window_placement.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/sdl/window_app.h"

namespace {

using namespace engine;
using engine::sdl::WindowPlacement;

TEST(WindowPlacement, ReadsBackWhatWasWrittenAndNothingWhenUnusable) {
    auto store = MakeMemoryPrefsStore();
    EXPECT_FALSE(sdl::ReadWindowPlacement(*store).has_value());
    sdl::WriteWindowPlacement(*store, {{40, 60, 1000, 600}, true, false});
    const auto read = sdl::ReadWindowPlacement(*store);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->normal.x, 40);
    EXPECT_EQ(read->normal.y, 60);
    EXPECT_EQ(read->normal.w, 1000);
    EXPECT_EQ(read->normal.h, 600);
    EXPECT_TRUE(read->maximised);
    EXPECT_FALSE(read->fullScreen);
    // A size no person left (a damaged row) is not used.
    sdl::WriteWindowPlacement(*store, {{0, 0, 10, 600}, false, false});
    EXPECT_FALSE(sdl::ReadWindowPlacement(*store).has_value());
}

TEST(WindowPlacement, APlaceCountsOnlyOnADisplayThatIsThere) {
    const SDL_Rect displays[] = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        SDL_Rect window;
        int displayCount;
        bool on;
    } cases[] = {
        {{100, 100, 800, 600}, 2, true},     // on the first
        {{2000, 50, 800, 600}, 2, true},     // on the second
        {{2000, 50, 800, 600}, 1, false},    // the second is gone
        {{-790, 100, 800, 600}, 2, false},   // only its right edge shows
        {{1900, 500, 800, 600}, 2, true},    // across both
        {{5000, 5000, 800, 600}, 2, false},  // nowhere
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdl::PlaceIsOnADisplay(c.window, displays, c.displayCount), c.on)
            << c.window.x << "," << c.window.y << " on " << c.displayCount;
}

TEST(WindowPlacement, AWindowOpensWhereItWasLeftAndRemembersAResize) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine engine;
    sdl::WriteWindowPlacement(engine.Prefs(), {{30, 40, 900, 500}, false, false});
    {
        sdl::WindowApp window(engine);
        sdl::WindowOptions options;
        options.hidden = true;
        options.vsync = false;
        options.renderDriver = "software";
        options.remembersPlacement = true;
        ASSERT_TRUE(window.Open(options));
        int w = 0, h = 0;
        SDL_GetWindowSize(window.Window(), &w, &h);
        EXPECT_EQ(w, 900);
        EXPECT_EQ(h, 500);
        SDL_SetWindowSize(window.Window(), 1000, 640);
        for (int i = 0; i < 5; ++i) window.Step(0.01);
    }
    const auto stored = sdl::ReadWindowPlacement(engine.Prefs());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->normal.w, 1000);
    EXPECT_EQ(stored->normal.h, 640);
}

}  // namespace
