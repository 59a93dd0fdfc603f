// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test hook of the desktop app, off unless the environment asks for it: a program
// outside (tests/sdl/xvfb_click_test.sh) plays a game in the real window through
// real mouse clicks, and needs to know where to click.
//
//   QUORVEL_CLICK_TARGETS=SceneName   the window starts in that scene (not the splash)
//   QUORVEL_CLICK_CLOCK=k             the game clock runs k times real time (default 1)
//
// At real time the loop sleeps as the window's own does (scripts/measure_game.sh
// measures what a game costs through this hook), waking early only to write targets
// that have settled.
//
// Whenever the screen has settled on something the human must answer, a block is
// written to the output, in window points (the coordinates of the window's mouse
// events), the preferred target first:
//
//   TARGET <block> <kind> <x> <y> <element path>
//   READY <block>
//
// Kinds, by what is on the screen (the first that applies):
//   close   the interstitial advertisement's close button
//   quit    the back panel's quit button (the lobby's quits the app), then stay
//   next | lobby   the score card's next-round button; at the game's end its lobby
//           button, then play again (the line "GAMEOVER <title>" comes first, once)
//   confirm the trump panel's confirm button once a suit is ticked, else
//   suit    the four suit buttons
//   take | give    during a trade, the other seat's cards to take, or the human's own
//           cards still to give
//   card    on the human's turn, the cards of the row that are not darkened
// Only points where a click really reaches the element are listed. When the keyboard
// can reach the preferred target, the keys that press it follow (xdotool's key names:
// the digit of a card of the row, or Right presses to it from the focus and Return):
//
//   KEYS <block> <key> <key> ...
//
// "SCENE <name>" is written when the scene changes, "SHOWN LastTrickPanel" and
// "HIDDEN LastTrickPanel" when the last trick's view has come up or begins to go.
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/engine.h"

namespace engine::sdl {
class WindowApp;
}

namespace app {

struct ClickTargetOptions {
    std::string startScene;
    float clockSpeed = 1;
};

// Set when QUORVEL_CLICK_TARGETS names a scene.
std::optional<ClickTargetOptions> ClickTargetOptionsFromEnvironment();

// Runs the window's loop as WindowApp::Run does, reporting targets to `out` and
// running the clock at the asked speed, until the app is asked to quit.
void RunWithClickTargets(engine::sdl::WindowApp& window, engine::Engine& engine, const ClickTargetOptions& options,
                         std::ostream& out);

}  // namespace app
