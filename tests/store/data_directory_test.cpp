#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "engine/store/prefs_store.h"

namespace {

// Sets (or with nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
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
    ASSERT_GT(dir.size(), tail.size());
    EXPECT_EQ(dir.substr(dir.size() - tail.size()), tail);
}

}  // namespace
