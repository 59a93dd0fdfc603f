// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A short notice: a dark strip with one line of text in the lower middle of the
// screen, drawn over everything (on the persistent root), that fades out by itself.
// It sits like a phone's toast: above a bottom row of buttons and below the middle,
// clear of a header (the lobby's XP bar) and of a centred button.
#include <string>

#include "engine/core/math.h"

namespace engine {

class Element;
class Engine;

// Shows `text` for about `seconds`, then fades it out and frees it. A new notice
// replaces one that is still showing. Returns the notice's element.
Element& ShowNotice(Engine& engine, const std::string& text, float seconds = 2.0f);

inline constexpr const char* kNoticeName = "Notice";
inline constexpr Vec2 kNoticeSize{900, 90};
// From the canvas's bottom edge to the notice's centre.
inline constexpr float kNoticeHeightAboveBottom = 270;

}  // namespace engine
