#include "app/command_line.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool ParseSeconds(const std::string& text, float& out) {
    double v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v) || v < 0) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    bool headless = false, demo = false, screenshot = false, gamesGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                r.error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.mode = RunMode::Help;
            return r;
        } else if (a == "--version") {
            o.mode = RunMode::Version;
            return r;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--demo") {
            demo = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--continue") {
            o.continueGame = true;
        } else if (a == "--games") {
            const std::string* v = value("--games");
            if (!v) return r;
            if (!ParseNumber(*v, o.games) || o.games < 1 || o.games > 1000000) {
                r.error = "--games needs a whole number from 1 to 1000000, not '" + *v + "'";
                return r;
            }
            gamesGiven = true;
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return r;
            uint64_t seed = 0;
            if (!ParseNumber(*v, seed)) {
                r.error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + *v + "'";
                return r;
            }
            o.seed = seed;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return r;
            if (v->empty()) {
                r.error = "--data-dir needs a directory";
                return r;
            }
            o.dataDir = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return r;
            o.screenshotFile = *v;
            screenshot = true;
        } else if (a == "--scene") {
            const std::string* v = value("--scene");
            if (!v) return r;
            o.scene = *v;
        } else if (a == "--after") {
            const std::string* v = value("--after");
            if (!v) return r;
            if (!ParseSeconds(*v, o.after)) {
                r.error = "--after needs a number of seconds, not '" + *v + "'";
                return r;
            }
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    if (static_cast<int>(headless) + static_cast<int>(demo) + static_cast<int>(screenshot) > 1 && !(screenshot && !demo)) {
        r.error = "--headless and --demo cannot be combined";
        return r;
    }
    if (gamesGiven && !headless && !screenshot) {
        r.error = "--games goes with --headless";
        return r;
    }
    if (screenshot) o.mode = RunMode::Screenshot;
    else if (headless) o.mode = RunMode::Headless;
    else if (demo) o.mode = RunMode::Demo;
    return r;
}

std::string UsageText() {
    return "usage: quorvel [options]\n"
           "  (no options)                the game in a window: splash, lobby, game\n"
           "  --demo                      the card toolkit demo scene\n"
           "  --headless --games N        plays N whole games with the human seat on autopilot\n"
           "                              and prints the results (no window)\n"
           "  --seed S                    a reproducible run (default: seeded from the system);\n"
           "                              headless, game k plays deal S + k - 1\n"
           "  --continue                  headless: the first game continues the saved one\n"
           "  --data-dir DIR              where the store lives (default: $XDG_DATA_HOME/quorvel)\n"
           "  --screenshot FILE.png       renders offscreen and writes a PNG, with\n"
           "      [--scene NAME] [--after SECONDS]\n"
           "  --verbose                   diagnostic lines also to the terminal\n"
           "  --help | --version\n";
}

const char* VersionText() { return "quorvel 0.1.0"; }

}  // namespace app
