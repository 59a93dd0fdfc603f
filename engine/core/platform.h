#pragma once
// What the game asks of the platform beyond the element tree: the app's identity,
// build flags and the platform services. The services are interfaces (see
// engine/services/); the app or a test plugs in the versions it wants, and a
// missing service is simply absent.
#include <string>

namespace engine {

class AdsSdk;
class ShareSheet;
class UrlOpener;
class AudioDevice;

struct Platform {
    std::string appIdentifier = "app.quorvel.Quorvel";
    bool developmentBuild = false;
    int targetFrameRate = 60;

    AdsSdk* ads = nullptr;
    ShareSheet* shareSheet = nullptr;
    UrlOpener* urlOpener = nullptr;
    AudioDevice* audio = nullptr;
};

}  // namespace engine
