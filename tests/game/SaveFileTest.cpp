// The save file: the round trip of the whole block, what a load applies, the
// fallbacks over damaged files, the rotation, and failed writes that must keep
// the earlier saves and report the failure.
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/InputManager.h"
#include "engine/SoundSystem.h"
#include "game/SaveData.h"
#include "game/SaveFile.h"
#include "tests/game/GameFixture.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

// A block in which nearly every field differs from the defaults and from the
// other seeds, and every value is in range.
SaveData PatternedBlock(int seed) {
    // Starting from the defaults gives every field that is not set below a value in range, so a
    // block made here counts as whole until a test spoils it.
    SaveData d;
    d.SetDefaults();
    d.plays = 40 + seed;
    d.deaths = 30 + seed;
    d.wins = 7;
    d.specialWins = 2 + seed;
    d.deepestLevel = 17;
    d.wormVisited = 1;
    d.mothershipVisited = 1;
    d.bestScore = 812345 + seed;
    d.bestTimeMs = 1234567;
    d.averageScore = 45678;
    d.lastLevel = 9 + seed;
    d.lastEnding = 4;
    d.lastScore = 3210;
    d.lastKilledBy = 1104;
    for (int i = 0; i < kEquipmentRecordBytes; ++i) d.lastEquipment[i] = (i + seed) % 2;
    for (int p = 0; p < kSavePlayers; ++p) {
        // The six buttons are consecutive values modulo 8, so no player has two actions on one
        // button: player 0 with seed 1 gets 2 to 7. Content::DAMAGED_MARK breaks exactly this by
        // setting the first four to 0.
        for (int a = 0; a < 6; ++a) d.padBindings[p][a] = (a + p + seed + 1) % 8;
        d.padBindings[p][6] = p + 1;  // unused, but kept
        // The result lies between -1 and 255, just inside the codes -2 and 256 that the control
        // cases below use as damage. Player 1, key 2 with seed 1 gives 22 + 14 + 3 = 39, so 38.
        for (int k = 0; k < kSaveKeySlots; ++k) d.keyBindings[p][k] = (p * 22 + k * 7 + seed * 3) % 257 - 1;
    }
    d.campProgress = 2;
    d.shortcutProgress = 5;
    d.shortcutPaymentsLeft = 2;
    // About one entry in three is known, and the seed shifts which ones. With seed 1, entry 2 of
    // section 0 is set because 2 + 1 divides by 3, while entries 0 and 1 are clear. Both values
    // must occur, or a flag wrongly gained or lost would go unseen.
    for (int s = 0; s < kJournalSections; ++s)
        for (int i = 0; i < kJournalEntriesPerSection; ++i)
            d.journalKnown[s][i] = (s * 64 + i + seed) % 3 == 0;
    for (int i = 0; i < kUnlockableCharacters; ++i) d.charactersUnlocked[i] = (i + seed) % 2;
    // The kill tallies are kept below 10000, the first value that counts as damage.
    for (int i = 0; i < kMonsterTypeSlots; ++i) {
        d.kills[i] = (i * 13 + seed) % 10000;
        d.killedBy[i] = i * 7 + seed;
    }
    for (int i = 0; i < kTrapCauseSlots; ++i) d.trapKilledBy[i] = i + seed;
    // For the seeds used here, 0 to 3, the music volume is 40 to 43 and the effects volume 57 to
    // 60, so swapping the two would show.
    d.musicVolume = 40 + seed;
    d.sfxVolume = 60 - seed;
    d.damselSetting = 2;
    d.brightness = 70;
    d.bossesKilled[0] = 1;
    d.bossesKilled[2] = 1;
    // 19 is the highest character a block may hold; 20 is one of the range cases below.
    const int32_t chosen[4] = {19, 4, 7, 0};
    const int32_t invert[4] = {1, 0, 0, 1};
    for (int p = 0; p < kSavePlayers; ++p) {
        d.chosenCharacters[p] = chosen[p];
        d.invertRun[p] = invert[p];
    }
    return d;
}

// Copies the memory of the block as it stands. The expected files are built this way because a
// save is the block itself with nothing before or after it.
Bytes BytesOf(const SaveData& d) {
    const auto* p = reinterpret_cast<const uint8_t*>(&d);
    return Bytes(p, p + sizeof(SaveData));
}

// Compares the bytes and not the fields, so a change in a field that no test names still shows.
bool SameBlock(const SaveData& a, const SaveData& b) {
    return std::memcmp(&a, &b, sizeof(SaveData)) == 0;
}

// The string is built from a pair of iterators, not from a C string, so the many zero bytes of a
// block do not end it early.
void WriteBytes(const fs::path& path, const Bytes& bytes) {
    testing_support::WriteText(path, std::string(bytes.begin(), bytes.end()));
}

Bytes ReadBytes(const fs::path& path) {
    const std::string text = testing_support::ReadText(path);
    return Bytes(text.begin(), text.end());
}

fs::path PathOf(SaveSlot slot) {
    return SavePath(slot);
}

}  // namespace

class SaveFileTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        SetSaveFolder("Data");
    }
    void TearDown() override {
        // The folder set by SetSaveFolder outlives the fixture, so a test that moved it must not
        // send the saves of the next test elsewhere.
        SetSaveFolder("Data");
        // A failed check must not leave a locked folder the scratch clean-up cannot remove.
        std::error_code ec;
        // Most tests never make this folder. Passing the error code turns the failure over a
        // missing folder into a value that is ignored, where the other form would throw.
        fs::permissions("saves-locked", fs::perms::owner_all, fs::perm_options::add, ec);
        GameFixture::TearDown();
    }
    // Makes the block live with its settings, as after a load, and saves it.
    bool SaveBlock(const SaveData& block) {
        game().saveData = block;
        // SaveAll takes the bindings and the damsel setting from the live game, not from the
        // block. Without this call it would write the old live values over the ones in the block
        // just assigned.
        ApplySaveData();
        return SaveAll();
    }
};

TEST_F(SaveFileTest, EveryFieldSurvivesASaveAndALoad) {
    const SaveData block = PatternedBlock(1);
    ASSERT_TRUE(SaveBlock(block));
    EXPECT_EQ(ReadBytes(PathOf(SaveSlot::CURRENT)), BytesOf(block)) << "the file is the block, byte for byte";

    // Wiping the live block first means that the comparison below can only pass if the load
    // brought the values back.
    game().saveData.SetDefaults();
    EXPECT_EQ(LoadSave(), SaveSource::CURRENT);
    EXPECT_TRUE(SameBlock(game().saveData, block));
}

