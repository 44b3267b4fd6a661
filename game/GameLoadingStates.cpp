// Stand-in handlers of the loading and level-transition states until the
// loader lands: each runs the common enter and leave pattern and the
// interface's step. The loading issue replaces this file.
#include "game/Game.h"

void Game::UpdateLoading() {
    RunStandInHandler(SUB_ENTER, false);
}
void Game::UpdateLevelFadeIn() {
    RunStandInHandler(SUB_ENTER, false);
}
void Game::UpdateLevelFadeOut() {
    RunStandInHandler(SUB_ENTER, false);
}
void Game::UpdateTitleReturn() {
    RunStandInHandler(SUB_ENTER, false);
}
void Game::GoToMainMenu() {
    RunStandInHandler(SUB_ENTER, false);
}
