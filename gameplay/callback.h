#pragma once
// A no-argument action run when an asynchronous step of the game flow ends.
#include <functional>

using Callback = std::function<void()>;