TEST_F(SaveFileTest, ALoadAppliesTheSettingsToTheGame) {
    const SaveData block = PatternedBlock(2);
    // The file is written directly instead of through SaveBlock, which would have applied the
    // settings already and left the load nothing to prove.
    WriteBytes(PathOf(SaveSlot::CURRENT), BytesOf(block));
    ASSERT_EQ(LoadSave(), SaveSource::CURRENT);

    ASSERT_NE(game().soundSystem, nullptr);
    // The block stores volumes and brightness in percent and the game uses fractions: seed 2 holds
    // an effects volume of 58, which becomes 0.58.
    EXPECT_FLOAT_EQ(game().soundSystem->sfxVolume, block.sfxVolume * 0.01f);
    EXPECT_FLOAT_EQ(game().soundSystem->musicVolume, block.musicVolume * 0.01f);
    EXPECT_FLOAT_EQ(ui().brightness, block.brightness * 0.01f);
    EXPECT_EQ(game().damselSetting, block.damselSetting);
    for (int p = 0; p < kSavePlayers; ++p) {
        // Only the words that belong to an action reach the live pad map. The seventh word of a
        // player's row has no live counterpart and is left out here.
        for (int a = 0; a < kGameActionCount; ++a)
            EXPECT_EQ(input().players[p].padMap[a], block.padBindings[p][a])
                << "player " << p << " action " << a;
        for (int k = 0; k < kSaveKeySlots; ++k)
            EXPECT_EQ(input().players[p].keyBindings[k], block.keyBindings[p][k])
                << "player " << p << " key " << k;
    }
    for (int s = 0; s < kJournalSections; ++s) {
        const JournalSection& section = ui().journalSections[s];
        // The loop ends at the section's own number of entries, since the block reserves the same
        // number of words for every section.
        for (int i = 0; i < section.count; ++i)
            EXPECT_EQ(section.entries[i].seen != 0, block.journalKnown[s][i] == 1)
                << "section " << s << " entry " << i;
    }
}

TEST_F(SaveFileTest, SavingTakesTheLiveBindingsAndDamselChoiceButKeepsTheSeventhPadWord) {
    SaveData block = PatternedBlock(0);
    // The pattern puts 2 in this word, so 6 shows that the value given here is the one kept.
    block.padBindings[1][6] = 6;
    game().saveData = block;
    ApplySaveData();
    // These changes are made after the settings were applied, so they exist only in the live game
    // until SaveAll gathers them into the block.
    input().players[1].padMap[0] = 4;
    input().players[3].keyBindings[5] = 0x10;
    game().damselSetting = 3;
    ASSERT_TRUE(SaveAll());
    EXPECT_EQ(game().saveData.padBindings[1][0], 4);
    EXPECT_EQ(game().saveData.padBindings[1][6], 6);
    EXPECT_EQ(game().saveData.keyBindings[3][5], 0x10);
    EXPECT_EQ(game().saveData.damselSetting, 3);
    // The file equals the block after the live values were gathered, so the gathering has to come
    // before the writing.
    EXPECT_EQ(ReadBytes(PathOf(SaveSlot::CURRENT)), BytesOf(game().saveData));
}

namespace {

// The contents one of the three save files can have. The good ones come from seeds 1, 2 and 3, so
// the loaded values tell which file was used; the damaged variants are built from seed 1, apart
// from the garbage.
enum class Content {
    MISSING,
    GOOD_A,
    GOOD_B,
    GOOD_C,
    EMPTY,
    TRUNCATED,
    ONE_BYTE_SHORT,
    ONE_BYTE_LONG,
    GARBAGE,
    DAMAGED_MARK,
    BAD_VOLUME,
    BAD_KEY
};

// Makes the bytes of a file. EMPTY and MISSING both give no bytes, so the caller has to tell them
// apart: an empty file is written, a missing one is not.
Bytes MakeContent(Content c) {
    switch (c) {
        case Content::GOOD_A:
            return BytesOf(PatternedBlock(1));
        case Content::GOOD_B:
            return BytesOf(PatternedBlock(2));
        case Content::GOOD_C:
            return BytesOf(PatternedBlock(3));
        case Content::EMPTY:
            return {};
        case Content::TRUNCATED: {
            Bytes b = BytesOf(PatternedBlock(1));
            b.resize(b.size() / 2);
            return b;
        }
        case Content::ONE_BYTE_SHORT: {
            Bytes b = BytesOf(PatternedBlock(1));
            b.pop_back();
            return b;
        }
        case Content::ONE_BYTE_LONG: {
            Bytes b = BytesOf(PatternedBlock(1));
            b.push_back(0);
            return b;
        }
        case Content::GARBAGE: {
            // The size is exactly right, so only the values inside can give this file away.
            Bytes b(sizeof(SaveData));
            uint32_t x = 0x12345678u;
            for (uint8_t& byte : b) {
                x = x * 1664525u + 1013904223u;
                // The top byte of the state is used because the low bits of such a generator
                // repeat after a short cycle. The fixed start gives the same bytes in every run.
                byte = static_cast<uint8_t>(x >> 24);
            }
            return b;
        }
        case Content::DAMAGED_MARK: {
            SaveData d = PatternedBlock(1);
            // Four actions on one button is damage of a harder kind than a single value out of
            // range. Such a file is refused even when it is the only one left, as the case with
            // all three unusable shows, while BAD_VOLUME alone is still loaded and mended.
            for (int a = 0; a < 4; ++a) d.padBindings[0][a] = 0;
            return BytesOf(d);
        }
        case Content::BAD_VOLUME: {
            SaveData d = PatternedBlock(1);
            // Only this field is out of range, so alone the file loads as block 1 with the default
            // volume of 75.
            d.musicVolume = 250;
            return BytesOf(d);
        }
        case Content::BAD_KEY: {
            SaveData d = PatternedBlock(1);
            d.keyBindings[2][7] = 300;
            return BytesOf(d);
        }
        case Content::MISSING:
            break;
    }
    return {};
}

// The block a load ends with: seed's patterned block, or the defaults (seed
// -1), with the bytes from `from` on taken from the block of restSeed (-1: as
// they were, the defaults), then mended as the load mends.
SaveData Expected(int seed, size_t from = sizeof(SaveData), int restSeed = -1) {
    SaveData block;
    block.SetDefaults();
    // The lower layer goes in first and the top one is copied over its beginning. Expected(1,
    // kHalf) is the first half of block 1 over the defaults, and Expected(-1) is the defaults
    // alone.
    if (restSeed >= 0) block = PatternedBlock(restSeed);
    if (seed >= 0) {
        const SaveData top = PatternedBlock(seed);
        std::memcpy(&block, &top, from);
    }
    // Two blocks joined at an arbitrary byte can form a value or a set of controls that neither of
    // them held, so the result is mended just as the load mends its own.
    MendSaveData(block);
    return block;
}

SaveData WithMusic(int seed, int32_t volume) {
    SaveData block = PatternedBlock(seed);
    block.musicVolume = volume;
    return block;
}

// One mix of the three files and what the load must make of it: the file it names as its source,
// and the block it leaves behind.
struct FallbackCase {
    const char* name;
    Content sav, bak, tmp;
    SaveSource expected;
    SaveData expectedBlock;
    bool applied;  // the settings were applied
};

// Matches the cut that MakeContent makes for TRUNCATED; if one changes, the other has to change
// with it.
const size_t kHalf = sizeof(SaveData) / 2;

// A whole file wins wherever it stands, in the order .sav, .bak, .tmp, and a damaged one is used
// only when no whole one exists. In the case of a truncated .sav beside a long .bak both files
// come from seed 1, so filling the missing half from the .bak gives block 1 complete.
const FallbackCase kFallbackCases[] = {
    {"all three good", Content::GOOD_A, Content::GOOD_B, Content::GOOD_C, SaveSource::CURRENT, Expected(1),
     true},
    {"no .sav", Content::MISSING, Content::GOOD_B, Content::GOOD_C, SaveSource::BACKUP, Expected(2), true},
    {"empty .sav", Content::EMPTY, Content::GOOD_B, Content::GOOD_C, SaveSource::BACKUP, Expected(2), true},
    {"truncated .sav gives way to a whole backup", Content::TRUNCATED, Content::GOOD_B, Content::GOOD_C,
     SaveSource::BACKUP, Expected(2), true},
    {"truncated .sav alone: the rest stays the defaults", Content::TRUNCATED, Content::MISSING,
     Content::MISSING, SaveSource::CURRENT, Expected(1, kHalf), true},
    {".sav one byte short", Content::ONE_BYTE_SHORT, Content::GOOD_B, Content::MISSING, SaveSource::BACKUP,
     Expected(2), true},
    {".sav one byte long", Content::ONE_BYTE_LONG, Content::GOOD_B, Content::MISSING, SaveSource::BACKUP,
     Expected(2), true},
    {".sav one byte long alone", Content::ONE_BYTE_LONG, Content::MISSING, Content::MISSING,
     SaveSource::CURRENT, Expected(1), true},
    {"garbage .sav", Content::GARBAGE, Content::GOOD_B, Content::GOOD_C, SaveSource::BACKUP, Expected(2),
     true},
    {"damage mark in .sav", Content::DAMAGED_MARK, Content::GOOD_B, Content::GOOD_C, SaveSource::BACKUP,
     Expected(2), true},
    {"volume out of range in .sav", Content::BAD_VOLUME, Content::GOOD_B, Content::MISSING,
     SaveSource::BACKUP, Expected(2), true},
    {"volume out of range in .sav alone: the default volume", Content::BAD_VOLUME, Content::MISSING,
     Content::MISSING, SaveSource::CURRENT, WithMusic(1, 75), true},
    {"garbage .sav, truncated .bak: a whole .tmp wins", Content::GARBAGE, Content::TRUNCATED, Content::GOOD_C,
     SaveSource::WRITING, Expected(3), true},
    {"truncated .sav, long .bak: the rest from the .bak", Content::TRUNCATED, Content::ONE_BYTE_LONG,
     Content::MISSING, SaveSource::CURRENT, Expected(1, kHalf, 1), true},
    {"only a .tmp", Content::MISSING, Content::MISSING, Content::GOOD_C, SaveSource::WRITING, Expected(3),
     true},
    {"volume out of range in .bak", Content::MISSING, Content::BAD_VOLUME, Content::GOOD_C,
     SaveSource::WRITING, Expected(3), true},
    {"all three unusable", Content::EMPTY, Content::DAMAGED_MARK, Content::GARBAGE, SaveSource::NONE,
     Expected(-1), false},
    {"no file at all", Content::MISSING, Content::MISSING, Content::MISSING, SaveSource::NONE, Expected(-1),
     false},
};

}  // namespace

