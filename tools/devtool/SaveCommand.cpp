// tarvtool save: look into save files without the game. Prints every field of a
// file, verifies one (exit code 1 when the game would refuse it), shows which of
// a folder's three files the game would load and why the others are refused,
// and writes a fresh installation's save into a folder through the game's own
// rotation.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/KeyNames.h"
#include "game/SaveData.h"
#include "game/SaveFile.h"
#include "tools/devtool/Commands.h"

namespace devtool {

namespace {

// Reports on save files by passing them through the game's own reader, so a verdict here is the
// game's verdict. RunSave picks one mode from the options; the reading modes go through Judge,
// which fills a SaveData block and prints one line, and --print hands that block on to PrintBlock.
// The name tables turn stored numbers into words by position, so their order has to match the
// stored values. The save folder is global state: it must be set before SavePath or WriteSaveBlock
// is used.
constexpr const char* kPadButtonNames[] = {"A", "B", "X", "Y", "LB", "RB", "LT", "RT"};
constexpr const char* kActionNames[] = {"whip", "jump", "bomb", "rope", "run", "purchase"};
constexpr const char* kEquipmentNames[kEquipmentRecordBytes] = {
    "jetpack",        "cape",         "vlad's wings", "climbing gloves",
    "pitcher's mitt", "spring shoes", "compass",      "parachute",
    "spike shoes",    "spectacles",   "paste",        "crysknife",
    "vlad's amulet",  "kapala",       "hedjet",       "ankh"};
// Indexed by lastEnding; the question marks hold the places of 6 and 7 so that win stays at 8.
// PrintBlock passes the length 10 by hand, so a new entry needs a change there too.
constexpr const char* kEndingNames[] = {
    "other", "worm", "black market", "haunted castle", "mothership", "city of gold",
    "?",     "?",    "win",          "special win"};
constexpr const char* kDamselNames[] = {"female", "male", "dog", "random"};
constexpr const char* kBossNames[kBossSlots] = {"Jaws", "Yeti King", "Alien Queen"};
constexpr const char* kSectionNames[kJournalSections] = {"index", "statistics", "places", "monsters",
                                                         "items", "traps",      "notes",  "empty"};

// A refused file can be printed too, so any value may arrive here; one outside the table gives a
// question mark instead of a read past its end.
const char* Named(const char* const* names, int count, int32_t value) {
    return value >= 0 && value < count ? names[value] : "?";
}

// A negative code means no key is bound. Otherwise the code follows the name in hex, so code 65
// with the name A gives A(0x41); characters outside ASCII become question marks, and an empty name
// leaves the hex alone.
std::string KeyName(int32_t code) {
    if (code < 0) return "none";
    const std::wstring name = GetKeyName(code);
    std::string out;
    for (wchar_t c : name) out += c < 128 ? static_cast<char>(c) : '?';
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%02X", code);
    return out.empty() ? std::string(hex) : out + "(" + hex + ")";
}

// Zero entries are skipped, and the position is turned into an id by adding firstId: with 1001, a
// 3 at index 4 prints as 1005 x3.
void PrintTally(const char* title, const int32_t* values, int count, int32_t firstId) {
    std::printf("%s:", title);
    bool any = false;
    for (int i = 0; i < count; ++i) {
        if (!values[i]) continue;
        std::printf(" %d x%d", firstId + i, values[i]);
        any = true;
    }
    std::printf("%s\n", any ? "" : " none");
}

void PrintBlock(const SaveData& d) {
    std::printf("profile: plays %d, deaths %d, wins %d, special wins %d, deepest level %d\n", d.plays,
                d.deaths, d.wins, d.specialWins, d.deepestLevel);
    std::printf("visited: worm %d, mothership %d\n", d.wormVisited, d.mothershipVisited);
    // The time is split into minutes, seconds and milliseconds: 754321 ms prints as 12:34.321.
    std::printf("scores: best %d, average %d, best time %d ms (%d:%02d.%03d)\n", d.bestScore, d.averageScore,
                d.bestTimeMs, d.bestTimeMs / 60000, d.bestTimeMs / 1000 % 60, d.bestTimeMs % 1000);
    std::printf("last run: level %d, ending %d (%s), score %d, killed by %d\n", d.lastLevel, d.lastEnding,
                Named(kEndingNames, 10, d.lastEnding), d.lastScore, d.lastKilledBy);
    std::printf("last equipment:");
    bool any = false;
    for (int i = 0; i < kEquipmentRecordBytes; ++i) {
        if (!d.lastEquipment[i]) continue;
        // A stored byte is expected to be 0 or 1; any other value is still listed, but marked.
        std::printf(" %s%s", kEquipmentNames[i], d.lastEquipment[i] == 1 ? "" : "(!)");
        any = true;
    }
    std::printf("%s\n", any ? "" : " none");
    std::printf("settings: music %d%%, effects %d%%, brightness %d%%, damsel %d (%s)\n", d.musicVolume,
                d.sfxVolume, d.brightness, d.damselSetting, Named(kDamselNames, 4, d.damselSetting));
    for (int p = 0; p < kSavePlayers; ++p) {
        std::printf("player %d: character %d, invert run %d, pad", p, d.chosenCharacters[p], d.invertRun[p]);
        for (int a = 0; a < 6; ++a)
            std::printf(" %s=%s", kActionNames[a], Named(kPadButtonNames, 8, d.padBindings[p][a]));
        // The first six words of a pad binding belong to the named actions; the seventh has no
        // name here and is printed raw.
        std::printf(" (word 7: %d)\n  keys:", d.padBindings[p][6]);
        for (int k = 0; k < kSaveKeySlots; ++k)
            std::printf(" %d=%s", k, KeyName(d.keyBindings[p][k]).c_str());
        std::printf("\n");
    }
    std::printf("camp: progress %d, shortcut stage %d, payments left %d\n", d.campProgress,
                d.shortcutProgress, d.shortcutPaymentsLeft);
    std::printf("journal known:");
    for (int s = 0; s < kJournalSections; ++s) {
        int known = 0;
        // Only a flag of exactly 1 counts as known, so other nonzero values do not show in the
        // sum.
        for (int32_t flag : d.journalKnown[s]) known += flag == 1;
        std::printf(" %s %d", kSectionNames[s], known);
    }
    std::printf("\ncharacters unlocked:");
    any = false;
    for (int i = 0; i < kUnlockableCharacters; ++i) {
        if (d.charactersUnlocked[i] <= 0) continue;
        // The unlock slots start at character 4: slot 0 prints as 4, slot 2 as 6.
        std::printf(" %d", i + 4);
        any = true;
    }
    std::printf("%s\nbosses killed:", any ? "" : " none");
    for (int b = 0; b < kBossSlots; ++b) std::printf(" %s %d", kBossNames[b], d.bossesKilled[b]);
    std::printf("\n");
    PrintTally("kills by monster type", d.kills, kMonsterTypeSlots, 1001);
    PrintTally("deaths by monster type", d.killedBy, kMonsterTypeSlots, 1001);
    PrintTally("deaths by trap cause", d.trapKilledBy, kTrapCauseSlots, 1100);
}

// Reads and judges one file; prints one line. True when the game would use it.
bool Judge(const std::string& path, SaveData& block) {
    std::string reason;
    const bool ok = ReadSaveFile(path, block, &reason);
    // A reason can come with a usable file as well, and is then shown as a remark beside the
    // verdict.
    const std::string verdict = ok ? (reason.empty() ? "usable" : "usable, " + reason) : "refused, " + reason;
    std::printf("%s: %s\n", path.c_str(), verdict.c_str());
    return ok;
}

}  // namespace

// The first option given wins, in the order print, verify, folder, default, and the others are
// ignored. The result is 0 on success, 1 for a file that fails or cannot be written, and 2 when no
// mode is given.
int RunSave(const Args& args) {
    const std::string print = Option(args, "--print", "");
    const std::string verify = Option(args, "--verify", "");
    const std::string folder = Option(args, "--folder", "");
    const std::string fresh = Option(args, "--default", "");
    if (!print.empty()) {
        SaveData block;
        if (!Judge(print, block)) {
            // Still show what a file of the right size holds, to see what is wrong.
            std::vector<uint8_t> bytes;
            // The copy below takes sizeof(SaveData) bytes, so a file of any other size stops here.
            // A refused file of the right size is printed and returns 0, which means that only
            // --verify reports validity through its exit code.
            if (LoadFile(print, bytes) != kResultOk || bytes.size() != sizeof(SaveData)) return 1;
            std::memcpy(&block, bytes.data(), sizeof(SaveData));
        }
        PrintBlock(block);
        return 0;
    }
    if (!verify.empty()) {
        SaveData block;
        return Judge(verify, block) ? 0 : 1;
    }
    if (!folder.empty()) {
        // The game's order: the current save, its backup, the one being written.
        SetSaveFolder(folder);
        const SaveSlot order[] = {SaveSlot::CURRENT, SaveSlot::BACKUP, SaveSlot::WRITING};
        for (SaveSlot slot : order) {
            // A new block for each slot keeps the contents of a refused file out of the next
            // attempt.
            SaveData block;
            // The search ends at the first usable file, so the slots after it are neither read nor
            // reported.
            if (Judge(SavePath(slot), block)) {
                std::printf("the game loads %s\n", SavePath(slot).c_str());
                return 0;
            }
        }
        std::printf("no usable file: the game starts from the defaults\n");
        return 1;
    }
    if (!fresh.empty()) {
        SetSaveFolder(fresh);
        SaveData block;
        block.SetDefaults();
        // The folder was set above, so the write lands there and not in the player's own save
        // folder.
        if (!WriteSaveBlock(block)) {
            std::fprintf(stderr, "tarvtool save: could not write %s\n", SavePath(SaveSlot::CURRENT).c_str());
            return 1;
        }
        std::printf("wrote %s\n", SavePath(SaveSlot::CURRENT).c_str());
        return 0;
    }
    std::fprintf(stderr, "tarvtool save: give --print FILE, --verify FILE, --folder DIR or --default DIR\n");
    std::printf("the game's save folder: %s\n", PlayersSaveFolder().c_str());
    return 2;
}

}  // namespace devtool
