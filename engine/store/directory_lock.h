// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// DirectoryLock: one process at a time keeps its files in a directory.
//
// Each process holds its whole store in memory and writes its own view back, so two
// on one directory would overwrite each other's progress. The lock is flock(2) on a
// file in the directory: the kernel releases it when the process ends in any way
// (a SIGKILL too), so a dead holder never blocks the next start. The descriptor is
// close-on-exec: a program we start never inherits the lock.
#include <string>

namespace engine {

class DirectoryLock {
public:
    enum class Outcome {
        Held,       // this process now holds the directory
        InUse,      // another process holds it; `holder` names it when known
        Unusable,   // the lock file cannot be made in the directory (reason says why)
    };

    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(DirectoryLock&& other) noexcept;
    DirectoryLock& operator=(DirectoryLock&& other) noexcept;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // Takes the lock on the existing `directory` without waiting.
    static DirectoryLock Acquire(const std::string& directory);

    Outcome GetOutcome() const { return outcome_; }
    bool IsHeld() const { return fd_ >= 0; }
    // For InUse: "process N" as the holder wrote it, or empty; for Unusable: why.
    const std::string& Reason() const { return reason_; }

    static constexpr const char* kFileName = "quorvel.lock";

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unusable;
    std::string reason_;
};

}  // namespace engine