TEST_F(SaveFileTest, DamagedFilesGiveWayToAWholeOneAndAreUsedMendedOnlyWithoutOne) {
    for (const FallbackCase& c : kFallbackCases) {
        SCOPED_TRACE(c.name);
        const Content contents[3] = {c.sav, c.bak, c.tmp};
        for (int slot = 0; slot < 3; ++slot) {
            // The cast relies on the first three save slots being numbered 0, 1 and 2 in the order
            // .sav, .bak, .tmp, like the array above.
            const fs::path path = PathOf(static_cast<SaveSlot>(slot));
            fs::remove(path);
            if (contents[slot] != Content::MISSING) WriteBytes(path, MakeContent(contents[slot]));
        }
        // As the intro does: defaults first, then the load.
        ResetSaveData(false);
        // A marker that no outcome here produces: the blocks hold 57 to 59 percent and the
        // defaults 100. If it is still there after the load, no settings were applied.
        game().soundSystem->sfxVolume = 0.33f;

        EXPECT_EQ(LoadSave(), c.expected);
        EXPECT_TRUE(SameBlock(game().saveData, c.expectedBlock));
        const float sfx = c.applied ? c.expectedBlock.sfxVolume * 0.01f : 0.33f;  // 0.33: nothing applied
        EXPECT_FLOAT_EQ(game().soundSystem->sfxVolume, sfx);
    }
}

namespace {

// Each of the three files in each state of damage: the load takes the first
// whole file there; without one, the first file there, a short one over the
// rest of the block of the next file that holds a block's worth; and the next
// save keeps what it loaded.
enum class FileState { WHOLE, SHORT, LONG, MISSING };
constexpr FileState kFileStates[] = {FileState::WHOLE, FileState::SHORT, FileState::LONG, FileState::MISSING};
// Indexed by the value of FileState, so the names must stay in the order of the enum.
const char* const kFileStateNames[] = {"whole", "short", "long", "missing"};
constexpr size_t kShortBytes = 100;  // cut just past player 1's pad buttons
// The bytes added to a long file. The block in front of them is complete, so such a file can still
// supply every field.
constexpr size_t kLongExtra = 64;

// The seed tells the files apart: the test gives seed 1 to the .sav, 2 to the .bak and 3 to the
// .tmp, so each value in the loaded block can be traced to its file.
Bytes FileInState(FileState state, int seed) {
    Bytes bytes = BytesOf(PatternedBlock(seed));
    if (state == FileState::SHORT) bytes.resize(kShortBytes);
    if (state == FileState::LONG) bytes.insert(bytes.end(), kLongExtra, 0xAB);
    if (state == FileState::MISSING) bytes.clear();
    return bytes;
}

}  // namespace

