// quorvel: the command line, then the chosen way of running.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run.h"

#if defined(__SANITIZE_ADDRESS__)
// The font stack keeps process-wide caches it never frees (fontconfig, pango, glib),
// and libdbus (which SDL loads for the screen saver) a buffer; the leak checker of
// the sanitizer build would report them at exit. Only frames inside those libraries
// are matched: our own leaks are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpango\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libdbus-1.so\n";
}
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "quorvel: %s\n\n%s", parsed.error.c_str(), app::UsageText().c_str());
        return 2;
    }
    return app::Run(parsed.options);
}
