// One of the four music slots of the SoundSystem: a stream, its voice and its
// fade. Gameplay, state and interface code read and write the fade flags and
// the level directly to fade the shop and action music in and out.
#pragma once

#include <cstdint>

#include "platform/Audio.h"

constexpr int kMusicNameSize = 32;

struct MusicSlot {
    platform::SoundId stream = 0;  // 0 none
    platform::Channel channel;
    char name[kMusicNameSize] = {};  // file under Data/Music/; empty when none
    float level = 0.0f;              // 0..musicVolume, the voice volume
    uint8_t fadingIn = 0;
    uint8_t fadingOut = 0;
    uint8_t releaseWhenSilent = 0;  // at 0: stop, release, forget the name (else only pause)
    uint8_t pendingStart = 0;       // the stream is still opening
    uint8_t startPaused = 0;
};
