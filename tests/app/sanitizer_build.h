// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether this test program runs under the address sanitizer, which plays games about
// ten times slower: tests that repeat whole games then do fewer of them.
#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEL_TEST_UNDER_ASAN 1
#endif
#endif

namespace e2e {
#if defined(QUORVEL_TEST_UNDER_ASAN)
inline constexpr bool kSanitizerBuild = true;
#else
inline constexpr bool kSanitizerBuild = false;
#endif
}  // namespace e2e
