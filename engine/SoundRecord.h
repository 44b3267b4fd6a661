// One sound of the bank: its decoded sound, the last voice started for it and
// the per-sound values of soundlist.dat. Owned by the SoundSystem.
#pragma once

#include <cstdint>

#include "platform/Audio.h"

constexpr int kSoundNameSize = 32;  // names are at most 31 characters

struct SoundRecord {
    platform::SoundId sound = 0;
    platform::Channel channel;       // forgotten when it stops or grows old
    char name[kSoundNameSize] = {};  // as in soundlist.dat, the lookup key
    int32_t reverbRoom = 0;          // millibels
    int32_t reverbDirect = 0;        // millibels
    int32_t pitchVariation = 0;      // p: positional voices are detuned by up to 4000 x p Hz
    int32_t age = 0;                 // steps since the last voice started
    int32_t mergeCount = 0;          // repeats merged into the last voice
};
