// Stand-in handlers of the play, tutorial, deathmatch and game-over states until
// they land: each runs the common enter and leave pattern, the camera and the
// interface's step. The play-states issue replaces this file.
#include "game/Game.h"

void Game::UpdatePlaying() {
    RunStandInHandler(SUB_ENTER, true);
}
void Game::UpdateTutorial() {
    RunStandInHandler(SUB_ENTER, true);
}
void Game::UpdateDeathmatch() {
    RunStandInHandler(SUB_ENTER, true);
}
void Game::UpdateDeathmatchResults() {
    RunStandInHandler(SUB_ENTER, false);
}
void Game::UpdateGameOver() {
    RunStandInHandler(SUB_ENTER, true);
}
