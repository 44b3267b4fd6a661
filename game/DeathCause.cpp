/*
 * Stores the first accepted death code before it looks for the interface, so the cause is kept
 * even when there is no journal to unlock.
 */
#include "game/DeathCause.h"

#include "creatures/EntityPlayer.h"
#include "game/Game.h"
#include "interface/UserInterface.h"

void SetDeathCause(EntityActive* victim, int32_t code) {
    if (!gGame || gGame->deathCause != CAUSE_NONE || !victim || victim->kind != KIND_PLAYER) return;
    if (static_cast<EntityPlayer*>(victim)->bot) return;
    gGame->deathCause = code;
    UserInterface* ui = gGame->userInterface;
    if (!ui) return;
    // CAUSE_KINGYAMA_HAND, 1057, falls between the two ranges, so it is stored but unlocks
    // nothing.
    if (code >= kFirstMonsterCause && code <= kLastJournalMonsterCause) {
        ui->UnlockJournalEntry(code, JOURNAL_MONSTERS);
    } else if (code >= kFirstTrapCause && code <= kLastTrapCause) {
        ui->UnlockJournalEntry(code - kTrapCauseOffset, JOURNAL_TRAPS);
    }
}
