// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's way of saying that progress cannot be kept, before the game starts.
#include <string>

namespace app {

// Shows `line` in a message box with a Quit button and, when `canGoOn`, a "Play
// without saving" button. True only when the person chose to play on; false when
// they quit, closed the box, or no box could be shown.
bool AskAboutProgress(const std::string& line, bool canGoOn);

}  // namespace app
