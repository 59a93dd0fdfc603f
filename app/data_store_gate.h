// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening the app's store, and telling the person when progress cannot be kept:
// another copy holds the data directory, or nothing can be written there.
#include <functional>
#include <string>

#include "engine/store/data_store.h"

namespace engine {
class Engine;
}

namespace app {

// How the person is told, and whether the run may go on without saving.
enum class StoreAudience {
    Terminal,  // --headless: one line on standard error; the run stops
    Picture,   // --screenshot: one line on standard error; the picture is still taken
    Window,    // a message box (and the line): the person decides to go on or quit
};

// "quorvel: cannot keep progress in DIR: REASON"
std::string CannotKeepProgressLine(const std::string& directory, const std::string& reason);
// "quorvel: the data directory DIR is in use by another copy of quorvel (HOLDER)"
std::string DirectoryInUseLine(const std::string& directory, const std::string& holder);

struct GateResult {
    engine::DataStore data;
    bool goOn = false;  // false: exit with status 1, the person has been told
};

// `dataDirOption` is --data-dir (empty for the default). With a window, a message box
// asks whether to play without saving; `askWindow` shows it and returns true for
// going on (tests and builds without a window replace it).
using WindowQuestion = std::function<bool(const std::string& line, bool canGoOn)>;
GateResult OpenStoreOrExplain(const std::string& dataDirOption, StoreAudience audience,
                              const WindowQuestion& askWindow = {});

// Tells the person once, on standard error (and with a notice on the screen when
// `onScreen`), when saving starts to fail later on.
void ReportSaveProblems(engine::Engine& engine, const std::string& directory, bool onScreen);

inline constexpr const char* kSaveProblemNotice = "Your progress cannot be saved right now";

}  // namespace app
