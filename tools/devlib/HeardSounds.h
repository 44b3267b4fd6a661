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
    struct Played {
        std::string name;
        int times;  // plays since the last look: new voices and repeats merged into them
    };

    // Remembers the voices playing now, so that only later plays count.
    void Reset(const SoundSystem* sounds) { Counted(sounds); }

    // The sounds played since the last call and how often each was: a voice
    // started since then counts once with every repeat merged into it, a voice
    // seen before only its new repeats. A voice the sound system forgot (it
    // ended or grew old) and replaced between two looks counts from its
    // replacement on, so look once a step for exact counts.
    std::vector<Played> Counted(const SoundSystem* sounds) {
        std::vector<Played> played;
        if (!sounds) return played;
        for (int i = 0; i < sounds->soundCount && i < kMaxSounds; ++i) {
            const SoundRecord* record = sounds->sounds[i].get();
            if (!record) continue;
            int times = 0;
            if (record->channel) {
                if (record->channel.id != lastVoice[i])
                    times = 1 + record->mergeCount;
                else if (record->mergeCount > lastMerges[i])
                    times = record->mergeCount - lastMerges[i];
            }
            if (times > 0) played.push_back({record->name, times});
            lastVoice[i] = record->channel.id;
            lastMerges[i] = record->mergeCount;
        }
        return played;
    }

    // The names of the sounds played since the last call (a new voice, or a
    // repeat merged into a young voice of the same sound).
    std::vector<std::string> Since(const SoundSystem* sounds) {
        std::vector<std::string> names;
        for (Played& p : Counted(sounds)) names.push_back(std::move(p.name));
        return names;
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