TEST_F(SaveFileTest, EveryMixOfWholeShortLongAndMissingFilesLoadsAllAWholeFileHoldsAndTheNextSaveKeepsIt) {
    constexpr SaveSlot kSlots[] = {SaveSlot::CURRENT, SaveSlot::BACKUP, SaveSlot::WRITING};
    // Four states for each of three files make 64 mixes. Each one starts from an emptied folder,
    // including the file set aside, which the save of an earlier mix may have left.
    for (FileState sav : kFileStates) {
        for (FileState bak : kFileStates) {
            for (FileState tmp : kFileStates) {
                const FileState states[3] = {sav, bak, tmp};
                SCOPED_TRACE(std::string(".sav ") + kFileStateNames[int(sav)] + ", .bak " +
                             kFileStateNames[int(bak)] + ", .tmp " + kFileStateNames[int(tmp)]);
                for (SaveSlot slot :
                     {SaveSlot::CURRENT, SaveSlot::BACKUP, SaveSlot::WRITING, SaveSlot::SET_ASIDE})
                    fs::remove(PathOf(slot));
                for (int i = 0; i < 3; ++i)
                    if (states[i] != FileState::MISSING)
                        WriteBytes(PathOf(kSlots[i]), FileInState(states[i], i + 1));

                // What must come of it: the first whole file; without one the
                // first file there, when it is short with the rest from the
                // first later file that holds a block's worth.
                int source = -1, rest = -1;
                // The expected result is worked out separately from the loader. With a short .sav,
                // a long .bak and no .tmp, source becomes 0 and rest 1, so the block is the first
                // 100 bytes of seed 1 followed by seed 2.
                for (int i = 0; i < 3 && source < 0; ++i)
                    if (states[i] == FileState::WHOLE) source = i;
                for (int i = 0; i < 3 && source < 0; ++i)
                    if (states[i] != FileState::MISSING) source = i;
                // Only a LONG file is looked for here. A WHOLE one would already have been chosen
                // as the source, and a SHORT one does not hold a full block.
                if (source >= 0 && states[source] == FileState::SHORT)
                    for (int i = source + 1; i < 3 && rest < 0; ++i)
                        if (states[i] == FileState::LONG) rest = i;
                SaveData expected = Expected(-1);
                // A long source counts as complete: its extra bytes are dropped and the whole
                // block of its seed is expected.
                if (source >= 0 && states[source] != FileState::SHORT) expected = Expected(source + 1);
                if (source >= 0 && states[source] == FileState::SHORT)
                    expected = Expected(source + 1, kShortBytes, rest >= 0 ? rest + 1 : -1);
                // Read before the save below, which may move or replace the files.
                const Bytes restBefore = rest >= 0 ? ReadBytes(PathOf(kSlots[rest])) : Bytes{};

                ResetSaveData(false);
                // The cast relies on the first three sources having the same numbers as the slots
                // they stand for.
                EXPECT_EQ(LoadSave(), source >= 0 ? static_cast<SaveSource>(source) : SaveSource::NONE);
                ASSERT_TRUE(SameBlock(game().saveData, expected));

                // The next save is the loaded block whole, and a backup whose
                // fields filled a short current file is still there after it.
                ASSERT_TRUE(SaveAll());
                SaveData saved;
                ASSERT_TRUE(ReadSaveFile(PathOf(SaveSlot::CURRENT).string(), saved));
                EXPECT_EQ(ReadBytes(PathOf(SaveSlot::CURRENT)).size(), sizeof(SaveData));
                EXPECT_TRUE(SameBlock(saved, expected));
                // This applies to three of the mixes: a short .sav and a long .bak, with a .tmp
                // that is short, long or missing. The .bak lent its fields to the load, so the
                // save must not push it out.
                if (source == 0 && rest == 1) {
                    EXPECT_EQ(ReadBytes(PathOf(SaveSlot::BACKUP)), restBefore);
                }
                // Going back to the defaults and loading again shows that the values now come from
                // the new file and not from memory.
                ResetSaveData(false);
                EXPECT_EQ(LoadSave(), SaveSource::CURRENT);
                EXPECT_TRUE(SameBlock(game().saveData, expected));
            }
        }
    }
}

namespace {

// One field put out of range, and the value the load must give it. The two functions have to touch
// the same field, because every other byte is compared as well.
struct RangeCase {
    const char* name;
    std::function<void(SaveData&)> spoil;
    std::function<void(SaveData&)> mend;  // what the load makes of it
};

// The mended value depends on the field. Volumes and brightness return to their defaults of 75,
// 100 and 50, flags and tallies to 0, and the cause of death to -1. A chosen character becomes the
// number of its own slot: slot 2 gets 2 and slot 0 gets 0.
const RangeCase kRangeCases[] = {
    {"music volume 101", [](SaveData& d) { d.musicVolume = 101; }, [](SaveData& d) { d.musicVolume = 75; }},
    {"effects volume -1", [](SaveData& d) { d.sfxVolume = -1; }, [](SaveData& d) { d.sfxVolume = 100; }},
    {"brightness 1000", [](SaveData& d) { d.brightness = 1000; }, [](SaveData& d) { d.brightness = 50; }},
    {"damsel setting 4", [](SaveData& d) { d.damselSetting = 4; }, [](SaveData& d) { d.damselSetting = 0; }},
    {"chosen character 20", [](SaveData& d) { d.chosenCharacters[2] = 20; },
     [](SaveData& d) { d.chosenCharacters[2] = 2; }},
    {"chosen character -1", [](SaveData& d) { d.chosenCharacters[0] = -1; },
     [](SaveData& d) { d.chosenCharacters[0] = 0; }},
    {"invert run 2", [](SaveData& d) { d.invertRun[1] = 2; }, [](SaveData& d) { d.invertRun[1] = 0; }},
    {"journal flag 2", [](SaveData& d) { d.journalKnown[4][63] = 2; },
     [](SaveData& d) { d.journalKnown[4][63] = 0; }},
    {"journal flag 4", [](SaveData& d) { d.journalKnown[1][2] = 4; },
     [](SaveData& d) { d.journalKnown[1][2] = 0; }},
    {"unlocked character 2", [](SaveData& d) { d.charactersUnlocked[3] = 2; },
     [](SaveData& d) { d.charactersUnlocked[3] = 0; }},
    {"unlocked character 4", [](SaveData& d) { d.charactersUnlocked[4] = 4; },
     [](SaveData& d) { d.charactersUnlocked[4] = 0; }},
    {"unlocked character -1", [](SaveData& d) { d.charactersUnlocked[15] = -1; },
     [](SaveData& d) { d.charactersUnlocked[15] = 0; }},
    {"kill tally 10000", [](SaveData& d) { d.kills[55] = 10000; }, [](SaveData& d) { d.kills[55] = 0; }},
    {"negative deaths by trap", [](SaveData& d) { d.trapKilledBy[13] = -3; },
     [](SaveData& d) { d.trapKilledBy[13] = 0; }},
    {"deepest level 21", [](SaveData& d) { d.deepestLevel = 21; }, [](SaveData& d) { d.deepestLevel = 0; }},
    {"equipment byte 2", [](SaveData& d) { d.lastEquipment[15] = 2; },
     [](SaveData& d) { d.lastEquipment[15] = 0; }},
    {"camp progress 3", [](SaveData& d) { d.campProgress = 3; }, [](SaveData& d) { d.campProgress = 0; }},
    {"shortcut progress 7", [](SaveData& d) { d.shortcutProgress = 7; },
     [](SaveData& d) { d.shortcutProgress = 0; }},
    {"shortcut payments 4", [](SaveData& d) { d.shortcutPaymentsLeft = 4; },
     [](SaveData& d) { d.shortcutPaymentsLeft = 0; }},
    {"negative best score", [](SaveData& d) { d.bestScore = -5; }, [](SaveData& d) { d.bestScore = 0; }},
    {"best time beyond 99 minutes", [](SaveData& d) { d.bestTimeMs = 6000000; },
     [](SaveData& d) { d.bestTimeMs = 0; }},
    {"last ending 10", [](SaveData& d) { d.lastEnding = 10; }, [](SaveData& d) { d.lastEnding = 0; }},
    {"cause of death -2", [](SaveData& d) { d.lastKilledBy = -2; }, [](SaveData& d) { d.lastKilledBy = -1; }},
    {"boss flag 2", [](SaveData& d) { d.bossesKilled[1] = 2; }, [](SaveData& d) { d.bossesKilled[1] = 0; }},
    {"negative plays", [](SaveData& d) { d.plays = -1; }, [](SaveData& d) { d.plays = 0; }},
};

}  // namespace

