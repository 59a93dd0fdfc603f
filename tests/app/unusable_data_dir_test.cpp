// SPDX-License-Identifier: GPL-3.0-or-later
// A data directory where nothing can be kept is said in one line, and a headless run
// there does not start: it used to exit 0 with nothing said and nothing saved.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "tests/app/e2e_app.h"
#include "tests/app/quorvel_process.h"

namespace {

void ExpectRefused(const std::string& dir, const std::string& reason, const std::string& scratch) {
    SCOPED_TRACE(dir);
    const e2e::ProcessOutput run =
        e2e::RunQuorvel({"--headless", "--games", "2", "--data-dir", dir}, scratch);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "") << "no game was played";
    EXPECT_EQ(run.err, "quorvel: cannot keep progress in " + dir + ": " + reason + "\n");
}

TEST(UnusableDataDirectory, EachIsSaidInOneLineAndTheRunDoesNotStart) {
    e2e::TempDir scratch;
    const std::string file = scratch.Path() + "/a-file";
    std::ofstream(file) << "not a directory";
    const struct {
        std::string dir, reason;
    } cases[] = {
        {file, file + " exists and is not a directory"},
        {file + "/sub", "cannot create " + file + "/sub: Not a directory"},
        {"/proc/quorvel", "cannot create /proc/quorvel: No such file or directory"},
        {"/proc/self", "cannot create /proc/self/quorvel.lock: No such file or directory"},
        // Like mkdir: a named directory whose parent is missing is not made with its parents.
        {scratch.Path() + "/no/such", "cannot create " + scratch.Path() + "/no/such: No such file or directory"},
    };
    for (const auto& c : cases) ExpectRefused(c.dir, c.reason, scratch.Path());
    struct stat info{};
    EXPECT_NE(stat((scratch.Path() + "/no").c_str(), &info), 0) << "no parent was made";
}

TEST(UnusableDataDirectory, AReadOnlyFileSystem) {
    e2e::TempDir scratch;
    const std::string mountPoint = scratch.Path() + "/ro";
    ASSERT_EQ(mkdir(mountPoint.c_str(), 0700), 0);
    if (mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a read-only tmpfs here (needs root): " << std::strerror(errno);
    ExpectRefused(mountPoint, "cannot create " + mountPoint + "/quorvel.lock: Read-only file system",
                  scratch.Path());
    umount(mountPoint.c_str());
}

}  // namespace
