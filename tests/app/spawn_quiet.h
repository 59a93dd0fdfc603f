// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starts the built quorvel with the given arguments in a child process whose output
// goes nowhere; returns its pid (the child exits 127 when the program cannot start).
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace e2e {

inline pid_t SpawnQuiet(const char* program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("quorvel"));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child != 0) return child;
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
    }
    execv(program, argv.data());
    _exit(127);
}

}  // namespace e2e
