// The screens of states whose pages are drawn by their own screen code still
// to come: each is called by the overlay in its place and draws nothing yet,
// so the overlay's order and the menus around them already hold.
#include "interface/UserInterface.h"

void UserInterface::DrawTutorialPages() {}
