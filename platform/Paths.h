// Where the game finds its Data/ folder: next to the executable, so that the game
// runs from any working folder; the working folder is the fallback.
#pragma once

#include <string>

namespace platform {

std::string ExecutableDir();
// Makes the folder holding Data/ the working folder (all data paths are
// relative). False when neither the executable's folder nor the working folder
// has a Data/ folder.
bool EnterDataRoot();

}  // namespace platform
