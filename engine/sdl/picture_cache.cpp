#include "engine/sdl/picture_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/core/user_directories.h"

namespace engine::sdl {

namespace {

constexpr char kMagic[4] = {'Q', 'P', 'X', '1'};

struct Header {
    char magic[4];
    int32_t width, height;
    int32_t solid[8];  // the two boxes of OpaqueCross: x, y, w, h each
};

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
    if (entry.empty()) return false;
    const int fd = OpenWithoutFollowing(entry, O_RDONLY);
    std::FILE* f = fd >= 0 ? fdopen(fd, "rb") : nullptr;
    if (!f) {
        if (fd >= 0) close(fd);
        return false;
    }
    Header head{};
    PixelImage image;
    bool ok = std::fread(&head, sizeof head, 1, f) == 1 &&
              std::equal(kMagic, kMagic + 4, head.magic) && head.width == job.width &&
              head.height == job.height && job.width > 0 && job.height > 0;
    if (ok) {
        image = PixelImage(job.width, job.height);
        ok = std::fread(image.pixels.data(), sizeof(uint32_t), image.pixels.size(), f) ==
                 image.pixels.size() &&
             std::fgetc(f) == EOF;
    }
    std::fclose(f);
    // The opaque boxes decide what the painter leaves undrawn under the picture: from
    // an entry damaged in a way that kept its length, they must at least lie inside it.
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
    const std::string temporary = entry + "." + std::to_string(getpid()) + ".tmp";
    // A fresh file of our own: never one that was there, nor a link planted in its place.
    unlink(temporary.c_str());
    const int fd = OpenWithoutFollowing(temporary, O_WRONLY | O_CREAT | O_EXCL);
    std::FILE* f = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!f) {
        if (fd >= 0) close(fd);
        return;
    }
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
    bool ok = std::fwrite(&head, sizeof head, 1, f) == 1 &&
              std::fwrite(job.image.pixels.data(), sizeof(uint32_t), job.image.pixels.size(), f) ==
                  job.image.pixels.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), entry.c_str()) != 0) std::remove(temporary.c_str());
}

}  // namespace engine::sdl
