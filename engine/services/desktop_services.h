#pragma once
// Desktop versions of the share sheet and the link opener, and headless versions
// that only record what they were asked (for tests and --headless runs).
//
// The desktop versions start a helper program directly with posix_spawnp, never
// through a shell, so no text reaches a command line interpreter:
//  - share: `xclip -selection clipboard`, the subject and the text written to its
//    standard input;
//  - open link: `xdg-open <url>`, for https links only.
// Neither waits for the helper to finish; finished helpers are reaped later.
#include <string>
#include <vector>

#include "engine/services/share_sheet.h"

namespace engine {

// Starts `argv[0]` (looked up in PATH) with the arguments, optionally feeding
// `stdinText` to its standard input. Returns false when it could not be started.
// The call does not wait for the program to end.
bool SpawnDetached(const std::vector<std::string>& argv, const std::string* stdinText = nullptr);
// Collects helpers that have ended (called by the spawning functions themselves).
void ReapFinishedHelpers();

// The text a desktop share puts on the clipboard: subject, a blank line, the text.
std::string ShareClipboardText(const std::string& subject, const std::string& text);

// Accepts only absolute https links with a host and no control characters or spaces.
bool IsAcceptableHttpsUrl(const std::string& url);

class ClipboardShareSheet final : public ShareSheet {
public:
    void Share(const std::string& subject, const std::string& text) override;
    bool LastShareStarted() const { return lastStarted_; }

private:
    bool lastStarted_ = false;
};

class XdgUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

class HeadlessShareSheet final : public ShareSheet {
public:
    struct Shared {
        std::string subject;
        std::string text;
    };
    void Share(const std::string& subject, const std::string& text) override {
        shares.push_back({subject, text});
    }
    std::vector<Shared> shares;
};

// Applies the same https rule as the desktop opener, then records the link.
class HeadlessUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;
    std::vector<std::string> opened;
    std::vector<std::string> refused;
};

}  // namespace engine
