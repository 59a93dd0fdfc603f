// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ease curves: plain functions from normalised time t in [0, 1] to progress.
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1.

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InExpo, OutExpo, InOutExpo, Flash };

// The ease of every tween that names none.
constexpr Ease kDefaultEase = Ease::OutQuad;

float EaseValue(Ease ease, float t);
const char* ToText(Ease ease);

}  // namespace engine
