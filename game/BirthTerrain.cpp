// Birth values of the terrain tiles (EntityFloor) and scenery pieces
// (EntityBackground). One row per type; the area-dependent choices and the
// random frames follow the rows, in the order the draws are made.
#include "engine/Random.h"
#include "game/BirthValues.h"
#include "game/Game.h"

namespace {

// Tiles name this in on or in off. Decoration and liquid rows clear it, while blocks and other
// tiles that stop movement set it.
constexpr uint64_t kSolid = FLAG_SOLID;

// Tiles: texture, frame, size (1 x 1 unless given), depth, flags.
const BirthValues kFloorRows[] = {
    {.type = TYPE_BLOCK, .frame = 8, .depth = 16, .on = kSolid | FLAG_TERRAIN},
    {.type = TYPE_SPIKES, .texture = 0, .depth = 24, .off = kSolid},
    {.type = TYPE_ENTRANCE,
     .texture = 0,
     .frame = 62,
     .depth = 26,
     .on = FLAG_KEEP_PLAIN,
     .off = kSolid | FLAG_CASTS_SHADOW},
    {.type = TYPE_EXIT,
     .texture = 0,
     .frame = 63,
     .depth = 26,
     .on = FLAG_KEEP_PLAIN,
     .off = kSolid | FLAG_CASTS_SHADOW,
     .alpha = 0},
    {.type = TYPE_LADDER, .texture = 0, .frame = 2, .depth = 24, .off = kSolid},
    {.type = TYPE_LADDER_TOP,
     .texture = 0,
     .frame = 3,
     .depth = 24,
     .on = FLAG_KEEP_PLAIN | FLAG_PLATFORM,
     .off = kSolid},
    {.type = TYPE_DECOR_AREA, .width = 1.1f, .height = 1.1f, .depth = 15, .off = kSolid | FLAG_PLATFORM},
    {.type = TYPE_ARROWTRAP, .texture = 0, .frame = 1, .depth = 16, .on = kSolid},
    {.type = TYPE_BACKWALL_TILE,
     .texture = 424,
     .frame = 10,
     .width = 1.1f,
     .height = 1.1f,
     .depth = 15,
     .off = kSolid},
    {.type = TYPE_GOLD_VEIN_SMALL,
     .texture = 7,
     .frame = 2,
     .depth = 15,
     .on = FLAG_REFLECTIVE,
     .off = kSolid},
    {.type = TYPE_GOLD_VEIN_LARGE,
     .texture = 7,
     .frame = 3,
     .depth = 15,
     .on = FLAG_REFLECTIVE,
     .off = kSolid},
    {.type = TYPE_FLOOR_15, .texture = 0, .frame = 60, .depth = 16, .on = kSolid | FLAG_KEEP_PLAIN},
    {.type = TYPE_FROZEN_CAVEMAN, .texture = 7, .frame = 156, .depth = 15, .off = kSolid},
    {.type = TYPE_TIKITRAP, .texture = 1, .frame = 55, .depth = 16, .on = kSolid},
    {.type = TYPE_TREE_TRUNK, .texture = 9, .frame = 48, .depth = 16, .on = kSolid},
    {.type = TYPE_TREE_BRANCH, .texture = 9, .frame = 25, .depth = 16, .on = FLAG_PLATFORM, .off = kSolid},
    {.type = TYPE_BORDER_WALL, .texture = 419, .frame = 0, .depth = 16, .on = kSolid | FLAG_KEEP_PLAIN},
    {.type = TYPE_BORDER_WALL_ALT, .texture = 419, .frame = 2, .depth = 13, .off = kSolid},
    {.type = TYPE_WATER,
     .texture = 406,
     .frame = 0,
     .depth = 17,
     .on = FLAG_LIQUID,
     .off = kSolid | FLAG_CASTS_SHADOW,
     .light = BirthLight{0.0f, 0.05f, 0.1f, 1.0f},
     .addToLightList = true},
    {.type = TYPE_DECOR_JUNGLE, .texture = 1, .depth = 15, .off = kSolid},
    {.type = TYPE_DECOR_TEMPLE, .texture = 3, .depth = 15, .off = kSolid},
    {.type = TYPE_FLOOR_32, .texture = 2, .frame = 52, .depth = 17.5f, .on = kSolid},
    {.type = TYPE_TREE_LEAF, .texture = 9, .depth = 15, .off = kSolid},
    {.type = TYPE_ALTAR, .texture = 9, .frame = 14, .depth = 16, .on = kSolid | FLAG_KEEP_PLAIN},
    {.type = TYPE_LAVA,
     .texture = 406,
     .frame = 2,
     .depth = 17,
     .on = FLAG_LIQUID,
     .off = kSolid | FLAG_CASTS_SHADOW,
     .light = BirthLight{0.8f, 0.4f, 0.0f, 1.25f},
     .addToLightList = true},
    {.type = TYPE_SHOP_SIGN, .texture = 9, .frame = 16, .depth = 15, .on = kSolid},
    {.type = TYPE_FLOOR_40, .texture = 1, .frame = 47, .depth = 16, .on = kSolid},
    {.type = TYPE_GRAVE, .texture = 1, .frame = 45, .depth = 16, .on = kSolid},
    {.type = TYPE_DECOR_WORM, .texture = 10, .depth = 15, .off = kSolid},
    {.type = TYPE_ICE_BLOCK,
     .texture = 9,
     .frame = 30,
     .width = 1.1f,
     .height = 1.1f,
     .depth = 16,
     .on = kSolid | FLAG_REFLECTIVE_LAYER},
    {.type = TYPE_DECOR_MINES, .texture = 0, .depth = 15, .off = kSolid},
    {.type = TYPE_DECOR_ICE, .texture = 2, .depth = 15, .off = kSolid},
    {.type = TYPE_CAMP_SIGN, .texture = 9, .frame = 29, .depth = 26, .off = kSolid | FLAG_CASTS_SHADOW},
    {.type = TYPE_FLOOR_55,
     .texture = 9,
     .frame = 0,
     .hitboxDown = 0,
     .depth = 16,
     .on = kSolid | FLAG_REFLECTIVE,
     .floorTimer = 48},
    {.type = TYPE_FLOOR_56, .texture = 9, .frame = 46, .depth = 16, .on = kSolid | FLAG_REFLECTIVE},
    {.type = TYPE_LADDER_PLAIN, .texture = 0, .frame = 2, .depth = 24, .off = kSolid},
    {.type = TYPE_FIXED_PLATFORM,
     .texture = 9,
     .frame = 8,
     .depth = 24,
     .on = FLAG_PLATFORM | FLAG_INDESTRUCTIBLE,
     .off = kSolid},
    {.type = TYPE_DECOR_COG, .texture = 4, .depth = 15, .off = kSolid},
    {.type = TYPE_DECOR_HELL, .texture = 5, .depth = 15, .off = kSolid},
    {.type = TYPE_FLOOR_74,
     .texture = 11,
     .frame = 8,
     .depth = 16,
     .on = kSolid | FLAG_TERRAIN | FLAG_KEEP_SPRITE},
    {.type = TYPE_HIVE_BLOCK,
     .texture = 12,
     .frame = 8,
     .depth = 16,
     .on = kSolid | FLAG_TERRAIN | FLAG_KEEP_SPRITE},
    {.type = TYPE_DECOR_HIVE, .texture = 12, .depth = 15, .off = kSolid},
    {.type = TYPE_MOTHERSHIP_BLOCK,
     .texture = 15,
     .frame = 8,
     .depth = 16,
     .on = kSolid | FLAG_TERRAIN | FLAG_KEEP_SPRITE},
    {.type = TYPE_FLOOR_83, .texture = 13, .frame = 5, .depth = 15, .off = kSolid},
    {.type = TYPE_FLOOR_86,
     .texture = 16,
     .frame = 8,
     .depth = 16,
     .on = kSolid | FLAG_TERRAIN | FLAG_KEEP_SPRITE},
    {.type = TYPE_FLOOR_88, .texture = 16, .depth = 15, .off = kSolid},
    {.type = TYPE_DECOR_MOTHERSHIP, .texture = 15, .depth = 15, .off = kSolid},
    {.type = TYPE_BLOODY_SPIKES, .texture = 9, .frame = 10, .depth = 24, .off = kSolid},
    {.type = TYPE_ACID,
     .texture = 439,
     .frame = 0,
     .depth = 17,
     .on = FLAG_LIQUID,
     .off = kSolid | FLAG_CASTS_SHADOW,
     .light = BirthLight{0.0f, 0.1f, 0.05f, 1.75f},
     .addToLightList = true},
    {.type = TYPE_FLOOR_98, .texture = 11, .depth = 15, .off = kSolid},
    {.type = TYPE_DECOR_TOP, .texture = 13, .depth = 15, .off = kSolid},
    {.type = TYPE_SHOP_FLOOR_DECOR, .texture = 14, .frame = 7, .depth = 12.5f, .off = kSolid},
    {.type = TYPE_BLOCK_COG,
     .texture = 4,
     .frame = 8,
     .depth = 16,
     .on = kSolid | FLAG_KEEP_SPRITE | FLAG_TERRAIN | FLAG_REFLECTIVE},
    {.type = TYPE_BLOCK_TEMPLE,
     .texture = 3,
     .frame = 8,
     .depth = 16,
     .on = kSolid | FLAG_KEEP_SPRITE | FLAG_TERRAIN},
    {.type = TYPE_BLOCK_JUNGLE, .texture = 1, .frame = 8, .depth = 16, .on = kSolid | FLAG_TERRAIN},
    {.type = TYPE_BLOCK_ICE, .texture = 2, .frame = 8, .depth = 16, .on = kSolid | FLAG_TERRAIN},
};

// Scenery: size, texture, depth, tint.
const BirthValues kBackgroundRows[] = {
    {.type = TYPE_BACKDROP, .width = 100, .height = 100, .depth = 30},
    {.type = TYPE_BG_DECOR, .width = 4, .height = 4, .depth = 26},
    {.type = TYPE_BG_DECOR_SMALL, .width = 2, .height = 2, .depth = 25},
    {.type = TYPE_BG_PROP, .width = 4, .height = 4, .depth = 26},
    {.type = TYPE_BG_WANTED_PORTRAIT, .width = 1, .height = 1, .depth = 26, .frameIfIndexed = 137},
    {.type = TYPE_BG_DESERT, .texture = 211, .width = 1, .height = 1, .depth = 29},
    {.type = TYPE_BG_DESERT_SKY, .texture = 212, .width = 1, .height = 1, .depth = 30},
    {.type = TYPE_BG_ICE, .texture = 276, .width = 4, .height = 4, .depth = 25},
    {.type = TYPE_BG_54, .texture = 213, .width = 1, .height = 1, .depth = 25, .frameField = 0},
    {.type = TYPE_BG_SHADOW, .texture = 220, .width = 4, .height = 4, .depth = 30},
    {.type = TYPE_BG_MAIN_DOOR, .texture = 221, .width = 4, .height = 4, .depth = 26},
    {.type = TYPE_DOOR_FRAME, .texture = 222, .width = 3.5f, .height = 3.5f, .depth = 25},
    {.type = TYPE_BG_LOBBY_ART, .texture = 223, .width = 11, .height = 4, .depth = 26},
    {.type = TYPE_BG_DESERT_TREES, .texture = 234, .width = 1, .height = 1, .depth = 29},
    {.type = TYPE_BG_DESERT_MOUND, .texture = 235, .width = 1, .height = 1, .depth = 12.5f, .frameField = 4},
    {.type = TYPE_BG_DESERT_66, .texture = 236, .width = 1, .height = 1, .depth = 29},
    {.type = TYPE_BG_DESERT_67, .texture = 237, .width = 1, .height = 1, .depth = 29},
    {.type = TYPE_BG_DESERT_FORMATION, .texture = 235, .width = 1, .height = 1, .depth = 29},
    {.type = TYPE_BG_TUTORIAL_CAVE,
     .texture = 239,
     .width = 4,
     .height = 4,
     .depth = 25,
     .tint = std::array<float, 4>{0.5f, 0.5f, 0.5f, 0.5f}},
    {.type = TYPE_TUTORIAL_SIGN,
     .texture = 240,
     .width = 8,
     .height = 4,
     .depth = 25,
     .tint = std::array<float, 4>{0.5f, 0.5f, 0.5f, 0.5f}},
    {.type = TYPE_TREE_CANOPY, .width = 1, .height = 1, .depth = 26},
    {.type = TYPE_ROOM_BACKDROP, .texture = 247, .width = 1, .height = 1, .depth = 29},
    {.type = TYPE_SHOP_DECOR, .texture = 14, .width = 1, .height = 1, .depth = 29},
    {.type = TYPE_BACKWALL, .texture = 9, .width = 1, .height = 1, .depth = 27.5f},
    {.type = TYPE_BG_84, .texture = 256, .width = 2, .height = 4, .depth = 26},
    {.type = TYPE_BG_MOTHERSHIP, .texture = 257, .width = 1, .height = 1, .depth = 29},
    {.type = TYPE_BG_LOBBY_ART_2, .texture = 259, .width = 4, .height = 4, .depth = 26},
    {.type = TYPE_BG_93, .texture = 268, .width = 8, .height = 8, .depth = 26},
    {.type = TYPE_BG_94, .texture = 0, .width = 1, .height = 1, .depth = 29},
    {.type = TYPE_BG_95, .texture = 202, .width = 4, .height = 4, .depth = 26},
    {.type = TYPE_BG_96, .texture = 205, .width = 4, .height = 4, .depth = 26},
    {.type = TYPE_BG_YAMA, .texture = 268, .width = 8, .height = 8, .depth = 25},
    {.type = TYPE_TUTORIAL_BUTTON,
     .texture = 270,
     .width = 1,
     .height = 1,
     .depth = 24.99f,
     .tint = std::array<float, 4>{0.5f, 0.5f, 0.5f, 0.5f}},
    {.type = TYPE_BG_VLAD, .texture = 271, .width = 2, .height = 4, .depth = 26},
    {.type = TYPE_BG_TROPHY, .texture = 13, .width = 1, .height = 1, .depth = 26},
    {.type = TYPE_BG_3003, .texture = 5, .width = 1, .height = 1, .depth = 26},
    {.type = TYPE_BG_3005, .texture = 2, .width = 1, .height = 1, .depth = 26, .frameIfIndexed = 45},
};

// The gold flag is also tested without the temple elsewhere, as for ladders; this pairs the two
// for choosing block tiles.
bool TempleWithGold(const Game& game) {
    return game.IsTemple() && game.cityOfGold;
}

// 1 in n: a draw 1..n equal to 1.
bool OneIn(int n) {
    // Each call uses up one random number, so its place in a condition matters: behind an && that
    // fails, no draw is made and later draws shift.
    return RandomInt(n, 1) == 1;
}

// Changes a copy of the row already in v. The switch goes by the requested type rather than
// v.type, since some cases rewrite v.type. Cases that leave a field alone keep the row's value,
// which is how most tiles get their mines look.
void FloorSpecials(Game& game, int32_t request, const BirthContext& context, BirthValues& v) {
    switch (request) {
        case TYPE_BLOCK:
            // Tested in this order; the first that matches decides.
            if (game.wormLevel) {
                // The generic block turns into the area's own type here, so the tile made does not
                // carry the type that was asked for. The worm level comes first because it must
                // win over the area it lies in.
                v.texture = 10, v.type = TYPE_WORM_BLOCK, v.alpha = 0.25f;
                v.on |= FLAG_KEEP_SPRITE | FLAG_JIGGLY | FLAG_REFLECTIVE;
            } else if (game.IsJungle()) {
                v.texture = 1, v.type = TYPE_BLOCK_JUNGLE;
            } else if (game.mothership) {
                v.texture = 15, v.type = TYPE_MOTHERSHIP_BLOCK, v.on |= FLAG_KEEP_SPRITE;
            } else if (game.IsIceCaves()) {
                v.texture = 2, v.type = TYPE_BLOCK_ICE;
            } else if (TempleWithGold(game)) {
                // City of gold has to be tested before the plain temple, which would match as well
                // and hide it.
                v.texture = 4, v.type = TYPE_BLOCK_COG, v.on |= FLAG_REFLECTIVE | FLAG_KEEP_SPRITE;
            } else if (game.IsTemple()) {
                v.texture = 3, v.type = TYPE_BLOCK_TEMPLE, v.on |= FLAG_KEEP_SPRITE;
            } else if (game.IsHell()) {
                v.texture = 5, v.type = TYPE_BLOCK_HELL;
            } else {
                v.texture = 0, v.type = TYPE_BLOCK_MINES;
            }
            // Blocks keep frame 8 unless the first draw hits. In the temple that is 1 in 10, then
            // frame 0 or 1, so each of those appears on 1 block in 20. The second number is drawn
            // only after a hit.
            if (game.IsTemple() && !game.cityOfGold) {
                if (OneIn(10)) v.frame = RandomInt(1, 0);
            } else if (game.mothership) {
                // One block in three leaves frame 8 for frame 0, 1 or 2, so each of those three
                // turns up on 1 in 9.
                if (OneIn(3)) v.frame = RandomInt(2, 0);
            }
            break;
        case TYPE_SPIKES:
            // When no test matches, the row's texture 0 stays.
            if (game.wormLevel)
                v.texture = 10;
            else if (game.IsJungle())
                v.texture = 1;
            else if (game.IsIceCaves())
                v.texture = 2;
            else if (game.IsTemple())
                v.texture = 3;
            else if (game.IsHell())
                v.texture = 5;
            // The worm level picks from frames 52 and 53, other places from 52 to 54. One number
            // is drawn either way.
            v.frame = game.wormLevel ? RandomInt(53, 52) : RandomInt(54, 52);
            // The hell castle's column rooms keep one look whatever the draw gave.
            if (game.IsHell() && context.inVladRoom) v.texture = 11, v.frame = 61;
            break;
        case TYPE_EXIT:
            // Only the tile set changes; frame 63 and the alpha of 0 come from the row. Hell takes
            // its door from texture 11, not from its usual 5.
            if (game.IsJungle())
                v.texture = 1;
            else if (game.IsIceCaves())
                v.texture = 2;
            else if (game.IsTemple())
                v.texture = 3;
            else if (game.IsHell())
                v.texture = 11;
            break;
        case TYPE_LADDER:
            // The first match decides, so the city of gold's ladder is chosen before the jungle
            // and hell ones. Worm, jungle and hell ladders also get the flag for hanging from
            // above; the gold one does not.
            if (game.wormLevel) {
                v.texture = 10, v.alpha = 0.25f, v.on |= FLAG_HANGS_FROM_ABOVE | FLAG_REFLECTIVE;
            } else if (game.cityOfGold) {
                v.texture = 11, v.on |= FLAG_REFLECTIVE;
            } else if (game.IsJungle()) {
                v.texture = 1, v.on |= FLAG_HANGS_FROM_ABOVE;
            } else if (game.IsHell()) {
                v.texture = 5, v.alpha = 0.75f, v.on |= FLAG_HANGS_FROM_ABOVE | FLAG_REFLECTIVE;
            }
            // Half of the jungle ladders use frame 31 in place of 2. The draw stands last in the
            // condition, so places outside the jungle spend no random number on it.
            if (!game.wormLevel && game.IsJungle() && OneIn(2)) v.frame = 31;
            break;
        // The switch was entered by the request, so giving the tile the ladder's type here does
        // not bring in the area textures of the case above.
        case TYPE_LADDER_PLAIN:
            // A plain mines ladder wherever it is asked for.
            v.type = TYPE_LADDER;
            break;
        case TYPE_LADDER_TOP:
            if (game.cityOfGold) v.texture = 11, v.on |= FLAG_REFLECTIVE;
            break;
        case TYPE_DECOR_AREA:
            // Using AreaTileSet keeps this trim on the same tile set as the blocks of the area.
            v.texture = AreaTileSet(game);
            // The draw of 1 to 3 becomes frame 5 to 7; a draw of 2 gives 6.
            v.frame = RandomInt(3, 1) + 4;
            break;
        case TYPE_ARROWTRAP:
            if (game.cityOfGold) v.on |= FLAG_REFLECTIVE;
            break;
        case TYPE_FLOOR_15:
            if (game.IsHell()) v.texture = 5, v.frame = 62;
            break;
        case TYPE_BORDER_WALL:
            if (game.wormLevel) v.alpha = 0.25f;
            // This comes after the worm test, so the mothership's alpha of 0.5 would stand if both
            // held.
            if (game.mothership) v.on |= FLAG_REFLECTIVE, v.alpha = 0.5f;
            break;
        case TYPE_BORDER_WALL_ALT:
            if (game.mothership) v.on |= FLAG_REFLECTIVE, v.alpha = 1.0f;
            break;
        case TYPE_LAVA:
            // The timer starts between -300 and 0, so lava tiles born together need not run in
            // step. This number is drawn before the spawn timer's, and swapping them would change
            // both.
            v.floorTimer = -RandomInt(300, 0);
            // The bounds are given upper first: the result lies between 300 and 3000.
            v.spawnTimer = RandomInt(3000, 300);
            break;
        case TYPE_ACID:
            v.floorTimer = -RandomInt(300, 0);
            break;
        case TYPE_DECOR_JUNGLE:
        case TYPE_DECOR_WORM:
        case TYPE_DECOR_MINES:
        case TYPE_FLOOR_88:
        case TYPE_DECOR_MOTHERSHIP:
            // These sets have three looks, frames 5, 6 and 7, equally likely.
            v.frame = RandomInt(7, 5);
            break;
        case TYPE_DECOR_TOP:
            v.frame = RandomInt(31, 29);
            break;
        case TYPE_DECOR_TEMPLE:
        case TYPE_DECOR_ICE:
        case TYPE_DECOR_COG:
        case TYPE_DECOR_HELL:
        case TYPE_DECOR_HIVE:
        case TYPE_FLOOR_98:
            // These sets have two looks, so a single even draw picks frame 5 or 6.
            v.frame = OneIn(2) ? 5 : 6;
            break;
        case TYPE_TREE_LEAF:
            // Four leaves lie 8 frames apart: draws of 0 to 3 give frames 33, 41, 49 and 57.
            v.frame = 33 + 8 * RandomInt(3, 0);
            break;
        default:
            break;
    }
}

// Works on a copy of the row, like FloorSpecials, but draws no random numbers. The first switch
// picks textures, depth and flags for the area; the second clears the type of some pieces. A
// request may pass through both, as the props do.
void BackgroundSpecials(Game& game, int32_t request, const BirthContext& context, BirthValues& v) {
    switch (request) {
        case TYPE_BACKDROP:
            // On the way to the tunnel after the worm was entered, the backdrop is that of the
            // jungle or else of the ice caves. This is tested first so that it wins over the
            // worm's own 242.
            if (game.wormEntered && game.subState == SUB_TO_TUNNEL)
                v.texture = game.IsJungle() ? 204 : 207;
            else if (game.wormLevel)
                v.texture = 242;
            else if (game.IsJungle())
                v.texture = 204;
            else if (game.IsIceCaves())
                v.texture = 207;
            else if (game.IsTemple())
                v.texture = game.cityOfGold ? 214 : 209;
            else if (game.IsHell())
                v.texture = 241;
            else
                v.texture = 201;
            break;
        case TYPE_BG_DECOR:
            // The worm level and the mothership share one texture and come before the area tests.
            // In the gold branch the comma joins both assignments into one statement; a semicolon
            // there would break the else chain.
            if (game.wormLevel || game.mothership)
                v.texture = 246;
            else if (game.cityOfGold)
                v.texture = 258, v.on |= FLAG_REFLECTIVE;
            else if (game.IsJungle())
                v.texture = 205;
            else if (game.IsIceCaves())
                v.texture = 208;
            else if (game.IsHell())
                v.texture = 245;
            else if (game.IsTemple() || game.subState == SUB_TO_ENDING)
                v.texture = 210;
            else
                v.texture = 202;
            // The row's depth of 26 is lowered to 25 here, apart from the texture choice above,
            // since the worm level shares the texture but keeps its depth.
            if (game.mothership) v.depth = 25;
            break;
        case TYPE_BG_DECOR_SMALL:
            // Fewer areas are told apart than for the large decor: hell falls through to 202 and
            // the city of gold has no look of its own.
            if (game.IsJungle())
                v.texture = 205;
            else if (game.IsIceCaves())
                v.texture = 208;
            else if (game.IsTemple())
                v.texture = 210;
            else
                v.texture = 202;
            break;
        case TYPE_BG_PROP:
            // Gold is tested ahead of the temple so that 258 can be reached. Unlike the large
            // decor, a gold prop is not made reflective.
            if (game.IsJungle())
                v.texture = 205;
            else if (game.IsIceCaves())
                v.texture = 208;
            else if (game.cityOfGold)
                v.texture = 258;
            else if (game.IsTemple())
                v.texture = 210;
            else if (game.IsHell())
                v.texture = 245;
            else
                v.texture = 202;
            break;
        case TYPE_BG_WANTED_PORTRAIT:
            // The texture is whatever the caller passes in the context, so that field must be
            // filled before a portrait is requested.
            v.texture = context.leadSkinTexture;
            break;
        case TYPE_TREE_CANOPY:
            // The ice caves have no case here and use texture 0 like the mines.
            if (game.wormLevel)
                v.texture = 10;
            else if (game.IsJungle())
                v.texture = 1;
            else if (game.IsTemple())
                v.texture = 13;
            else if (game.IsHell())
                v.texture = 5;
            else
                v.texture = 0;
            if (game.cityOfGold) v.on |= FLAG_REFLECTIVE;
            break;
        case TYPE_BACKWALL:
            // The mothership's back wall moves from 27.5 to 26, the depth the decor and props have
            // in their rows.
            if (game.mothership) v.depth = 26;
            break;
        default:
            break;
    }
    // These camp and scenery pieces are made without a type of their own.
    switch (request) {
        // The row's type served to find the row and the case; clearing it afterwards means a
        // caller cannot tell these pieces apart by the type in the values and has to remember what
        // it asked for.
        case TYPE_BG_PROP:
        case TYPE_BG_MAIN_DOOR:
        case TYPE_DOOR_FRAME:
        case TYPE_BG_LOBBY_ART:
        case TYPE_BG_LOBBY_ART_2:
        case TYPE_BG_TROPHY:
            v.type = 0;
            break;
        default:
            break;
    }
}

}  // namespace

