// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/data_store_gate.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/notice.h"

namespace app {

namespace {
// Long enough to be read in the middle of a game.
constexpr float kSaveProblemNoticeSeconds = 8.0f;
}  // namespace

std::string CannotKeepProgressLine(const std::string& directory, const std::string& reason) {
    return "quorvel: cannot keep progress in " + (directory.empty() ? "(no directory)" : directory) +
           ": " + reason;
}

std::string DirectoryInUseLine(const std::string& directory, const std::string& holder) {
    return "quorvel: the data directory " + directory + " is in use by another copy of quorvel" +
           (holder.empty() ? "" : " (" + holder + ")");
}

GateResult OpenStoreOrExplain(const std::string& dataDirOption, StoreAudience audience,
                              const WindowQuestion& askWindow) {
    GateResult result;
    result.data = engine::OpenDataStore(engine::ChooseDataDirectory(dataDirOption));
    const engine::DataStore& data = result.data;
    if (data.outcome == engine::DataStore::Outcome::Ready) {
        result.goOn = true;
        return result;
    }
    const bool inUse = data.outcome == engine::DataStore::Outcome::InUse;
    const std::string line = inUse ? DirectoryInUseLine(data.directory, data.reason)
                                   : CannotKeepProgressLine(data.directory, data.reason);
    std::fprintf(stderr, "%s\n", line.c_str());
    switch (audience) {
        case StoreAudience::Terminal: result.goOn = false; break;
        case StoreAudience::Picture: result.goOn = !inUse; break;
        case StoreAudience::Window:
            // Without a way to ask, nobody could read it first: stop rather than play unsaved.
            result.goOn = askWindow && askWindow(line, !inUse) && !inUse;
            break;
    }
    return result;
}

void ReportSaveProblems(engine::Engine& engine, const std::string& directory, bool onScreen) {
    engine.SetSaveProblemHandler([&engine, directory, onScreen](const std::string& problem) {
        std::fprintf(stderr, "%s\n", CannotKeepProgressLine(directory, problem).c_str());
        // Short, so that it fits the notice; the whole sentence is on the terminal and in the log.
        if (onScreen) engine::ShowNotice(engine, kSaveProblemNotice, kSaveProblemNoticeSeconds);
    });
}

}  // namespace app
