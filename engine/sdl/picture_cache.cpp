// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/picture_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/core/descriptor_io.h"
#include "engine/core/user_directories.h"

namespace engine::sdl {

namespace {

// The format's mark; a new layout gets a new one, so older entries are never read.
constexpr char kMagic[4] = {'Q', 'P', 'X', '2'};

struct Header {
    char magic[4];
    int32_t width, height;
    int32_t solid[8];  // the two boxes of OpaqueCross: x, y, w, h each
    // CRC-32 of this header (with this field 0) and the pixels: a damaged entry is
    // rasterised again rather than shown as noise.
    uint32_t checksum;
};

uint32_t Checksum(Header head, const PixelImage& image) {
    head.checksum = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(&head), sizeof head);
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(image.pixels.data()),
                  image.pixels.size() * sizeof(uint32_t));
    return static_cast<uint32_t>(crc);
}

std::mutex& DirectoryLock() {
    static std::mutex m;
    return m;
}

std::string& Directory() {
    static std::string dir;
    return dir;
}

}  // namespace

void SetPictureCacheDirectory(const std::string& directory) {
    std::lock_guard<std::mutex> lock(DirectoryLock());
    Directory() = directory;
}

std::string PictureCacheDirectory() {
    std::lock_guard<std::mutex> lock(DirectoryLock());
    return Directory();
}

std::string DefaultPictureCacheDirectory() {
    const std::string cache = DefaultUserDirectory(UserDirectoryKind::Cache);
    return cache.empty() ? cache : cache + "/pictures";
}

std::string PictureCacheEntry(const RasterJob& job) {
    const std::string dir = PictureCacheDirectory();
    if (dir.empty()) return {};
    std::ifstream in(job.path, std::ios::binary);
    if (!in) return {};
    const std::string svg((std::istreambuf_iterator<char>(in)), {});
    // FNV-1a over the format, the size and the picture's source.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(kMagic, sizeof kMagic);
    mix(&job.width, sizeof job.width);
    mix(&job.height, sizeof job.height);
    mix(svg.data(), svg.size());
    char name[64];
    std::snprintf(name, sizeof name, "-%dx%d-%016llx.px", job.width, job.height,
                  static_cast<unsigned long long>(h));
    return dir + "/" + job.name + name;
}

bool LoadCachedPicture(const std::string& entry, RasterJob& job) {
    if (entry.empty() || job.width <= 0 || job.height <= 0) return false;
    // Never waits and never follows a link: a named pipe, a device or a link planted
    // under the entry's name is passed over as if it were missing.
    const int fd = OpenWithoutFollowing(entry, O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    Header head{};
    PixelImage image(job.width, job.height);
    const size_t pixelBytes = image.pixels.size() * sizeof(uint32_t);
    struct stat info{};
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<uint64_t>(info.st_size) == sizeof head + pixelBytes &&
              ReadAll(fd, &head, sizeof head) && ReadAll(fd, image.pixels.data(), pixelBytes);
    close(fd);
    ok = ok && std::equal(kMagic, kMagic + 4, head.magic) && head.width == job.width &&
         head.height == job.height && head.checksum == Checksum(head, image);
    // The opaque boxes decide what the painter leaves undrawn under the picture: they
    // must lie inside it.
    for (int k = 0; ok && k < 2; ++k) {
        const int32_t* b = head.solid + 4 * k;
        ok = b[0] >= 0 && b[1] >= 0 && b[2] >= 0 && b[3] >= 0 && b[0] <= job.width - b[2] &&
             b[1] <= job.height - b[3];
    }
    if (!ok) return false;
    job.image = std::move(image);
    for (int k = 0; k < 2; ++k)
        job.solid[size_t(k)] = {head.solid[4 * k], head.solid[4 * k + 1], head.solid[4 * k + 2],
                                head.solid[4 * k + 3]};
    job.ok = true;
    job.error.clear();
    return true;
}

void StoreCachedPicture(const std::string& entry, const RasterJob& job) {
    if (entry.empty() || !job.ok || job.image.Empty()) return;
    const std::string dir = entry.substr(0, entry.rfind('/'));
    std::string reason;
    if (!PreparePrivateDirectory(dir, MissingParents::Create, reason)) return;
    Header head{};
    std::copy(kMagic, kMagic + 4, head.magic);
    head.width = job.image.width;
    head.height = job.image.height;
    for (int k = 0; k < 2; ++k) {
        const PixelBox& b = job.solid[size_t(k)];
        head.solid[4 * k] = b.x;
        head.solid[4 * k + 1] = b.y;
        head.solid[4 * k + 2] = b.w;
        head.solid[4 * k + 3] = b.h;
    }
    head.checksum = Checksum(head, job.image);
    // A new file of our own (never one planted under the temporary name), renamed
    // into place whole.
    const std::string temporary = entry + "." + std::to_string(getpid()) + ".tmp";
    const int fd = OpenWithoutFollowing(temporary, O_WRONLY | O_CREAT | O_EXCL);
    if (fd < 0) return;
    bool ok = WriteAll(fd, &head, sizeof head) &&
              WriteAll(fd, job.image.pixels.data(), job.image.pixels.size() * sizeof(uint32_t));
    ok = close(fd) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), entry.c_str()) != 0) unlink(temporary.c_str());
}

}  // namespace engine::sdl
