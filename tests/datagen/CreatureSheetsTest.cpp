// The monster and player sheets in the pack against the animations that play
// them: a pose a behaviour switches to is drawn, and drawn as itself rather
// than as the figure's first pose; the turns of the queen's eye lie where the
// game's frame advance takes them into the pose they settle in; and a cell
// that nothing is listed for is left clear.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/AnimationTable.h"
#include "engine/Files.h"
#include "engine/TextureManager.h"
#include "tools/datagen/CellUses.h"

namespace {

const std::string kSheetData = TARVOXEN_DATA_DIR;

// A pose and the pose it must not look like: the one the figure shows most
// (its first strip), or the one it replaces (the wings it loses, the eye
// looking ahead).
struct OwnPose {
    const char* what;
    int texture;  // the record the game draws the group with in that pose
    int group, index;
    int unlike;  // the index whose picture it must not repeat
};

const OwnPose kOwnPoses[] = {
    {"King Yama as an eggplant, on the sheet the eggplant turns him to", 407, ANIM_KINGYAMA, 33, 0},
    {"King Yama opening his mouth", 429, ANIM_KINGYAMA, 2, 0},
    {"King Yama closing his mouth", 429, ANIM_KINGYAMA, 3, 2},
    {"the skeleton rising from its bones", 6, ANIM_SKELETON, 2, 0},
    {"the skeleton walking, not a heap", 6, ANIM_SKELETON, 1, 0},
    {"the skeleton collapsing", 6, ANIM_SKELETON, 3, 1},
    {"the vampire asleep as a bat", 410, ANIM_VAMPIRE, 12, 0},
    {"the vampire flying as a bat", 410, ANIM_VAMPIRE, 17, 0},
    {"Vlad asleep as a bat", 426, ANIM_VLAD, 12, 0},
    {"Vlad flying as a bat", 426, ANIM_VLAD, 17, 0},
    {"the scorpion fly standing without its wings", 405, ANIM_SCORPIONFLY, 0, 3},
    {"the scorpion fly walking without its wings", 405, ANIM_SCORPIONFLY, 1, 3},
    {"the scorpion fly stunned, its wings torn", 405, ANIM_SCORPIONFLY, 9, 3},
    {"the cemetery's skeletal piranha", 405, ANIM_PIRANHA, 1, 0},
    {"the queen's eye looking left", 427, ANIM_ALIEN_QUEEN_EYE, 1, 0},
    {"the queen's eye looking right", 427, ANIM_ALIEN_QUEEN_EYE, 2, 0},
    {"the queen's eye looking right, not left", 427, ANIM_ALIEN_QUEEN_EYE, 2, 1},
    {"the queen's eye turning to the left", 427, ANIM_ALIEN_QUEEN_EYE, 3, 0},
    {"the queen's eye turning from left to right", 427, ANIM_ALIEN_QUEEN_EYE, 7, 0},
    {"the queen's eye stunned", 427, ANIM_ALIEN_QUEEN_EYE, 9, 0},
    {"the queen's eye's second stunned strip", 427, ANIM_ALIEN_QUEEN_EYE, 10, 9},
    {"the magma man landing", 410, ANIM_MAGMAMAN, 2, 0},
    {"the magma man rising out of the lava", 410, ANIM_MAGMAMAN, 3, 0},
    {"King Yama's hand winding up a spew", 438, ANIM_KINGYAMA_HAND, 2, 0},
    {"King Yama's hand closing", 438, ANIM_KINGYAMA_HAND, 3, 0},
    {"the UFO shot down", 405, ANIM_UFO, 3, 1},
    {"the fire frog's fuse", 405, ANIM_FIREFROG, 9, 0},
    {"the worm egg cracking", 426, ANIM_WORMEGG, 1, 0},
    {"the worm egg splitting open", 426, ANIM_WORMEGG, 2, 1},
    {"the snail blowing a bubble", 427, ANIM_SNAIL, 17, 0},
    {"a caveman holding the stone head on his shoulders", 6, ANIM_CAVEMAN, 7, 0},
    {"a caveman holding the stone head up high", 6, ANIM_CAVEMAN, 6, 7},
    {"the succubus unmasked, on her own sheet", 426, ANIM_SUCCUBUS, 6, 1},
    {"the dead player's ghost blowing", 50, ANIM_PLAYER, 31, 30},
    {"the dead player's ghost stunned", 50, ANIM_PLAYER, 34, 30},
    {"the player tumbling backward", 50, ANIM_PLAYER, 14, 13},
    {"the player flung up by a bounce", 50, ANIM_PLAYER, 15, 0},
    {"a monster turning about", 438, ANIM_HORSEHEAD, 20, 0},
    {"the ghost appearing", 423, ANIM_GHOST, 27, 0},
};

class CreatureSheets : public testing::Test {
protected:
    static void SetUpTestSuite() {
        SetFatalErrorHandler([](const char* message) { throw FatalErrorException{message}; });
        textures = new TextureManager;
        textures->dataFolder = kSheetData;
        textures->RegisterAll();
        textures->LoadPack();
        animations = new AnimationTable;
        animations->Load(kSheetData + "/Animations/allanimations.wad");
    }
    static void TearDownTestSuite() {
        for (auto& [file, texture] : decoded) TextureManager::ReleaseTexture(texture);
        decoded.clear();
        delete animations;
        delete textures;
        SetFatalErrorHandler(nullptr);
    }
    static const LoadedTexture* Sheet(const char* file) {
        auto it = decoded.find(file);
        if (it != decoded.end()) return it->second;
        LoadedTexture* t = textures->LoadTexture(file, false);
        if (t && !DecodeTexturePixels(*t)) {
            TextureManager::ReleaseTexture(t);
            t = nullptr;
        }
        return decoded[file] = t;
    }
    // The pixels of one cell of a record's grid.
    static std::vector<uint8_t> Cell(const TextureRecord& r, int cell) {
        std::vector<uint8_t> px;
        const LoadedTexture* sheet = Sheet(r.file);
        if (!sheet) return px;
        const int cols = r.textureWidth / r.cellWidth;
        const int x0 = (cell % cols) * r.cellWidth, y0 = (cell / cols) * r.cellHeight;
        for (int y = y0; y < y0 + r.cellHeight; ++y)
            for (int x = x0; x < x0 + r.cellWidth; ++x)
                for (int k = 0; k < 4; ++k)
                    px.push_back(sheet->pixels[(size_t(y) * sheet->width + x) * 4 + k]);
        return px;
    }
    static size_t Cover(const std::vector<uint8_t>& px) {
        size_t n = 0;
        for (size_t i = 3; i < px.size(); i += 4) n += px[i] > 32;
        return n;
    }
    // Pixels that differ plainly between two cells of one size.
    static size_t Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        size_t n = 0;
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
            int d = 0;
            for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(int(a[i + k]) - int(b[i + k])));
            n += d > 40;
        }
        return n;
    }

    static inline TextureManager* textures = nullptr;
    static inline AnimationTable* animations = nullptr;
    static inline std::map<std::string, LoadedTexture*> decoded;
};

