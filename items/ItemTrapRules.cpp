/*
 * Null-guarded shortcuts to the global game's level, interface and sound system: without them,
 * queries answer null or false, and sounds and messages are dropped.
 */
#include "items/ItemTrapRules.h"

#include "engine/SoundSystem.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "level/Level.h"

namespace items {

Level* CurrentLevel() {
    return gGame ? gGame->level : nullptr;
}

bool SolidAt(float x, float y) {
    Level* level = CurrentLevel();
    return level && level->IsSolidAt(x, y, true);
}

bool UnlockTrapPage(int32_t entry) {
    if (!gGame || !gGame->userInterface) return false;
    // False covers both a missing interface and a page not newly marked.
    if (!gGame->userInterface->UnlockJournalEntry(entry, kTrapJournalSection)) return false;
    return true;
}

void ListenerSound(const char* name) {
    if (gGame && gGame->soundSystem) gGame->soundSystem->PlaySoundAtListener(name);
}

void ShowShopMessage(const wchar_t* key, const wchar_t* line2Key) {
    if (!gGame || !gGame->userInterface) return;
    UserInterface& ui = *gGame->userInterface;
    ui.ShowMessage(gGame->GetString(key));
    // A null second key counts as empty, and neither is looked up.
    ui.SetMessageLine2(line2Key && *line2Key ? gGame->GetString(line2Key) : L"");
}

}  // namespace items
