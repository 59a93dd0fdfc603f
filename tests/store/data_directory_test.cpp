// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "engine/core/file_log_sink.h"
#include "engine/core/log.h"
#include "engine/core/user_directories.h"
#include "engine/store/data_store.h"
#include "engine/store/prefs_store.h"
#include "tests/store/store_test_support.h"

namespace {

// Sets (or with nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied into a string because setenv and unsetenv can invalidate the pointer
    // getenv returned. The name is kept as a bare pointer, so it must outlive the object; string
    // literals do.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // An unset variable is unset again rather than left empty. Two objects for the same variable
    // nest correctly, since the later one is destroyed first.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDirectory, ChoosesTheFirstThatIsGiven) {
    using Opt = std::optional<std::string>;
    const struct {
        const char* what;
        std::string override;
        // Optional, so that a row can tell an unset variable (nullopt) from one set to an empty
        // string.
        Opt quorvel, xdg, home;
        std::string expected;
    } cases[] = {
        {"override wins", "/o", "/q", "/x", "/h", "/o"},
        {"then QUORVEL_DATA_DIR", "", "/q", "/x", "/h", "/q"},
        {"then XDG_DATA_HOME", "", std::nullopt, "/x", "/h", "/x/quorvel"},
        {"empty values count as unset", "", "", "", "/h", "/h/.local/share/quorvel"},
        {"relative XDG_DATA_HOME is ignored", "", std::nullopt, "rel", "/h",
         "/h/.local/share/quorvel"},
        {"then HOME", "", std::nullopt, std::nullopt, "/h", "/h/.local/share/quorvel"},
        {"relative override kept as given", "data", "/q", "/x", "/h", "data"},
    };
    // Each row sets or unsets the three variables, so the environment the tests run in cannot
    // change the answer. The override and QUORVEL_DATA_DIR are used as given, while XDG_DATA_HOME
    // gets "/quorvel" appended: "/x" becomes "/x/quorvel".
    for (const auto& c : cases) {
        ScopedEnv quorvel("QUORVEL_DATA_DIR", c.quorvel);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::DefaultDataDirectory(c.override), c.expected) << c.what;
    }
}

TEST(DefaultDataDirectory, WithoutHomeStillGivesADirectory) {
    ScopedEnv quorvel("QUORVEL_DATA_DIR", std::nullopt);
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    const std::string dir = engine::DefaultDataDirectory();
    const std::string tail = "/.local/share/quorvel";
    // Something must stand before the tail, and the subtraction in the next line cannot wrap below
    // zero.
    ASSERT_GT(dir.size(), tail.size());
    EXPECT_EQ(dir.substr(dir.size() - tail.size()), tail);
}

