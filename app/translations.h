// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts in the reader's language: gettext's catalogue "quorvel", plugged into the
// engine's text catalogue (engine/core/text_catalog.h).
#include <string>

namespace app {

// Where the compiled catalogues are: $QUORVEL_LOCALE_DIR (the build tree's, for tests
// and the play script), else ../share/locale beside the program.
std::string FindLocaleDirectory();

// Chooses the language and turns translation on; call once at start, before any scene
// is built. `languageSetting` (the stored setting; empty: none) comes before the
// environment, which gettext reads as always: LANGUAGE, then LC_ALL, LC_MESSAGES, LANG.
// Returns the language in use ("" for the written English).
std::string StartTranslations(const std::string& languageSetting);

}  // namespace app
