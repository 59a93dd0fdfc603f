// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "app/scene_registry.h"
#include "app/version.h"

namespace app {

namespace {

// The options, each with the ways of running it goes with. The ids start above
// every character, so getopt_long's answer never mistakes one for a short option.
enum OptionId : int {
    kHelp = 256,
    kVersionOption,
    kHeadless,
    kDemo,
    kScreenshot,
    kGames,
    kSeed,
    kDataDir,
    kScene,
    kAfter,
    kVerbose,
    kContinue,
    kYou,
    kOpponents,
    kDuplicate,
};

// Bits of the ways of running an option can be used with.
enum ModeBit : unsigned {
    // One bit for each way of running, so that usedBy can name several at once and a single AND
    // with the bit of the current run tells whether the option fits.
    kWindowBit = 1u << 0,
    kHeadlessBit = 1u << 1,
    kDemoBit = 1u << 2,
    kScreenshotBit = 1u << 3,
    kEveryRunBit = kWindowBit | kHeadlessBit | kDemoBit | kScreenshotBit,
};

// A row feeds the getopt_long table, the wording of the errors and the check of the option against
// the mode. Where goesWith is null, that check never complains, whatever usedBy says.
struct OptionEntry {
    const char* name;
    bool takesValue;
    OptionId id;
    unsigned usedBy;        // ModeBits
    const char* goesWith;   // said when the mode does not use it
};

// A new option needs a row here, a larger count, and its own case in TakeValue or its own branch
// in the loop of ParseCommandLine. A count larger than the rows would leave entries with a null
// name, and getopt_long takes a null name for the end of its table.
constexpr std::array<OptionEntry, 15> kOptions{{
    {"help", false, kHelp, kEveryRunBit, nullptr},
    {"version", false, kVersionOption, kEveryRunBit, nullptr},
    {"headless", false, kHeadless, kHeadlessBit, nullptr},
    {"demo", false, kDemo, kDemoBit, nullptr},
    {"screenshot", true, kScreenshot, kScreenshotBit, nullptr},
    {"games", true, kGames, kHeadlessBit, "--headless"},
    {"seed", true, kSeed, kEveryRunBit, nullptr},
    {"data-dir", true, kDataDir, kEveryRunBit, nullptr},
    {"scene", true, kScene, kScreenshotBit, "--screenshot"},
    {"after", true, kAfter, kScreenshotBit, "--screenshot"},
    {"verbose", false, kVerbose, kEveryRunBit, nullptr},
    {"continue", false, kContinue, kHeadlessBit, "--headless"},
    {"you", true, kYou, kHeadlessBit, "--headless"},
    {"opponents", true, kOpponents, kHeadlessBit, "--headless"},
    {"duplicate", false, kDuplicate, kHeadlessBit, "--headless"},
}};

// Null for an id that is not in the table; RefusedOption uses that to tell a known option with an
// unwanted value from an unknown one.
const OptionEntry* FindOption(int id) {
    for (const OptionEntry& o : kOptions)
        if (o.id == id) return &o;
    return nullptr;
}

std::string Dashed(const OptionEntry& o) { return std::string("--") + o.name; }

// Succeeds only when the whole text is the number: from_chars stops at the first foreign
// character, so '3x' leaves ptr short of the end and is refused. Leading spaces and a plus sign
// are refused too, and a number too large for T is an error, not a wrapped value.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// The long options an unrecognised `--word[=value]` could have meant by its prefix.
std::vector<std::string> OptionsStartingWith(std::string_view word) {
    // Drops the two dashes; the caller has already checked that they are there.
    word.remove_prefix(2);
    // '--s=5' is looked up as 's'. Without an '=' find returns npos, and substr keeps the whole
    // word.
    word = word.substr(0, word.find('='));
    std::vector<std::string> found;
    // An empty word, as from '--=x', would be a prefix of every name, so it matches nothing
    // instead.
    for (const OptionEntry& o : kOptions)
        if (!word.empty() && std::string_view(o.name).starts_with(word)) found.push_back(Dashed(o));
    return found;
}

// What getopt_long refused, in our words: `optopt` and the element it stopped at.
std::string RefusedOption(int refusedId, const char* element) {
    // For an option that takes no value but was given one, as in '--demo=1', getopt_long leaves
    // the option's own id in optopt.
    if (const OptionEntry* o = FindOption(refusedId)) return Dashed(*o) + " takes no value";
    // An unknown short option leaves its character in optopt. An unknown or ambiguous long one
    // leaves 0, so the text of the element has to tell the rest.
    if (refusedId > 0 && refusedId < 256)
        return "unknown option '-" + std::string(1, static_cast<char>(refusedId)) + "'";
    const std::string text = element ? element : "";
    if (text.starts_with("--")) {
        const std::vector<std::string> meant = OptionsStartingWith(text);
        // getopt_long accepts a prefix that fits one option alone, so '--de' is --demo. '--s' fits
        // three and ends here, with the list '--screenshot, --seed, --scene'.
        if (meant.size() > 1) {
            std::string list;
            for (const std::string& m : meant) list += (list.empty() ? "" : ", ") + m;
            return "ambiguous option '" + text + "' (" + list + ")";
        }
    }
    return "unknown option '" + text + "'";
}

std::string SceneList() {
    std::string list;
    for (std::string_view name : SceneNames()) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

// Reads one option's value into the options; an error text when it is not one.
std::string TakeValue(OptionId id, const std::string& value, Options& o) {
    switch (id) {
        case kGames:
            // The number is parsed straight into the options, so a count out of range such as 0 is
            // stored there even though the error is returned.
            if (!ParseNumber(value, o.games) || o.games < 1 || o.games > 1000000)
                return "--games needs a whole number from 1 to 1000000, not '" + value + "'";
            return {};
        case kSeed: {
            // Parsed into a local first: o.seed is set only by a good number, and 0 is a seed like
            // any other, distinct from none given.
            uint64_t seed = 0;
            if (!ParseNumber(value, seed))
                return "--seed needs a whole number from 0 to 18446744073709551615, not '" + value + "'";
            o.seed = seed;
            return {};
        }
        case kDataDir:
            // '--data-dir=' counts as having a value for getopt_long, an empty one, so it has to
            // be caught here.
            if (value.empty()) return "--data-dir needs a directory";
            o.dataDir = value;
            return {};
        case kScreenshot:
            if (value.empty()) return "--screenshot needs a file name";
            o.screenshotFile = value;
            return {};
        case kScene: {
            const std::vector<std::string_view> names = SceneNames();
            if (std::find(names.begin(), names.end(), value) == names.end())
                return "--scene: no scene is called '" + value + "' (scenes: " + SceneList() + ")";
            o.scene = value;
            return {};
        }
        case kAfter: {
            // A day at most: far beyond it a float clock stops advancing, and the loop
            // that steps it frame by frame would never end.
            double seconds = 0;
            // from_chars also reads 'inf' and 'nan' as doubles. The isfinite test matters most for
            // nan, which would pass both range comparisons because each of them is false for it.
            if (!ParseNumber(value, seconds) || !std::isfinite(seconds) || seconds < 0 ||
                seconds > kLongestScreenshotDelay)
                return "--after needs a number of seconds from 0 to 86400, not '" + value + "'";
            o.after = seconds;
            return {};
        }
        case kYou:
            if (value == "autopilot") o.you = SeatZeroPlayer::Autopilot;
            else if (value == "normal") o.you = SeatZeroPlayer::Normal;
            else if (value == "expert") o.you = SeatZeroPlayer::Expert;
            else return "--you needs autopilot, normal or expert, not '" + value + "'";
            return {};
        case kOpponents:
            o.opponents = ParseOpponentLevel(value);
            if (!o.opponents) return "--opponents needs normal or expert, not '" + value + "'";
            return {};
        // A new option that takes a value needs its own case above; without one it would land here
        // and its value would be dropped without an error.
        default:
            return {};
    }
}

}  // namespace

// Takes the arguments without the program name and stops at the first error, when the options may
// be half filled. The loop records and reads the options; the mode and what goes with it are
// settled only afterwards, so '--games 3 --headless' is as good as the other order.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;

