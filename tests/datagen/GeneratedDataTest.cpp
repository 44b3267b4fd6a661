// The generated Data/ read through the game's own loaders: every texture group,
// every registered record at its registered size, and every animation entry
// against every sheet its group is drawn from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "engine/AnimationTable.h"
#include "engine/Files.h"
#include "engine/TextureManager.h"
#include "tools/datagen/Art.h"
#include "tools/datagen/Generator.h"
#include "tools/datagen/ImageEncode.h"
#include "tools/datagen/SpriteLayout.h"

namespace {

const std::string kGeneratedData = TARVOXEN_DATA_DIR;

// Font pages are told by their .dds name alone. The group and size tests leave them out.
bool IsFontPage(const TextureRecord& r) {
    return std::strstr(r.file, ".dds") != nullptr;
}

// One texture manager and one animation table serve the whole suite. What a test loads stays
// loaded for the tests after it unless it is unloaded, so no test may assume a fresh manager.
class GeneratedDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Installed before anything is loaded, so that a fatal error in a loader arrives as an
        // exception that gtest can report.
        SetFatalErrorHandler([](const char* message) { throw FatalErrorException{message}; });
        textures = new TextureManager;
        textures->dataFolder = kGeneratedData;
        textures->RegisterAll();
        textures->InitSkinIds();
        textures->LoadPack();
        animations = new AnimationTable;
        animations->Load(kGeneratedData + "/Animations/allanimations.wad");
    }
    static void TearDownTestSuite() {
        delete textures;
        delete animations;
        textures = nullptr;
        animations = nullptr;
        SetFatalErrorHandler(nullptr);
    }
    // The decoded pixels of a record's file (decoded once per file).
    static const LoadedTexture& Sheet(int id) {
        // The id must be a registered one. The checks are EXPECT because gtest's ASSERT macros
        // work only in functions that return void. The returned texture belongs to the manager, so
        // the reference must not be used after its file is unloaded.
        TextureRecord* record = textures->FindById(id);
        EXPECT_NE(record, nullptr) << id;
        if (!record->texture) textures->LoadFile(record->file);
        EXPECT_NE(record->texture, nullptr) << record->file;
        EXPECT_TRUE(DecodeTexturePixels(*record->texture)) << record->file;
        return *record->texture;
    }
    static TextureManager* textures;
    static AnimationTable* animations;
};
TextureManager* GeneratedDataTest::textures = nullptr;
AnimationTable* GeneratedDataTest::animations = nullptr;

TEST_F(GeneratedDataTest, EveryGroupLoadsAndEveryFileIsInOne) {
    // Collects the files the pack assigns to a group; the loop over the records below looks each
    // file up in it.
    std::set<std::string> grouped;
    for (const PackEntry& entry : textures->packEntries) {
        bool known = false;
        for (const char* key : TextureGroupKeys()) known |= std::strcmp(key, entry.group) == 0;
        EXPECT_TRUE(known) << entry.file << " is in group " << entry.group;
        grouped.insert(entry.file);
    }
    for (const char* key : TextureGroupKeys()) textures->LoadGroup(key);
    for (int i = 0; i < textures->recordCount; ++i) {
        const TextureRecord& r = textures->records[i];
        // Empty records, font pages and character skins are not required to belong to a group.
        if (!r.file[0] || IsFontPage(r) || !std::strncmp(r.file, "char_", 5)) continue;
        EXPECT_TRUE(grouped.count(r.file)) << r.file;
        // r refers to the manager's own record, so it shows what the LoadGroup calls above put
        // there.
        EXPECT_NE(r.texture, nullptr) << r.file << " after loading every group";
        // A record naming kNoNormalMap has no normal map of its own to wait for. The names are
        // compared by content, not by address.
        if (std::strcmp(r.normalFile, kNoNormalMap) != 0) {
            EXPECT_NE(r.normalTexture, nullptr) << r.normalFile;
        }
    }
    // The manager is shared, so the groups are given back before the next test.
    for (const char* key : TextureGroupKeys()) textures->UnloadGroup(key);
}

