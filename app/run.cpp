#include "app/run.h"

#include <cstdio>

namespace app {

int Run(const Options& options) {
    switch (options.mode) {
        case RunMode::Help: std::fputs(UsageText().c_str(), stdout); return 0;
        case RunMode::Version: std::puts(VersionText()); return 0;
        default: break;
    }
    std::fputs("quorvel: this build cannot run that mode yet\n", stderr);
    return 1;
}

}  // namespace app
