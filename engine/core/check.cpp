// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/check.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif
#else
constexpr bool kSanitizerBuild = false;
#endif

// Made on first use, so a test program's handler installed while statics are being
// initialised is never overwritten by this one's initialisation.
CheckFailureHandler& Handler() {
    static CheckFailureHandler handler =
        kSanitizerBuild ? CheckFailureHandler(AbortOnCheckFailure) : CheckFailureHandler();
    return handler;
}

}  // namespace

void CheckFailed(std::string_view message) {
    Log::Error(message);
    // A copy: the handler may install another one.
    if (CheckFailureHandler handler = Handler()) handler(message);
}

void SetCheckFailureHandler(CheckFailureHandler handler) { Handler() = std::move(handler); }

void AbortOnCheckFailure(std::string_view message) {
    std::fprintf(stderr, "quorvel: broken rule: %.*s\n", static_cast<int>(message.size()),
                 message.data());
    std::fflush(stderr);
    std::abort();
}

ScopedCheckFailureHandler::ScopedCheckFailureHandler(CheckFailureHandler handler)
    : previous_(std::exchange(Handler(), std::move(handler))) {}

ScopedCheckFailureHandler::~ScopedCheckFailureHandler() { Handler() = std::move(previous_); }

}  // namespace engine
