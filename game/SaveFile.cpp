// Stand-in: see SaveFile.h.
#include "game/SaveFile.h"

#include "engine/SoundSystem.h"
#include "game/Game.h"
#include "interface/UserInterface.h"

void ResetSaveData(bool saveNow) {
    if (!gGame) return;
    gGame->saveData.SetDefaults();
    if (gGame->soundSystem) {
        gGame->soundSystem->sfxVolume = 1.0f;
        gGame->soundSystem->musicVolume = gGame->saveData.musicVolume * 0.01f;
    }
    gGame->damselSetting = 0;
    if (gGame->userInterface) {
        gGame->userInterface->brightness = 0.5f;
        gGame->userInterface->LoadJournalFlags();
    }
    if (saveNow) SaveAll();
}

bool SaveAll() {
    if (gGame && gGame->userInterface) {
        gGame->userInterface->ShowSavingIndicator(true);
        gGame->userInterface->ShowSavingIndicator(false);
    }
    return false;
}
