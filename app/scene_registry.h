#pragma once
// Registers every scene of the app with an engine.
#include "engine/core/engine.h"

namespace app {

void RegisterAllScenes(engine::Engine& engine);

}  // namespace app
