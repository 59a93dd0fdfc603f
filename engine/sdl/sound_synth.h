// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's three sound effects, synthesised at start instead of shipped as files:
// "card_play" (a short papery snap), "player_turn" (a soft two-note chime) and
// "trick_win" (a rising four-note arpeggio). Mono float samples in [-1, 1].
#include <functional>
#include <string_view>
#include <vector>

namespace engine::sdl {

const std::vector<std::string_view>& SynthesisedEffectNames();
// Empty for an unknown name. `betweenNotes`, when given, is called after each note of
// a chime (a millisecond or so of work apiece): where the work may rest (background_pace.h).
std::vector<float> SynthesiseEffect(std::string_view name, int sampleRate,
                                    const std::function<void()>& betweenNotes = {});

}  // namespace engine::sdl
