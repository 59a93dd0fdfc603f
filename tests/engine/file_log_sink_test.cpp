// SPDX-License-Identifier: GPL-3.0-or-later
// The app's log file: whole lines, written by the end of the frame (error lines at
// once), close-on-exec, never through a planted link, rotated past its limit.
#include "engine/core/file_log_sink.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;
using engine::FileLogOptions;
using engine::FileLogSink;
using engine::Log;
using engine::LogLevel;

// Each test puts a sink on a path in a fresh directory, writes lines, and compares the file's
// bytes, either while the sink is still open, to see what has already gone out, or after its scope
// has closed, to see what the destructor adds. Read opens the path anew on every call, and gives
// an empty string for a file it cannot open as well as for an empty one. Plain lines show up with
// two spaces in front and error lines with E and a space.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LogFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/quorvel-log-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ / "quorvel.log";
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Tests that are not about rotation take the default limit; the others pass a small one to
    // reach it quickly.
    FileLogOptions Options(uint64_t rotateBytes = engine::kLogRotateBytes) const {
        FileLogOptions o;
        o.path = path_.string();
        o.rotateBytes = rotateBytes;
        return o;
    }
    fs::path dir_, path_;
};

TEST_F(LogFile, LinesWaitForTheFlushErrorLinesGoAtOnce) {
    FileLogOptions options = Options();
    options.header = "== run";
    FileLogSink sink(options);
    ASSERT_TRUE(sink.IsOpen()) << sink.Problem();
    EXPECT_EQ(Read(path_), "== run\n");  // the header is out before the first frame
    sink.Write(LogLevel::Line, "__InitRound: mDealerIndex = 2");
    EXPECT_EQ(Read(path_), "== run\n");
    sink.Flush();
    EXPECT_EQ(Read(path_), "== run\n  __InitRound: mDealerIndex = 2\n");
    sink.Write(LogLevel::Line, "a line");
    // The error takes the waiting line out with it, ahead of itself, so the file keeps the order
    // of the writes.
    sink.Write(LogLevel::Error, "Interstitial ad is not ready yet.");
    EXPECT_EQ(Read(path_),
              "== run\n  __InitRound: mDealerIndex = 2\n  a line\nE Interstitial ad is not ready yet.\n");
}

TEST_F(LogFile, AFlushIntervalSpacesTheWritesOfFramesButNotOfErrors) {
    FileLogOptions options = Options();
    // An hour, so no Flush in this test comes due and both lines are still held back at the first
    // read.
    options.flushInterval = 3600;
    {
        FileLogSink sink(options);
        sink.Write(LogLevel::Line, "first");
        sink.Flush();
        sink.Write(LogLevel::Line, "second");
        sink.Flush();
        EXPECT_EQ(Read(path_), "");
        sink.Write(LogLevel::Error, "an error");
        EXPECT_EQ(Read(path_), "  first\n  second\nE an error\n");
        sink.Write(LogLevel::Line, "last");
    }
    // The last line had neither a due flush nor an error after it; closing the sink wrote it.
    EXPECT_EQ(Read(path_), "  first\n  second\nE an error\n  last\n");
}

// A component that writes lines in its Update, as the game's do.
struct Chatty : engine::Component {
    void Awake() override { WantUpdates(); }
    void Update() override { Log::Line("frame ", GetEngine().GetTime().frameCount); }
};

TEST_F(LogFile, EveryFrameEndsWithItsLinesInTheFile) {
    FileLogSink sink(Options());
    engine::ScopedLogSink scoped(&sink);
    // Declared last and so destroyed first, while the sink is still in place for anything logged
    // on the way down.
    engine::Engine engine;
    engine.SceneRoot().CreateChild("Chatty").AddComponent<Chatty>();
    // Nothing here calls Flush: the frame itself has to do so at its end, after the updates.
    engine.Frame(0.016f);
    EXPECT_EQ(Read(path_), "  frame 1\n");
    engine.Frame(0.016f);
    EXPECT_EQ(Read(path_), "  frame 1\n  frame 2\n");
}

TEST_F(LogFile, LongLinesAndManyLinesArriveWhole) {
    {
        // The limit is far above the roughly 8.4 million bytes written here, so no line is rotated
        // out of the file.
        FileLogSink sink(Options(uint64_t{1} << 40));
        // Lines longer than a stdio buffer, and enough of them to pass the early flush.
        for (int i = 0; i < 4000; ++i)
            sink.Write(LogLevel::Line, std::to_string(i) + ":" + std::string(100 + i % 9000, 'x'));
    }
    std::istringstream lines(Read(path_));
    std::string line;
    int i = 0;
    // Each line carries its number and a length that follows from it, so a lost, doubled or torn
    // line shows at its place. The count below catches a missing tail.
    for (; std::getline(lines, line); ++i)
        ASSERT_EQ(line, "  " + std::to_string(i) + ":" + std::string(100 + i % 9000, 'x'));
    EXPECT_EQ(i, 4000);
}

