// SPDX-License-Identifier: GPL-3.0-or-later
// The sdl test program's leak-checker suppressions (the sanitizer build).
#include "engine/sdl/leak_suppressions.h"
