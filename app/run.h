// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/command_line.h"

namespace app {

// Runs quorvel as the options say; returns the process exit code.
int Run(const Options& options);

}  // namespace app