// A value out of range makes the file damaged: a whole backup beside it is
// loaded instead; alone, the file is used with that value mended (a flag
// cleared) and every other field as it holds it.
TEST_F(SaveFileTest, AValueOutOfRangeGivesWayToAWholeBackupOrAloneIsMendedByItself) {
    SaveData good = PatternedBlock(2);
    // A null result means that no fault was found. The fallback tests lean on this: if the pattern
    // itself were faulty, the backup would never count as whole.
    EXPECT_EQ(FindSaveDataFault(good), nullptr);
    SaveData defaults;
    defaults.SetDefaults();
    EXPECT_EQ(FindSaveDataFault(defaults), nullptr) << "a fresh installation's save loads";
    // Defaults that needed mending would change on every load, so the count of mended values has
    // to be 0.
    EXPECT_EQ(MendSaveData(defaults), 0);
    for (const RangeCase& c : kRangeCases) {
        SCOPED_TRACE(c.name);
        SaveData spoiled = PatternedBlock(1);
        c.spoil(spoiled);
        EXPECT_NE(FindSaveDataFault(spoiled), nullptr);
        WriteBytes(PathOf(SaveSlot::CURRENT), BytesOf(spoiled));
        WriteBytes(PathOf(SaveSlot::BACKUP), BytesOf(good));
        ResetSaveData(false);
        EXPECT_EQ(LoadSave(), SaveSource::BACKUP) << "the whole backup";
        EXPECT_TRUE(SameBlock(game().saveData, good));

        // With the backup gone, the same damaged file is the only one left and the load has to
        // make do with it.
        fs::remove(PathOf(SaveSlot::BACKUP));
        ResetSaveData(false);
        EXPECT_EQ(LoadSave(), SaveSource::CURRENT) << "alone, the damaged file";
        // The expectation is a fresh block 1 with only the one field replaced, so mending that
        // spills into a neighbouring field fails.
        SaveData expected = PatternedBlock(1);
        c.mend(expected);
        EXPECT_TRUE(SameBlock(game().saveData, expected)) << "every other field as the file holds it";
        EXPECT_EQ(FindSaveDataFault(game().saveData), nullptr);
    }
}

// Bytes flipped here and there: every 4-byte word the flips missed loads as
// the file holds it, and the words they hit are in range.
TEST_F(SaveFileTest, FlippedBytesCostOnlyTheWordsTheyHit) {
    // Each row holds four byte offsets into the file, spread over different fields.
    const size_t flips[][4] = {
        {0, 100, 1000, 3200},    // plays, pad bindings, journal, chosen characters
        {17, 545, 2600, 3166},   // deepest level, shortcut payments, characters, music volume
        {59, 2700, 2890, 3180},  // equipment, kills, deaths by monster, bosses
    };
    for (const auto& at : flips) {
        SCOPED_TRACE(at[0]);
        const SaveData good = PatternedBlock(1);
        Bytes bytes = BytesOf(good);
        // The mask is not zero, so the exclusive or is certain to change the byte. A random value
        // could happen to equal the old one.
        for (size_t offset : at) bytes[offset] ^= 0xA5;
        WriteBytes(PathOf(SaveSlot::CURRENT), bytes);
        fs::remove(PathOf(SaveSlot::BACKUP));
        ResetSaveData(false);
        // The flips may or may not push a value out of range, but either way the current file has
        // to be the one that is used.
        ASSERT_EQ(LoadSave(), SaveSource::CURRENT);
        const Bytes loaded = BytesOf(game().saveData);
        // The block is compared in steps of four bytes because a flip spoils the whole word around
        // it. Offset 17 lies in the word that starts at 16, so bytes 16 to 19 are left out of the
        // comparison.
        for (size_t word = 0; word < sizeof(SaveData); word += 4) {
            bool hit = false;
            for (size_t offset : at) hit = hit || (offset >= word && offset < word + 4);
            // Controls a flip spoiled become that player's defaults, so leave them aside.
            const bool controls =
                word >= offsetof(SaveData, padBindings) && word < offsetof(SaveData, campProgress);
            if (hit || controls) continue;
            // The comparison is with the damaged file and not with the good block: the load must
            // take over what the file holds wherever nothing was hit.
            EXPECT_TRUE(std::equal(loaded.begin() + word, loaded.begin() + word + 4, bytes.begin() + word))
                << "word at " << word;
        }
        EXPECT_EQ(FindSaveDataFault(game().saveData), nullptr);
    }
}

namespace {

// A deterministic stand-in for random damage.
struct ByteScramble {
    // The state must not start at 0, because shifts and exclusive ors turn 0 into 0 again and
    // every number would be the same.
    uint32_t x;
    uint32_t Next() {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    }
};

// The ways a current file gets damaged, each made from the patterned block 1.
struct FileDamage {
    // Shown in the trace of a failed check, which is the only way to tell these generated files
    // apart.
    std::string name;
    Bytes bytes;
};

// Builds the list from a fixed start value, so a failure can be repeated. The order of the loops
// matters too: they share one generator, and adding a draw early on changes all the bytes after
// it.
std::vector<FileDamage> FileDamages() {
    std::vector<FileDamage> out;
    const Bytes whole = BytesOf(PatternedBlock(1));
    for (size_t length : {size_t{1}, size_t{4}, size_t{8}, size_t{52}, size_t{100}, size_t{548}, kHalf,
                          sizeof(SaveData) - 4, sizeof(SaveData) - 1})
        out.push_back(
            {"cut to " + std::to_string(length) + " bytes", Bytes(whole.begin(), whole.begin() + length)});
    for (size_t extra : {size_t{1}, size_t{8}, size_t{64}, sizeof(SaveData)}) {
        Bytes b = whole;
        b.insert(b.end(), extra, 0x5A);
        out.push_back({std::to_string(extra) + " bytes too long", b});
    }
    ByteScramble r{0x9E3779B9u};
    for (int n = 0; n < 12; ++n) {
        // Every third file has only 8 bytes and the others have the size of a block, so both the
        // check of the length and the check of the values get stray bytes.
        Bytes b(n % 3 == 0 ? 8 : sizeof(SaveData));
        for (uint8_t& byte : b) byte = static_cast<uint8_t>(r.Next());
        out.push_back({"stray bytes " + std::to_string(n), b});
    }
    for (int n = 0; n < 40; ++n) {
        Bytes b = whole;
        // One to six hits, going round as n grows.
        const int hits = 1 + n % 6;
        // Both draws advance the same generator. Since C++17 the right side of an assignment is
        // evaluated first, so the new value is drawn before its position.
        for (int k = 0; k < hits; ++k) b[r.Next() % b.size()] = static_cast<uint8_t>(r.Next());
        // Hits that leave every value in range make another whole save, not damage.
        SaveData hit;
        std::memcpy(&hit, b.data(), sizeof hit);
        if (FindSaveDataFault(hit)) out.push_back({"bytes hit " + std::to_string(n), b});
    }
    // Each call starts from a fresh block 1, so the file differs from it in this one flag.
    auto flag = [&](const char* name, auto set) {
        SaveData d = PatternedBlock(1);
        set(d);
        out.push_back({name, BytesOf(d)});
    };
    // This entry is clear in block 1: 2 * 64 + 5 + 1 = 134 does not divide by 3. If the 4 were
    // read as a set flag, GainedFlags would count it.
    flag("journal flag of 4", [](SaveData& d) { d.journalKnown[2][5] = 4; });
    flag("character flag of 4", [](SaveData& d) { d.charactersUnlocked[0] = 4; });
    flag("boss flag of 4", [](SaveData& d) { d.bossesKilled[1] = 4; });
    flag("worm flag of 4", [](SaveData& d) { d.wormVisited = 4; });
    return out;
}

// Flags set in the block that the original did not have.
int GainedFlags(const SaveData& loaded, const SaveData& original) {
    int gained = 0;
    for (int s = 0; s < kJournalSections; ++s)
        for (int i = 0; i < kJournalEntriesPerSection; ++i)
            gained += loaded.journalKnown[s][i] != 0 && original.journalKnown[s][i] == 0;
    for (int i = 0; i < kUnlockableCharacters; ++i)
        gained += loaded.charactersUnlocked[i] != 0 && original.charactersUnlocked[i] == 0;
    for (int i = 0; i < kBossSlots; ++i)
        gained += loaded.bossesKilled[i] != 0 && original.bossesKilled[i] == 0;
    return gained;
}

}  // namespace

