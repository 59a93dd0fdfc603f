// SPDX-License-Identifier: GPL-3.0-or-later
// Rasterised pictures kept on disk between runs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sdl/picture_cache.h"
#include "engine/sdl/sprite_atlas.h"
#include "engine/sdl/svg_raster.h"

namespace {

using namespace engine::sdl;
namespace fs = std::filesystem;

class PictureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quorvel-pictures-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "svg");
        // A picture of our own, so the test can change it.
        svg_ = (dir_ / "svg" / "square.svg").string();
        WriteSvg("#ff0000");
        SetPictureCacheDirectory((dir_ / "cache").string());
    }
    void TearDown() override {
        SetPictureCacheDirectory("");
        fs::remove_all(dir_);
    }
    void WriteSvg(const std::string& color) {
        std::ofstream(svg_) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' "
                               "viewBox='0 0 10 10'><rect width='10' height='10' fill='"
                            << color << "'/></svg>\n";
    }
    RasterJob Job() const { return {"square", svg_, 16, 12, {}, {}, false, {}}; }
    RasterJob Run() const {
        std::vector<RasterJob> jobs{Job()};
        RasterizeJobs(jobs, 1);
        return jobs[0];
    }
    size_t Entries() const {
        size_t n = 0;
        if (fs::exists(dir_ / "cache"))
            for (const auto& e : fs::directory_iterator(dir_ / "cache")) n += e.path().extension() == ".px";
        return n;
    }

    fs::path dir_;
    std::string svg_;
};

TEST_F(PictureCacheTest, ARasterisedPictureIsStoredAndReadBackTheSame) {
    const RasterJob first = Run();
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.image.At(8, 6), 0xFFFF0000u);
    EXPECT_EQ(Entries(), 1u);
    const std::string entry = PictureCacheEntry(Job());
    ASSERT_TRUE(fs::exists(entry));

    RasterJob again = Job();
    ASSERT_TRUE(LoadCachedPicture(entry, again));
    EXPECT_EQ(again.image.pixels, first.image.pixels);
    EXPECT_EQ(again.solid, first.solid);
}

TEST_F(PictureCacheTest, WhatIsInTheEntryIsWhatTheNextRunGets) {
    Run();
    // Change the stored pixels behind the cache's back: a hit must return them.
    RasterJob job = Job();
    ASSERT_TRUE(LoadCachedPicture(PictureCacheEntry(job), job));
    for (uint32_t& p : job.image.pixels) p = 0xFF00FF00u;
    StoreCachedPicture(PictureCacheEntry(job), job);
    EXPECT_EQ(Run().image.At(3, 3), 0xFF00FF00u);
}

TEST_F(PictureCacheTest, AnEditedPictureOrAnotherSizeIsRasterisedAnew) {
    Run();
    WriteSvg("#0000ff");
    const RasterJob edited = Run();
    EXPECT_EQ(edited.image.At(8, 6), 0xFF0000FFu);
    RasterJob bigger = Job();
    bigger.width = 20;
    std::vector<RasterJob> jobs{bigger};
    RasterizeJobs(jobs, 1);
    EXPECT_EQ(jobs[0].image.width, 20);
    EXPECT_EQ(Entries(), 3u);
}

TEST_F(PictureCacheTest, ADamagedEntryIsIgnoredAndReplaced) {
    Run();
    const std::string entry = PictureCacheEntry(Job());
    fs::resize_file(entry, fs::file_size(entry) - 7);
    RasterJob job = Job();
    EXPECT_FALSE(LoadCachedPicture(entry, job));
    const RasterJob again = Run();
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.image.At(1, 1), 0xFFFF0000u);
    EXPECT_TRUE(LoadCachedPicture(entry, job));  // written whole again
}

TEST_F(PictureCacheTest, AnEntryWhoseOpaqueBoxesLeaveThePictureIsIgnored) {
    Run();
    const std::string entry = PictureCacheEntry(Job());
    // The header: magic, width, height, then the two boxes as x, y, w, h.
    struct Case {
        int field;
        int32_t value;
    } cases[] = {{0, -1}, {1, -3}, {2, 17}, {3, 13}, {6, 1000}, {7, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Run();  // a good entry again
        {
            std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(12 + 4 * c.field);
            f.write(reinterpret_cast<const char*>(&c.value), sizeof c.value);
        }
        RasterJob job = Job();
        EXPECT_FALSE(LoadCachedPicture(entry, job));
        fs::remove(entry);
    }
    Run();
    RasterJob job = Job();
    EXPECT_TRUE(LoadCachedPicture(entry, job));
}

TEST_F(PictureCacheTest, WithoutAUsableDirectoryPicturesAreStillMade) {
    std::ofstream(dir_ / "blocker") << "a file where the directory would go";
    SetPictureCacheDirectory((dir_ / "blocker" / "cache").string());
    const RasterJob job = Run();
    EXPECT_TRUE(job.ok);
    SetPictureCacheDirectory("");
    EXPECT_TRUE(PictureCacheEntry(Job()).empty());  // off: nothing is looked up
    EXPECT_TRUE(Run().ok);
}

TEST_F(PictureCacheTest, AnEntryDamagedInPlaceIsRasterisedAgain) {
    Run();
    const std::string entry = PictureCacheEntry(Job());
    const auto size = fs::file_size(entry);
    {
        // One pixel's bytes in the middle changed, the length kept (a bad sector, a
        // torn copy): without a checksum it would be shown as it is.
        std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(size / 2));
        f.write("\x12\x34\x56\x78", 4);
    }
    ASSERT_EQ(fs::file_size(entry), size);
    RasterJob job = Job();
    EXPECT_FALSE(LoadCachedPicture(entry, job));
    const RasterJob again = Run();
    ASSERT_TRUE(again.ok);
    for (uint32_t p : again.image.pixels) ASSERT_EQ(p, 0xFFFF0000u);
    EXPECT_TRUE(LoadCachedPicture(entry, job));  // written whole again
}

// What may be planted under an entry's name instead of an entry.
enum class Planted { NamedPipe, LinkToAGoodEntry, Directory };

class PlantedEntry : public PictureCacheTest, public ::testing::WithParamInterface<Planted> {};

INSTANTIATE_TEST_SUITE_P(Kinds, PlantedEntry,
                         ::testing::Values(Planted::NamedPipe, Planted::LinkToAGoodEntry,
                                           Planted::Directory));

TEST_P(PlantedEntry, IsPassedOverAtOnceAndThePictureIsStillMade) {
    Run();
    const std::string entry = PictureCacheEntry(Job());
    const std::string good = entry + ".good";
    fs::rename(entry, good);
    switch (GetParam()) {
        case Planted::NamedPipe: ASSERT_EQ(mkfifo(entry.c_str(), 0600), 0); break;
        case Planted::LinkToAGoodEntry: fs::create_symlink(good, entry); break;
        case Planted::Directory: fs::create_directory(entry); break;
    }
    // On a thread: a reader that waits for a writer on the pipe would never return.
    RasterJob job = Job();
    auto load = std::async(std::launch::async, [&] { return LoadCachedPicture(entry, job); });
    if (load.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Lets the stuck reader go, so the test can end and report.
        const int writer = open(entry.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) close(writer);
        FAIL() << "reading the cache waited on what was planted there";
    }
    EXPECT_FALSE(load.get());
    const RasterJob made = Run();
    ASSERT_TRUE(made.ok);
    EXPECT_EQ(made.image.At(8, 6), 0xFFFF0000u);
}

}  // namespace