TEST_F(GeneratedDataTest, EveryRecordHasItsRegisteredSize) {
    for (int i = 0; i < textures->recordCount; ++i) {
        const TextureRecord& r = textures->records[i];
        if (!r.file[0] || IsFontPage(r)) continue;
        textures->LoadFile(r.file);
        // Stops the test on a failed load, since the size checks below read through the pointer.
        ASSERT_NE(r.texture, nullptr) << r.file;
        EXPECT_EQ(r.texture->width, r.textureWidth) << r.file;
        EXPECT_EQ(r.texture->height, r.textureHeight) << r.file;
        // A record with a cellWidth of 0 has no grid, and the divisions are skipped for it. For
        // the others at least one whole cell must fit each way.
        if (r.cellWidth > 0) {
            EXPECT_GE(r.textureWidth / r.cellWidth, 1) << r.file;
            EXPECT_GE(r.textureHeight / r.cellHeight, 1) << r.file;
        }
    }
    // These files are loaded by name, not through a record, so the test holds the texture itself
    // and has to release it.
    for (const char* single : {kIceTextureFile, kShineTextureFile, kNoNormalMap}) {
        LoadedTexture* t = textures->LoadTexture(single, false);
        ASSERT_NE(t, nullptr) << single;
        EXPECT_TRUE(DecodeTexturePixels(*t)) << single;
        TextureManager::ReleaseTexture(t);
    }
}

// The sheets each animation group is drawn from, by texture id, as the entity
// factory and the creature behaviours pick them.
const std::map<int, std::vector<int>>& GroupSheets() {
    // Built on the first call and kept, so the returned reference stays valid for the rest of the
    // run.
    static const std::map<int, std::vector<int>> kSheets = [] {
        std::map<int, std::vector<int>> m = {
            {1, {6}},    {2, {301, 304}}, {3, {6}},         {4, {410}},       {5, {6}},
            {6, {6}},    {7, {6}},        {8, {405}},       {9, {405}},       {10, {405}},
            {11, {405}}, {12, {405}},     {13, {302}},      {14, {6}},        {15, {405}},
            {16, {407}}, {17, {405}},     {18, {423}},      {19, {423}},      {20, {7}},
            {21, {409}}, {22, {410}},     {23, {410}},      {24, {405}},      {25, {427}},
            {26, {418}}, {27, {410}},     {28, {410}},      {29, {411}},      {30, {410}},
            {31, {410}}, {32, {426}},     {33, {427}},      {34, {426}},      {35, {426}},
            {36, {426}}, {37, {429}},     {38, {7}},        {39, {7}},        {40, {7}},
            {41, {423}}, {42, {426}},     {43, {426}},      {44, {405}},      {45, {409}},
            {46, {438}}, {47, {410}},     {48, {427}},      {49, {405}},      {50, {427}},
            {51, {427}}, {52, {427}},     {53, {426}},      {54, {426}},      {55, {429}},
            {56, {418}}, {57, {427}},     {58, {405, 428}}, {59, {7}},        {60, {6, 410, 447, 7, 426}},
            {61, {7}},   {62, {7}},       {63, {7}},        {64, {438}},      {65, {438}},
            {66, {410}}, {67, {438}},     {68, {429, 407}}, {69, {447}},      {70, {427, 6, 405}},
            {71, {407}}, {72, {427}},     {73, {405}},      {74, {410, 427}}, {75, {426}},
            {76, {7}},
        };
        std::vector<int> skins;
        // Group 0 is drawn from every skin: ids 50 to 61 are 12 sheets, 1062 to 1069 are 8 more,
        // and 90 makes 21.
        for (int id = 50; id <= 61; ++id) skins.push_back(id);
        for (int id = 1062; id <= 1069; ++id) skins.push_back(id);
        skins.push_back(90);
        m[0] = skins;
        return m;
    }();
    return kSheets;
}

// One pixel with an alpha above 16 is enough, and the scan stops there. Columns come from the
// record's width but the row stride from the loaded sheet's, so the two must agree, which
// EveryRecordHasItsRegisteredSize checks. The cell must lie on the sheet.
bool CellDrawn(const LoadedTexture& sheet, const TextureRecord& r, int cell) {
    const int cols = r.textureWidth / r.cellWidth;
    const int x0 = (cell % cols) * r.cellWidth, y0 = (cell / cols) * r.cellHeight;
    for (int y = y0; y < y0 + r.cellHeight; ++y)
        for (int x = x0; x < x0 + r.cellWidth; ++x)
            if (sheet.pixels[(size_t(y) * sheet.width + x) * 4 + 3] > 16) return true;
    return false;
}

