// Stand-in handlers of the tunnel, camp, intro and ending states until they
// land: each runs its enter block once on its entry code, the camera and the
// interface's step, and the common fade leave. The scenes issue replaces this
// file.
#include "game/Game.h"
#include "game/SaveFile.h"
#include "interface/UserInterface.h"

void Game::UpdateTunnel() {
    RunStandInHandler(SUB_ENTER, true);
}
void Game::UpdateIntro() {
    // The save is read as the intro starts: the defaults first, so that what a
    // file lacks stays at its default, then the file with its settings.
    if (subState == SUB_INTRO_ENTER) {
        ResetSaveData(false);
        LoadSave();
        if (userInterface) userInterface->ChooseIntroLines();
    }
    RunStandInHandler(SUB_INTRO_ENTER, true);
}
void Game::UpdateEndingInside() {
    RunStandInHandler(SUB_TO_ENDING, true);
}
void Game::UpdateEndingVolcano() {
    RunStandInHandler(SUB_TO_ENDING, true);
}
void Game::UpdateEndingOutside() {
    RunStandInHandler(SUB_TO_ENDING, true);
}
void Game::UpdateLobby() {
    RunStandInHandler(SUB_ENTER, true);
}
void Game::UpdateEndingTreasure() {
    RunStandInHandler(SUB_ENTER, true);
}
