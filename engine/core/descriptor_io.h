// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole reads and writes on a file descriptor: short counts and EINTR are taken
// care of, so a caller sees all of it or a failure (errno set; a read that meets
// the end of the file early fails with errno 0).
#include <cstddef>

namespace engine {

bool ReadAll(int fd, void* data, std::size_t size);
bool WriteAll(int fd, const void* data, std::size_t size);

}  // namespace engine