// Every animation a behaviour plays is drawn on every sheet of its group that
// its frames are placed on (and on one at least); an index no behaviour plays
// shows its group's clear cell, so that a pose the table misses is seen as a
// gap in play rather than hidden behind another picture.
TEST_F(GeneratedDataTest, EveryAnimationFrameIsDrawnOnEverySheetOfItsGroup) {
    // A group added to the game without a line in GroupSheets stops the test here instead of going
    // unchecked.
    ASSERT_EQ(int(GroupSheets().size()), ANIM_GROUPS_IN_USE);
    const datagen::Layout& layout = datagen::SpriteLayout();
    for (const auto& [group, sheets] : GroupSheets()) {
        const datagen::GroupArt* art = datagen::FindGroupArt(layout, group);
        ASSERT_NE(art, nullptr) << group;
        // Only a group that has a strip with Pose::None set aside has a clear cell to show, so
        // only there are unplayed animations expected to be blank.
        const bool keepsClear =
            std::any_of(art->rig.strips.begin(), art->rig.strips.end(),
                        [](const datagen::Strip& s) { return s.pose == datagen::Pose::None; });
        for (int index = 0; index < kAnimationsPerGroup; ++index) {
            const AnimEntry& e = animations->Entry(group, index);
            // Every index must be defined, even those no behaviour plays; an entry's id is its own
            // index.
            ASSERT_EQ(e.id, index) << "group " << group << " leaves animation " << index << " undefined";
            EXPECT_LE(e.firstFrame, e.lastFrame) << group << "/" << index;
            EXPECT_GE(e.ticksPerFrame, 1) << group << "/" << index;
            EXPECT_TRUE(e.loopFrame >= e.firstFrame && e.loopFrame <= e.lastFrame) << group << "/" << index;
            // Stays null when the group's art does not list this index, which is what marks an
            // animation as unplayed below.
            const datagen::AnimDef* listed = nullptr;
            for (const datagen::AnimDef& a : art->anims)
                if (a.index == index) listed = &a;
            int drawnOn = 0;
            for (int id : sheets) {
                const TextureRecord& r = *textures->FindById(id);
                const LoadedTexture& sheet = Sheet(id);
                const int cells = (r.textureWidth / r.cellWidth) * (r.textureHeight / r.cellHeight);
                // The item sheet's free cells are the item painters' to keep.
                const bool creatureSheet =
                    std::strncmp(r.file, "char_", 5) == 0 || std::strncmp(r.file, "monsters", 8) == 0;
                // An animation with a cell number of its own counts as placed on every sheet of
                // the group. Otherwise a strip on this sheet must match it: from the same group or
                // the one whose cells it shares, with the same strip and the same cell width as
                // the record.
                bool placed = listed && listed->cell >= 0;
                for (const datagen::PlacedStrip& p : datagen::StripsOnSheet(layout, r.file))
                    placed = placed || ((p.group == group || p.group == art->sharesCellsOf) && listed &&
                                        p.strip == listed->strip && p.cellWidth == r.cellWidth);
                for (int frame = e.firstFrame; frame <= e.lastFrame; ++frame) {
                    // Has to stop the test, because CellDrawn would read outside the sheet's
                    // pixels for a frame past the last cell.
                    ASSERT_LT(frame, cells) << "group " << group << "/" << index << " on " << r.file;
                    // Three cases: a placed animation must show something in each frame, an
                    // unlisted one must be blank on a creature sheet, and a listed one that is not
                    // placed on this sheet is not checked here. That last case is left to the
                    // drawnOn count.
                    if (placed) {
                        EXPECT_TRUE(CellDrawn(sheet, r, frame))
                            << "group " << group << "/" << index << " frame " << frame << " is blank on "
                            << r.file;
                    } else if (!listed && keepsClear && creatureSheet) {
                        EXPECT_FALSE(CellDrawn(sheet, r, frame))
                            << "group " << group << "/" << index << ", which no behaviour plays, shows frame "
                            << frame << " of " << r.file;
                    }
                }
                drawnOn += placed;
            }
            // Catches a listed animation that every sheet passed over as not placed.
            if (listed)
                EXPECT_GE(drawnOn, 1)
                    << "group " << group << "/" << index << " is drawn on none of its sheets";
        }
    }
    // The manager outlives this test, so these sheets would otherwise stay loaded with their
    // pixels.
    for (int id : {50, 7, 6, 405, 410, 426, 427, 407, 409, 411, 418, 423, 429, 301, 304, 302})
        textures->UnloadFile(textures->FindById(id)->file);
}

