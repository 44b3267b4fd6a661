// The far background of a built scene, put into the level's decoration list:
// the tiled back wall of the area, the mothership's panel and a scatter of
// soft shadow patches; for the intro a desert landscape seen from afar.
#include "engine/TextureManager.h"
#include "items/EntityItem.h"
#include "level/EntityBackground.h"
#include "level/LevelGenerateSupport.h"

using namespace levelgen;

namespace {

constexpr int32_t kHiveTexture = 247;
// Compared with the theme of an arena, so it must stay equal to THEME_HIVE in the ArenaTheme enum.
constexpr int32_t kThemeHive = 7;
constexpr int kShadowAttempts = 20;
constexpr int kShadowColumns = 11;

// Repeats the texture over the piece: call it once the piece has its final
// texture and size, as the repetition follows the texture's cell size.
void Tiled(Entity* e) {
    // A null pointer or an entity of another class fails the cast and is left alone, so callers
    // may pass the result of an add that failed.
    if (auto* background = dynamic_cast<EntityBackground*>(e)) background->SetTextureMode(1);
}

// A decoration at a point through the chance-1 add with the overlap test off.
Entity* Scenery(Level& level, float x, float y, float w, float h, int32_t type, int32_t frame, float depth) {
    const bool added = level.TryAddDecoration(1, x, y, w, h, type, frame, depth, true);
    // The add reports only success, so the new piece is fetched as the last entry of the list.
    // This has to happen before anything else is added.
    return added ? level.decorations[level.decorationCount - 1] : nullptr;
}

// Fills the intro's landscape layer by layer, each with its own depth. Most of the scattered
// pieces use a spacing that is drawn again for each one and multiplied by its index, so the first
// always stands at the layer's starting x and the gaps vary after it.
void BuildDesert(Level& level) {
    // The step equals the width of a piece, so the twenty join into one strip running left from x
    // = 2 to about -283.
    for (int i = 0; i < 20; ++i)
        Scenery(level, 2.0f - 15.001f * i, 92.0f, 15.001f, 5.001f, TYPE_BG_DESERT, 3, 27.0f);
    for (int i = 0; i < 20; ++i)
        Scenery(level, 2.0f - 15.001f * i, 94.0f, 15.001f, 5.001f, TYPE_BG_DESERT, 2, 28.0f);
    for (int i = 0; i < 3; ++i) {
        // The random values are stored one by one before the call, because C++ does not fix the
        // order in which function arguments are evaluated.
        const int32_t frame = static_cast<int32_t>(NextRandom() & 3u);
        const float x = static_cast<float>(static_cast<int>(Draw(3)) + 14) * i - 26.0f;
        const float y = 94.0f + 0.1f * static_cast<float>(NextRandom() & 3u);
        const float a = static_cast<float>(Draw(4)), b = static_cast<float>(Draw(4));
        Scenery(level, x, y, 7.0f + 0.7f * a, 3.5f + 0.35f * b, TYPE_BG_DESERT_FORMATION, frame, 27.2f);
    }
    for (int i = 0; i < 6; ++i) {
        const float x = static_cast<float>(static_cast<int>(Draw(5)) + 8) * i - 26.0f;
        const float y = 94.0f + 0.1f * static_cast<float>(NextRandom() & 3u);
        const int32_t frame = 4 + static_cast<int32_t>(NextRandom() & 1u);
        if (Entity* trees = Scenery(level, x, y, 2.501f, 5.001f, TYPE_BG_DESERT_TREES, frame, 27.1f))
            trees->facingLeft = (NextRandom() & 1u) == 0 ? 1 : 0;
    }
    for (int i = 0; i < 4; ++i) {
        const float x = static_cast<float>(static_cast<int>(Draw(5)) + 8) * i - 24.0f;
        // The tall trees stand at 96 and the shorter ones at 95.5 or slightly more. Half a height
        // below that, both reach down to about 92, so they share a ground line.
        const bool tall = (NextRandom() & 1u) != 0;
        const int32_t frame = static_cast<int32_t>(NextRandom() & 1u);
        Entity* trees = tall ? Scenery(level, x, 96.0f, 4.001f, 8.001f, TYPE_BG_DESERT_TREES, frame, 26.0f)
                             : Scenery(level, x, 95.5f + 0.1f * static_cast<float>(NextRandom() & 3u), 3.501f,
                                       7.001f, TYPE_BG_DESERT_TREES, frame, 26.0f);
        if (trees) trees->facingLeft = (NextRandom() & 1u) == 0 ? 1 : 0;
    }
    if (Entity* wall = AddDecoration(level, 32.0f, 83.0f, TYPE_BACKDROP, -1, 49.0f, 49.0f, 25.1f))
        Tiled(wall);
    Scenery(level, 7.5f, 93.5f, 3.001f, 3.001f, TYPE_BG_DESERT_67, 13, 25.0f);
    static constexpr struct {
        float size, alpha;
        int32_t stage;
    } kDrifters[4] = {{0.0f, 1.0f, 0}, {3.501f, 0.25f, 1}, {5.001f, 0.25f, 2}, {8.001f, 0.15f, 1}};
    for (int i = 0; i < 4; ++i) {
        auto* prop = dynamic_cast<EntityItem*>(Add(-13.0f, 105.0f, TYPE_DESERT_PROP));
        // The first prop keeps the size and look it was created with; row 0 of the table is there
        // only to keep the indexes aligned.
        if (!prop || i == 0) continue;
        prop->width = prop->height = kDrifters[i].size;
        prop->alpha = kDrifters[i].alpha;
        prop->stage = kDrifters[i].stage;
    }
    for (int i = 0; i < 3; ++i) {
        const float x = static_cast<float>(static_cast<int>(Draw(5)) + 8) * i - 28.0f;
        Scenery(level, x, 93.0f, 4.501f, 8.501f, TYPE_BG_DESERT_TREES,
                static_cast<int32_t>(NextRandom() & 1u), 12.5f);
    }
    for (int i = 0; i < 4; ++i) {
        const float x = static_cast<float>(static_cast<int>(Draw(3)) + 10) * i - 25.5f;
        const float y = 91.0f + 0.1f * static_cast<float>(Draw(5));
        Scenery(level, x, y, 8.001f, 4.001f, TYPE_BG_DESERT_MOUND,
                4 + static_cast<int32_t>(NextRandom() & 1u), 12.5f);
    }
    Scenery(level, 5.0f, 91.0f, 8.001f, 4.001f, TYPE_BG_DESERT_MOUND, 4, 12.5f);
}

}  // namespace

