// Stand-in until the menu-scene props land: the prop builders that the Game's
// constructor and scene set-up run, in their order. None appends a prop yet.
// The interface issue replaces this file.
#include "game/Game.h"

void Game::BuildLoadingProps() {}
void Game::BuildDialogProps() {}
void Game::BuildCharacterSelectProps() {}
void Game::BuildLobbyIntroProps() {}
void Game::BuildMenuBackdrop() {}
void Game::BuildDeathmatchBackdrop() {}
void Game::BuildLevelScrollProps() {}
void Game::BuildDeathmatchResultsProps() {}
void Game::BuildDeathmatchSplashProps() {}
void Game::BuildJournalProps() {}
void Game::BuildHudNoticeProps() {}
void Game::BuildNameScrollProp() {}
void Game::BuildYangPortraitProp() {}
void Game::BuildPauseProps() {}
void Game::BuildTitleLogoProps() {}
void Game::BuildSavingIndicatorProp() {}
void Game::BuildLeaderboardProps() {}
void Game::BuildProfileSketchProp() {}
void Game::BuildEndCreditsProp() {}
