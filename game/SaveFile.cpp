#include "game/SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Config.h"
#include "engine/Files.h"
#include "engine/InputManager.h"
#include "engine/PlayerInput.h"
#include "engine/SoundSystem.h"
#include "game/Game.h"
#include "game/SaveData.h"
#include "interface/UserInterface.h"

namespace {

constexpr const char* kSaveFolderName = "tarvoxen";
constexpr const char* kSaveFileNames[] = {"tarvoxen_save.sav", "tarvoxen_save.bak", "tarvoxen_save.tmp",
                                          "tarvoxen_save.bad"};

// Function-local so that a folder set before main (the test programs do) is
// never overwritten by this file's own static initialisation.
std::string& FolderOverride() {
    static std::string folder;
    return folder;
}

// Tried twice, as a busy disk or a scanner holding the file may refuse once.
bool Twice(const auto& attempt) {
    return attempt() || attempt();
}

bool RenameFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// A file that holds exactly one block with every value in range.
bool ReadsWhole(const std::string& path) {
    SaveData probe;
    probe.SetDefaults();
    return ReadSaveFileOver(path, probe).state == SaveFileState::WHOLE;
}

// The current save becomes the backup while staying the current save: a hard
// link keeps a complete .sav on the disk throughout, so that the fallback order
// never meets a gap. Where links are not supported the .sav is renamed instead,
// which leaves the new save only in .tmp for a moment. A current file that
// cannot be read whole would push out a backup that can: it is set aside
// instead, where the player still finds it.
bool KeepCurrentAsBackup(const std::string& current, const std::string& backup) {
    if (::access(current.c_str(), F_OK) != 0) return false;  // the first save: nothing to keep
    if (!ReadsWhole(current)) return RenameFile(current, SavePath(SaveSlot::SET_ASIDE));
    std::remove(backup.c_str());
    if (::link(current.c_str(), backup.c_str()) == 0) return true;
    return RenameFile(current, backup);
}

// The renames are only durable once the folder itself is flushed.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file on the disk holds exactly the block.
bool FileHoldsBlock(const std::string& path, const SaveData& block) {
    std::vector<uint8_t> bytes;
    if (LoadFile(path, bytes) != kResultOk || bytes.size() != sizeof(SaveData)) return false;
    return std::memcmp(bytes.data(), &block, sizeof(SaveData)) == 0;
}

void ShowSaving(bool show) {
    if (gGame && gGame->userInterface) gGame->userInterface->ShowSavingIndicator(show);
}

ConfigSnapshot SnapshotConfig() {
    ConfigSnapshot snapshot;
    if (!gGame) return snapshot;
    snapshot.language = gGame->language;
    if (const UserInterface* ui = gGame->userInterface) {
        snapshot.fullscreenEffects = ui->fullscreenEffects;
        snapshot.dynamicShadows = ui->dynamicShadows;
        snapshot.proHud = ui->proHud;
    }
    return snapshot;
}

// The saved controls to the input manager. A player whose pad map or keys hold
// a value out of range plays with the defaults; the block takes them too, so
// the next save holds sound controls, and the player is told.
void ApplyControls(SaveData& data) {
    InputManager& input = *gGame->inputManager;
    bool damaged[kSavePlayers] = {};
    for (int p = 0; p < kSavePlayers; ++p)
        damaged[p] = !IsValidPadMap(data.padBindings[p]) || !IsValidKeyBindings(data.keyBindings[p]);
    if (input.LoadBindings(data.padBindings, data.keyBindings)) return;
    input.StoreBindings(data.padBindings, data.keyBindings);
    UserInterface* ui = gGame->userInterface;
    std::wstring players;
    for (int p = 0; p < kSavePlayers; ++p)
        if (damaged[p]) players += (players.empty() ? L" " : L", ") + std::to_wstring(p + 1);
    std::fprintf(stderr, "save: damaged controls replaced by the defaults for player%ls\n", players.c_str());
    // The save is read in the intro and on the title, where no message shows:
    // the notice waits for the first state that shows one.
    if (ui)
        ui->ShowMessageWhenShown(
            (std::wstring(gGame->GetString(L"IDS_CONTROLS_RESTORED")) + players).c_str());
}

}  // namespace