// The tests and textures match the choice made for TYPE_BLOCK in FloorSpecials, so the two must be
// changed together or trim and blocks will come from different sets.
int32_t AreaTileSet(const Game& game) {
    if (game.wormLevel) return 10;
    if (game.IsJungle()) return 1;
    if (game.mothership) return 15;
    if (game.IsIceCaves()) return 2;
    // This must stay above the plain temple test, which is true in the city of gold as well.
    if (TempleWithGold(game)) return 4;
    if (game.IsTemple()) return 3;
    if (game.IsHell()) return 5;
    return 0;
}

// Looks among the tiles first, then among the scenery, and stops at the first row of the type. It
// returns false with out untouched when neither table has it; otherwise the whole of out is
// overwritten by the row before the area's changes are made.
bool ComputeTerrainBirth(Game& game, int32_t type, const BirthContext& context, BirthValues& out) {
    for (const BirthValues& row : kFloorRows) {
        if (row.type != type) continue;
        out = row;
        // The rows do not name their maker; which table the match came from decides it.
        out.maker = BirthMaker::Floor;
        // The requested type is passed along on its own because out.type may be rewritten during
        // the call.
        FloorSpecials(game, type, context, out);
        return true;
    }
    // Reached only when no tile row matched, so a type present in both tables would be made as a
    // tile.
    for (const BirthValues& row : kBackgroundRows) {
        if (row.type != type) continue;
        out = row;
        out.maker = BirthMaker::Background;
        BackgroundSpecials(game, type, context, out);
        return true;
    }
    return false;
}
