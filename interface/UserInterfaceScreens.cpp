// The screens of states whose pages are drawn by their own screen code still
// to come: each is called by the overlay in its place and draws nothing yet,
// so the overlay's order and the menus around them already hold.
#include "interface/UserInterface.h"

void UserInterface::DrawYangEnding() {}
void UserInterface::DrawJournalScreen() {}
void UserInterface::DrawPlayerProfile() {}
void UserInterface::DrawDeathmatchSetup() {}
void UserInterface::DrawDeathmatchResults() {}
void UserInterface::DrawLevelComplete() {}
void UserInterface::DrawEndingScroll() {}
void UserInterface::DrawEndCredits() {}
void UserInterface::DrawLanguageChoice(float, float) {}
void UserInterface::DrawHelpAndOptions() {}
void UserInterface::DrawCharacterSelect() {}
void UserInterface::DrawTutorialPages() {}
void UserInterface::DrawGameOver() {}
