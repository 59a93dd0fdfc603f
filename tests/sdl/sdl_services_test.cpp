// SPDX-License-Identifier: GPL-3.0-or-later
// The window's share sheet and link opener: the clipboard through SDL, and links
// through SDL_OpenURL with a stand-in `xdg-open` first in PATH that writes down what
// it got: its arguments and every descriptor it was started with.
#include "engine/sdl/sdl_services.h"

#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/notice.h"

namespace {

namespace fs = std::filesystem;
using engine::sdl::SdlClipboardShareSheet;
using engine::sdl::SdlUrlOpener;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SdlShareSheet, PutsSubjectAndTextOnTheClipboardAndSaysSo) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    engine::Engine engine;
    engine::MemoryLogSink log;
    engine::ScopedLogSink scoped(&log);
    SdlClipboardShareSheet sheet;
    sheet.Share("Quorvel", "Let's play together!\nhttps://example.com/?id=x");
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "Quorvel\n\nLet's play together!\nhttps://example.com/?id=x");
    SDL_free(clip);
    EXPECT_TRUE(log.Contains("Share: copied to the clipboard."));
    EXPECT_NE(engine.PersistentRoot().Find(engine::kNoticeName), nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SdlShareSheet, ANoClipboardIsAnErrorLineAndNoNotice) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    engine::Engine engine;
    engine::MemoryLogSink log;
    engine::ScopedLogSink scoped(&log);
    SdlClipboardShareSheet().Share("Quorvel", "text");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Errors()[0].starts_with("Share: the clipboard did not take the text: "));
    EXPECT_EQ(engine.PersistentRoot().Find(engine::kNoticeName), nullptr);
}

// A stand-in `xdg-open` first in PATH: it lists the descriptors it was started with
// (their targets) and its arguments, then renames its note into place.
class StandInOpener : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/quorvel-opener-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        const fs::path script = dir_ / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "out=\"$QUORVEL_OPENER_OUT\"\n"
                                 "for f in /proc/$$/fd/*; do readlink \"$f\"; done > \"$out/fds.tmp\"\n"
                                 "printf '%s\\n' \"$@\" > \"$out/args.tmp\"\n"
                                 "mv \"$out/fds.tmp\" \"$out/fds.txt\"\n"
                                 "mv \"$out/args.tmp\" \"$out/args.txt\"\n";
        chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
        setenv("QUORVEL_OPENER_OUT", dir_.c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        unsetenv("QUORVEL_OPENER_OUT");
        fs::remove_all(dir_);
    }
    // Waits for the stand-in (real time: it is another program).
    std::string WaitFor(const std::string& name) {
        const fs::path p = dir_ / name;
        for (int i = 0; i < 500 && !fs::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ReadFile(p);
    }
    fs::path dir_;
    std::string oldPath_;
};

TEST_F(StandInOpener, HandsTheLinkOverAloneWithOnlyTheStandardDescriptors) {
    // A descriptor of ours that nobody marked close-on-exec, as a font or a sound
    // file opened by a library would be.
    const fs::path marker = dir_ / "marker-file";
    std::ofstream(marker) << "x";
    const int open = ::open(marker.c_str(), O_RDONLY);
    ASSERT_GE(open, 3);
    const std::string url = "https://example.com/a;b&c|d$(touch${IFS}pwned)`id`";
    EXPECT_TRUE(SdlUrlOpener().Open(url));
    EXPECT_EQ(WaitFor("args.txt"), url + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
    const std::string fds = WaitFor("fds.txt");
    EXPECT_EQ(fds.find("marker-file"), std::string::npos) << fds;
    ::close(open);
    // Nothing is left for us to reap: no child of ours, running or dead.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(StandInOpener, OtherSchemesAreRefusedWithoutStartingAnything) {
    engine::MemoryLogSink log;
    engine::ScopedLogSink scoped(&log);
    EXPECT_FALSE(SdlUrlOpener().Open("http://example.com"));
    EXPECT_FALSE(SdlUrlOpener().Open("file:///etc/passwd"));
    EXPECT_EQ(log.Count("Open URL: refused a link that is not https."), 2u);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(dir_ / "args.txt"));
}

}  // namespace
