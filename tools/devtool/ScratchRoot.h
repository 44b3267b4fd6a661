// Where the developer tool works: never in the game's own folders. At start the
// tool finds the folder that holds the install's Data/ (beside the executable,
// else the working folder) and makes a scratch folder the working folder, in
// which Data/ mirrors the install's (each entry a link to the install's, the
// configuration a copy), the save folder is a scratch folder too, and every
// other entry of the install's folder is linked. The game reads the install's
// data and configuration there; whatever it writes (its configuration, its
// save) stays in the scratch folder, which goes when the tool ends. Paths the
// user gives (outputs, maps, save files) are taken from where the tool was run.
#pragma once

#include <string>

namespace devtool {

// Records the working folder and the player's save folder, then enters the
// scratch folder. False (and the working folder unchanged) when no Data/
// folder is found.
bool EnterScratchRoot();
// True once EnterScratchRoot has entered the scratch folder.
bool InScratchRoot();
// The scratch folder's path (empty before EnterScratchRoot).
const std::string& ScratchFolder();
// A path the user gave, made absolute against the folder the tool was run in
// (empty stays empty).
std::string UserPath(const std::string& path);
// The save folder the game uses for this player, as it was when the tool started.
const std::string& PlayersSaveFolder();

}  // namespace devtool
