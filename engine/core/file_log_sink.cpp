// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/file_log_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/descriptor_io.h"
#include "engine/core/user_directories.h"

namespace engine {

// Gathers log lines in one string and writes them in batches to a file opened for appending, to
// standard error, or to both. Write adds a tagged line; a Flush, an error line or a full buffer
// leads to WriteOut, which empties the string and then checks the file's size. The constructor
// opens and rotates before it writes the header, so the header goes into the new file.
FileLogSink::FileLogSink(FileLogOptions options)
    : options_(std::move(options)), lastWrite_(std::chrono::steady_clock::now()) {
    Open();
    RotateIfFull();
    if (!options_.header.empty()) {
        Append("", options_.header);
        WriteOut();
    }
}

FileLogSink::~FileLogSink() {
    WriteOut();
    if (fd_ >= 0) ::close(fd_);
}

void FileLogSink::Open() {
    if (options_.path.empty()) return;
    fd_ = OpenWithoutFollowing(options_.path, O_WRONLY | O_CREAT | O_APPEND);
    struct stat info{};
    if (fd_ >= 0 && (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd_);
        fd_ = -1;
        errno = EINVAL;
        problem_ = options_.path + " is not a regular file";
        return;
    }
    if (fd_ < 0) {
        problem_ = options_.path + ": " + std::strerror(errno);
        return;
    }
    // The file is appended to, so what earlier runs left in it counts towards the limit.
    size_ = static_cast<uint64_t>(info.st_size);
}

void FileLogSink::RotateIfFull() {
    if (fd_ < 0 || size_ <= options_.rotateBytes) return;
    // Another game sharing this log may have rotated it already: then the name
    // holds its new file, which is only opened.
    struct stat ours{}, named{};
    const bool stillNamed = ::fstat(fd_, &ours) == 0 && ::lstat(options_.path.c_str(), &named) == 0 &&
                            ours.st_dev == named.st_dev && ours.st_ino == named.st_ino;
    // If the rename fails, Open finds the same file again and lines go on being appended to it.
    if (stillNamed) std::rename(options_.path.c_str(), (options_.path + ".1").c_str());
    ::close(fd_);
    fd_ = -1;
    size_ = 0;
    Open();
}

void FileLogSink::Append(std::string_view tag, std::string_view text) {
    pending_.append(tag);
    pending_.append(text);
    pending_.push_back('\n');
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
    Append(Tag(level), text);
    if (level == LogLevel::Error || pending_.size() >= kFlushBytes) WriteOut();
}

void FileLogSink::Flush() {
    if (pending_.empty()) return;
    if (options_.flushInterval > 0 &&
        std::chrono::steady_clock::now() - lastWrite_ < std::chrono::duration<double>(options_.flushInterval))
        return;
    WriteOut();
}

void FileLogSink::WriteOut() {
    if (pending_.empty()) return;
    if (options_.copyToStandardError) WriteAll(STDERR_FILENO, pending_.data(), pending_.size());
    if (fd_ >= 0) {
        if (WriteAll(fd_, pending_.data(), pending_.size())) {
            size_ += pending_.size();
        } else if (problem_.empty()) {
            problem_ = options_.path + ": " + std::strerror(errno);
        }
    }
    // Cleared even after a failed write, so a full disk cannot make the buffer grow without end.
    pending_.clear();
    if (options_.flushInterval > 0) lastWrite_ = std::chrono::steady_clock::now();
    // Checked after the batch, which therefore stays whole in one file: with a limit of 1000
    // bytes, a file at 990 takes a batch of 50 and is renamed at 1040.
    RotateIfFull();
}

}  // namespace engine
