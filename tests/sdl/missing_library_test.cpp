// SPDX-License-Identifier: GPL-3.0-or-later
// A library the front end loads on first use that is not installed is named on the
// terminal, with what is lost and the package that brings it, in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/sdl/dynamic_library.h"

namespace {

TEST(MissingLibrary, IsNamedOnTheTerminalWithItsPackage) {
    const engine::sdl::LibraryNeed need{"libquorvel-absent.so.9", "quorvel-absent", "pictures are drawn as magenta boxes"};
    std::string error;
    ::testing::internal::CaptureStderr();
    const bool loaded = engine::sdl::LoadNeededLibrary(need, error, [](auto) {});
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(loaded);
    EXPECT_NE(terminal.find("libquorvel-absent.so.9"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("pictures are drawn as magenta boxes"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("apt install quorvel-absent"), std::string::npos) << terminal;
    EXPECT_EQ(std::count(terminal.begin(), terminal.end(), '\n'), 1) << terminal;
}

}  // namespace
