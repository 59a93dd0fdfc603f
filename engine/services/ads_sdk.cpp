// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/ads_sdk.h"

namespace engine {

// Gives one-line texts for ad positions, errors and response details; a position other than Top
// reads as "Bottom".
const char* ToText(AdPosition position) { return position == AdPosition::Top ? "Top" : "Bottom"; }

std::string AdError::ToString() const {
    return "Code: " + std::to_string(code) + ", Message: " + message;
}

std::string ResponseInfo::ToString() const {
    return "ResponseId: " + responseId + ", Adapter: " + adapterClassName;
}

}  // namespace engine