// Damaged current files of every kind: beside a whole backup the backup is
// loaded, the next save keeps it as the backup and sets the damaged file
// aside; alone, a damaged file that is used at all loads with every value in
// range and never a flag the player did not have.
TEST_F(SaveFileTest, DamagedCurrentFilesNeverStandForTheProgressAndNeverGainAFlag) {
    const SaveData backup = PatternedBlock(2);
    const SaveData original = PatternedBlock(1);
    int usedAlone = 0;
    for (const FileDamage& d : FileDamages()) {
        SCOPED_TRACE(d.name);
        for (SaveSlot slot : {SaveSlot::CURRENT, SaveSlot::BACKUP, SaveSlot::WRITING, SaveSlot::SET_ASIDE})
            fs::remove(PathOf(slot));
        WriteBytes(PathOf(SaveSlot::CURRENT), d.bytes);
        WriteBytes(PathOf(SaveSlot::BACKUP), BytesOf(backup));
        // The defaults go in first, so nothing from the file before this one can pass for a loaded
        // value.
        ResetSaveData(false);
        // The rest of the round depends on the source, so a wrong one ends the test here.
        ASSERT_EQ(LoadSave(), SaveSource::BACKUP);
        ASSERT_TRUE(SameBlock(game().saveData, backup));
        // The save finds the damaged file in the current place and the whole one behind it.
        // Rotating as usual would replace the whole one, so the damaged file has to leave by
        // another way, into SET_ASIDE.
        ASSERT_TRUE(SaveAll());
        EXPECT_EQ(ReadBytes(PathOf(SaveSlot::CURRENT)), BytesOf(backup));
        EXPECT_EQ(ReadBytes(PathOf(SaveSlot::BACKUP)), BytesOf(backup)) << "the whole save is kept";
        EXPECT_EQ(ReadBytes(PathOf(SaveSlot::SET_ASIDE)), d.bytes)
            << "the damaged file is set aside, not lost";

        // Alone.
        for (SaveSlot slot : {SaveSlot::CURRENT, SaveSlot::BACKUP, SaveSlot::WRITING, SaveSlot::SET_ASIDE})
            fs::remove(PathOf(slot));
        WriteBytes(PathOf(SaveSlot::CURRENT), d.bytes);
        ResetSaveData(false);
        const SaveSource source = LoadSave();
        if (source == SaveSource::NONE) continue;  // refused: the defaults stay
        ASSERT_EQ(source, SaveSource::CURRENT);
        ++usedAlone;
        EXPECT_EQ(FindSaveDataFault(game().saveData), nullptr);
        // The comparison is with block 1, from which most of the damaged files were made. Files of
        // stray bytes are held to the same standard if they are used at all.
        EXPECT_EQ(GainedFlags(game().saveData, original), 0);
    }
    // The list has at most 69 entries: 9 cut, 4 too long, 12 stray, up to 40 with hits and 4 with
    // a flag. The lower bound keeps a loader that simply refuses everything from passing the
    // checks above.
    EXPECT_GT(usedAlone, 30) << "most damage leaves a file worth using alone";
}

// A damaged control block, in a file with no whole one beside it, costs only
// that player's controls: the rest of the file is the player's progress and
// loads.
struct ControlCase {
    const char* name;
    std::function<void(SaveData&)> spoil;
};

// The values lie just outside the ranges, and all of them belong to the player at index 1, so that
// the checks below can look for one player.
const ControlCase kControlCases[] = {
    {"key code 256", [](SaveData& d) { d.keyBindings[1][3] = 256; }},
    {"key code -2", [](SaveData& d) { d.keyBindings[1][21] = -2; }},
    {"pad button 8", [](SaveData& d) { d.padBindings[1][5] = 8; }},
    {"pad button -1", [](SaveData& d) { d.padBindings[1][0] = -1; }},
};

TEST_F(SaveFileTest, DamagedControlsGiveThatPlayerTheDefaultsAndSaySo) {
    for (const ControlCase& c : kControlCases) {
        SCOPED_TRACE(c.name);
        SaveData spoiled = PatternedBlock(1);
        // Two different known keys: the one of player 0 has to survive the load, while the row of
        // player 1 is where the damage goes.
        spoiled.keyBindings[0][BUTTON_JUMP] = 0x10;
        spoiled.keyBindings[1][BUTTON_JUMP] = 0x11;
        c.spoil(spoiled);
        EXPECT_NE(FindSaveDataFault(spoiled), nullptr) << "damaged controls: not a whole file";
        WriteBytes(PathOf(SaveSlot::CURRENT), BytesOf(spoiled));
        SettleIn(STATE_PLAYING);  // a state that shows messages
        // Clearing the messages first makes sure that the text found below was put up by this
        // load.
        game().userInterface->ClearMessages();
        ResetSaveData(false);
        ASSERT_EQ(LoadSave(), SaveSource::CURRENT);
        // The live bindings are checked as well as the block, because the defaults have to reach
        // both: the player uses the live ones, and the next save gathers them.
        const InputManager& input = *game().inputManager;
        // The damaged part (keys or pad map) of that player is the default.
        EXPECT_TRUE(input.players[1].keyBindings == kDefaultPlayerKeys ||
                    input.players[1].padMap == kDefaultPlayerPadMap);
        EXPECT_EQ(input.players[0].keyBindings[BUTTON_JUMP], 0x10) << "the other players keep theirs";
        EXPECT_EQ(FindSaveDataFault(game().saveData), nullptr);
        EXPECT_TRUE(IsValidPadMap(game().saveData.padBindings[1]) &&
                    IsValidKeyBindings(game().saveData.keyBindings[1]))
            << "the block holds the defaults, so the next save is sound";
        EXPECT_EQ(game().saveData.plays, spoiled.plays) << "the progress loads";
        const std::wstring told = game().userInterface->messageLine1;
        EXPECT_NE(told.find(game().GetString(L"IDS_CONTROLS_RESTORED")), std::wstring::npos)
            << "the player is told";
        // The message counts players from 1, so index 1 appears as 2.
        EXPECT_NE(told.find(L"2"), std::wstring::npos) << "which player";
    }
}

