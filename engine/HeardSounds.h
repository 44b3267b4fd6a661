// Which sounds of the bank were played since the last look, read from the
// real sound system: each bank record keeps the latest voice started for it
// and how many repeats were merged into that voice, so a record whose voice
// handle or merge count changed has just been played on the mixer. The
// developer tool prints them per step and the tests ask for them.
#pragma once

#include <string>
#include <vector>

#include "engine/SoundSystem.h"

class HeardSounds {
public:
    // Remembers the voices playing now, so that only later plays count.
    void Reset(const SoundSystem* sounds) { Since(sounds); }

    // The names of the sounds played since the last call (a new voice, or a
    // repeat merged into a young voice of the same sound).
    std::vector<std::string> Since(const SoundSystem* sounds) {
        std::vector<std::string> played;
        if (!sounds) return played;
        for (int i = 0; i < sounds->soundCount && i < kMaxSounds; ++i) {
            const SoundRecord* record = sounds->sounds[i].get();
            if (!record) continue;
            const bool changed = record->channel.id != lastVoice[i] || record->mergeCount != lastMerges[i];
            if (record->channel && changed) played.emplace_back(record->name);
            lastVoice[i] = record->channel.id;
            lastMerges[i] = record->mergeCount;
        }
        return played;
    }

    // The same joined with a separator, for printing.
    std::string Line(const SoundSystem* sounds, const char* separator = " ") {
        std::string line;
        for (const std::string& name : Since(sounds)) line += name + separator;
        return line;
    }

private:
    int32_t lastVoice[kMaxSounds] = {};
    int32_t lastMerges[kMaxSounds] = {};
};
