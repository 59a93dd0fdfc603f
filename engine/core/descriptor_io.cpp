// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/descriptor_io.h"

#include <unistd.h>

#include <cerrno>

namespace engine {

// Repeats read or write until the full size has passed, moving the pointer on by each partial
// count; size 0 succeeds without a system call.
bool ReadAll(int fd, void* data, std::size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        // read does not set errno at the end of the file, so a value left by an earlier call would
        // look like the cause.
        if (n == 0) errno = 0;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace engine