TEST_F(SaveFileTest, EachSaveRotatesTheLastOneIntoTheBackup) {
    // A .tmp left by a save that was cut off is replaced, never kept.
    WriteBytes(PathOf(SaveSlot::WRITING), MakeContent(Content::GARBAGE));
    ASSERT_TRUE(SaveBlock(PatternedBlock(1)));
    EXPECT_EQ(ReadBytes(PathOf(SaveSlot::CURRENT)), BytesOf(PatternedBlock(1)));
    EXPECT_FALSE(fs::exists(PathOf(SaveSlot::BACKUP))) << "the first save has no backup";
    EXPECT_FALSE(fs::exists(PathOf(SaveSlot::WRITING)));

    // Seed 2 leaves 2 as the current file and 1 as the backup; seed 3 then leaves 3 and 2, and
    // block 1 is gone. Only one earlier save is kept.
    for (int seed = 2; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        ASSERT_TRUE(SaveBlock(PatternedBlock(seed)));
        EXPECT_EQ(ReadBytes(PathOf(SaveSlot::CURRENT)), BytesOf(PatternedBlock(seed)));
        EXPECT_EQ(ReadBytes(PathOf(SaveSlot::BACKUP)), BytesOf(PatternedBlock(seed - 1)));
        EXPECT_FALSE(fs::exists(PathOf(SaveSlot::WRITING)));
    }
}

// A current file that is not whole never becomes the backup: it would push
// out the last whole save. It is set aside.
TEST_F(SaveFileTest, AFileTheGameCouldNotReadIsSetAsideNotRotatedOverTheBackup) {
    // Four ways of not being whole: wrong values, a damaged control map, no bytes at all, and a
    // file cut in half.
    for (Content unreadable : {Content::GARBAGE, Content::DAMAGED_MARK, Content::EMPTY, Content::TRUNCATED}) {
        SCOPED_TRACE(static_cast<int>(unreadable));
        for (SaveSlot slot : {SaveSlot::CURRENT, SaveSlot::BACKUP, SaveSlot::WRITING, SaveSlot::SET_ASIDE})
            fs::remove(PathOf(slot));
        const Bytes damaged = MakeContent(unreadable);
        WriteBytes(PathOf(SaveSlot::CURRENT), damaged);
        WriteBytes(PathOf(SaveSlot::BACKUP), BytesOf(PatternedBlock(2)));
        ResetSaveData(false);
        LoadSave();
        // SaveBlock replaces whatever the load left in the live block, so the three files hold
        // three different contents afterwards and cannot be confused.
        ASSERT_TRUE(SaveBlock(PatternedBlock(3)));
        EXPECT_EQ(ReadBytes(PathOf(SaveSlot::CURRENT)), BytesOf(PatternedBlock(3)));
        EXPECT_EQ(ReadBytes(PathOf(SaveSlot::BACKUP)), BytesOf(PatternedBlock(2))) << "the backup stays";
        EXPECT_EQ(ReadBytes(PathOf(SaveSlot::SET_ASIDE)), damaged) << "the damaged file is kept aside";
        // From here the saves rotate as ever.
        ASSERT_TRUE(SaveBlock(PatternedBlock(1)));
        EXPECT_EQ(ReadBytes(PathOf(SaveSlot::BACKUP)), BytesOf(PatternedBlock(3)));
        // The current file was whole this time, so nothing new was set aside and the earlier
        // damaged file is untouched.
        EXPECT_EQ(ReadBytes(PathOf(SaveSlot::SET_ASIDE)), damaged);
    }
    // A file with one value out of range is not whole either: set aside too,
    // while a whole file rotates into the backup.
    WriteBytes(PathOf(SaveSlot::CURRENT), MakeContent(Content::BAD_VOLUME));
    fs::remove(PathOf(SaveSlot::SET_ASIDE));
    const Bytes backup = ReadBytes(PathOf(SaveSlot::BACKUP));
    // No load comes before this save, so it has to judge the file on the disk by itself and cannot
    // rely on what an earlier load found.
    ASSERT_TRUE(SaveBlock(PatternedBlock(2)));
    EXPECT_EQ(ReadBytes(PathOf(SaveSlot::BACKUP)), backup);
    EXPECT_EQ(ReadBytes(PathOf(SaveSlot::SET_ASIDE)), MakeContent(Content::BAD_VOLUME));
    ASSERT_TRUE(SaveBlock(PatternedBlock(3)));
    EXPECT_EQ(ReadBytes(PathOf(SaveSlot::BACKUP)), BytesOf(PatternedBlock(2)));
}

TEST_F(SaveFileTest, TheSaveFolderIsCreatedWhenMissing) {
    // None of the three nested folders exists yet, so creating only the last one would not be
    // enough.
    SetSaveFolder("player/data/tarvoxen");
    ASSERT_TRUE(SaveBlock(PatternedBlock(1)));
    EXPECT_EQ(ReadBytes("player/data/tarvoxen/tarvoxen_save.sav"), BytesOf(PatternedBlock(1)));
}

namespace {

// Restores an environment variable when the test ends.
class EnvironmentValue {
public:
    explicit EnvironmentValue(const char* name) : name_(name) {
        const char* v = std::getenv(name);
        // Being unset and being empty are different states, and the destructor has to bring back
        // the right one.
        had_ = v != nullptr;
        // The text is copied because the pointer from getenv may no longer be valid once the
        // variable is changed.
        if (had_) value_ = v;
    }
    ~EnvironmentValue() {
        if (had_)
            setenv(name_, value_.c_str(), 1);
        else
            unsetenv(name_);
    }
    // A null pointer removes the variable; an empty string sets it to nothing. The cases below
    // need both.
    void Set(const char* v) {
        if (v)
            setenv(name_, v, 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name has to live as long as the object. The string literals
    // used here do.
    const char* name_;
    bool had_ = false;
    std::string value_;
};

}  // namespace

TEST_F(SaveFileTest, ThePlayersDataFolderFollowsTheEnvironment) {
    // The destructors put both variables back however the test ends, so the tests after it see the
    // environment they started with.
    EnvironmentValue dataHome("XDG_DATA_HOME");
    EnvironmentValue home("HOME");
    struct Case {
        const char* dataHome;
        const char* home;
        const char* folder;
    };
    // XDG_DATA_HOME counts only when it is an absolute path. When it is relative, empty or unset
    // the folder is built from HOME, and with neither of them the saves go to the local Data
    // folder.
    const Case cases[] = {
        {"/srv/share", "/home/pat", "/srv/share/tarvoxen"},
        {"relative/share", "/home/pat", "/home/pat/.local/share/tarvoxen"},
        {"", "/home/pat", "/home/pat/.local/share/tarvoxen"},
        {nullptr, "/home/pat", "/home/pat/.local/share/tarvoxen"},
        {nullptr, nullptr, "Data"},
    };
    for (const Case& c : cases) {
        dataHome.Set(c.dataHome);
        home.Set(c.home);
        EXPECT_EQ(DefaultSaveFolder(), c.folder);
    }
    // The last case left both variables unset, so an empty override falls through to the same Data
    // folder as in that row.
    SetSaveFolder("");
    EXPECT_EQ(SaveFolder(), "Data") << "no override: the environment's folder";
    SetSaveFolder("elsewhere");
    EXPECT_EQ(SavePath(SaveSlot::BACKUP), "elsewhere/tarvoxen_save.bak");
    SetSaveFolder("Data");  // where the program's other tests save
}

namespace {

struct WriteFailureCase {
    const char* name;
    bool needsPermissions;  // the folder's permissions stop the write; not for root
};

const WriteFailureCase kWriteFailures[] = {
    {"unwritable folder", true},
    {"the temporary file cannot be created", false},
};

}  // namespace

TEST_F(SaveFileTest, AFailedWriteKeepsTheEarlierSavesAndIsReported) {
    for (const WriteFailureCase& c : kWriteFailures) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && ::geteuid() == 0) continue;  // root writes anywhere
        // The name for the locked folder has to match the one that TearDown unlocks.
        const fs::path folder = std::string("saves-") + (c.needsPermissions ? "locked" : "blocked");
        SetSaveFolder(folder.string());
        game().saveUnwritten = 0;
        // Two saves are needed so that both a current file and a backup exist, and the failed
        // third one could harm either.
        ASSERT_TRUE(SaveBlock(PatternedBlock(1)));
        ASSERT_TRUE(SaveBlock(PatternedBlock(2)));

