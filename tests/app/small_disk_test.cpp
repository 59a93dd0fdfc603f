// SPDX-License-Identifier: GPL-3.0-or-later
// Progress on a nearly full disk: on a 1 MB file system the write-ahead log used to
// grow until the disk was full, after which every commit failed and the games were
// lost without a word. The file system is a tmpfs of 1 MB made for the test (the
// tests are skipped, with a message, where it cannot be mounted).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/data_store_gate.h"
#include "common/player_stats_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/data_store.h"
#include "engine/core/notice.h"
#include "engine/core/widgets.h"
#include "tests/app/e2e_app.h"
#include "tests/app/quorvel_process.h"
#include "tests/support/element_at.h"

namespace {

// A tmpfs of 1 MB, unmounted when done.
class SmallDisk {
public:
    SmallDisk() : path_(scratch_.Path() + "/small") {
        // An early return leaves mounted_ false and why_ at its initial text; a failed mount
        // replaces that text with the system's error.
        if (mkdir(path_.c_str(), 0700) != 0) return;
        if (mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=1M,mode=0700") == 0)
            mounted_ = true;
        else
            why_ = std::strerror(errno);
    }
    ~SmallDisk() {
        // MNT_DETACH takes the mount away even while a file on it is still open. This body runs
        // before scratch_ is destroyed, so the mount is gone from inside that directory by then.
        if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const std::string& Path() const { return path_; }
    // Lies outside the small mount, so the output files of a child run take no room from the store
    // under test.
    const std::string& Scratch() const { return scratch_.Path(); }

    // Fills what is left of it; returns false when nothing could be written.
    bool Fill() {
        const int fd = open((path_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return false;
        const std::string block(4096, 'f');
        size_t written = 0;
        while (write(fd, block.data(), block.size()) > 0) written += block.size();
        close(fd);
        return written > 0;
    }
    // The space comes back at once, because Fill has already closed the file.
    void Empty() { unlink((path_ + "/filler").c_str()); }

private:
    // Must stay before path_, which the constructor builds from it.
    e2e::TempDir scratch_;
    std::string path_;
    bool mounted_ = false;
    std::string why_ = "cannot make the mount point";
};

class SmallDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!disk_.Mounted()) GTEST_SKIP() << "cannot mount a 1 MB tmpfs here (needs root): " << disk_.Why();
    }
    // A subdirectory, so the filler file lies beside the store's files and never among them.
    std::string Dir() const { return disk_.Path() + "/data"; }
    // The store as the app opens it; the directory stays held until the test ends.
    std::unique_ptr<engine::PrefsStore> OpenStore() {
        engine::DataStore data = engine::OpenDataStore({Dir(), false});
        EXPECT_EQ(data.outcome, engine::DataStore::Outcome::Ready) << data.reason;
        // Moved into the fixture because the local result dies on return, and the lock with it.
        lock_ = std::move(data.lock);
        return std::move(data.store);
    }

    // Members are destroyed in reverse order: the lock goes first and the disk last, and log_
    // outlives scoped_, which holds its address.
    SmallDisk disk_;
    engine::MemoryLogSink log_;
    engine::ScopedLogSink scoped_{&log_};
    engine::DirectoryLock lock_;
};

// Opens the store afresh, so it counts what reached the disk; a missing counter reads as 0.
int GamesCompleted(const std::string& dir) {
    auto store = engine::OpenPrefsStore(dir);
    const auto keys = PlayerStatsManager::DefaultKeys();
    return store->GetInt(keys[static_cast<size_t>(Statistics::GAME_COMPLETE)], 0);
}

TEST_F(SmallDiskTest, HeadlessGamesOnAOneMegabyteDiskAreAllKept) {
    const std::string dir = Dir();
    constexpr int kGames = 100;
    const e2e::ProcessOutput run = e2e::RunQuorvel(
        {"--headless", "--games", std::to_string(kGames), "--seed", "12", "--data-dir", dir},
        disk_.Scratch());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(GamesCompleted(dir), kGames);
}

// Frames that each write far more than the little room a checkpoint can free.
void WriteMoreThanFits(engine::Engine& engine) {
    // Each frame replaces the same key with 100000 bytes of another letter, so every frame has a
    // real change to commit. The last one, frame 9, leaves 'a' + 9 = 'j'.
    for (int frame = 0; frame < 10; ++frame) {
        engine.Prefs().SetString("big", std::string(100000, static_cast<char>('a' + frame)));
        engine.Prefs().SetInt("frame", frame);
        engine.Frame(0.016f);
    }
}

TEST_F(SmallDiskTest, AFullDiskIsToldOnceAndTheCommitIsRetriedNextFrame) {
    {
        engine::Engine engine(OpenStore());
        std::vector<std::string> told;
        engine.SetSaveProblemHandler([&told](const std::string& problem) { told.push_back(problem); });
        engine.Prefs().SetInt("before", 1);
        // Committed while there is still room, so a later message can only come from the full
        // disk.
        engine.Frame(0.016f);
        ASSERT_TRUE(told.empty());

        ASSERT_TRUE(disk_.Fill());
        WriteMoreThanFits(engine);
        ASSERT_EQ(told.size(), 1u) << "told once, not at every failing frame";
        EXPECT_NE(told[0].find("saving failed"), std::string::npos) << told[0];
        EXPECT_NE(engine.Prefs().SaveProblem(), "") << "still failing";

        disk_.Empty();
        // Nothing is set after the room is freed, so this frame can only commit what the failing
        // frames left pending.
        engine.Frame(0.016f);
        EXPECT_EQ(engine.Prefs().SaveProblem(), "") << "the next frame's commit made it";
        EXPECT_EQ(told.size(), 1u);
    }
    // The engine's block has closed, so these values are read back from the disk. The default of
    // -1 tells a missing "frame" from frame 0.
    auto store = engine::OpenPrefsStore(Dir());
    EXPECT_EQ(store->GetInt("before"), 1);
    EXPECT_EQ(store->GetInt("frame", -1), 9);
    EXPECT_EQ(store->GetString("big"), std::string(100000, 'j'));
}

TEST_F(SmallDiskTest, TheWindowShowsANoticeOnceAndTheTerminalGetsTheSentence) {
    const std::string dir = Dir();
    engine::Engine engine(OpenStore());
    app::ReportSaveProblems(engine, dir, /*onScreen=*/true);
    ASSERT_TRUE(disk_.Fill());
    testing::internal::CaptureStderr();
    WriteMoreThanFits(engine);
    const std::string err = testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(err.rfind("quorvel: cannot keep progress in " + dir + ": saving failed (", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    const engine::Element* notice = engine.PersistentRoot().Find(engine::kNoticeName);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(testfind::ComponentAt<engine::TextLabel>(*notice, "Text").Text(), app::kSaveProblemNotice);
    // Makes room again before the engine, a local, is destroyed.
    disk_.Empty();
}

TEST_F(SmallDiskTest, AHeadlessRunThatCannotSaveSaysSoAndFails) {
    const std::string dir = Dir();
    // With room to spare the same command succeeds, so the failure below comes from the full disk.
    ASSERT_EQ(e2e::RunQuorvel({"--headless", "--games", "1", "--data-dir", dir}, disk_.Scratch()).status, 0);
    ASSERT_TRUE(disk_.Fill());
    const e2e::ProcessOutput run =
        e2e::RunQuorvel({"--headless", "--games", "20", "--data-dir", dir}, disk_.Scratch());
    // Exactly 1, since 126 or 127 would mean the child never started the program and -1 that it
    // did not exit by itself.
    EXPECT_EQ(run.status, 1);
    const std::string start = "quorvel: cannot keep progress in " + dir + ": ";
    EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
}

}  // namespace
