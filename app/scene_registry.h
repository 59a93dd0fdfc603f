// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The app's scenes: one table of names and builders, which registers them with an
// engine and tells the command line which names --scene accepts.
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace app {

struct AppSceneOptions {
    // The window: the expert's decisions on a worker thread (GameSceneOptions).
    bool expertOnWorker = false;
};
void RegisterAllScenes(engine::Engine& engine, const AppSceneOptions& options = {});
// The names of the scenes RegisterAllScenes registers, in the order it does.
std::vector<std::string_view> SceneNames();

}  // namespace app
