// The save file: the SaveData block written out whole, kept crash-safe in three
// files (the current save, the previous one and one being written), and read
// back with its fallbacks. Also the reset of the block to its defaults and the
// complete save of the settings. The Game's save points call SaveAll; the intro
// and the title call ResetSaveData and LoadSave.
//
// The files live in the player's data folder ($XDG_DATA_HOME/tarvoxen, else
// ~/.local/share/tarvoxen), which is created when missing. The save is the
// player's progress, so: a file counts only when it is exactly one block and
// every value in it is in range; a new save replaces the current one only once
// it is completely on the disk; and a failed save is reported, so that a later
// load never puts an older file over progress that is still only in memory.
#pragma once

#include <cstdint>
#include <string>

struct SaveData;

enum class SaveSlot : int32_t {
    CURRENT = 0,  // tarvoxen_save.sav
    BACKUP = 1,   // tarvoxen_save.bak, the save before the current one
    WRITING = 2,  // tarvoxen_save.tmp, a save being written
};

// Where LoadSave took the block from.
enum class SaveSource : int32_t {
    NONE = -1,  // no usable file: the block kept its contents
    CURRENT = 0,
    BACKUP = 1,
    WRITING = 2,
    LIVE_KEPT = 3,  // the block held progress that could not be saved: kept, not reloaded
};

// The folder of the save files. SetSaveFolder points it elsewhere (the tests use
// their scratch folder's "Data", the developer tool a folder it is given); an
// empty name returns to the player's data folder.
std::string SaveFolder();
void SetSaveFolder(const std::string& folder);
// The player's data folder from the environment, or "Data" when there is no home.
std::string DefaultSaveFolder();
std::string SavePath(SaveSlot slot);

// Restores the defaults and applies them (volumes, brightness, damsel choice,
// bindings, journal flags); with saveNow also SaveAll. Without saveNow, while the
// block holds progress that could not be saved, the block is kept instead.
void ResetSaveData(bool saveNow);
// Writes the configuration and then the save file. True when the save file was
// written; a configuration that cannot be written does not stop the save.
bool SaveAll();
// The block through the temporary file and the rotation; true when the new save
// is the current file.
bool WriteSaveWithRotation();
// The same for any block (the developer tool writes one without a game).
bool WriteSaveBlock(const SaveData& block);
// Reads the block from the first usable file of .sav, .bak, .tmp and applies it.
SaveSource LoadSave();

// Applies the live block's settings (Game::saveData) to the game: journal flags,
// volumes, brightness, damsel choice and bindings.
void ApplySaveData();

// Reads one save file: true with the block in out when the file is exactly one
// block and passes FindSaveDataFault; otherwise reason says why.
bool ReadSaveFile(const std::string& path, SaveData& out, std::string* reason = nullptr);
