// SPDX-License-Identifier: GPL-3.0-or-later
// With HOME unset or empty, every directory of the app (data, the log's state, the
// picture cache) is under the account's home, never in the shared /tmp.
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>

#include "app/app_paths.h"
#include "engine/store/prefs_store.h"
#if QUORVEL_HAS_SDL
#include "engine/sdl/picture_cache.h"
#endif

namespace {

class EnvScope {
public:
    EnvScope(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvScope() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserDirectories, WithoutHomeNoneIsInTmp) {
    const passwd* entry = getpwuid(getuid());
    ASSERT_TRUE(entry && entry->pw_dir);
    const std::string home = entry->pw_dir;
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(value ? "HOME empty" : "HOME unset");
        EnvScope homeVar("HOME", value);
        EnvScope data("XDG_DATA_HOME", nullptr), state("XDG_STATE_HOME", nullptr),
            cache("XDG_CACHE_HOME", nullptr), named("QUORVEL_DATA_DIR", nullptr);
        EXPECT_EQ(engine::DefaultDataDirectory(), home + "/.local/share/quorvel");
        EXPECT_EQ(app::StateDirectory(), home + "/.local/state/quorvel");
#if QUORVEL_HAS_SDL
        EXPECT_EQ(engine::sdl::DefaultPictureCacheDirectory(), home + "/.cache/quorvel/pictures");
#endif
    }
}

}  // namespace