void Level::BuildBackdrop() {
    if (!gGame) return;
    Game& g = G();
    if (g.state == STATE_INTRO) {
        BuildDesert(*this);
        return;
    }
    bool hive = false;
    // The arena's theme is consulted only on the way into a deathmatch, so an arena index left in
    // the game cannot give an ordinary level the hive wall.
    if (g.subState == SUB_TO_DEATHMATCH) hive = ArenaAt(g.arenaIndex).theme == kThemeHive;
    if (decorationCount + 2 <= kMaxDecorations) {
        if (Entity* wall = AddDecoration(*this, 23.0f, 51.0f, TYPE_BACKDROP, -1, 49.0f, 105.0f)) {
            // The texture is swapped before Tiled runs, as the repetition is worked out from the
            // texture in place at that moment.
            if (hive && g.textureManager) wall->texture = g.textureManager->FindById(kHiveTexture);
            Tiled(wall);
            if (levelctx::CityOfGold()) wall->reflective = 1;
            if (g.wormLevel) {
                wall->reflective = 1;
                wall->alpha = 0.3f;
            }
        }
    }
    // A hive arena has just its wall, without the panel or the shadows.
    if (hive) return;
    if (g.mothership)
        if (Entity* panel = AddDecoration(*this, 21.5f, 84.5f, TYPE_BG_MOTHERSHIP, -1, 42.0f, 32.0f))
            Tiled(panel);
    bool used[kShadowColumns * 10] = {};
    // Twenty attempts, not twenty patches: a draw that falls outside the grid or on a used cell is
    // skipped and not repeated.
    for (int attempt = 0; attempt < kShadowAttempts; ++attempt) {
        const int i = static_cast<int>(Draw(12)) - 1;
        const int j = static_cast<int>(Draw(10)) - 1;
        const int s = kShadowColumns * j + i;
        // The range is tested before the array is read, since the minus 1 in both draws can make
        // the index negative. Column 3, row 2 gives 11 * 2 + 3 = 25 and a patch at (12, 94).
        if (s < 0 || s >= kShadowColumns * 10 || used[s] || decorationCount >= kMaxDecorations) continue;
        used[s] = true;
        // The value is dropped, but the call still advances the random sequence; removing it would
        // change the picks that follow.
        NextRandom();
        // Patches are 8 wide on a grid of 4, so neighbours overlap by half.
        AddDecoration(*this, 4.0f * i, 102.0f - 4.0f * j, TYPE_BG_SHADOW, static_cast<int32_t>(Draw(3)), 8.0f,
                      8.0f);
    }
}
