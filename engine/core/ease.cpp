// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/ease.h"

#include <cmath>

namespace engine {

// Turns time into progress with one formula per curve, and names the curves for text output. Time
// outside 0 to 1 is clamped before a curve is chosen.
float EaseValue(Ease ease, float t) {
    // The exponential curves need these two exits to end exactly: at t = 0 InExpo's formula would
    // give 2^-10, about 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
        // A flash with no flash count and no period advances evenly, like Linear.
        case Ease::Flash: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        // Two parabolas meet at 0.5: t = 0.25 gives u = 0.5 and 0.125, while t = 0.75 gives u =
        // 0.5 after the shift and 0.875.
        case Ease::InOutQuad: {
            float u = t * 2;
            if (u < 1) return 0.5f * u * u;
            u -= 1;
            return -0.5f * (u * (u - 2) - 1);
        }
        case Ease::InExpo: return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo: {
            float u = t * 2;
            if (u < 1) return 0.5f * std::pow(2.0f, 10 * (u - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (u - 1)));
        }
    }
    return t;
}

const char* ToText(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InExpo: return "InExpo";
        case Ease::OutExpo: return "OutExpo";
        case Ease::InOutExpo: return "InOutExpo";
        case Ease::Flash: return "Flash";
    }
    return "?";
}

}  // namespace engine
