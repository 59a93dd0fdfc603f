// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running the real quorvel program from a test: its exit status and what it wrote.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifndef QUORVEL_EXECUTABLE
#error "QUORVEL_EXECUTABLE must name the built quorvel program"
#endif

namespace e2e {

// An environment variable to set for the child, or to remove (nullopt).
using EnvChange = std::pair<std::string, std::optional<std::string>>;

struct ProcessOutput {
    int status = -1;  // the exit status, or -1 when it did not exit by itself
    std::string out, err;
};

// Starts quorvel with `args`; standard output and error go to `outFile` and `errFile`.
inline pid_t StartQuorvel(const std::vector<std::string>& args, const std::string& outFile,
                          const std::string& errFile, const std::vector<EnvChange>& env = {}) {
    const pid_t child = fork();
    if (child != 0) return child;
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0) _exit(126);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    for (const auto& [name, value] : env) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    std::vector<char*> argv{const_cast<char*>("quorvel")};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(QUORVEL_EXECUTABLE, argv.data());
    _exit(127);
}

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline ProcessOutput WaitForQuorvel(pid_t child, const std::string& outFile,
                                    const std::string& errFile) {
    ProcessOutput result;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    result.out = ReadWholeFile(outFile);
    result.err = ReadWholeFile(errFile);
    return result;
}

// Runs quorvel to its end; its output files live in `scratch`.
inline ProcessOutput RunQuorvel(const std::vector<std::string>& args, const std::string& scratch,
                                const std::vector<EnvChange>& env = {}) {
    const std::string out = scratch + "/run.out", err = scratch + "/run.err";
    return WaitForQuorvel(StartQuorvel(args, out, err, env), out, err);
}

}  // namespace e2e