TEST_F(CreatureSheets, EveryNamedPoseIsDrawnAsItself) {
    for (const OwnPose& pose : kOwnPoses) {
        SCOPED_TRACE(pose.what);
        const TextureRecord* r = textures->FindById(pose.texture);
        ASSERT_NE(r, nullptr);
        const AnimEntry& e = animations->Entry(pose.group, pose.index);
        const AnimEntry& other = animations->Entry(pose.group, pose.unlike);
        ASSERT_EQ(e.id, pose.index) << "not in the animation table";
        ASSERT_EQ(other.id, pose.unlike);
        const size_t pixels = size_t(r->cellWidth) * r->cellHeight;
        for (int f = e.firstFrame; f <= e.lastFrame; ++f)
            EXPECT_GE(Cover(Cell(*r, f)), pixels / 40) << r->file << " cell " << f << " is (nearly) blank";
        // Its own frames, and a picture of its own: the frames of the pose it
        // is not differ in a good part of the cell.
        EXPECT_NE(e.firstFrame, other.firstFrame) << "shows the frames of animation " << pose.unlike;
        EXPECT_GE(Differing(Cell(*r, e.firstFrame), Cell(*r, other.firstFrame)), pixels / 50)
            << r->file << " cells " << e.firstFrame << " and " << other.firstFrame << " look alike";
    }
}

