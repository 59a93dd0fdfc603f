// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/user_directories.h"

namespace engine {
namespace {

// The holder's process id, as the holder wrote it; empty when unreadable.
std::string ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string holder(text, static_cast<size_t>(n));
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    if (holder.empty() || holder.find_first_not_of("0123456789") != std::string::npos) return {};
    return "process " + holder;
}

void WriteHolder(int fd) {
    const std::string text = std::to_string(getpid()) + "\n";
    // Only a courtesy for the message of a second copy: failing to write it is harmless.
    if (ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] const ssize_t written = pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) close(fd_);
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept
    : fd_(other.fd_), outcome_(other.outcome_), reason_(std::move(other.reason_)) {
    other.fd_ = -1;
}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = other.fd_;
        outcome_ = other.outcome_;
        reason_ = std::move(other.reason_);
        other.fd_ = -1;
    }
    return *this;
}

DirectoryLock DirectoryLock::Acquire(const std::string& directory) {
    DirectoryLock lock;
    const std::string path = directory + "/" + kFileName;
    const int fd = OpenWithoutFollowing(path, O_RDWR | O_CREAT);
    if (fd < 0) {
        lock.reason_ = "cannot create " + path + ": " + std::strerror(errno);
        return lock;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        WriteHolder(fd);
        lock.fd_ = fd;
        lock.outcome_ = Outcome::Held;
        return lock;
    }
    const int error = errno;
    if (error == EWOULDBLOCK) {
        lock.outcome_ = Outcome::InUse;
        lock.reason_ = ReadHolder(fd);
        close(fd);
        return lock;
    }
    // A file system without flock (some network mounts): nothing can be enforced there,
    // and refusing to start would be worse than running unguarded.
    Log::Error("DirectoryLock: cannot lock ", path, " (", std::strerror(error),
               "); another copy of the game on this directory would not be noticed");
    lock.fd_ = fd;
    lock.outcome_ = Outcome::Held;
    return lock;
}

}  // namespace engine