        const fs::path blocker = folder / "tarvoxen_save.tmp";
        if (c.needsPermissions) {
            // Without the write permission no file in the folder can be created, renamed or
            // removed, though the existing ones can still be read for the checks.
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        } else {
            // A folder that is not empty takes the place of the temporary file. It can neither be
            // opened for writing nor cleared away by a plain remove.
            fs::create_directories(blocker / "in-the-way");
        }
        EXPECT_FALSE(SaveBlock(PatternedBlock(3)));
        EXPECT_EQ(ReadBytes(folder / "tarvoxen_save.sav"), BytesOf(PatternedBlock(2)));
        EXPECT_EQ(ReadBytes(folder / "tarvoxen_save.bak"), BytesOf(PatternedBlock(1)));
        // This mark is what later loads and resets go by: while it is set, the live block is newer
        // than anything on the disk.
        EXPECT_EQ(game().saveUnwritten, 1);
        EXPECT_FALSE(ui().savingIndicator) << "the saving icon always goes away";

        // The unsaved progress stays live: neither the title's load nor the
        // intro's reset puts the older file over it.
        EXPECT_EQ(LoadSave(), SaveSource::LIVE_KEPT);
        // Even after a reset to the defaults was asked for, the load still answers LIVE_KEPT and
        // block 3 is still there, so neither call discards progress that was never written.
        ResetSaveData(false);
        EXPECT_EQ(LoadSave(), SaveSource::LIVE_KEPT);
        EXPECT_TRUE(SameBlock(game().saveData, PatternedBlock(3)));

        if (c.needsPermissions)
            fs::permissions(folder, fs::perms::owner_all);
        else
            fs::remove_all(blocker);
        // No block is assigned again here. The save writes what stayed live, so block 3 reaches
        // the disk although its first attempt failed.
        EXPECT_TRUE(SaveAll()) << "the next save point writes it";
        EXPECT_EQ(game().saveUnwritten, 0);
        EXPECT_EQ(ReadBytes(folder / "tarvoxen_save.sav"), BytesOf(PatternedBlock(3)));
        // The backup is block 2, so the failed attempt did not count as a turn of the rotation.
        EXPECT_EQ(ReadBytes(folder / "tarvoxen_save.bak"), BytesOf(PatternedBlock(2)));
    }
}

TEST_F(SaveFileTest, TheResetRestoresAndAppliesTheDefaultsAndSavesThemWhenAsked) {
    ASSERT_TRUE(SaveBlock(PatternedBlock(1)));
    // Passing true also writes the defaults, as an ordinary save with rotation, so the earlier
    // progress is still in the backup. The other tests pass false, which leaves the files alone.
    ResetSaveData(true);
    SaveData defaults;
    defaults.SetDefaults();
    EXPECT_TRUE(SameBlock(game().saveData, defaults));
    EXPECT_EQ(ReadBytes(PathOf(SaveSlot::CURRENT)), BytesOf(defaults));
    EXPECT_EQ(ReadBytes(PathOf(SaveSlot::BACKUP)), BytesOf(PatternedBlock(1)));
    // The defaults of 100, 75 and 50 percent, turned into fractions.
    EXPECT_FLOAT_EQ(game().soundSystem->sfxVolume, 1.0f);
    EXPECT_FLOAT_EQ(game().soundSystem->musicVolume, 0.75f);
    EXPECT_FLOAT_EQ(ui().brightness, 0.5f);
    EXPECT_EQ(game().damselSetting, 0);
    EXPECT_EQ(input().players[2].padMap[0], kDefaultPadBindings[0]);
    EXPECT_EQ(input().players[2].keyBindings[0], kDefaultKeyBindings[0]);
}

TEST_F(SaveFileTest, AConfigurationThatCannotBeWrittenComesAfterTheSaveIsSafe) {
    // A folder in the configuration file's place: its replacement fails.
    fs::create_directories("Data/config.txt/in-the-way");
    // These are the steps of SaveBlock written out, so that only the call to SaveAll stands inside
    // the check for the exception.
    game().saveData = PatternedBlock(2);
    ApplySaveData();
    // SaveAll writes the save before the configuration. In the other order this exception would
    // leave before the progress was on the disk.
    EXPECT_THROW(SaveAll(), FatalErrorException);
    EXPECT_EQ(ReadBytes(PathOf(SaveSlot::CURRENT)), BytesOf(PatternedBlock(2)))
        << "the progress is on the disk";
    fs::remove_all("Data/config.txt");
}

TEST_F(SaveFileTest, TheIntroReadsTheSaveAndAppliesIt) {
    const SaveData block = PatternedBlock(3);
    WriteBytes(PathOf(SaveSlot::CURRENT), BytesOf(block));
    game().saveData.SetDefaults();
    game().state = STATE_INTRO;
    game().subState = SUB_INTRO_ENTER;
    // A single update in the entering sub-state is enough to read the file, apply it and draw the
    // lines.
    game().UpdateIntro();
    EXPECT_TRUE(SameBlock(game().saveData, block));
    EXPECT_FLOAT_EQ(game().soundSystem->musicVolume, block.musicVolume * 0.01f);
    EXPECT_EQ(input().players[0].padMap[0], block.padBindings[0][0]);
    EXPECT_GE(ui().introLineChoice[0], 1) << "the intro lines are drawn";
    EXPECT_LE(ui().introLineChoice[0], 8);

    // Without a file the intro leaves the defaults, applied.
    fs::remove(PathOf(SaveSlot::CURRENT));
    // Setting the sub-state again makes the next update go through the entering step once more.
    // The live block still holds the values from the first pass, so the intro has to put the
    // defaults back itself.
    game().subState = SUB_INTRO_ENTER;
    game().UpdateIntro();
    SaveData defaults;
    defaults.SetDefaults();
    EXPECT_TRUE(SameBlock(game().saveData, defaults));
    EXPECT_FLOAT_EQ(game().soundSystem->musicVolume, 0.75f);
}