// The pictures the game repeats over a wall (a level's back wall, the hive's,
// the castle's and the mothership's panels) join their own opposite edges as
// smoothly as their neighbouring pixels join each other.
TEST_F(GeneratedDataTest, EveryRepeatedWallJoinsItsOwnEdges) {
    // Sums the differences of the three colour channels, from 0 for equal pixels to 765 for black
    // against white. Alpha is left out.
    auto step = [](const LoadedTexture& t, int x0, int y0, int x1, int y1) {
        const uint8_t* a = &t.pixels[(size_t(y0) * t.width + x0) * 4];
        const uint8_t* b = &t.pixels[(size_t(y1) * t.width + x1) * 4];
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    for (int id : {201, 204, 207, 209, 214, 241, 242, 247, 257}) {
        const LoadedTexture& t = Sheet(id);
        const int w = t.width, h = t.height;
        double inside = 0, across = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x + 1 < w; ++x) inside += step(t, x, y, x + 1, y);
            // Sets the last column against the first, the pair that meets when the picture is
            // repeated sideways. The loop over x does the same for the bottom and top rows.
            across += step(t, w - 1, y, 0, y);
        }
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y + 1 < h; ++y) inside += step(t, x, y, x, y + 1);
            across += step(t, x, h - 1, x, 0);
        }
        // Turns both sums into averages per pair of pixels. A 4x3 picture has 3 * 3 + 4 * 2 = 17
        // pairs inside and 4 + 3 = 7 across its edges.
        inside /= double(h) * (w - 1) + double(w) * (h - 1);
        across /= double(w + h);
        // The limit follows the picture's own roughness: an average step of 5 inside allows
        // anything under 12 at the edges. The added 2 lets a perfectly flat picture pass, where
        // both averages are 0.
        EXPECT_LT(across, 2.0 * inside + 2.0)
            << textures->FindById(id)->file << ": the edges meet with a step of " << across << " against "
            << inside << " inside";
        textures->UnloadFile(textures->FindById(id)->file);
    }
}

// The animations the code reads by number, one by one, are in AnimationUsesTest.
TEST_F(GeneratedDataTest, TimingTheBehavioursRelyOn) {
    // Throws and attacks (where a figure has its own) hold their last frame: the
    // behaviour ends them when the animation passes its end. For some figures
    // 17 is a pose they keep up instead, and it goes round.
    const int kOngoing[] = {ANIM_CAVEMAN, ANIM_TIKIMAN,  ANIM_GREENKNIGHT,  // running at a player
                            ANIM_VAMPIRE, ANIM_VLAD,                        // flying as a bat
                            ANIM_MONKEY,  ANIM_SUCCUBUS,                    // riding a player's back
                            ANIM_DEVIL};                                    // charging
    for (int group = 0; group < ANIM_GROUPS_IN_USE; ++group)
        for (int index : {8, 17}) {
            // Only 17 is excused for these groups; their animation 8 is still checked.
            if (index == 17 &&
                std::find(std::begin(kOngoing), std::end(kOngoing), group) != std::end(kOngoing))
                continue;
            const AnimEntry& e = animations->Entry(group, index);
            // A single frame has nothing to hold, and an entry that starts on the first frame of
            // animation 0 shows the standing strip rather than one of its own. Both are passed
            // over.
            if (e.lastFrame > e.firstFrame && e.firstFrame != animations->Entry(group, 0).firstFrame) {
                EXPECT_EQ(e.loopFrame, e.lastFrame) << group << "/" << index;
            }
        }
    // Looping back to its first frame, not a later one, is what repeats the whole run.
    EXPECT_EQ(animations->Entry(ANIM_PLAYER, 1).loopFrame, animations->Entry(ANIM_PLAYER, 1).firstFrame)
        << "running loops";
}

TEST_F(GeneratedDataTest, RegeneratingGivesTheSameBytes) {
    // An empty error means the strips were laid out without a complaint; the table text and the
    // sheets are compared after that.
    EXPECT_TRUE(datagen::SpriteLayout().error.empty());
    std::vector<uint8_t> text;
    // LoadFile returns 0 on success.
    ASSERT_EQ(LoadFile(kGeneratedData + "/Animations/allanimations.wad", text), 0);
    EXPECT_EQ(std::string(text.begin(), text.end()), datagen::AnimationTableText());
    for (const datagen::TextureFile& file : datagen::TextureFiles()) {
        // Three sheets stand as samples for the whole pack; the others are not painted again here.
        if (file.name != "char_pink.png" && file.name != "monsters3.png" && file.name != "dmicons.png")
            continue;
        datagen::Canvas canvas(file.width, file.height);
        datagen::PaintTexture(file, canvas);
        const std::vector<uint8_t> png = datagen::EncodePng(canvas);
        const PackEntry* entry = textures->FindPackEntry(file.name.c_str());
        ASSERT_NE(entry, nullptr);
        // The sizes must agree before memcmp runs, or it could read past the end of the shorter
        // data.
        ASSERT_EQ(size_t(entry->size), png.size()) << file.name;
        // Compares the encoded bytes, not the pixels, so a change in the painter or in the PNG
        // encoder shows up here until the data is generated again.
        EXPECT_EQ(std::memcmp(textures->packData.data() + entry->offset, png.data(), png.size()), 0)
            << file.name;
    }
}

}  // namespace
