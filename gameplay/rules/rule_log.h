// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a rule function writes its diagnostic lines. A computer seat that acts on
// the rule writes them; a caller that only asks what the rule would choose (the
// human seat's autopilot) keeps the log to what the seat itself does.
namespace rules {

enum class RuleLog { Written, Silent };

}  // namespace rules