TEST_F(LogFile, TheDescriptorIsClosedOnExec) {
    FileLogSink sink(Options());
    int found = 0;
    DIR* fds = opendir("/proc/self/fd");
    ASSERT_NE(fds, nullptr);
    while (const dirent* e = readdir(fds)) {
        std::error_code ec;
        const fs::path target = fs::read_symlink(fs::path("/proc/self/fd") / e->d_name, ec);
        // Entries that are no links, such as the two dot entries, give an error and are passed
        // over, like descriptors of other files.
        if (ec || target != path_) continue;
        ++found;
        EXPECT_TRUE(fcntl(std::atoi(e->d_name), F_GETFD) & FD_CLOEXEC);
    }
    closedir(fds);
    // Without this count the test would also pass if the loop had found no descriptor to check.
    EXPECT_EQ(found, 1);
}

TEST_F(LogFile, APlantedLinkIsNotFollowed) {
    const fs::path elsewhere = dir_ / "someone-elses-file";
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the sink tries the link.
    std::ofstream(elsewhere) << "theirs\n";
    fs::create_symlink(elsewhere, path_);
    FileLogSink sink(Options());
    EXPECT_FALSE(sink.IsOpen());
    EXPECT_NE(sink.Problem().find(path_.string()), std::string::npos) << sink.Problem();
    // Writing to a sink that did not open has to be harmless, and even an error line must not
    // reach the linked file.
    sink.Write(LogLevel::Error, "an error line");
    EXPECT_EQ(Read(elsewhere), "theirs\n");
}

TEST_F(LogFile, AFullLogIsSetAsideAtTheStart) {
    // 2001 bytes against a limit of 1000, so the file is already too long when the sink opens it.
    std::ofstream(path_) << std::string(2000, 'o') << '\n';
    FileLogOptions options = Options(1000);
    options.header = "== second run";
    FileLogSink sink(options);
    EXPECT_EQ(Read(path_), "== second run\n");
    EXPECT_EQ(Read(dir_ / "quorvel.log.1"), std::string(2000, 'o') + "\n");
}

TEST_F(LogFile, ALongRunKeepsOnlyTheLastTwoLimits) {
    constexpr uint64_t kLimit = 10000;
    const std::string line(99, 'y');  // 102 bytes with its tag and newline
    {
        FileLogSink sink(Options(kLimit));
        // 1000 lines of 102 bytes are 102000 bytes, some ten times the limit, so the file set
        // aside is itself replaced several times.
        for (int frame = 0; frame < 1000; ++frame) {
            sink.Write(LogLevel::Line, line);
            sink.Flush();
        }
    }
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"quorvel.log", "quorvel.log.1"}));
    // A file grows past the limit by at most one flush before it is set aside.
    EXPECT_LE(fs::file_size(path_), kLimit + line.size() + 3);
    // 98 lines are 9996 bytes and 99 are 10098, so between these two bounds the file set aside can
    // hold 99 lines and no other number.
    EXPECT_GT(fs::file_size(dir_ / "quorvel.log.1"), kLimit);
    EXPECT_LE(fs::file_size(dir_ / "quorvel.log.1"), kLimit + line.size() + 3);
    // Whole lines on both sides of every rotation.
    for (const char* name : {"quorvel.log", "quorvel.log.1"}) {
        std::istringstream lines(Read(dir_ / name));
        for (std::string l; std::getline(lines, l);) ASSERT_EQ(l, "  " + line) << name;
    }
}

TEST_F(LogFile, StandardErrorGetsEveryLineUnrotated) {
    const fs::path errPath = dir_ / "stderr";
    // Keeps the real standard error reachable under another number, to be put back at the end.
    const int saved = dup(STDERR_FILENO);
    const int errFile = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(errFile, 0);
    dup2(errFile, STDERR_FILENO);
    close(errFile);
    std::string expected = "== run\n";
    {
        FileLogOptions options = Options(500);
        options.header = "== run";
        options.copyToStandardError = true;
        FileLogSink sink(options);
        for (int i = 0; i < 100; ++i) {
            // The remainder is 0 for 0, 10 and so on up to 90: ten error lines among ninety plain
            // ones.
            sink.Write(i % 10 ? LogLevel::Line : LogLevel::Error, "line " + std::to_string(i));
            expected += std::string(i % 10 ? "  " : "E ") + "line " + std::to_string(i) + "\n";
            sink.Flush();
        }
    }
    // Put back after the sink's scope has ended, so that whatever it still had to copy went to the
    // file.
    dup2(saved, STDERR_FILENO);
    close(saved);
    EXPECT_EQ(Read(errPath), expected);
    EXPECT_LT(fs::file_size(path_), expected.size());  // the file was rotated meanwhile
}

}  // namespace