    // getopt_long wants writable strings, with the program's name first, and may reorder the
    // pointers. Those pointers lead into storage, so it must not grow or change once argv is
    // filled.
    std::vector<std::string> storage;
    storage.reserve(args.size() + 1);
    storage.emplace_back("quorvel");
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : storage) argv.push_back(s.data());
    // The closing null that argv has in main; argc below leaves it out of the count.
    argv.push_back(nullptr);

    // With a null flag pointer getopt_long returns the row's id itself, which the loop then looks
    // up.
    std::vector<option> longOptions;
    for (const OptionEntry& e : kOptions)
        longOptions.push_back({e.name, e.takesValue ? required_argument : no_argument, nullptr, e.id});
    longOptions.push_back({nullptr, 0, nullptr, 0});

    // Given options in the order of the line; each may be given once.
    std::vector<OptionId> given;
    opterr = 0;  // the messages are ours
    // These getopt variables are global to the process, so two calls of this function must not run
    // at the same time.
    optind = 0;  // a fresh scan (glibc), also when called again
    const int argc = static_cast<int>(argv.size()) - 1;
    for (;;) {
        // The leading colon makes a missing value come back as ':' instead of '?', which gives it
        // a message of its own. The only short option is -h.
        const int c = getopt_long(argc, argv.data(), ":h", longOptions.data(), nullptr);
        if (c == -1) break;
        if (c == '?') {
            // The scan has already stepped past a refused long option, hence the element before
            // optind. Within a group such as '-xh' it may not have moved on yet, but then
            // RefusedOption goes by the character in optopt.
            r.error = RefusedOption(optopt, optind > 0 && optind <= argc ? argv[optind - 1] : nullptr);
            return r;
        }
        if (c == ':') {
            // Reached when the option is the last word of the line. In '--seed --demo' the second
            // word is taken as the value, and TakeValue refuses it.
            const OptionEntry* e = FindOption(optopt);
            r.error = (e ? Dashed(*e) : std::string("-") + static_cast<char>(optopt)) + " needs a value";
            return r;
        }
        // Both spellings of help share one id, so '-h --help' counts as given twice. The lookup
        // below cannot fail, since each id that gets this far comes from kOptions.
        const OptionId id = c == 'h' ? kHelp : static_cast<OptionId>(c);
        const OptionEntry& entry = *FindOption(id);
        if (std::find(given.begin(), given.end(), id) != given.end()) {
            r.error = Dashed(entry) + " is given more than once";
            return r;
        }
        given.push_back(id);
        // Options with neither a value nor a branch here, such as --demo and --help, leave only
        // their entry in given, which is read after the loop.
        if (entry.takesValue) {
            r.error = TakeValue(id, optarg ? optarg : "", o);
            if (!r.Ok()) return r;
        } else if (id == kVerbose) {
            o.verbose = true;
        } else if (id == kContinue) {
            o.continueGame = true;
        } else if (id == kDuplicate) {
            o.duplicate = true;
        }
    }
    // By default glibc moves plain words behind the options, so this also finds one that stood
    // first: 'foo --demo' names 'foo'.
    if (optind < argc) {
        r.error = "unexpected argument '" + std::string(argv[optind]) + "'";
        return r;
    }

