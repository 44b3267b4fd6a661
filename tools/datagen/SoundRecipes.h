// The recipe of every sound effect of the bank: its file name, its values in
// soundlist.dat (reverb direct and room levels in millibels, pitch variation)
// and the synthesis that makes it. The table's order is the bank's order.
#pragma once

#include <vector>

#include "tools/datagen/SoundSynth.h"

namespace datagen {

struct SoundRecipe {
    const char* name;
    int direct;  // millibels
    int room;    // reverb send, millibels (-10000 dry)
    int pitchVariation;
    float peak;  // loudest sample after synthesis
    void (*make)(Synth& s);
};

const std::vector<SoundRecipe>& SoundRecipes();

}  // namespace datagen
