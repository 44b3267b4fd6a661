// The save file: the SaveData block written out whole, kept crash-safe in three
// files (the current save, the previous one and one being written), and read
// back with its fallbacks. Also the reset of the block to its defaults and the
// complete save of the settings. The Game's save points call SaveAll; the intro
// and the title call ResetSaveData and LoadSave.
//
// The files live in the player's data folder ($XDG_DATA_HOME/tarvoxen, else
// ~/.local/share/tarvoxen), which is created when missing. The save is the
// player's progress, so: a whole file is preferred to a damaged one, however
// new; a damaged file used for want of a whole one is read field by field, a
// value out of range mended alone and a short file filling what it holds; a new save replaces
// the current one only once it is completely on the disk, and a current file
// the game could not read is set aside rather than made the backup; and a
// failed save is reported, so that a later load never puts an older file over
// progress that is still only in memory.
#pragma once

#include <cstdint>
#include <string>

struct SaveData;

enum class SaveSlot : int32_t {
    CURRENT = 0,    // tarvoxen_save.sav
    BACKUP = 1,     // tarvoxen_save.bak, the save before the current one
    WRITING = 2,    // tarvoxen_save.tmp, a save being written
    SET_ASIDE = 3,  // tarvoxen_save.bad, the last current file that could not be read whole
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
// Reads the block from the first whole file of .sav, .bak, .tmp (exactly one
// block, every value in range) and applies it. Only when none is whole is the
// first usable damaged file taken, mended: a short one over the rest of the
// block of the next file in that order that holds a block's worth (long or
// mended), else over the block's own values there.
SaveSource LoadSave();

// Applies the live block's settings (Game::saveData) to the game: journal flags,
// volumes, brightness, damsel choice and bindings.
void ApplySaveData();

// What reading one save file found.
enum class SaveFileState : int32_t {
    WHOLE = 0,     // exactly one block, every value in range
    MENDED = 1,    // usable when nothing whole is there: short, long or with values put back in range
    UNUSABLE = 2,  // missing, unreadable, empty, the damage mark, or not a save at all
};
struct SaveFileReport {
    SaveFileState state = SaveFileState::UNUSABLE;
    size_t bytes = 0;  // the file's length
    int mended = 0;    // values put back in range
    std::string note;  // why it is unusable, or what was mended; empty for a whole file
};
// More values out of range than this and the file is taken for something
// other than a save (random bytes put nearly every value out of range).
constexpr int kMaxMendedSaveValues = 16;

// Reads one save file over block: its bytes are copied over the block, at most
// one block's worth (a short file leaves the rest as it was, bytes past the
// block are ignored), then each value out of range is mended alone
// (MendSaveData). An unusable file leaves the block untouched.
SaveFileReport ReadSaveFileOver(const std::string& path, SaveData& block);
// The same over the defaults: true when the file is usable, with the block in
// out and in reason what was mended or why it is refused.
bool ReadSaveFile(const std::string& path, SaveData& out, std::string* reason = nullptr);
