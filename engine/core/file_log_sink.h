// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The app's log file: the diagnostic lines of every run, and a copy on standard
// error when asked for (--verbose).
//
// Lines are gathered in memory and written whole, with one write() per flush: at
// the end of every frame (Engine::Frame calls Log::Flush), at once for an error
// line, when a frame's lines pass kFlushBytes, and when the sink goes away. A line
// is never cut, and a crash loses at most the lines of the frame it happened in.
// Runs on the virtual clock (headless games) make thousands of frames a second; for
// them `flushInterval` lets a frame's end write only when that much real time has
// passed since the last write (a write per frame there costs a quarter of the run).
//
// The file is opened close-on-exec (a helper program started later never holds it)
// and without following a symbolic link at its last step. When it has grown past
// `rotateBytes` (at the start, or while a long run writes) it is renamed to
// "<path>.1", replacing the previous one, and a new file is begun: the log of one
// person never holds more than about two limits. Standard error gets every line,
// unrotated.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

inline constexpr uint64_t kLogRotateBytes = 8ull * 1024 * 1024;

struct FileLogOptions {
    std::string path;              // empty: no file (standard error only, when asked)
    bool copyToStandardError = false;
    uint64_t rotateBytes = kLogRotateBytes;
    // Seconds of real time between writes at the end of frames; 0: every frame.
    double flushInterval = 0;
    // The run's first line (without its newline); not written when empty.
    std::string header;
};

class FileLogSink final : public LogSink {
public:
    // A frame's lines are written early once they pass this many bytes.
    static constexpr size_t kFlushBytes = 256 * 1024;

    explicit FileLogSink(FileLogOptions options);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    void Write(LogLevel level, std::string_view text) override;
    // The end of a frame: writes what was gathered (see flushInterval).
    void Flush() override;
    // Writes what was gathered now.
    void WriteOut();

    bool IsOpen() const { return fd_ >= 0; }
    // Why the file could not be opened or written (empty while all is well).
    const std::string& Problem() const { return problem_; }
    // The line prefix of each level in the file: "  " for a line, "E " for an error.
    static std::string_view Tag(LogLevel level) { return level == LogLevel::Error ? "E " : "  "; }

private:
    void Open();
    void RotateIfFull();
    void Append(std::string_view tag, std::string_view text);

    FileLogOptions options_;
    int fd_ = -1;
    uint64_t size_ = 0;
    std::chrono::steady_clock::time_point lastWrite_{};
    std::string pending_;
    std::string problem_;
};

}  // namespace engine
