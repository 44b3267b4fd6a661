// Birth values of the player (1000) and the monster types (1001-1068; Olmec and
// the stun stars are items). Monsters made from a row take their columns from
// it (MakeMonsterValues); the further settings of a row follow in its last
// field, the special cases (damsel, shopkeeper, succubus, pacing alien, ghost,
// Anubis) and the random draws after the table.
#include "creatures/MonsterStates.h"
#include "engine/Random.h"
#include "game/BirthValues.h"
#include "game/Game.h"

namespace {

// These short names keep the table rows readable. A row puts them in its on mask or its off mask,
// so the same name can mean a flag given or a flag taken away.
constexpr uint64_t kNoGrav = FLAG_NO_GRAVITY;
constexpr uint64_t kPick = FLAG_PICKABLE;
constexpr uint64_t kSnare = FLAG_SNARED;
constexpr uint64_t kStomp = FLAG_STOMPABLE;
// The critter rows pair this with kStomp in their off mask and share the hold offsets 0.35 and
// -0.25, so a new critter row should carry the same set.
constexpr uint64_t kCritter = FLAG_INDESTRUCTIBLE | FLAG_STATE_FLAG;

// Rows are filled by position up to the last field, so adding or moving a field here shifts the
// values in the whole table. The snake row reads as group 1, texture 6, variant 0, hitbox 0.4 up,
// 0.4 down and 0.3 to either side, then 1 hit point, 1 contact damage, impulse scale 1 and
// sacrifice value 0.
struct MonsterRow {
    int32_t type;
    int32_t group;  // AnimationTable group
    int32_t texture;
    int32_t variant;  // 0 1.25 x 1.25 at depth 20; 1 2 x 2 at 20.2; 2 4 x 4 at 20.4
    float hitboxUp, hitboxDown, hitboxHalfWidth;
    int32_t hitPoints;
    int32_t contactDamage;
    float impulseScale;
    int32_t sacrificeValue;
    // Named fields must follow their order of declaration in BirthValues. ApplyFurther copies
    // several of these whether or not a row names them, so an unnamed one arrives with its
    // BirthValues default.
    BirthValues further;  // flags and fields set after the maker
};

// The order of rows carries no meaning as long as a type has one row; with two, the later one
// would be used. Types may share an animation group and differ by texture, as the critters of
// group 70 do with 427, 6 and 405. The player, the ghost and Anubis have no row because
// ComputeCreatureBirth handles them before it searches here.
const MonsterRow kMonsterRows[] = {
    {TYPE_SNAKE, 1, 6, 0, 0.4f, 0.4f, 0.3f, 1, 1, 1, 0, {.off = kPick}},
    {TYPE_SPIDER,
     3,
     6,
     0,
     0.3f,
     0.3f,
     0.3f,
     1,
     1,
     1,
     0,
     {.on = FLAG_HANGING, .off = kSnare, .animation = 12}},
    {TYPE_BAT,
     4,
     410,
     0,
     0.2f,
     0.3f,
     0.4f,
     1,
     1,
     1,
     0,
     {.on = FLAG_HANGING | kNoGrav, .animation = 12, .walkSpeed = 0.035f}},
    {TYPE_CAVEMAN, 5, 6, 0, 0.2f, 0.5f, 0.4f, 3, 1, 0.75f, 2, {.on = FLAG_BODY}},
    {TYPE_DAMSEL,
     6,
     6,
     0,
     0.2f,
     0.5f,
     0.4f,
     3,
     0,
     1,
     8,
     {.on = FLAG_BODY | FLAG_STATE_FLAG, .holdX = 0.25f, .holdY = 0, .value = 2500}},
    {TYPE_SHOPKEEPER,
     7,
     6,
     0,
     0.2f,
     0.5f,
     0.4f,
     10,
     1,
     0.75f,
     6,
     {.on = FLAG_BODY | FLAG_WHIP_FLAG, .off = kPick}},
    {TYPE_FROG, 8, 405, 0, 0.2f, 0.4f, 0.3f, 1, 1, 1, 0, {}},
    {TYPE_MANTRAP, 9, 405, 0, 0.3f, 0.6f, 0.2f, 3, 1, 1, 2, {.on = FLAG_BODY}},
    {TYPE_YETI, 10, 405, 0, 0.2f, 0.5f, 0.4f, 3, 1, 0.75f, 4, {.on = FLAG_BODY | FLAG_WHIP_FLAG}},
    {TYPE_UFO, 11, 405, 0, 0.3f, 0.3f, 0.4f, 1, 1, 1, 0, {.on = kNoGrav, .velocityX = 0.02f}},
    {TYPE_HAWKMAN, 12, 405, 0, 0.2f, 0.5f, 0.4f, 3, 1, 0.75f, 6, {.on = FLAG_BODY}},
    {TYPE_SKELETON, 14, 6, 0, 0.2f, 0.6f, 0.2f, 1, 1, 1, 0, {}},
    {TYPE_PIRANHA, 15, 405, 0, 0.1f, 0.1f, 0.1f, 1, 1, 1, 0, {.on = kNoGrav}},
    {TYPE_MUMMY, 16, 407, 1, 0.8f, 0.9f, 0.7f, 10, 2, 0.2f, 0, {.off = kStomp}},
    {TYPE_MONKEY, 17, 405, 0, 0.2f, 0.4f, 0.4f, 1, 1, 1, 0, {.on = FLAG_HANGING, .animation = 12}},
    {TYPE_ALIENLORD, 18, 423, 1, 0.8f, 0.9f, 0.6f, 5, 1, 0.2f, 0, {.off = kStomp}},
    {TYPE_GIANTSPIDER,
     21,
     409,
     1,
     0.4f,
     0.4f,
     0.6f,
     10,
     2,
     1,
     0,
     {.on = FLAG_HANGING, .off = kSnare, .animation = 12}},
    {TYPE_JIANGSHI, 22, 410, 0, 0.2f, 0.4f, 0.4f, 1, 1, 1, 0, {}},
    {TYPE_VAMPIRE,
     23,
     410,
     0,
     0.2f,
     0.5f,
     0.4f,
     6,
     1,
     0.75f,
     2,
     {.on = FLAG_BODY | FLAG_HANGING | kNoGrav, .animation = 12, .walkSpeed = 0.05f}},
    {TYPE_FIREFROG, 24, 405, 0, 0.2f, 0.4f, 0.3f, 1, 1, 1, 0, {.counterD = 200}},
    {TYPE_TUNNELMAN, 25, 427, 0, 0.2f, 0.5f, 0.3f, 99, 0, 0.75f, 0, {.on = FLAG_BODY | FLAG_STATE_FLAG}},
    {TYPE_JAWS, 26, 418, 2, 1.0f, 1.0f, 1.8f, 40, 2, 0, 0, {.on = kNoGrav, .walkSpeed = 0.08f}},
    {TYPE_SCARAB,
     27,
     410,
     0,
     0.2f,
     0.3f,
     0.4f,
     1,
     1,
     1,
     0,
     {.on = kNoGrav | FLAG_STATE_FLAG, .light = BirthLight{0.25f, 0.25f, 0.15f, 2.0f}, .walkSpeed = 0.04f}},
    {TYPE_YETIKING, 29, 411, 1, 0.6f, 0.98f, 0.9f, 10, 2, 0.2f, 0, {.off = kStomp}},
    {TYPE_ALIEN, 30, 410, 0, 0.2f, 0.2f, 0.2f, 1, 1, 1, 0, {}},
    {TYPE_MAGMAMAN,
     31,
     410,
     0,
     0.2f,
     0.4f,
     0.4f,
     99,
     1,
     1,
     0,
     {.on = FLAG_INDESTRUCTIBLE | FLAG_WHIP_FLAG,
      .off = FLAG_VULNERABLE,
      .light = BirthLight{0.25f, 0.15f, 0.075f, 2.0f}}},
    {TYPE_VLAD,
     32,
     426,
     0,
     0.2f,
     0.5f,
     0.4f,
     10,
     1,
     0.75f,
     2,
     {.on = FLAG_BODY | FLAG_HANGING | kNoGrav, .walkSpeed = 0.05f}},
    {TYPE_SCORPION, 33, 427, 0, 0.4f, 0.4f, 0.4f, 2, 1, 1, 4, {.on = FLAG_BODY}},
    {TYPE_IMP, 34, 426, 0, 0.2f, 0.3f, 0.4f, 1, 1, 1, 0, {.on = kNoGrav, .walkSpeed = 0.025f}},
    {TYPE_DEVIL, 35, 426, 0, 0.2f, 0.5f, 0.3f, 3, 1, 0.75f, 2, {.on = FLAG_BODY}},
    {TYPE_BEE, 36, 426, 0, 0.4f, 0.4f, 0.4f, 1, 1, 1, 0, {.on = kNoGrav, .walkSpeed = 0.05f}},
    {TYPE_QUEENBEE,
     41,
     423,
     1,
     0.6f,
     0.6f,
     0.6f,
     10,
     2,
     0.2f,
     0,
     {.on = kNoGrav, .off = kStomp, .walkSpeed = 0.05f}},
    {TYPE_CELL, 42, 426, 0, 0.4f, 0.4f, 0.4f, 10, 1, 1, 0, {.on = kNoGrav, .walkSpeed = 0.025f}},
    {TYPE_COBRA, 43, 426, 0, 0.4f, 0.4f, 0.3f, 1, 1, 1, 0, {.off = kPick}},
    {TYPE_HANGSPIDER,
     44,
     405,
     0,
     0.4f,
     0.4f,
     0.4f,
     1,
     1,
     1,
     0,
     {.on = kNoGrav | FLAG_HANGING, .off = kSnare}},
    {TYPE_GIANTFROG, 45, 409, 1, 0.6f, 0.9f, 0.6f, 8, 1, 0.2f, 0, {.off = kStomp}},
    {TYPE_MAMMOTH, 46, 438, 1, 0.7f, 0.7f, 0.7f, 10, 2, 0.2f, 0, {.off = kStomp}},
    {TYPE_ALIENTANK, 47, 410, 0, 0.4f, 0.45f, 0.3f, 1, 1, 1, 0, {.off = kPick}},
    {TYPE_TIKIMAN, 48, 427, 0, 0.2f, 0.5f, 0.4f, 3, 1, 0.75f, 2, {.on = FLAG_BODY}},
    {TYPE_SCORPIONFLY,
     49,
     405,
     0,
     0.4f,
     0.4f,
     0.45f,
     2,
     1,
     1,
     6,
     {.on = FLAG_BODY | kNoGrav, .walkSpeed = 0.05f}},
    {TYPE_SNAIL, 50, 427, 0, 0.3f, 0.45f, 0.3f, 1, 1, 1, 0, {}},
    {TYPE_CROCMAN, 51, 427, 0, 0.2f, 0.5f, 0.4f, 3, 1, 0.75f, 8, {.on = FLAG_BODY}},
    {TYPE_GREENKNIGHT,
     52,
     427,
     0,
     0.2f,
     0.5f,
     0.4f,
     1,
     1,
     0.75f,
     2,
     {.on = FLAG_WHIP_FLAG | FLAG_METAL, .off = kStomp}},
    {TYPE_WORMEGG, 53, 426, 0, 0.4f, 0.4f, 0.3f, 1, 1, 1, 0, {.on = kNoGrav}},
    {TYPE_WORMBABY, 54, 426, 0, 0.4f, 0.4f, 0.3f, 1, 1, 1, 0, {.animation = 12, .walkSpeed = 0.05f}},
    {TYPE_ALIENQUEEN,
     56,
     418,
     2,
     1.0f,
     1.0f,
     1.8f,
     20,
     2,
     0,
     0,
     {.on = kNoGrav, .off = FLAG_CRUSHABLE | FLAG_PHYSICS | kPick | kStomp, .walkSpeed = 0}},
    {TYPE_BLACKKNIGHT, 57, 427, 0, 0.2f, 0.5f, 0.4f, 3, 1, 0.75f, 8, {.on = FLAG_BODY | FLAG_METAL}},
    {TYPE_GOLDMONKEY, 58, 405, 0, 0.2f, 0.4f, 0.4f, 1, 1, 1, 0, {.on = FLAG_STATE_FLAG, .counterB = 100}},
    {TYPE_SUCCUBUS, 60, 6, 0, 0.2f, 0.5f, 0.3f, 1, 1, 1, 0, {}},
    {TYPE_HORSEHEAD, 64, 438, 1, 1.0f, 1.0f, 0.8f, 10, 2, 0.2f, 0, {.off = FLAG_FACING_LEFT | kStomp}},
    {TYPE_OXFACE, 65, 438, 1, 1.0f, 1.0f, 0.8f, 10, 2, 0.2f, 0, {.on = FLAG_FACING_LEFT, .off = kStomp}},
    {TYPE_KINGYAMA,
     68,
     429,
     1,
     0.7f,
     0.7f,
     0.7f,
     40,
     2,
     0.2f,
     0,
     {.depth = 25,
      .on = kNoGrav | FLAG_STATE_FLAG,
      .off = FLAG_PHYSICS | FLAG_CASTS_SHADOW | kStomp,
      .walkSpeed = 0.07f,
      .counterC = 50}},
    {TYPE_KINGYAMA_HAND,
     67,
     438,
     1,
     0.6f,
     0.6f,
     0.7f,
     10,
     2,
     0.2f,
     0,
     {.on = kNoGrav | FLAG_STATE_FLAG, .walkSpeed = 0.055f, .aiState = YAMA_HAND_INTRO}},
    {TYPE_TURRET,
     63,
     7,
     0,
     0.35f,
     0.35f,
     0.35f,
     10,
     1,
     1,
     0,
     {.depth = 22, .on = kNoGrav | FLAG_STATE_FLAG | FLAG_METAL, .off = FLAG_PHYSICS, .angle = 0}},
    {TYPE_CRITTER_1059,
     70,
     427,
     0,
     0.15f,
     0.15f,
     0.15f,
     1,
     1,
     1,
     0,
     {.on = kCritter, .off = kStomp, .holdX = 0.35f, .holdY = -0.25f}},
    {TYPE_ALIEN_QUEEN_EYE,
     72,
     427,
     0,
     0.8f,
     0.8f,
     0.8f,
     10,
     1,
     1,
     0,
     {.depth = 21, .on = kNoGrav | FLAG_INDESTRUCTIBLE | FLAG_STATE_FLAG, .off = FLAG_TOUCHES}},
    {TYPE_CRITTER_1061,
     70,
     6,
     0,
     0.15f,
     0.15f,
     0.15f,
     1,
     1,
     1,
     0,
     {.on = kCritter, .off = kStomp, .holdX = 0.35f, .holdY = -0.25f}},
    {TYPE_FISH,
     73,
     405,
     0,
     0.25f,
     0.25f,
     0.15f,
     1,
     1,
     1,
     0,
     {.on = kCritter | kNoGrav, .off = kStomp, .holdX = 0.35f, .holdY = -0.25f}},
    {TYPE_CRITTER_1063,
     74,
     410,
     0,
     0.15f,
     0.15f,
     0.15f,
     1,
     1,
     1,
     0,
     {.on = kCritter, .off = kStomp, .holdX = 0.35f, .holdY = -0.25f}},
    {TYPE_PENGUIN,
     75,
     426,
     0,
     0.15f,
     0.15f,
     0.15f,
     1,
     1,
     1,
     0,
     {.on = kCritter | FLAG_ON_GROUND, .off = kStomp, .holdX = 0.35f, .holdY = -0.25f}},
    {TYPE_PACING_ALIEN,
     30,
     410,
     0,
     0.2f,
     0.2f,
     0.2f,
     1,
     1,
     1,
     0,
     {.depth = 26,
      .on = kNoGrav | FLAG_INDESTRUCTIBLE | FLAG_STATE_FLAG,
      .off = kStomp | FLAG_TOUCHES | FLAG_LEVEL_COLLISION | FLAG_CASTS_SHADOW,
      .holdX = 0.35f,
      .holdY = -0.25f}},
    {TYPE_CRITTER_1067,
     70,
     405,
     0,
     0.15f,
     0.15f,
     0.15f,
     1,
     1,
     1,
     0,
     {.on = kCritter, .off = kStomp, .holdX = 0.35f, .holdY = -0.25f}},
    {TYPE_CRITTER_1068,
     74,
     427,
     0,
     0.15f,
     0.15f,
     0.15f,
     1,
     1,
     1,
     0,
     {.on = kCritter, .off = kStomp, .holdX = 0.35f, .holdY = -0.25f}},
};

// Membership goes by type and serves to pick the depth 23.5 in MakeMonsterValues. Having kCritter
// among a row's flags does not bring that depth with it.
bool IsCritterType(int32_t type) {
    switch (type) {
        case TYPE_CRITTER_1059:
        case TYPE_FISH:
        case TYPE_CRITTER_1063:
        case TYPE_PENGUIN:
        case TYPE_CRITTER_1067:
        case TYPE_CRITTER_1068:
            return true;
        default:
            return false;
    }
}

// A monster row's part of a birth: texture, group at animation 0, size and
// depth by variant, the critters' depth, and the row's columns.
void MakeMonsterValues(const MonsterRow& row, BirthValues& v) {
    v.type = row.type;
    v.maker = BirthMaker::Monster;
    v.texture = row.texture;
    v.animGroup = row.group;
    // This is a starting value: ApplyFurther replaces it for rows that name an animation, such as
    // the bat's 12.
    v.animation = 0;
    // Depth is settled in steps, the last match winning: 20 for all, then the variant, then the
    // critters, then a depth named in the row. The fish goes from 20 to 23.5; the turret from 20
    // to 22.
    v.depth = 20.0f;
    // Variant 0 matches neither test, so its width and height stay at the BirthValues defaults.
    if (row.variant == 1) v.width = 2.0f, v.height = 2.0f, v.depth = 20.2f;
    if (row.variant == 2) v.width = 4.0f, v.height = 4.0f, v.depth = 20.4f;
    // This has to follow the variant tests, which would otherwise put their own depth over the
    // critters'.
    if (IsCritterType(row.type)) v.depth = 23.5f;
    v.hitboxUp = row.hitboxUp, v.hitboxDown = row.hitboxDown, v.hitboxHalfWidth = row.hitboxHalfWidth;
    v.hitPoints = row.hitPoints;
    v.contactDamage = row.contactDamage;
    v.impulseScale = row.impulseScale;
    v.sacrificeValue = row.sacrificeValue;
}

// The row's further settings on top of the maker's.
void ApplyFurther(const BirthValues& f, BirthValues& v) {
    // A depth in the row beats the one chosen by variant: King Yama is variant 1, so
    // MakeMonsterValues gives 20.2 and this line makes it 25.
    if (f.depth) v.depth = f.depth;
    // Flags to set and flags to clear are gathered in two separate masks. They are merged with OR
    // so that bits already present survive.
    v.on |= f.on;
    v.off |= f.off;
    if (f.light) v.light = f.light;
    if (f.animation) v.animation = f.animation;
    // From here on the fields are copied without a test, which loses nothing because
    // MakeMonsterValues sets none of them. If it ever starts to, its value would be overwritten
    // here.
    v.holdX = f.holdX, v.holdY = f.holdY;
    v.walkSpeed = f.walkSpeed;
    v.angle = f.angle;
    v.value = f.value;
    // The counters are overwritten too, so a random counter has to be drawn after this, as
    // MonsterSpecials does.
    v.counterA = f.counterA, v.counterB = f.counterB, v.counterC = f.counterC, v.counterD = f.counterD;
    v.aiState = f.aiState;
    v.velocityX = f.velocityX;
}

// The damsel's kind (0 female, 1 male, 2 dog) and looks over the row's. Both
// draws are made in this order; the second one alone can make a dog the sloth.
void DamselSpecials(Game& game, BirthValues& v) {
    // Settings other than 3 are taken as the kind directly; 3 asks for a choice at birth.
    int32_t kind = game.damselSetting;
    if (game.damselSetting == 3) {
        // In the tunnel, or on the way to it, the kind stored by an earlier birth is used again,
        // so the damsel there matches the one before. No kind is drawn in that case.
        const bool tunnel = game.state == STATE_TUNNEL || game.subState == SUB_TO_TUNNEL;
        // RandomInt takes its upper bound first and includes both ends, so this gives 0, 1 or 2.
        kind = tunnel ? game.damselKind : RandomInt(2, 0);
    }
    // The draw is made for every kind, not just dogs, so the random numbers that follow do not
    // depend on which kind was picked.
    const int32_t slothDraw = RandomInt(5000, 1);
    // The flag is set on the game and not cleared here, so later dogs are sloths as well for as
    // long as it stays set, whatever their own draw gives.
    if (kind == 2 && slothDraw == 1) game.slothDamsel = 1;
    if (kind == 2 && game.slothDamsel)
        v.animGroup = 76, v.texture = 7;
    else if (kind == 2)
        v.animGroup = 69, v.texture = 447;
    else if (kind == 1)
        v.animGroup = 66, v.texture = 410;
    else
        v.animGroup = 6, v.texture = 6;
    // The kind is kept on the game for later births: a damsel in the tunnel repeats it, and a
    // succubus picks her texture by it.
    game.damselKind = kind;
    // This replaces the counterC that ApplyFurther copied from the row, so the creature carries
    // its own kind.
    v.counterC = kind;
}

// Runs last, so what it sets stands over the row. It draws random numbers and may change the game,
// so it must run once per birth; calling it again for the same creature would shift every later
// draw.
void MonsterSpecials(Game& game, int32_t type, BirthValues& v) {
    switch (type) {
        case TYPE_BAT:
        case TYPE_WORMBABY:
            v.counterA = RandomInt(400, 200);
            break;
        case TYPE_PIRANHA:
            // The factor lies between 1 and 1.25, which puts the speed between 0.06 and 0.075; a
            // factor of 1.10 gives 0.066. RandomRange is given its lower bound first, the reverse
            // of RandomInt.
            v.walkSpeed = RandomRange(1.0f, 1.25f, 0.01f) * 0.06f;
            break;
        case TYPE_COBRA:
            v.counterA = RandomInt(100, 0);
            break;
        case TYPE_DAMSEL:
            DamselSpecials(game, v);
            break;
        case TYPE_SHOPKEEPER:
            // With a grudge the shopkeeper starts on patrol and gets neither of the two flags
            // added below; without one he starts idle and guards the shop. The flags are added to
            // those of his row.
            if (game.shopkeeperGrudge > 0) {
                v.aiState = SHOPKEEPER_PATROL;  // waits for the players at once
                v.auxValue = -99.0f;
            } else {
                v.aiState = SHOPKEEPER_IDLE;
                v.on |= FLAG_GUARDS_SHOP | FLAG_STATE_FLAG;
            }
            break;
        case TYPE_GOLDMONKEY:
            if (game.restlessDead) v.texture = 428;
            break;
        case TYPE_SUCCUBUS:
            // These textures repeat the choices of DamselSpecials, 410 for kind 1, 447 for the dog
            // and 7 for the sloth, so a change there has to be made here too. Kind 0 keeps the
            // row's texture 6. The animation group stays 60 throughout.
            if (game.damselKind == 1)
                v.texture = 410;
            else if (game.damselKind == 2)
                v.texture = game.slothDamsel ? 7 : 447;
            break;
        case TYPE_PACING_ALIEN:
            // The speed is drawn before the facing. Swapping the two would give different aliens
            // from the same random sequence.
            v.walkSpeed = RandomRange(0.024f, 0.028f, 0.001f);
            if (RandomInt(2, 1) == 1) v.on |= FLAG_FACING_LEFT;
            break;
        default:
            break;
    }
}

// Fills the values without a table row, so fields not named here, contact damage among them, keep
// their BirthValues defaults.
void GhostBirth(Game& game, BirthValues& v) {
    v.type = TYPE_GHOST;
    v.maker = BirthMaker::MonsterByHand;
    v.texture = 423;
    v.animGroup = 19, v.animation = 0;
    v.depth = 12.0f;
    // Plain assignment is enough because the values arrive fresh from ComputeCreatureBirth; bits
    // set earlier would be lost.
    v.on = FLAG_TOUCHES | FLAG_NO_GRAVITY | FLAG_INDESTRUCTIBLE | FLAG_ADDITIVE;
    v.off = FLAG_LEVEL_COLLISION | FLAG_CAN_HIT | FLAG_BODY | FLAG_SNARED;
    v.aiState = FLYER_IDLE;
    v.width = 3.0f, v.height = 3.0f;
    v.hitboxUp = 0.8f, v.hitboxDown = 0.9f, v.hitboxHalfWidth = 0.6f;
    v.hitPoints = 9999;
    v.walkSpeed = 0.02f;
    // Light is given on dark levels alone; elsewhere the field is left at its default.
    if (game.darkLevel) v.light = BirthLight{0.15f, 0.15f, 0.15f, 2.0f};
    v.effect = BirthEffect::GhostMist;
}

void AnubisBirth(Game& game, BirthValues& v) {
    v.type = TYPE_ANUBIS;
    v.maker = BirthMaker::MonsterByHand;
    v.texture = 429;
    // The Anubis the summoning portal is about to relabel rises from behind.
    const bool portal = game.anubisPortalPending;
    // The pending flag is read and not cleared here, so each Anubis born while it is set takes the
    // portal's depth, animation group and missing flags.
    v.depth = portal ? 12.0f : 20.0f;
    v.animGroup = portal ? 55 : 37;
    if (portal) v.off |= FLAG_TOUCHES | FLAG_SOLID | FLAG_PHYSICS;
    // Both lights share the last value 2.5 and differ in colour: the portal's has red alone, the
    // other is an even grey.
    if (game.darkLevel)
        v.light = portal ? BirthLight{0.2f, 0.0f, 0.0f, 2.5f} : BirthLight{0.12f, 0.12f, 0.12f, 2.5f};
    v.animation = 0;
    v.aiState = BOSS_IDLE;
    v.width = 2.0f, v.height = 2.0f;
    v.hitboxUp = 0.8f, v.hitboxDown = 1.0f, v.hitboxHalfWidth = 0.7f;
    v.hitPoints = 20;
    v.sacrificeValue = 2;
    v.impulseScale = 0.75f;
    v.contactDamage = 1;
    v.on |= FLAG_NO_GRAVITY;
    v.walkSpeed = 0.04f;
    // OR keeps the three flags the portal case may already have put in this mask; an assignment
    // would give them back to the rising Anubis.
    v.off |= FLAG_STOMPABLE;
}

// Hit points are not set here, so they stay at the BirthValues default.
void PlayerBirth(Game& game, BirthValues& v) {
    v.type = TYPE_PLAYER;
    v.maker = BirthMaker::Player;
    v.texture = 50;  // the orange skin; the player code swaps skins later
    v.animGroup = 0, v.animation = 0;
    v.hitboxUp = 0.2f, v.hitboxDown = 0.5f, v.hitboxHalfWidth = 0.3f;
    v.depth = 19.0f;
    v.sacrificeValue = 8;
    v.pivotX = 0.0f, v.pivotY = 0.4f;
    // The player faces left at birth during play, except on level 16. In other game states the
    // facing flag is not touched.
    if (game.state == STATE_PLAYING && game.levelNumber != 16) v.on |= FLAG_FACING_LEFT;
}

}  // namespace

// Returns false for a type that is neither one of the three special ones nor in the table. In that
// case out is untouched, no random number is drawn and the game is unchanged.
bool ComputeCreatureBirth(Game& game, int32_t type, const BirthContext& context, BirthValues& out) {
    (void)context;
    BirthValues v;
    if (type == TYPE_PLAYER) {
        PlayerBirth(game, v);
    } else if (type == TYPE_GHOST) {
        GhostBirth(game, v);
    } else if (type == TYPE_ANUBIS) {
        AnubisBirth(game, v);
    } else {
        const MonsterRow* found = nullptr;
        // The search runs on after a match, so the last row of a type is the one used.
        for (const MonsterRow& row : kMonsterRows)
            if (row.type == type) found = &row;
        if (!found) return false;
        // The order of these three calls matters, as each may replace what the one before set. A
        // bat gets depth 20 and animation 0, then animation 12 and speed 0.035 from its row, then
        // a counterA from 200 to 400; with the last two swapped, the row's counterA would wipe out
        // the draw.
        MakeMonsterValues(*found, v);
        ApplyFurther(found->further, v);
        MonsterSpecials(game, type, v);
    }
    out = v;
    return true;
}