std::string DefaultSaveFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is to be ignored.
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/" + kSaveFolderName;
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/" + kSaveFolderName;
    return "Data";
}

std::string SaveFolder() {
    const std::string& folder = FolderOverride();
    return folder.empty() ? DefaultSaveFolder() : folder;
}

void SetSaveFolder(const std::string& folder) {
    FolderOverride() = folder;
}

std::string SavePath(SaveSlot slot) {
    return SaveFolder() + "/" + kSaveFileNames[static_cast<int>(slot)];
}

SaveFileReport ReadSaveFileOver(const std::string& path, SaveData& block) {
    SaveFileReport report;
    std::vector<uint8_t> bytes;
    const int32_t result = LoadFile(path, bytes);
    if (result != kResultOk) {
        report.note = result == kResultHandle ? "missing or unreadable" : "read failed";
        return report;
    }
    report.bytes = bytes.size();
    if (bytes.empty()) {
        report.note = "empty";
        return report;
    }
    SaveData read = block;
    std::memcpy(&read, bytes.data(), std::min(bytes.size(), sizeof(SaveData)));
    if (read.IsDamaged()) {
        report.note = "damaged: player 1's pad buttons are all 0";
        return report;
    }
    const char* first = nullptr;
    report.mended = MendSaveData(read, &first);
    if (report.mended > kMaxMendedSaveValues) {
        report.note = std::to_string(report.mended) + " values out of range: not a save";
        report.mended = 0;
        return report;
    }
    std::string note;
    auto add = [&](const std::string& part) { note += (note.empty() ? "" : "; ") + part; };
    if (bytes.size() < sizeof(SaveData))
        add("short: " + std::to_string(bytes.size()) + " of " + std::to_string(sizeof(SaveData)) + " bytes");
    if (bytes.size() > sizeof(SaveData))
        add(std::to_string(bytes.size() - sizeof(SaveData)) + " bytes past the block ignored");
    if (report.mended > 0)
        add(std::to_string(report.mended) + " values put back in range, the first: " + first);
    if (const char* fault = FindSaveDataFault(read)) add(std::string(fault) + " out of range");
    report.state = note.empty() ? SaveFileState::WHOLE : SaveFileState::MENDED;
    report.note = note;
    block = read;
    return report;
}

bool ReadSaveFile(const std::string& path, SaveData& out, std::string* reason) {
    SaveData block;
    block.SetDefaults();
    const SaveFileReport report = ReadSaveFileOver(path, block);
    if (reason) *reason = report.note;
    if (report.state == SaveFileState::UNUSABLE) return false;
    out = block;
    return true;
}

void ApplySaveData() {
    if (!gGame) return;
    SaveData& data = gGame->saveData;
    if (gGame->userInterface) {
        gGame->userInterface->LoadJournalFlags();
        gGame->userInterface->brightness = static_cast<float>(data.brightness) * 0.01f;
    }
    if (gGame->soundSystem) {
        gGame->soundSystem->sfxVolume = static_cast<float>(data.sfxVolume) * 0.01f;
        gGame->soundSystem->musicVolume = static_cast<float>(data.musicVolume) * 0.01f;
    }
    gGame->damselSetting = data.damselSetting;
    if (gGame->inputManager) ApplyControls(data);
}

void ResetSaveData(bool saveNow) {
    if (!gGame) return;
    // The intro resets the block before it loads the file; progress that the
    // last save could not write is still only here, so it is kept instead.
    if (!saveNow && gGame->saveUnwritten) {
        ApplySaveData();
        return;
    }
    gGame->saveData.SetDefaults();
    ApplySaveData();
    if (saveNow) SaveAll();
}

bool WriteSaveWithRotation() {
    return gGame && WriteSaveBlock(gGame->saveData);
}