std::string PasswdHome() {
    const passwd* entry = getpwuid(getuid());
    // Gives an empty string when the account has no entry or no home, since building a string from
    // a null pointer is undefined.
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

TEST(DefaultUserDirectory, WithoutAUsableHomeEveryKindUsesTheAccountsHome) {
    using engine::UserDirectoryKind;
    const std::string home = PasswdHome();
    ASSERT_FALSE(home.empty()) << "this account has no home in the password database";
    const struct {
        UserDirectoryKind kind;
        const char* xdg;
        std::string tail;
    } kinds[] = {
        {UserDirectoryKind::Data, "XDG_DATA_HOME", "/.local/share/quorvel"},
        {UserDirectoryKind::State, "XDG_STATE_HOME", "/.local/state/quorvel"},
        {UserDirectoryKind::Cache, "XDG_CACHE_HOME", "/.cache/quorvel"},
    };
    // Unset, empty and relative values of HOME must lead to the same result: the home from the
    // password database.
    for (const std::optional<std::string>& value :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/home")}) {
        ScopedEnv homeVar("HOME", value);
        for (const auto& k : kinds) {
            ScopedEnv xdg(k.xdg, std::nullopt);
            SCOPED_TRACE(std::string(k.xdg) + ", HOME " + (value ? "'" + *value + "'" : "unset"));
            EXPECT_EQ(engine::DefaultUserDirectory(k.kind), home + k.tail);
            // Overrides the same variable a second time: a usable XDG directory wins even when
            // HOME is unusable. At the end of the pass this object goes first and unsets the
            // variable, then the outer one restores the original.
            ScopedEnv xdgSet(k.xdg, "/x");
            EXPECT_EQ(engine::DefaultUserDirectory(k.kind), "/x/quorvel");
        }
    }
}

class PrivateDirectory : public ::testing::Test {
protected:
    static mode_t Mode(const std::string& path) {
        // Keeps the permission bits together with setuid, setgid and sticky, so an exact
        // comparison with 0700 notices those too. A failed stat gives 0, which does not match.
        struct stat info{};
        return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }
    storetest::TempDir dir_;
};

TEST_F(PrivateDirectory, MadeLikeMkdirOrMkdirP) {
    using engine::MissingParents;
    std::string reason;
    EXPECT_TRUE(engine::PreparePrivateDirectory(dir_.Sub("one"), MissingParents::Refuse, reason)) << reason;
    EXPECT_EQ(Mode(dir_.Sub("one")), 0700u);

    EXPECT_FALSE(engine::PreparePrivateDirectory(dir_.Sub("no/such"), MissingParents::Refuse, reason));
    // The message names the full path asked for, not the missing parent, and ends with the
    // system's error text.
    EXPECT_EQ(reason, "cannot create " + dir_.Sub("no/such") + ": No such file or directory");
    EXPECT_FALSE(storetest::FileExists(dir_.Sub("no"))) << "no parent is made";

    EXPECT_TRUE(engine::PreparePrivateDirectory(dir_.Sub("a/b/c"), MissingParents::Create, reason)) << reason;
    // The parents made on the way are as private as the last directory.
    for (const char* made : {"a", "a/b", "a/b/c"}) EXPECT_EQ(Mode(dir_.Sub(made)), 0700u) << made;
    EXPECT_TRUE(engine::PreparePrivateDirectory(dir_.Sub("a/b/c"), MissingParents::Refuse, reason))
        << "one that is there already is fine";
}

TEST_F(PrivateDirectory, RefusesAFileAndOneOfAnotherUser) {
    using engine::MissingParents;
    std::string reason;
    storetest::WriteFile(dir_.Sub("file"), "x");
    EXPECT_FALSE(engine::PreparePrivateDirectory(dir_.Sub("file"), MissingParents::Create, reason));
    EXPECT_EQ(reason, dir_.Sub("file") + " exists and is not a directory");

    ASSERT_EQ(mkdir(dir_.Sub("theirs").c_str(), 0700), 0);
    // Changing the owner normally needs root, so the rest of this test is skipped for an ordinary
    // user; the check on a plain file above has run by then.
    if (chown(dir_.Sub("theirs").c_str(), 65534, 65534) != 0)
        GTEST_SKIP() << "cannot give a directory to another user here (needs root)";
    EXPECT_FALSE(engine::PreparePrivateDirectory(dir_.Sub("theirs"), MissingParents::Create, reason));
    EXPECT_EQ(reason, dir_.Sub("theirs") + " belongs to another user (uid 65534)");
    // A link of ours that leads to it is refused as well.
    ASSERT_EQ(symlink(dir_.Sub("theirs").c_str(), dir_.Sub("link").c_str()), 0);
    EXPECT_FALSE(engine::PreparePrivateDirectory(dir_.Sub("link"), MissingParents::Create, reason));
    // A store there keeps nothing rather than write into another user's directory.
    engine::MemoryLogSink log;
    engine::ScopedLogSink scoped(&log);
    const engine::DataStore data = engine::OpenDataStore({dir_.Sub("theirs"), false});
    // The caller still gets a working store here, but one in memory only, whose SaveProblem
    // repeats the reason the directory was refused.
    EXPECT_EQ(data.outcome, engine::DataStore::Outcome::CannotKeep);
    EXPECT_TRUE(data.store->IsMemoryOnly());
    EXPECT_EQ(data.store->SaveProblem(), data.reason);
}

TEST_F(PrivateDirectory, OnlyTheDefaultDataDirectoryGetsItsParentsMade) {
    engine::MemoryLogSink log;
    engine::ScopedLogSink scoped(&log);
    {
        ScopedEnv quorvel("QUORVEL_DATA_DIR", std::nullopt);
        // Neither "x" nor "x/y" exists yet, so opening the store has to make three levels, ending
        // in "quorvel".
        ScopedEnv xdg("XDG_DATA_HOME", dir_.Sub("x/y"));
        const engine::DataDirectoryChoice where = engine::ChooseDataDirectory();
        EXPECT_TRUE(where.isDefault);
        const engine::DataStore data = engine::OpenDataStore(where);
        EXPECT_EQ(data.outcome, engine::DataStore::Outcome::Ready) << data.reason;
        EXPECT_TRUE(storetest::FileExists(dir_.Sub("x/y/quorvel/prefs.sqlite3")));
    }
    // The same missing path is named in two ways: first as the override with the variable unset,
    // then through QUORVEL_DATA_DIR with an empty override. Both count as chosen by the user, so a
    // mistyped path gives an error instead of a new directory tree.
    for (const char* named : {"named", ""}) {
        ScopedEnv quorvel("QUORVEL_DATA_DIR", *named ? std::nullopt : std::optional(dir_.Sub("p/q")));
        const engine::DataDirectoryChoice where = engine::ChooseDataDirectory(*named ? dir_.Sub("p/q") : "");
        EXPECT_FALSE(where.isDefault) << named;
        const engine::DataStore data = engine::OpenDataStore(where);
        EXPECT_EQ(data.outcome, engine::DataStore::Outcome::CannotKeep);
        EXPECT_EQ(data.reason, "cannot create " + dir_.Sub("p/q") + ": No such file or directory");
        EXPECT_FALSE(storetest::FileExists(dir_.Sub("p")));
    }
}

TEST_F(PrivateDirectory, FilesAreNotOpenedThroughALinkAtTheLastStep) {
    const std::string victim = dir_.Sub("victim");
    storetest::WriteFile(victim, "untouched");
    const std::string logPath = dir_.Sub("quorvel.log");
    ASSERT_EQ(symlink(victim.c_str(), logPath.c_str()), 0);
    {
        engine::FileLogOptions options;
        options.path = logPath;
        engine::FileLogSink sink(std::move(options));
        EXPECT_FALSE(sink.IsOpen());
        // Writing to a sink that did not open must not reach the link's target, which is compared
        // below.
        sink.Write(engine::LogLevel::Line, "appended through a link");
    }
    EXPECT_EQ(storetest::ReadFile(victim), "untouched");
    // The store's file as well.
    ASSERT_EQ(symlink(victim.c_str(), storetest::PrefsFilePath(dir_.Path()).c_str()), 0);
    engine::MemoryLogSink log;
    engine::ScopedLogSink scoped(&log);
    auto store = engine::OpenPrefsStore(dir_.Path());
    store->SetInt("k", 1);
    // The store is destroyed before the file is read, so a write held back until closing would
    // show up too.
    store.reset();
    EXPECT_EQ(storetest::ReadFile(victim), "untouched");
}

}  // namespace