    auto has = [&](OptionId id) { return std::find(given.begin(), given.end(), id) != given.end(); };
    // Comes before the checks of the mode, so '--headless --demo --help' still shows the help. A
    // bad value or a stray word has already returned its error by now.
    if (has(kHelp) || has(kVersionOption)) {
        o.mode = has(kHelp) ? RunMode::Help : RunMode::Version;
        return r;
    }
    // At most one way of running, named as the line gives them.
    std::vector<const OptionEntry*> modes;
    for (OptionId id : given)
        if (id == kHeadless || id == kDemo || id == kScreenshot) modes.push_back(FindOption(id));
    // Only the first two are named, even if all three are given.
    if (modes.size() > 1) {
        r.error = Dashed(*modes[0]) + " and " + Dashed(*modes[1]) + " cannot be combined";
        return r;
    }
    // Without a mode option o.mode keeps its default, and the options are checked as for a window.
    unsigned modeBit = kWindowBit;
    // The comma keeps both assignments under the if. At most one of these three lines applies, as
    // two modes have been refused above.
    if (has(kHeadless)) o.mode = RunMode::Headless, modeBit = kHeadlessBit;
    if (has(kDemo)) o.mode = RunMode::Demo, modeBit = kDemoBit;
    if (has(kScreenshot)) o.mode = RunMode::Screenshot, modeBit = kScreenshotBit;
    // Goes in the order of the line, so the first option that does not fit is the one named.
    // '--games 3' alone has bit 2 against the window's bit 1; the AND is 0, and the error reads
    // '--games goes with --headless'.
    for (OptionId id : given) {
        const OptionEntry& entry = *FindOption(id);
        if (!(entry.usedBy & modeBit) && entry.goesWith) {
            r.error = Dashed(entry) + " goes with " + entry.goesWith;
            return r;
        }
    }
    // The second pass must replay the first pass's deals, not continue a saved game.
    if (o.duplicate && o.continueGame) r.error = "--duplicate and --continue cannot be combined";
    return r;
}

