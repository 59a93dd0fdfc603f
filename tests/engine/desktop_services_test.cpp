#include "engine/services/desktop_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct UrlCase {
    const char* url;
    bool accepted;
};

class UrlRule : public ::testing::TestWithParam<UrlCase> {};

INSTANTIATE_TEST_SUITE_P(
    Links, UrlRule,
    ::testing::Values(UrlCase{"https://play.google.com/store/apps/details?id=com.quorvel.cards", true},
                      UrlCase{"https://quorvel.app/feedback", true}, UrlCase{"https://example.com", true},
                      UrlCase{"https://example.com:8443/a;b&c|d$(e)", true},
                      UrlCase{"http://example.com", false}, UrlCase{"HTTPS://example.com", false},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"https://", false}, UrlCase{"https:///path", false},
                      UrlCase{"https://exa mple.com", false}, UrlCase{"https://example.com/\nx", false},
                      UrlCase{"https://user@example.com", false}, UrlCase{"--help", false},
                      UrlCase{"", false}));

TEST_P(UrlRule, OnlyAbsoluteHttpsLinksPass) {
    EXPECT_EQ(IsAcceptableHttpsUrl(GetParam().url), GetParam().accepted) << GetParam().url;
}

TEST(HeadlessUrlOpener, RecordsAcceptedAndRefusedLinks) {
    HeadlessUrlOpener opener;
    EXPECT_TRUE(opener.Open("https://quorvel.app/feedback"));
    EXPECT_FALSE(opener.Open("http://quorvel.app/feedback"));
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://quorvel.app/feedback"});
    EXPECT_EQ(opener.refused, std::vector<std::string>{"http://quorvel.app/feedback"});
}

// Puts fake `xclip` and `xdg-open` programs first in PATH; they write what they got
// into the directory. Started without a shell, they see their arguments verbatim.
class FakeHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quorvel-helpers-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        Write("xclip", "#!/bin/sh\ncat > \"$QUORVEL_FAKE_OUT/clip.tmp\"\n"
                       "printf '%s\\n' \"$@\" > \"$QUORVEL_FAKE_OUT/clip.args\"\n"
                       "mv \"$QUORVEL_FAKE_OUT/clip.tmp\" \"$QUORVEL_FAKE_OUT/clip.txt\"\n");
        Write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$QUORVEL_FAKE_OUT/open.tmp\"\n"
                          "mv \"$QUORVEL_FAKE_OUT/open.tmp\" \"$QUORVEL_FAKE_OUT/open.args\"\n");
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
        setenv("QUORVEL_FAKE_OUT", dir_.c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        unsetenv("QUORVEL_FAKE_OUT");
        ReapFinishedHelpers();
        fs::remove_all(dir_);
    }
    void Write(const std::string& name, const std::string& script) {
        fs::path p = dir_ / name;
        std::ofstream(p) << script;
        chmod(p.c_str(), 0755);
    }
    // Waits for the helper process (real time: it is another program).
    std::string WaitFor(const std::string& name) {
        fs::path p = dir_ / name;
        for (int i = 0; i < 500 && !fs::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
    std::string oldPath_;
};

TEST_F(FakeHelpers, ShareCopiesSubjectAndTextToTheClipboard) {
    ClipboardShareSheet sheet;
    sheet.Share("Quorvel", "Let's play together!\nhttps://example.com/?id=x");
    EXPECT_TRUE(sheet.LastShareStarted());
    EXPECT_EQ(WaitFor("clip.txt"), "Quorvel\n\nLet's play together!\nhttps://example.com/?id=x");
    EXPECT_EQ(WaitFor("clip.args"), "-selection\nclipboard\n");
}

TEST_F(FakeHelpers, OpenerHandsTheLinkOverAsOneArgumentWithoutAShell) {
    XdgUrlOpener opener;
    const std::string url = "https://example.com/a;b&c|d$(touch${IFS}pwned)`id`";
    EXPECT_TRUE(opener.Open(url));
    EXPECT_EQ(WaitFor("open.args"), url + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
}

TEST_F(FakeHelpers, OpenerRefusesOtherSchemesWithoutStartingAnything) {
    XdgUrlOpener opener;
    EXPECT_FALSE(opener.Open("http://example.com"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(dir_ / "open.args"));
}

TEST(SpawnDetached, ReportsAProgramThatCannotBeStarted) {
    EXPECT_FALSE(SpawnDetached({"quorvel-no-such-program-xyz"}));
    EXPECT_FALSE(SpawnDetached({}));
}

}  // namespace
