// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real quorvel program as a person starts it from a shell: its own environment
// (variables set or removed), standard output and error caught in files, a time
// limit, and signals sent to it as Ctrl+C or `kill` would.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/app/e2e_app.h"
#include "tests/app/sanitizer_build.h"

extern char** environ;

#ifndef QUORVEL_EXECUTABLE
#error "QUORVEL_EXECUTABLE must name the built quorvel program"
#endif

namespace e2e {

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ProcessEnd {
    bool ended = false;    // false: still running at the time limit (then killed)
    int exitCode = -1;     // when it exited
    int signal = 0;        // when a signal ended it
    double seconds = 0;    // from the start
    std::string out, err;  // what it wrote
};

class RealProcess {
  public:
    // Environment changes: a value sets the variable, nullopt removes it.
    using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

    // Starts quorvel with `args`; its state (log) and cache directories are
    // temporary ones unless `environment` says otherwise. Signals in `early` are
    // sent before the program runs: they wait, blocked, until it unblocks them.
    RealProcess(const std::vector<std::string>& args, const Environment& environment = {},
                const std::vector<int>& early = {}) {
        outPath_ = dir_.Path() + "/stdout";
        errPath_ = dir_.Path() + "/stderr";
        Environment env{{"XDG_STATE_HOME", dir_.Path() + "/state"},
                        {"XDG_CACHE_HOME", dir_.Path() + "/cache"},
                        {"XDG_DATA_HOME", dir_.Path() + "/data"},
                        {"QUORVEL_DATA_DIR", std::nullopt},
                        {"SDL_AUDIODRIVER", "dummy"}};
        // Under the address sanitizer: Mesa unloads its driver before the leak checker
        // runs, and its allocations look leaked from an unknown module that no
        // suppression can name. SDL's software renderer keeps Mesa out.
        if (kSanitizerBuild)
            env.insert(env.end(), {{"SDL_RENDER_DRIVER", "software"}, {"SDL_FRAMEBUFFER_ACCELERATION", "0"}});
        env.insert(env.end(), environment.begin(), environment.end());
        // Everything the child needs is made before fork: after it, only calls that
        // are safe in a child of a process with threads.
        std::vector<std::string> variables = ChangedEnvironment(env);
        std::vector<char*> envp;
        for (std::string& v : variables) envp.push_back(v.data());
        envp.push_back(nullptr);
        std::vector<std::string> all{"quorvel"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        sigset_t held, before;
        sigemptyset(&held);
        for (int s : early) sigaddset(&held, s);
        pthread_sigmask(SIG_BLOCK, &held, &before);
        start_ = std::chrono::steady_clock::now();
        pid_ = fork();
        if (pid_ != 0) {
            for (int s : early) kill(pid_, s);
            pthread_sigmask(SIG_SETMASK, &before, nullptr);
            return;
        }
        // The child: signals as a shell leaves them for a program in the foreground
        // (but for the early ones, still held).
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        sigprocmask(SIG_SETMASK, &held, nullptr);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0) _exit(126);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execve(QUORVEL_EXECUTABLE, argv.data(), envp.data());
        _exit(127);
    }
    ~RealProcess() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    RealProcess(const RealProcess&) = delete;
    RealProcess& operator=(const RealProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    void Signal(int signal) const { kill(pid_, signal); }
    // The temporary directory the state and cache directories are made in.
    const std::string& Home() const { return dir_.Path(); }
    std::string LogPath() const { return dir_.Path() + "/state/quorvel/quorvel.log"; }
    std::string Err() const { return ReadWholeFile(errPath_); }
    std::string Out() const { return ReadWholeFile(outPath_); }

    // Polls `condition` (every 10 ms of real time) for up to `seconds`, while the
    // program runs; false when it did not hold in time or the program ended first.
    bool WaitUntil(const std::function<bool()>& condition, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (condition()) return true;
            if (!Running()) return condition();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Waits for the end for up to `seconds`, then kills it.
    ProcessEnd Wait(double seconds) {
        ProcessEnd end;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!reaped_ && std::chrono::steady_clock::now() < limit) {
            if (!Running()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status_, 0);
            reaped_ = true;
            endTime_ = std::chrono::steady_clock::now();
        } else {
            end.ended = true;
            if (WIFEXITED(status_)) end.exitCode = WEXITSTATUS(status_);
            if (WIFSIGNALED(status_)) end.signal = WTERMSIG(status_);
        }
        end.seconds = std::chrono::duration<double>(endTime_ - start_).count();
        end.out = Out();
        end.err = WithoutLeakCheckerSummary(Err());
        return end;
    }

  private:
    // The leak checker's list of the suppressions it used, which it adds to standard
    // error at exit, is the sanitizer build's and not the program's.
    static std::string WithoutLeakCheckerSummary(std::string err) {
        const size_t at = err.find("-----------------------------------------------------\nSuppressions used:");
        if (at != std::string::npos) err.erase(at);
        return err;
    }

    static std::vector<std::string> ChangedEnvironment(const Environment& changes) {
        std::vector<std::string> out;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            bool changed = false;
            for (const auto& change : changes) changed |= change.first == name;
            if (!changed) out.push_back(entry);
        }
        // The last change of a variable counts.
        for (size_t i = 0; i < changes.size(); ++i) {
            bool later = false;
            for (size_t j = i + 1; j < changes.size(); ++j) later |= changes[j].first == changes[i].first;
            if (!later && changes[i].second) out.push_back(changes[i].first + "=" + *changes[i].second);
        }
        return out;
    }

    bool Running() {
        if (reaped_) return false;
        if (waitpid(pid_, &status_, WNOHANG) == pid_) {
            reaped_ = true;
            endTime_ = std::chrono::steady_clock::now();
            return false;
        }
        return true;
    }

    TempDir dir_;
    std::string outPath_, errPath_;
    pid_t pid_ = -1;
    int status_ = 0;
    bool reaped_ = false;
    std::chrono::steady_clock::time_point start_, endTime_;
};

// Runs quorvel to its end (at most `seconds`).
inline ProcessEnd RunQuorvel(const std::vector<std::string>& args,
                             const RealProcess::Environment& environment = {}, double seconds = 30) {
    RealProcess p(args, environment);
    return p.Wait(seconds);
}

}  // namespace e2e