// Written by hand beside kOptions and TakeValue, so a changed option, limit or default has to be
// changed here as well. SceneNames must not be empty, because its first name is shown as the
// default scene. The text ends with a newline, which VersionText does not.
std::string UsageText() {
    return "usage: quorvel [options]\n"
           "  (no options)                the game in a window: splash, lobby, game\n"
           "  --demo                      the card toolkit demo scene in a window\n"
           "  --headless --games N        plays N whole games with the human seat on autopilot\n"
           "                              and prints the results (no window)\n"
           "  --screenshot FILE.png       renders offscreen and writes a PNG, with\n"
           "      [--scene NAME]          the scene to show (default: " +
           std::string(SceneNames().front()) +
           ")\n"
           "      [--after SECONDS]       that many seconds into it (0 to 86400)\n"
           "  --seed S                    a reproducible run (default: seeded from the system);\n"
           "                              headless, game k plays deal S + k - 1\n"
           "      [--continue]            headless: the first game continues the saved one\n"
           "      [--you PLAYER]          headless: seat 0 is the autopilot (default), or a\n"
           "                              computer seat: normal or expert\n"
           "      [--opponents LEVEL]     headless: the computer seats play normal or expert\n"
           "                              (default: the stored setting)\n"
           "      [--duplicate]           headless: every deal again with a normal seat 0;\n"
           "                              prints the difference of wins, 95% interval\n"
           "  --data-dir DIR              where the store lives\n"
           "  --verbose                   the diagnostic log also on standard error\n"
           "  --help | --version\n"
           "Values go as '--games 3' or '--games=3'.\n"
           "\n"
           "Scenes: " + SceneList() + "\n"
           "\n"
           "Environment:\n"
           "  DISPLAY, WAYLAND_DISPLAY    the display of the window (neither: use --headless)\n"
           "  QUORVEL_DATA_DIR            the data directory when --data-dir is not given\n"
           "  XDG_DATA_HOME               else the store lives in $XDG_DATA_HOME/quorvel\n"
           "                              (default ~/.local/share/quorvel)\n"
           "  XDG_STATE_HOME              the log is $XDG_STATE_HOME/quorvel/quorvel.log\n"
           "                              (default ~/.local/state/quorvel)\n"
           "  XDG_CACHE_HOME              pictures are kept in $XDG_CACHE_HOME/quorvel/pictures\n"
           "                              (default ~/.cache/quorvel)\n"
           "  HOME                        the base of those defaults\n"
           "  QUORVEL_ASSETS_DIR          where the pictures' SVG files are\n"
           "  QUORVEL_FONT_DIR            a folder searched first for the fonts\n"
           "  QUORVEL_RENDERER            cpu: the window drawn by the program itself; opengl\n"
           "                              (or another of SDL's): that renderer (default: cpu\n"
           "                              where there is no GPU or OpenGL runs on the CPU)\n"
           "  SDL_RENDER_DRIVER           SDL's renderer, drawing by itself\n"
           "  LP_NUM_THREADS              Mesa's rasteriser threads (default here: 1)\n"
           "  SDL_VIDEODRIVER             SDL's video driver (offscreen only with --screenshot)\n"
           "For tests and measurements:\n"
           "  QUORVEL_START_SCENE         the window starts in this scene\n"
           "  QUORVEL_CLICK_TARGETS       the window starts in this scene and prints where\n"
           "                              its buttons and cards are drawn\n"
           "  QUORVEL_CLICK_CLOCK         with it, game time runs this many times real time\n"
           "  QUORVEL_FRAME_LOG           a file that gets a line per presented frame\n"
           "  QUORVEL_PARTIAL_REDRAW      1 or 0: draw only what changed, or everything\n";
}

std::string VersionText() { return std::string("quorvel ") + kVersion; }

// These words appear in the log's header line through LogHeaderLine. The return after the switch
// covers a value that is none of the listed modes.
const char* ModeName(RunMode mode) {
    switch (mode) {
        case RunMode::Window: return "window";
        case RunMode::Headless: return "headless";
        case RunMode::Demo: return "demo";
        case RunMode::Screenshot: return "screenshot";
        case RunMode::Help: return "help";
        case RunMode::Version: return "version";
    }
    return "window";
}

}  // namespace app
