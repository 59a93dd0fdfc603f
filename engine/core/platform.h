// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game asks of the platform beyond the element tree: the app's identity,
// build flags and the platform services. The services are interfaces (see
// engine/services/); the app or a test plugs in the versions it wants, and a
// missing service is simply absent.
#include <string>

#include "engine/core/math.h"

namespace engine {

class AdsSdk;
class ShareSheet;
class UrlOpener;
class AudioDevice;
class PictureSupply;

struct Platform {
    std::string appIdentifier = "app.quorvel.Quorvel";
    bool developmentBuild = false;
    int targetFrameRate = 60;
    // What the window shows beside the canvas when its shape differs (the scene's
    // backdrop colour, so the bars read as part of it).
    Color letterboxColor{0, 0, 0, 1};

    AdsSdk* ads = nullptr;
    ShareSheet* shareSheet = nullptr;
    UrlOpener* urlOpener = nullptr;
    AudioDevice* audio = nullptr;
    PictureSupply* pictures = nullptr;
};

}  // namespace engine
