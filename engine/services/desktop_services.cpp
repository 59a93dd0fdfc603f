#include "engine/services/desktop_services.h"

#include "engine/core/engine.h"
#include "engine/ui/notice.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cctype>
#include <ctime>

#include "engine/core/log.h"
#include "engine/core/text_catalog.h"

extern char** environ;

namespace engine {

namespace {

std::vector<pid_t>& Helpers() {
    static std::vector<pid_t> pids;
    return pids;
}

// Writes all of `text`, with SIGPIPE held back so a helper that went away early
// cannot end the game; a pending SIGPIPE of ours is taken off afterwards.
bool WriteAll(int fd, const std::string& text) {
    sigset_t pipeSet, old;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
    bool ok = true;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    sigset_t pending;
    sigpending(&pending);
    if (sigismember(&pending, SIGPIPE)) {
        timespec zero{0, 0};
        sigtimedwait(&pipeSet, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return ok;
}

}  // namespace

void ReapFinishedHelpers() {
    auto& pids = Helpers();
    for (size_t i = 0; i < pids.size();) {
        int status = 0;
        pid_t r = waitpid(pids[i], &status, WNOHANG);
        if (r == pids[i] || (r < 0 && errno == ECHILD)) {
            pids[i] = pids.back();
            pids.pop_back();
        } else {
            ++i;
        }
    }
}

bool SpawnDetached(const std::vector<std::string>& argv, const std::string* stdinText) {
    ReapFinishedHelpers();
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int pipeFds[2] = {-1, -1};
    if (stdinText && pipe2(pipeFds, O_CLOEXEC) != 0) return false;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdinText) posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (stdinText) close(pipeFds[0]);
    if (rc != 0) {
        if (stdinText) close(pipeFds[1]);
        return false;
    }
    Helpers().push_back(pid);
    bool ok = true;
    if (stdinText) {
        ok = WriteAll(pipeFds[1], *stdinText);
        close(pipeFds[1]);
    }
    return ok;
}

std::string ShareClipboardText(const std::string& subject, const std::string& text) {
    return subject + "\n\n" + text;
}

bool IsAcceptableHttpsUrl(const std::string& url) {
    static constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size() || url.compare(0, kScheme.size(), kScheme) != 0) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    size_t hostEnd = url.find_first_of("/?#", kScheme.size());
    std::string_view host(url.data() + kScheme.size(),
                          (hostEnd == std::string::npos ? url.size() : hostEnd) - kScheme.size());
    if (host.empty()) return false;
    for (unsigned char c : host)
        if (!(std::isalnum(c) || c == '-' || c == '.' || c == ':' || c == '[' || c == ']')) return false;
    return host.front() != '.' && host.front() != ':';
}

void ClipboardShareSheet::Share(const std::string& subject, const std::string& text) {
    std::string clip = ShareClipboardText(subject, text);
    lastStarted_ = SpawnDetached({"xclip", "-selection", "clipboard"}, &clip);
    if (lastStarted_) {
        Log::Line("Share: copied to the clipboard.");
        if (Engine* engine = Engine::CurrentOrNull()) ShowNotice(*engine, Tr("Link copied to the clipboard"));
    }
    else Log::Error("Share: could not start xclip.");
}

bool XdgUrlOpener::Open(const std::string& url) {
    if (!IsAcceptableHttpsUrl(url)) {
        Log::Error("Open URL: refused a link that is not https.");
        return false;
    }
    return SpawnDetached({"xdg-open", url});
}

bool HeadlessUrlOpener::Open(const std::string& url) {
    if (!IsAcceptableHttpsUrl(url)) {
        refused.push_back(url);
        return false;
    }
    opened.push_back(url);
    return true;
}

}  // namespace engine
