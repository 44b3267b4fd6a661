// The entity factory's birth values against the generated sheets: every type,
// on every level, is born showing a cell that is drawn on its texture, and one
// born animated points at a defined animation whose frames are drawn there.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "engine/AnimationTable.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/BirthValues.h"
#include "game/EntityType.h"
#include "game/Game.h"

namespace {

const std::string kBirthArtData = TARVOXEN_DATA_DIR;

class BirthArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        textures.dataFolder = kBirthArtData;
        textures.RegisterAll();
        textures.LoadPack();
        animations.Load(kBirthArtData + "/Animations/allanimations.wad");
    }
    void TearDown() override {
        for (auto& [id, texture] : decoded) TextureManager::ReleaseTexture(texture);
    }
    const LoadedTexture* Sheet(const TextureRecord& r) {
        auto it = decoded.find(r.file);
        if (it != decoded.end()) return it->second;
        LoadedTexture* t = textures.LoadTexture(r.file, false);
        if (t && !DecodeTexturePixels(*t)) {
            TextureManager::ReleaseTexture(t);
            t = nullptr;
        }
        return decoded[r.file] = t;
    }
    // The cell is inside the record's grid and has drawn pixels.
    bool Drawn(const TextureRecord& r, int cell, std::string& why) {
        if (r.cellWidth <= 0) return true;
        const int cols = r.textureWidth / r.cellWidth, rows = r.textureHeight / r.cellHeight;
        if (cell < 0 || cell >= cols * rows) {
            why = "cell " + std::to_string(cell) + " is outside the " + std::to_string(cols) + " x " +
                  std::to_string(rows) + " grid";
            return false;
        }
        const LoadedTexture* sheet = Sheet(r);
        if (!sheet) {
            why = "the sheet does not decode";
            return false;
        }
        const int x0 = (cell % cols) * r.cellWidth, y0 = (cell / cols) * r.cellHeight;
        for (int y = y0; y < y0 + r.cellHeight; ++y)
            for (int x = x0; x < x0 + r.cellWidth; ++x)
                if (sheet->pixels[(size_t(y) * sheet->width + x) * 4 + 3] > 16) return true;
        why = "cell " + std::to_string(cell) + " is blank";
        return false;
    }
    TextureManager textures;
    AnimationTable animations;
    std::map<std::string, LoadedTexture*> decoded;
};

// Types never seen in the cell they are born with: the pieces a block attaches
// with a frame of its choosing (its top tufts and marks, the tree's leaves, the
// caps over altars and spikes), and the entrance and the workshop's sign tile,
// which every maker hides (the door frame shows the entrance).
bool NeverShowsItsBirthCell(int type) {
    return type == TYPE_DECOR_AREA || type == TYPE_TREE_LEAF || type == TYPE_ENTRANCE ||
           type == TYPE_CAMP_SIGN;
}

TEST_F(BirthArtTest, EveryBornTypeShowsADrawnCell) {
    SetFatalErrorHandler([](const char* message) { throw FatalErrorException{message}; });
    std::set<std::string> reported;
    int animated = 0, framed = 0;
    for (int level = 1; level <= 20; ++level) {
        Game game;
        game.levelNumber = level;
        for (const CatalogueEntry& entry : kEntityCatalogue) {
            SeedRandom(uint32_t(level * 1000 + entry.type));
            BirthValues v;
            if (!ComputeBirthValues(game, entry.type, BirthContext{}, v) || !v.texture) continue;
            const TextureRecord* r = textures.FindById(*v.texture);
            if (!r || !r->file[0] || std::strstr(r->file, ".dds")) continue;
            std::string why;
            std::string what =
                std::string(entry.name) + " on level " + std::to_string(level) + " (" + r->file + ")";
            if (v.animGroup) {
                ++animated;
                const AnimEntry& e = animations.Entry(*v.animGroup, v.animation.value_or(0));
                if (e.id < 0) {
                    if (reported.insert(what).second) ADD_FAILURE() << what << ": animation undefined";
                    continue;
                }
                for (int f = e.firstFrame; f <= e.lastFrame; ++f)
                    if (!Drawn(*r, f, why) && reported.insert(what).second)
                        ADD_FAILURE() << what << ": " << why;
            } else if (v.frame) {
                // A tile born invisible (the exit) or one of the types above
                // never shows its birth cell, and a cell nothing shows stays clear.
                if ((v.alpha && *v.alpha == 0.0f) || NeverShowsItsBirthCell(entry.type)) continue;
                ++framed;
                if (!Drawn(*r, TileAtlasCell(r->id, *v.frame), why) && reported.insert(what).second)
                    ADD_FAILURE() << what << ": frame " << *v.frame << ": " << why;
            }
        }
    }
    // The factory's table really was walked: monsters and items of every area.
    EXPECT_GT(animated, 20 * 50);
    EXPECT_GT(framed, 20 * 100);
    std::printf("%d animated and %d framed births checked\n", animated, framed);
    SetFatalErrorHandler(nullptr);
}

// A machete or a mattock goes back to animation 0 when a swing ends and when it
// is carried into the next level: at rest it shows the cell it is born showing,
// not a second picture of itself.
TEST_F(BirthArtTest, ASwungToolAtRestShowsTheCellItIsBornShowing) {
    for (const int32_t type : {TYPE_MACHETE, TYPE_MATTOCK}) {
        SCOPED_TRACE(type);
        Game game;
        game.levelNumber = 1;
        BirthValues v;
        ASSERT_TRUE(ComputeBirthValues(game, type, BirthContext{}, v));
        ASSERT_TRUE(v.frame.has_value());
        ASSERT_TRUE(v.animGroup.has_value());
        const AnimEntry& rest = animations.Entry(*v.animGroup, 0);
        ASSERT_EQ(rest.id, 0);
        EXPECT_EQ(rest.firstFrame, *v.frame);
        EXPECT_EQ(rest.lastFrame, *v.frame);
    }
}

}  // namespace
