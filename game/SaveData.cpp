#include "game/SaveData.h"

#include <cstring>

void SaveData::SetDefaults() {
    std::memset(this, 0, sizeof(*this));
    lastKilledBy = -1;
    musicVolume = 75;
    sfxVolume = 100;
    brightness = 50;
    damselSetting = 0;
    for (int p = 0; p < kSavePlayers; ++p) {
        chosenCharacters[p] = p;
        for (int a = 0; a < 6; ++a) padBindings[p][a] = kDefaultPadBindings[a];
        for (int k = 0; k < kSaveKeySlots; ++k) keyBindings[p][k] = kDefaultKeyBindings[k];
    }
}
