/*
 * Checks how textures get from a pack file into records and back out, with a scratch data folder
 * and hooks that count creations and releases in place of a graphics device. WritePack lays small
 * generated images end to end and writes the index; LoadPack reads that index, and LoadGroup or
 * LoadFile then fill the records registered for each file. Registration therefore comes before
 * loading in these tests. Several records may share one texture, so many checks compare pointers
 * and the two counters rather than pixels.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "engine/TextureManager.h"
#include "tests/support/TestSupport.h"
#include "tools/datagen/Canvas.h"
#include "tools/datagen/ImageEncode.h"

namespace {

std::string Png(int w, int h, uint32_t rgba) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    // The colour is taken from the top byte down, so 0x804020ff gives red 80, green 40, blue 20
    // and alpha ff, all hexadecimal.
    for (size_t i = 0; i < px.size(); i += 4)
        for (int c = 0; c < 4; ++c) px[i + c] = uint8_t(rgba >> (24 - 8 * c));
    const std::vector<uint8_t> png = datagen::EncodePng(w, h, px.data());
    return std::string(png.begin(), png.end());
}

// These are globals because the hooks are lambdas without a capture. SetUp sets them to zero for
// each test.
int gCreated = 0;
int gReleased = 0;

// A scratch Data/ with a pack built from named files and an index text.
class TextureManagerTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        std::filesystem::create_directories("Data/Textures");
        gCreated = gReleased = 0;
        SetTextureDeviceHooks({[](LoadedTexture&) { ++gCreated; }, [](LoadedTexture&) { ++gReleased; }});
    }
    void TearDown() override {
        // The hooks are set outside the fixture object and would otherwise go on counting in later
        // tests.
        SetTextureDeviceHooks({});
        HeadlessTest::TearDown();
    }
    // Writes the pack of the files and an index with "!group" lines before the
    // files of each group; returns the index text.
    std::string WritePack(const std::vector<std::pair<std::string, std::string>>& groupAndFile) {
        // The starting value matches no real group name, so the first file gets its "!group" line
        // even when its group is empty.
        std::string pack, index, group = "\x01";
        for (const auto& [g, file] : groupAndFile) {
            // The width follows from the length of the name: "a.png" gives 13 pixels,
            // "char_red.png" gives 20. The bytes are PNG data whatever the file extension says.
            const std::string bytes = Png(8 + int(file.size()), 8, 0x804020ff);
            // Neighbouring files of one group share a single line, so the caller should list them
            // together.
            if (g != group) index += "!group " + g + "\n";
            group = g;
            // The offset is the size of the pack so far, so this line has to run before the bytes
            // are appended.
            index += file + " " + std::to_string(pack.size()) + " " + std::to_string(bytes.size()) + "\n";
            pack += bytes;
        }
        testing_support::WriteText("Data/Textures/alltex.wad", pack);
        testing_support::WriteText("Data/Textures/alltex.wad.wix", index);
        return index;
    }
    // As a member it exists before SetUp creates the relative Data/Textures and is destroyed after
    // TearDown.
    testing_support::ScratchFolder folder;
};

TEST_F(TextureManagerTest, MissingPackIsFatal) {
    TextureManager textures;
    // A try block is used instead of EXPECT_THROW because the message is checked as well.
    try {
        textures.LoadPack();
        FAIL() << "no fatal error";
    } catch (const FatalErrorException& e) {
        EXPECT_EQ(e.message, "Error loading texture pack.");
    }
}

TEST_F(TextureManagerTest, MissingIndexReadsSingleFiles) {
    testing_support::WriteText("Data/Textures/alltex.wad", "not used");
    testing_support::WriteText("Data/Textures/single.png", Png(16, 4, 0xffffffff));
    TextureManager textures;
    // The 4 x 4 cell belongs to the record, while the texture's 16 x 4 size below comes from the
    // decoded file.
    textures.Register(5, "single.png", "", 16, 4, 4, 4);
    textures.LoadPack();
    EXPECT_TRUE(textures.packEntries.empty());
    textures.LoadFile("single.png");
    ASSERT_NE(textures.FindById(5)->texture, nullptr);
    EXPECT_EQ(textures.FindById(5)->texture->width, 16);
    EXPECT_EQ(textures.FindById(5)->texture->height, 4);
}

TEST_F(TextureManagerTest, FileNeitherInPackNorOnDiskIsFatal) {
    WritePack({{"ATSTART", "a.png"}});
    TextureManager textures;
    // The record exists, so the failure comes from the missing bytes and not from an unknown name.
    textures.Register(1, "missing.png", "", 8, 8, 8, 8);
    EXPECT_THROW(textures.LoadFile("missing.png"), FatalErrorException);
}

TEST_F(TextureManagerTest, DamagedIndexIsRefusedWithAReason) {
    const std::string name32(32, 'n'), group16(16, 'g');
    std::string many;
    // Each of the 257 entries is valid by itself, so only their number can be the reason for the
    // refusal.
    for (int i = 0; i < 257; ++i) many += "f" + std::to_string(i) + ".png 0 1\n";
    struct Case {
        const char* what;
        std::string index;
        const char* reason;
    } cases[] = {
        {"offset past the end", "a.png 100 1\n", "past the end"},
        {"size past the end", "a.png 0 11\n", "past the end"},
        {"huge size", "a.png 1 4294967295\n", "not two numbers"},
        {"negative offset", "a.png -1 2\n", "not two numbers"},
        {"overlong name", name32 + " 0 1\n", "longer than 31"},
        {"overlong group", "!group " + group16 + "\na.png 0 1\n", "longer than 15"},
        {"too many entries", many, "more than 256"},
        {"missing size", "a.png 0\n", "not two numbers"},
        {"text for a number", "a.png zero 1\n", "not two numbers"},
        {"group without a name", "a.png 0 1\n!group", "ends after"},
    };
    for (const Case& c : cases) {
        std::vector<PackEntry> entries;
        std::string error;
        // The pack is taken to be 10 bytes long. The limits are passed by exactly one where
        // possible: size 11 from offset 0, a name of 32 characters, a group of 16. The size
        // 4294967295 is already refused as a number, before a sum with the offset could overflow.
        EXPECT_FALSE(TextureManager::ParsePackIndex(c.index.data(), c.index.size(), 10, entries, error))
            << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    testing_support::WriteText("Data/Textures/alltex.wad", "0123456789");
    // The same refusal through real files: the pack has 10 bytes, and 5 + 6 reaches 11.
    testing_support::WriteText("Data/Textures/alltex.wad.wix", "a.png 5 6\n");
    TextureManager textures;
    EXPECT_THROW(textures.LoadPack(), FatalErrorException);
}

TEST_F(TextureManagerTest, IndexAssignsGroupsInOrder) {
    // Spaces and line ends separate the words equally well. An entry of size 0 is accepted, and so
    // is one that ends exactly at the end of the pack, 3 + 7 = 10. An entry before the first
    // "!group" has an empty group name.
    const std::string index = "x.png 0 1 !group ONE a.png 1 2\nb.png 3 0\n!group TWO c.png 3 7";
    std::vector<PackEntry> entries;
    std::string error;
    ASSERT_TRUE(TextureManager::ParsePackIndex(index.data(), index.size(), 10, entries, error)) << error;
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_STREQ(entries[0].group, "");
    EXPECT_STREQ(entries[1].group, "ONE");
    EXPECT_STREQ(entries[2].file, "b.png");
    EXPECT_STREQ(entries[2].group, "ONE");
    EXPECT_EQ(entries[3].offset, 3);
    EXPECT_EQ(entries[3].size, 7);
    EXPECT_STREQ(entries[3].group, "TWO");
}

TEST_F(TextureManagerTest, FileOfTwoRecordsMakesOneTextureAndReleasesItOnce) {
    WritePack({{"PLAYERS", "char_orange.png"}});
    TextureManager textures;
    // Two records with different cell sizes name the same file, as a skin with 80- and 160-pixel
    // cells does.
    textures.Register(50, "char_orange.png", "", 1024, 1024, 80, 80);
    textures.Register(30, "char_orange.png", "", 1024, 1024, 160, 160);
    textures.LoadFile("char_orange.png");
    TextureRecord* small = textures.FindById(50);
    TextureRecord* big = textures.FindById(30);
    ASSERT_NE(small->texture, nullptr);
    EXPECT_EQ(small->texture, big->texture);
    EXPECT_EQ(gCreated, 1);
    EXPECT_TRUE(small->loaded && big->loaded);
    // Both records lose their pointer in this one call while the texture is released only once.
    // Clearing just one of them would leave the other pointing to a released texture.
    textures.UnloadFile("char_orange.png");
    EXPECT_EQ(gReleased, 1);
    EXPECT_EQ(small->texture, nullptr);
    EXPECT_EQ(big->texture, nullptr);
    EXPECT_FALSE(small->loaded || big->loaded);
}

TEST_F(TextureManagerTest, LoadingALoadedGroupChangesNothing) {
    WritePack({{"ITEMS", "items.png"}, {"ITEMS", "coffin.png"}, {"MINE", "minebg.jpg"}});
    TextureManager textures;
    textures.Register(7, "items.png", "", 64, 64, 8, 8);
    textures.Register(441, "coffin.png", "", 64, 64, 8, 8);
    textures.Register(201, "minebg.jpg", "", 64, 64, 8, 8);
    textures.LoadPack();
    int progress = 0;
    // The callback does not run for each file: loading the two entries of the group calls it once.
    textures.groupProgress = [&] { ++progress; };
    textures.LoadGroup("ITEMS");
    EXPECT_EQ(gCreated, 2);
    EXPECT_EQ(progress, 1) << "after entry 0 only";
    LoadedTexture* before = textures.FindById(7)->texture;
    // Comparing the pointer as well as the counter rules out that the texture was released and
    // made again.
    textures.LoadGroup("ITEMS");
    EXPECT_EQ(gCreated, 2);
    EXPECT_EQ(textures.FindById(7)->texture, before);
    EXPECT_EQ(textures.FindById(201)->texture, nullptr);
    textures.UnloadGroup("ITEMS");
    EXPECT_EQ(gReleased, 2);
}

TEST_F(TextureManagerTest, EntriesWithoutGroupAreLoadedByNoGroup) {
    // The index is written by hand because WritePack would put a "!group" line before the file.
    testing_support::WriteText("Data/Textures/alltex.wad", Png(8, 8, 0xff));
    testing_support::WriteText("Data/Textures/alltex.wad.wix",
                               "a.png 0 " + std::to_string(Png(8, 8, 0xff).size()));
    TextureManager textures;
    textures.Register(1, "a.png", "", 8, 8, 8, 8);
    textures.LoadPack();
    ASSERT_EQ(textures.packEntries.size(), 1u);
    textures.LoadGroup("ATSTART");
    EXPECT_EQ(textures.FindById(1)->texture, nullptr);
}

TEST_F(TextureManagerTest, TileSetsShareTheAtlasAndItsCells) {
    EXPECT_EQ(TileAtlasCell(10, 9), 545);
    EXPECT_EQ(TileAtlasCell(0, 0), 0);
    // Tile 63 is row 7, column 7 of its 8 x 8 block. In an atlas 32 cells wide that adds 32 x 7 +
    // 7 to the block's start at 256 x 3 + 24, giving 1023. In the same way tile 9 adds 33, which
    // takes the start 512 to 545 above.
    EXPECT_EQ(TileAtlasCell(16, 63), 256 * 3 + 24 + 32 * 7 + 7);
    EXPECT_EQ(TileAtlasCell(7, 9), 9) << "not a tile set";
    WritePack({{"ALLTILES", "alltiles.png"}, {"ALLTILES", "alltilesN.jpg"}});
    TextureManager textures;
    textures.RegisterAll();
    // Asking for the group before LoadPack must not disturb anything: the count below still comes
    // to one sheet and one normal map.
    textures.LoadGroup("ALLTILES");
    textures.LoadPack();
    textures.LoadGroup("ALLTILES");
    ASSERT_NE(textures.tileSheet, nullptr);
    for (int id : {0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15, 16, 419, 424}) {
        EXPECT_EQ(textures.FindById(id)->texture, textures.tileSheet) << id;
        EXPECT_EQ(textures.FindById(id)->normalTexture, textures.tileNormals) << id;
    }
    EXPECT_EQ(gCreated, 2);
    // Sixteen records point to the same two textures, and each texture must still be released just
    // once.
    textures.ReleaseAll();
    EXPECT_EQ(gReleased, 2);
}

TEST_F(TextureManagerTest, ResetReloadsExactlyWhatWasLoaded) {
    WritePack({{"ATSTART", "icetile.jpg"},
               {"ATSTART", "shine.jpg"},
               {"ATSTART", "noN.png"},
               {"ATSTART", "loadring.png"},
               {"ATSTART", "journalitems.png"},
               {"PLAYERS", "char_red.png"},
               {"MINE", "minebg.jpg"}});
    TextureManager textures;
    textures.RegisterAll();
    textures.InitSkinIds();
    textures.LoadPack();
    // The first slot plays skin 1; -1 marks a slot without a skin.
    const int choices[4] = {1, -1, -1, -1};
    textures.SyncPlayerSkins(choices);
    textures.LoadGroup("MINE");
    // Loaded and unloaded again before the reset, so the reload must leave this group out.
    textures.UnloadGroup("MINE");
    ASSERT_NE(textures.FindById(51)->texture, nullptr);
    textures.ReleaseAll();
    EXPECT_EQ(gCreated, gReleased);
    EXPECT_EQ(textures.FindById(51)->texture, nullptr);
    // ReleaseAll drops the textures but keeps the loaded flag, unlike UnloadFile, which clears
    // both. The flag is what still tells after the reset that the record was in use.
    EXPECT_TRUE(textures.FindById(51)->loaded);
    textures.ReloadAfterReset();
    EXPECT_NE(textures.FindById(51)->texture, nullptr) << "player 1's skin";
    EXPECT_NE(textures.FindById(31)->texture, nullptr) << "its 160-pixel record";
    EXPECT_EQ(textures.FindById(201)->texture, nullptr) << "unloaded before the reset";
    // These two are held in members of the manager besides the records, so they have to be filled
    // again as well.
    EXPECT_NE(textures.iceTexture, nullptr);
    EXPECT_NE(textures.shineTexture, nullptr);
    EXPECT_NE(textures.FindById(266)->texture, nullptr);
    EXPECT_NE(textures.FindById(51)->normalTexture, nullptr) << "the flat normal map";
}

TEST_F(TextureManagerTest, SwapSkinKeepsASkinAnotherSlotStillUses) {
    WritePack({{"PLAYERS", "char_orange.png"}, {"PLAYERS", "char_red.png"}});
    TextureManager textures;
    textures.RegisterAll();
    textures.InitSkinIds();
    textures.LoadPack();
    // Two slots share skin 0. When the first changes to skin 1, skin 0 must stay for the second;
    // it may go only after that slot has changed too.
    int choices[4] = {0, 0, -1, -1};
    textures.SyncPlayerSkins(choices);
    choices[0] = 1;
    textures.SyncPlayerSkins(choices);
    EXPECT_NE(textures.FindById(50)->texture, nullptr) << "slot 2 still plays orange";
    EXPECT_NE(textures.FindById(51)->texture, nullptr);
    choices[1] = 1;
    textures.SyncPlayerSkins(choices);
    EXPECT_EQ(textures.FindById(50)->texture, nullptr);
    EXPECT_EQ(textures.playerSkins[0], 1);
    EXPECT_EQ(textures.playerSkins[1], 1);
}

TEST_F(TextureManagerTest, RegistrationStopsAtTheRecordCapacity) {
    TextureManager textures;
    for (int i = 0; i < kTextureRecordCapacity; ++i)
        EXPECT_EQ(textures.Register(i, "a.png", "", 8, 8, 8, 8), i);
    EXPECT_EQ(textures.Register(9999, "b.png", "", 8, 8, 8, 8), -1);
    EXPECT_EQ(textures.recordCount, kTextureRecordCapacity);
    EXPECT_EQ(textures.FindById(9999), nullptr);
    // An empty normal name is replaced by the flat normal map.
    EXPECT_STREQ(textures.records[0].normalFile, "noN.png");
}

TEST_F(TextureManagerTest, RegistrationTableFitsTheRecords) {
    TextureManager textures;
    textures.RegisterAll();
    EXPECT_EQ(textures.recordCount, 224);
    EXPECT_EQ(textures.records[0].id, 0);
    EXPECT_STREQ(textures.FindById(246)->file, "wormsmallbg.png");
    // The normal map is named separately in the table and need not match the name of the colour
    // file.
    EXPECT_STREQ(textures.FindById(246)->normalFile, "cogsmallbgN.jpg");
    EXPECT_EQ(textures.FindById(1049)->cellWidth, 160);
    // 246 comes right after 271.
    int at271 = -1, at246 = -1;
    // Starting both positions at -1 makes missing records fail as well: with neither id present
    // the check would compare -1 with 0.
    for (int i = 0; i < textures.recordCount; ++i) {
        if (textures.records[i].id == 271) at271 = i;
        if (textures.records[i].id == 246) at246 = i;
    }
    EXPECT_EQ(at246, at271 + 1);
}

TEST_F(TextureManagerTest, UndecodableFileLeavesTheRecordWithoutATexture) {
    testing_support::WriteText("Data/Textures/alltex.wad", "garbage!");
    // The index is valid, 8 bytes from offset 0 of an 8-byte pack, so only the decoding fails.
    // That is no fatal error here, and the record counts as loaded without a texture.
    testing_support::WriteText("Data/Textures/alltex.wad.wix", "!group ATSTART bad.png 0 8");
    TextureManager textures;
    textures.Register(3, "bad.png", "", 8, 8, 8, 8);
    textures.LoadPack();
    textures.LoadGroup("ATSTART");
    EXPECT_EQ(textures.FindById(3)->texture, nullptr);
    EXPECT_TRUE(textures.FindById(3)->loaded);
}

// Random damage to a good index: whatever is accepted lies inside the pack,
// and loading its files never reads outside it (checked under the sanitizers).
TEST_F(TextureManagerTest, DamagedIndexFuzz) {
    const std::string good = WritePack({{"ONE", "a.png"}, {"ONE", "b.png"}, {"TWO", "c.png"}});
    const size_t packSize = std::filesystem::file_size("Data/Textures/alltex.wad");
    // A fixed seed repeats the same damage in each run, so a failing round can be reproduced.
    std::mt19937 rng(1234);
    // These characters occur in the index syntax, so damaged texts often stay close enough to be
    // parsed. The terminating zero is left out by the - 1 below.
    const char alphabet[] = "0123456789 !\n-gx.png";
    for (int round = 0; round < 400; ++round) {
        std::string text = good;
        const int edits = 1 + int(rng() % 6);
        // Erasing can use up the whole text, and the remainder by a size of zero would be
        // undefined.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = rng() % text.size();
            switch (rng() % 3) {
                case 0:
                    text[at] = alphabet[rng() % (sizeof alphabet - 1)];
                    break;
                case 1:
                    text.erase(at, 1 + rng() % 4);
                    break;
                default:
                    // Up to 40 equal characters are inserted, enough to push a name past its limit
                    // of 31.
                    text.insert(at, std::string(1 + rng() % 40, alphabet[rng() % (sizeof alphabet - 1)]));
                    break;
            }
        }
        std::vector<PackEntry> entries;
        std::string error;
        if (!TextureManager::ParsePackIndex(text.data(), text.size(), packSize, entries, error)) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        for (const PackEntry& entry : entries) {
            // Both numbers are widened before the addition so that the check itself cannot
            // overflow an int.
            EXPECT_LE(size_t(entry.offset) + size_t(entry.size), packSize);
            EXPECT_LT(std::strlen(entry.file), size_t(kPackNameCapacity));
        }
        // Only the index is replaced; the pack stays intact, so accepted offsets may cut through
        // its images and the decoder meets incomplete data.
        testing_support::WriteText("Data/Textures/alltex.wad.wix", text);
        TextureManager textures;
        // Each accepted file gets a record, with the current count as its id, so that LoadFile has
        // something to fill.
        for (const PackEntry& entry : entries)
            textures.Register(int(textures.recordCount), entry.file, "", 8, 8, 8, 8);
        textures.LoadPack();
        for (const PackEntry& entry : entries) textures.LoadFile(entry.file);
    }
}

}  // namespace

// Texts draw from the three pages of the font group: a group that leaves one of
// them unloaded must stop the start-up rather than draw texts without glyphs.
TEST_F(TextureManagerTest, FontGroupWithoutEveryPageIsFatal) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        bool fatal;
    } cases[] = {
        {"all three pages",
         {{"FONTS", "fontmain_0.dds"}, {"FONTS", "fontkid_0.dds"}, {"FONTS", "fonthud_0.dds"}},
         false},
        {"HUD page missing", {{"FONTS", "fontmain_0.dds"}, {"FONTS", "fontkid_0.dds"}}, true},
        {"pages in another group",
         {{"ATSTART", "fontmain_0.dds"}, {"ATSTART", "fontkid_0.dds"}, {"ATSTART", "fonthud_0.dds"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the pack and index of the one before and uses a new manager, so no
        // page stays loaded from an earlier case.
        WritePack(c.files);
        TextureManager textures;
        textures.RegisterAll();
        textures.LoadPack();
        if (c.fatal) {
            try {
                textures.LoadGroup("FONTS");
                // ADD_FAILURE records the failure and goes on, whereas FAIL would return and skip
                // the remaining cases.
                ADD_FAILURE() << "no fatal error";
            } catch (const FatalErrorException& e) {
                EXPECT_EQ(e.message, "Error loading texture.");
            }
        } else {
            textures.LoadGroup("FONTS");
            // One id from each of the three fonts. The files hold PNG data under .dds names and
            // are still expected to load.
            for (int id : {2000, 2100, 2200}) EXPECT_NE(textures.FindById(id)->texture, nullptr) << id;
        }
    }
}