// A finished turn of the eye becomes the pose it settles in without a restart:
// its frame is the turn's last, and only a frame past the pose's last goes
// round to the pose's first. A turn whose cells lay before the pose would walk
// through every cell in between.
TEST_F(CreatureSheets, TheEyesTurnsSettleIntoTheirPoses) {
    const struct { int turn, pose; } kSettles[] = {{3, 1}, {8, 1}, {4, 0}, {6, 0}, {5, 2}, {7, 2}};
    for (const auto& s : kSettles) {
        const AnimEntry& turn = animations->Entry(ANIM_ALIEN_QUEEN_EYE, s.turn);
        const AnimEntry& pose = animations->Entry(ANIM_ALIEN_QUEEN_EYE, s.pose);
        EXPECT_GT(turn.lastFrame, pose.lastFrame) << "turn " << s.turn << " into pose " << s.pose;
        EXPECT_EQ(turn.loopFrame, turn.lastFrame) << "turn " << s.turn << " should hold its last frame";
    }
}

// Every pixel of a monster or player sheet that no listed cell covers is
// clear: nothing is painted there for the game to show by mistake.
TEST_F(CreatureSheets, CellsNothingIsListedForAreClear) {
    std::map<std::string, std::vector<uint8_t>> covered;
    auto mask = [&](const char* file) -> std::vector<uint8_t>& {
        auto it = covered.find(file);
        if (it != covered.end()) return it->second;
        const LoadedTexture* sheet = Sheet(file);
        return covered[file] = std::vector<uint8_t>(sheet ? size_t(sheet->width) * sheet->height : 0, 0);
    };
    int sheets = 0;
    for (const TextureRecord& r : textures->records) {
        if (!r.file[0]) continue;
        const std::string file = r.file;
        if (file.rfind("char_", 0) != 0 && file.rfind("monsters", 0) != 0) continue;
        if (covered.count(file)) continue;
        ++sheets;
        std::vector<uint8_t>& m = mask(r.file);
        const LoadedTexture* sheet = Sheet(r.file);
        ASSERT_NE(sheet, nullptr) << file;
        for (const datagen::CellUse& use : datagen::CellUses()) {
            if (file != use.file) continue;
            const int cols = sheet->width / use.cellWidth;
            const int x0 = (use.frame % cols) * use.cellWidth, y0 = (use.frame / cols) * use.cellHeight;
            for (int y = y0; y < y0 + use.cellHeight; ++y)
                for (int x = x0; x < x0 + use.cellWidth; ++x) m[size_t(y) * sheet->width + x] = 1;
        }
        size_t stray = 0;
        int firstX = -1, firstY = -1;
        for (int y = 0; y < sheet->height; ++y)
            for (int x = 0; x < sheet->width; ++x)
                if (!m[size_t(y) * sheet->width + x] &&
                    sheet->pixels[(size_t(y) * sheet->width + x) * 4 + 3] > 8) {
                    if (!stray) firstX = x, firstY = y;
                    ++stray;
                }
        EXPECT_EQ(stray, 0u) << file << ": painted pixels outside every listed cell, the first at " << firstX
                             << ", " << firstY;
    }
    EXPECT_GE(sheets, 11 + 12);  // the monster sheets and the character skins were all looked at
}

}  // namespace
