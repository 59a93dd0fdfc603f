// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into every test program: a broken rule aborts the test that broke it, so a
// check that fails can never pass unnoticed as an error line in a long log. A test
// that breaks a rule on purpose installs a recording handler for its own duration.
#include "engine/core/check.h"

namespace {

const bool kAbortOnBrokenRule = [] {
    engine::SetCheckFailureHandler(engine::AbortOnCheckFailure);
    return true;
}();

}  // namespace
