// Stand-in until the save file lands: the reset of the save block to its
// defaults, applied to the live settings, and the complete save. Nothing is
// written yet, so SaveAll reports that nothing was saved. The save issue
// replaces this file and SaveFile.cpp.
#pragma once

// Restores the defaults and applies them; with saveNow also saves.
void ResetSaveData(bool saveNow);
// Writes the configuration and the save file; false when nothing was saved.
bool SaveAll();
