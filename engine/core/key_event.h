// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A key press as the game sees it, whatever front end delivered it. The front end
// maps its own key codes onto these; headless tests build them directly. Escape is
// not here: it is the back key (Engine::PressBackKey).
#include <cstdint>

namespace engine {

enum class Key : uint8_t {
    Left, Right, Up, Down, Tab, Enter, Space,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F11, H, L, M, N, Q,
};

struct KeyEvent {
    Key key = Key::Enter;
    bool ctrl = false;
    bool shift = false;
    bool repeat = false;  // held down: the system repeats the press
};

// 1..9 for Digit1..Digit9 and 10 for Digit0 (the key after 9 on a keyboard row); 0 otherwise.
inline int RowNumberOf(Key key) {
    if (key == Key::Digit0) return 10;
    if (key >= Key::Digit1 && key <= Key::Digit9) return int(key) - int(Key::Digit1) + 1;
    return 0;
}

}  // namespace engine
