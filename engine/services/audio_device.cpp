// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/audio_device.h"

#include "engine/core/engine.h"

namespace engine {

namespace {
// Records requested plays with the engine clock's time, or 0 without an engine, and works out from
// that record whether a voice is still playing.
double Now() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetTime().time : 0.0;
}
}  // namespace

void HeadlessAudioDevice::Play(int voice, const std::string& clip, float volume) {
    plays_.push_back({voice, clip, volume, Now()});
}

bool HeadlessAudioDevice::IsPlaying(int voice) const {
    // Searching from the newest play lets a restart replace the voice's earlier end time.
    for (auto it = plays_.rbegin(); it != plays_.rend(); ++it)
        if (it->voice == voice) return Now() < it->at + clipSeconds_;
    return false;
}

}  // namespace engine
