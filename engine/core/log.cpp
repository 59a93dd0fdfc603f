#include "engine/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/user_directories.h"

namespace engine {

bool MemoryLogSink::Contains(std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.text == text; });
}

size_t MemoryLogSink::Count(std::string_view text) const {
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(),
                                             [&](const Entry& e) { return e.text == text; }));
}

std::vector<std::string> MemoryLogSink::Lines() const {
    std::vector<std::string> out;
    for (const auto& e : entries)
        if (e.level == LogLevel::Line) out.push_back(e.text);
    return out;
}

std::vector<std::string> MemoryLogSink::Errors() const {
    std::vector<std::string> out;
    for (const auto& e : entries)
        if (e.level == LogLevel::Error) out.push_back(e.text);
    return out;
}

namespace logtext {
void AppendFloat(std::string& out, double v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}
}  // namespace logtext

std::string& Log::Buffer() {
    static std::string buffer;
    return buffer;
}

FileLogSink::FileLogSink(const std::string& path, bool verbose) : verbose_(verbose) {
    // Appending through a symbolic link planted where the log goes would write into
    // whatever file it names.
    const int fd = OpenWithoutFollowing(path, O_WRONLY | O_APPEND | O_CREAT);
    if (fd >= 0 && !(file_ = fdopen(fd, "a"))) close(fd);
}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
    const char* tag = level == LogLevel::Error ? "E " : "  ";
    if (file_) {
        std::fputs(tag, file_);
        std::fwrite(text.data(), 1, text.size(), file_);
        std::fputc('\n', file_);
    }
    if (verbose_) {
        std::fputs(tag, stderr);
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
}

}  // namespace engine