bool WriteSaveBlock(const SaveData& block) {
    const std::string folder = SaveFolder();
    const std::string current = SavePath(SaveSlot::CURRENT);
    const std::string backup = SavePath(SaveSlot::BACKUP);
    const std::string writing = SavePath(SaveSlot::WRITING);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // a failure shows in the write

    std::remove(writing.c_str());
    const bool written =
        Twice([&] { return SaveFile(writing, &block) == kResultOk; }) && FileHoldsBlock(writing, block);
    if (!written) {
        // Nothing half-written may be left for the fallbacks to find; .sav and
        // .bak stay as they were.
        std::remove(writing.c_str());
        ShowSaving(false);
        return false;
    }

    Twice([&] { return KeepCurrentAsBackup(current, backup); });
    const bool placed = Twice([&] { return RenameFile(writing, current); });
    SyncFolder(folder);
    ShowSaving(false);
    return placed;
}

bool SaveAll() {
    if (!gGame) return false;
    ShowSaving(true);
    if (gGame->inputManager)
        gGame->inputManager->StoreBindings(gGame->saveData.padBindings, gGame->saveData.keyBindings);
    gGame->saveData.damselSetting = gGame->damselSetting;
    const bool saved = WriteSaveWithRotation();
    gGame->saveUnwritten = saved ? 0 : 1;
    // The configuration comes after the save, so that its failure, which ends
    // the game, cannot cost the progress.
    WriteConfig(SnapshotConfig());
    return saved;
}

SaveSource LoadSave() {
    if (!gGame) return SaveSource::NONE;
    if (gGame->saveUnwritten) {
        ApplySaveData();
        return SaveSource::LIVE_KEPT;
    }
    constexpr SaveSlot kOrder[] = {SaveSlot::CURRENT, SaveSlot::BACKUP, SaveSlot::WRITING};
    constexpr int kSlots = 3;
    SaveData blocks[kSlots];
    SaveFileReport reports[kSlots];
    for (int i = 0; i < kSlots; ++i) {
        const std::string path = SavePath(kOrder[i]);
        blocks[i] = gGame->saveData;
        reports[i] = ReadSaveFileOver(path, blocks[i]);
        if (reports[i].state == SaveFileState::UNUSABLE &&
            (reports[i].bytes > 0 || reports[i].note != "missing or unreadable"))
            std::fprintf(stderr, "save: %s refused: %s\n", path.c_str(), reports[i].note.c_str());
        else if (reports[i].state == SaveFileState::MENDED)
            std::fprintf(stderr, "save: %s damaged: %s\n", path.c_str(), reports[i].note.c_str());
    }
    auto use = [&](int i, const SaveData& block) {
        gGame->saveData = block;
        ApplySaveData();
        return static_cast<SaveSource>(kOrder[i]);
    };
    // A whole file wins over a damaged one, however new: a few stray bytes
    // never stand for the player's progress while a sound save lies beside them.
    for (int i = 0; i < kSlots; ++i)
        if (reports[i].state == SaveFileState::WHOLE) {
            if (i > 0) std::fprintf(stderr, "save: loaded %s\n", SavePath(kOrder[i]).c_str());
            return use(i, blocks[i]);
        }
    // Without one, the first damaged file there is used, mended.
    for (int i = 0; i < kSlots; ++i) {
        if (reports[i].state == SaveFileState::UNUSABLE) continue;
        SaveData block = blocks[i];
        if (reports[i].bytes < sizeof(SaveData)) {
            // What the short file lost may still be in a later file that holds
            // a block's worth (long, or with values mended): the rest of the
            // block is that file's, the short file's bytes go over it.
            const std::string path = SavePath(kOrder[i]);
            for (int j = i + 1; j < kSlots; ++j) {
                if (reports[j].state == SaveFileState::UNUSABLE || reports[j].bytes < sizeof(SaveData))
                    continue;
                std::fprintf(stderr, "save: the rest of %s from %s\n", path.c_str(),
                             SavePath(kOrder[j]).c_str());
                block = blocks[j];
                ReadSaveFileOver(path, block);
                break;
            }
        }
        return use(i, block);
    }
    return SaveSource::NONE;
}
