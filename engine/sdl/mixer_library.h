// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SDL2_mixer, loaded when the sound device is opened rather than linked: it brings its
// decoders' libraries (FLAC, Vorbis, Opus, MP3, MIDI synthesis, ...) along, about 9 ms
// of dynamic linking that every start would pay before main() for three synthesised
// clips. Loading is done once and is safe from any thread.
#include <SDL_mixer.h>

#include <string>

namespace engine::sdl {

#define QUORVEL_MIXER_FUNCTIONS(X)                                                              \
    X(Mix_OpenAudio)                                                                            \
    X(Mix_CloseAudio)                                                                           \
    X(Mix_QuerySpec)                                                                            \
    X(Mix_AllocateChannels)                                                                     \
    X(Mix_QuickLoad_RAW)                                                                        \
    X(Mix_FreeChunk)                                                                            \
    X(Mix_HaltChannel)                                                                          \
    X(Mix_Volume)                                                                               \
    X(Mix_PlayChannelTimed)                                                                     \
    X(Mix_Playing)

#define QUORVEL_DECLARE_FUNCTION(name) decltype(&::name) name = nullptr;

struct MixerLibrary {
    QUORVEL_MIXER_FUNCTIONS(QUORVEL_DECLARE_FUNCTION)
};

#undef QUORVEL_DECLARE_FUNCTION

// Null when the library cannot be loaded; *error (if given) then says why.
const MixerLibrary* Mixer(std::string* error = nullptr);

}  // namespace engine::sdl
