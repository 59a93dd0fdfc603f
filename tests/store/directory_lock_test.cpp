// SPDX-License-Identifier: GPL-3.0-or-later
// The lock on the data directory, within one process (flock locks belong to an open
// file, so two acquisitions here conflict as two processes would).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/store/data_store.h"
#include "engine/store/directory_lock.h"
#include "tests/store/store_test_support.h"

namespace {

using engine::DirectoryLock;

TEST(DirectoryLock, OneHolderAtATime) {
    storetest::TempDir dir;
    {
        DirectoryLock first = DirectoryLock::Acquire(dir.Path());
        ASSERT_EQ(first.GetOutcome(), DirectoryLock::Outcome::Held) << first.Reason();
        const DirectoryLock second = DirectoryLock::Acquire(dir.Path());
        // A flock conflict shows even within one process because each Acquire opens the file anew.
        EXPECT_EQ(second.GetOutcome(), DirectoryLock::Outcome::InUse);
        EXPECT_FALSE(second.IsHeld());
        // The reason names the holder, which here is this very process.
        EXPECT_EQ(second.Reason(), "process " + std::to_string(getpid()));
        // Moving the lock keeps it held.
        DirectoryLock moved = std::move(first);
        EXPECT_EQ(DirectoryLock::Acquire(dir.Path()).GetOutcome(), DirectoryLock::Outcome::InUse);
    }
    EXPECT_EQ(DirectoryLock::Acquire(dir.Path()).GetOutcome(), DirectoryLock::Outcome::Held)
        << "released with its holder";
}

TEST(DirectoryLock, ItsDescriptorIsNotInherited) {
    storetest::TempDir dir;
    const DirectoryLock lock = DirectoryLock::Acquire(dir.Path());
    ASSERT_TRUE(lock.IsHeld());
    // The lock file's descriptor is the newest one this process opened for it.
    bool found = false;
    // Looks through this process's open descriptors, skipping the three standard ones, for the one
    // whose target is the lock file.
    for (int fd = 3; fd < 1024; ++fd) {
        char target[512] = {};
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        // readlink adds no terminator; the zeroed buffer and the byte held back supply it. Numbers
        // that are not open give -1 and are skipped.
        const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0 || std::string(target) != dir.Sub(DirectoryLock::kFileName)) continue;
        found = true;
        // A flock lasts until the last descriptor of its open file is closed, so a program started
        // from here that inherited this one could keep the directory locked after we exit.
        EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC) << "descriptor " << fd;
    }
    EXPECT_TRUE(found);
}

TEST(DirectoryLock, ALinkPlantedAsTheLockFileIsNotFollowed) {
    storetest::TempDir dir;
    const std::string elsewhere = dir.Sub("elsewhere");
    storetest::WriteFile(elsewhere, "keep me");
    ASSERT_EQ(symlink(elsewhere.c_str(), dir.Sub(DirectoryLock::kFileName).c_str()), 0);
    const DirectoryLock lock = DirectoryLock::Acquire(dir.Path());
    // Unusable is kept apart from InUse: no other process holds the directory, the lock file
    // itself cannot be used.
    EXPECT_EQ(lock.GetOutcome(), DirectoryLock::Outcome::Unusable);
    EXPECT_NE(lock.Reason().find(DirectoryLock::kFileName), std::string::npos) << lock.Reason();
    EXPECT_EQ(storetest::ReadFile(elsewhere), "keep me");
}

TEST(OpenDataStore, HoldsTheDirectoryWhileItLives) {
    storetest::TempDir dir;
    // The directory does not exist yet, but its parent does, so opening can make it even though it
    // is not the default.
    const engine::DataDirectoryChoice where{dir.Sub("data"), false};
    {
        engine::DataStore first = engine::OpenDataStore(where);
        ASSERT_EQ(first.outcome, engine::DataStore::Outcome::Ready) << first.reason;
        first.store->SetInt("k", 7);
        const engine::DataStore second = engine::OpenDataStore(where);
        EXPECT_EQ(second.outcome, engine::DataStore::Outcome::InUse);
        EXPECT_EQ(second.store, nullptr) << "a refused copy gets no store to write with";
    }
    engine::DataStore again = engine::OpenDataStore(where);
    ASSERT_EQ(again.outcome, engine::DataStore::Outcome::Ready);
    // Reading the 7 back shows that the value reached the disk and that the lock was free again
    // once the first store was destroyed.
    EXPECT_EQ(again.store->GetInt("k"), 7) << "the first store committed before letting go";
}

}  // namespace
