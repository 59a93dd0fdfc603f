// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Always-on checks for rules that must hold wherever data enters a flow (a card index
// inside the hand, a seat index inside the table, a card the seat may play).
//
// A broken rule is reported where it happens: an error line that names the mistake,
// then the failure handler. The release handler returns, and the caller goes on as
// well as it can (a table that can then no longer move is reported by its flow watch,
// flow_watch.h). Sanitizer builds abort; test programs install the aborting handler
// for the whole program, and a test that provokes a failure on purpose swaps in one
// that records it.
//
// Usage: if (!engine::Check(index < size, "__SendPlayingCard 1: no card at index ", index))
//            return;
// The message is only built when the check fails.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

using CheckFailureHandler = std::function<void(std::string_view message)>;

// Writes the error line and runs the failure handler.
void CheckFailed(std::string_view message);

// True when `holds`; otherwise reports the joined message and returns false.
template <typename... Parts>
bool Check(bool holds, const Parts&... parts) {
    if (holds) [[likely]]
        return true;
    CheckFailed(Log::Join(parts...));
    return false;
}

// The handler in use; the default returns (aborts in sanitizer builds).
void SetCheckFailureHandler(CheckFailureHandler handler);
// Writes the message to standard error and aborts.
void AbortOnCheckFailure(std::string_view message);

// Installs a handler for its own lifetime and puts the previous one back after.
class ScopedCheckFailureHandler {
public:
    explicit ScopedCheckFailureHandler(CheckFailureHandler handler);
    ~ScopedCheckFailureHandler();
    ScopedCheckFailureHandler(const ScopedCheckFailureHandler&) = delete;
    ScopedCheckFailureHandler& operator=(const ScopedCheckFailureHandler&) = delete;

private:
    CheckFailureHandler previous_;
};

}  // namespace engine
