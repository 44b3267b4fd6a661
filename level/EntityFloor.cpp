// EntityFloor: construction, the decorations a tile carries, the arrow trap's
// shot and what a tile leaves behind when it breaks.
#include "level/EntityFloor.h"

#include "creatures/EntityPlayer.h"
#include "creatures/MonsterStates.h"
#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "game/EffectPresets.h"
#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/ShopAnger.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/Level.h"
#include "level/LevelContext.h"

using namespace levelctx;

namespace {

// A tile whose first decoration shows one of these cells of its sheet (the
// leaves on a tree's top bough, the leafy top of the tree) scatters its
// leaves when it goes.
constexpr int kLeafCellA = 35;
constexpr int kLeafCellB = 36;
constexpr int32_t kCityOfGoldReflectiveFrame = 37;
constexpr int32_t kJournalTrapSection = 5;
constexpr int32_t kJournalTikiTrap = 104;
constexpr int32_t kJournalArrowTrap = 101;

// Rubble frame by the broken tile's type; -1 keeps the factory's frame.
struct RubbleFrame {
    int32_t type;
    int32_t frame;
};
constexpr RubbleFrame kRubbleFrames[] = {
    {TYPE_SPIKES, 6},
    {TYPE_LADDER_TOP, 17},
    {TYPE_FLOOR_86, 17},
    {TYPE_ARROWTRAP, 1},
    {TYPE_FLOOR_15, 1},
    {TYPE_ALTAR, 1},
    {TYPE_FLOOR_40, 1},
    {TYPE_TREE_TRUNK, 12},
    {TYPE_TREE_BRANCH, 13},
    {TYPE_ICE_BLOCK, 14},
    {TYPE_WORM_BLOCK, 36},
    {TYPE_FLOOR_74, 35},
    {TYPE_MOTHERSHIP_BLOCK, 32},
    {TYPE_BLOCK_COG, 43},
    {TYPE_BLOCK_TEMPLE, 10},
};

// The tiki trap is answered ahead of the table because its frame depends on the level as well as
// the type. Everything else takes the first matching row, and a type without a row gives -1, which
// SpawnRubble reads as leave the frame alone.
int32_t RubbleFrameFor(int32_t type) {
    if (type == TYPE_TIKITRAP) return CityOfGold() ? 44 : 15;
    for (const RubbleFrame& row : kRubbleFrames)
        if (row.type == type) return row.frame;
    return -1;
}

float Hundredths(int32_t value) {
    return 0.01f * static_cast<float>(value);
}

// A nugget at a small random offset, y first.
void SpawnNuggetNear(const Entity& tile, int32_t type) {
    // Draw(41) gives 0 to 40, so each offset runs from -0.2 to 0.2. The two draws stand in
    // separate statements because C++ leaves the evaluation order of call arguments open, and
    // swapping them would swap which number goes to which axis.
    const float dy = Hundredths(static_cast<int32_t>(Draw(41)) - 20);
    const float dx = Hundredths(static_cast<int32_t>(Draw(41)) - 20);
    CreateActive(tile.x + dx, tile.y + dy, type);
}

EntityActive* SpawnRubble(const Entity& tile, float vx, float vy, float w, float h, int32_t frame) {
    EntityActive* rubble = CreateActive(tile.x, tile.y, TYPE_RUBBLE);
    if (!rubble) return nullptr;
    rubble->velocityX = vx;
    rubble->velocityY = vy;
    rubble->width = w;
    rubble->height = h;
    rubble->hitboxDown = 0.625f * h;
    rubble->hitboxHalfWidth = 0.2f * w;
    rubble->hitboxUp = 0.2f * h;
    if (frame >= 0) rubble->SetFrame(frame);
    rubble->touchesOthers = 0;
    return rubble;
}

// Journal entry of a trap broken outside the deathmatch and the game over.
void MarkTrapSeen(int32_t entry) {
    const int32_t state = State();
    if (state == STATE_DEATHMATCH || state == STATE_GAMEOVER) return;
    UserInterface* ui = gGame ? gGame->userInterface : nullptr;
    // A non-null ui implies a non-null gGame, so the uses of gGame inside need no test. The notice
    // and the flag sync depend on MarkJournalEntry returning true.
    if (ui && ui->MarkJournalEntry(entry, kJournalTrapSection, true)) {
        ui->ShowNotification(gGame->GetString(L"IDS_JOURNAL_ENTRY_ADDED"), 0);
        gGame->SyncJournalFlags();
    }
}

// The thresholds are tested from the top down, so each test needs just its lower bound. Break
// calls this after taking 16 off the favour: 20 becomes 4 and reads as pleased, 10 becomes -6 and
// reads as angry.
const wchar_t* KaliLine2(int32_t favour) {
    if (favour >= 16) return L"IDS_KALI_STILL_ECSTATIC";
    if (favour >= 8) return L"IDS_KALI_STILL_HAPPY";
    if (favour >= 0) return L"IDS_KALI_STILL_PLEASED";
    if (favour >= -8) return L"IDS_KALI_ANGRY";
    return L"IDS_KALI_VERY_ANGRY";
}

// The goddess chains a ball to the primary player: the ball follows the
// player, and its 14 links spread along it, each following the ball.
void ChainPrimaryPlayer(Game& game) {
    constexpr int kChainLinks = 14;
    // An index outside the players array means there is nobody to chain, and it must be caught
    // before the array is read.
    if (game.primaryPlayer < 0 || game.primaryPlayer >= kMaxPlayers) return;
    EntityActive* player = game.players[game.primaryPlayer];
    if (!player) return;
    auto* ball = dynamic_cast<EntityItem*>(CreateActive(player->x, player->y, TYPE_BALL_AND_CHAIN));
    // dynamic_cast turns a null pointer into null, so this one test covers both a failed creation
    // and an entity of another class.
    if (!ball) return;
    ball->partner = player;
    // Counting from 1 makes linkParam run from 1/14 to 1 and counterB from 28 down to 2. Both come
    // from k alone, so a link that could not be created leaves a gap without shifting the others.
    for (int k = 1; k <= kChainLinks; ++k) {
        auto* link = dynamic_cast<EntityItem*>(CreateActive(player->x, player->y, TYPE_CHAIN_LINK));
        if (!link) continue;
        link->counterB = 30 - 2 * k;
        link->partner = ball;
        link->linkParam = static_cast<float>(k) / static_cast<float>(kChainLinks);
    }
}

}  // namespace

// A new tile is solid but not terrain. Autotiling and edge decorations test isTerrain, so they
// pass the tile over until that flag is set.
EntityFloor::EntityFloor(float x, float y) : Entity(x, y, 1.0f, 1.0f) {
    kind = KIND_FLOOR;
    frame = 0;
    isTerrain = 0;
    isSolid = 1;
}

// Deleting a tile can create entities, since a leafy first decoration still scatters its leaves
// here.
EntityFloor::~EntityFloor() {
    DestroyDecorations();
}

// Frees everything the tile carries, both the chain and the slots. The pointers are cleared as
// they are freed, so calling this before the destructor runs leaves the destructor nothing to free
// or scatter.
void EntityFloor::DestroyDecorations() {
    if (decorationChain) {
        // Just the head of the chain decides about the leaves, and its frame has to be read before
        // the delete below.
        const int32_t cell = decorationChain->frame;
        if (cell == AtlasCell(decorationChain, kLeafCellA) ||
            cell == AtlasCell(decorationChain, kLeafCellB)) {
            for (int i = 0; i < 5; ++i) {
                EntityActive* bit = CreateActive(x, y, TYPE_FLUTTER_BIT);
                // The three draws come before the null test, so the generator advances by the same
                // amount whether or not the bit was created. Speeds are 0.10 to 0.20 vertically
                // and -0.07 to 0.07 horizontally.
                const float vy = Hundredths(10 + static_cast<int32_t>(Draw(11)));
                const float vx = Hundredths(static_cast<int32_t>(Draw(15)) - 7);
                const bool left = Draw(2) == 0;
                if (!bit) continue;
                bit->velocityY = vy;
                bit->velocityX = vx;
                bit->facingLeft = left ? 1 : 0;
            }
        }
        delete decorationChain;  // each decoration deletes the rest of its chain
        decorationChain = nullptr;
    }
    for (Entity*& slot : decorationSlots) {
        delete slot;
        slot = nullptr;
    }
}

// Appends to the tail of the chain, so the first decoration attached stays the head that
// DestroyDecorations inspects. The tile owns the result. Despite their names, dx and dy go to
// CreateEntity unchanged, and the update code passes world positions built from the tile's own x
// and y.
Entity* EntityFloor::AttachDecoration(int32_t decorationFrame, float dx, float dy, int32_t decorationType) {
    Entity* decoration = gGame ? gGame->CreateEntity(dx, dy, decorationType, false) : nullptr;
    if (!decoration) return nullptr;
    if (decorationFrame >= 0) decoration->SetFrame(decorationFrame);
    // Walking by the address of the link treats an empty chain and a filled one alike: the loop
    // stops at the first null link, which may be the tile's own.
    Entity** link = &decorationChain;
    while (*link) link = &(*link)->decorationChain;
    *link = decoration;
    return decoration;
}

// Returns the slot on success and -1 otherwise. The edge and cap code uses slot 0 for the top, 1
// for the bottom, 2 for the left and 3 for the right. A filled slot is kept rather than replaced,
// so whoever attaches first wins.
int EntityFloor::AttachDecorationInSlot(int slot, int32_t decorationFrame, float dx, float dy,
                                        int32_t decorationType) {
    // The slot is checked before anything is created, so a refusal leaves no ownerless entity
    // behind.
    if (slot < 0 || slot >= kDecorationSlots || decorationSlots[slot]) return -1;
    Entity* decoration = gGame ? gGame->CreateEntity(dx, dy, decorationType, false) : nullptr;
    if (!decoration) return -1;
    if (decorationFrame >= 0) decoration->SetFrame(decorationFrame);
    if (decorationFrame == kCityOfGoldReflectiveFrame && CityOfGold()) decoration->reflective = 1;
    decorationSlots[slot] = decoration;
    return slot;
}

// A one-shot: triggered is set before the arrow is created, so the trap is spent even if creation
// fails. Break reads the same flag to decide whether an unfired arrow is still inside.
void EntityFloor::FireArrowTrap() {
    if (triggered != 0) return;
    triggered = 1;
    const float side = facingLeft ? -1.0f : 1.0f;
    // The arrow starts clear of the tile's centre on the facing side: a trap at x 10 facing left
    // puts it at 9.2, moving at -0.5.
    EntityActive* arrow = CreateActive(x + 0.8f * side, y, TYPE_ARROW);
    if (arrow) {
        arrow->velocityX = 0.5f * side;
        arrow->noGravity = 1;
        arrow->thrown = 1;
        arrow->creditedPlayer = creditedPlayer;
    }
    PlaySoundAt("arrowshot.wav", x, y);
    SpawnArrowTrail(x + 0.6f * side, y);
}

// The caller has to set pendingRemoval itself. The broken flag is set but not tested here, so a
// second call throws debris and contents again; the unfired arrow, the spike link and the altar's
// anger have their own latches and are not repeated.
void EntityFloor::Break() {
    broken = 1;
    // Neighbouring tiles add caps and edges on rebuild steps, so the gap left by this tile has to
    // ask for one.
    RequestTileRebuild();
    if (isShopProperty && gGame && gGame->entityList) AngerShopkeepers(*gGame->entityList, ANGER_TERRORIST);
    // The emitter is looked up by this tile's address, so it must go while the tile still exists.
    if (hasEmitter && gGame && gGame->particleSystem) gGame->particleSystem->RemoveAttachedTo(this);
    // Cog blocks pay a nugget in any level, tiki traps just in the City of Gold. Arrow traps get
    // theirs further down.
    if (type == TYPE_BLOCK_COG || (CityOfGold() && type == TYPE_TIKITRAP))
        SpawnNuggetNear(*this, TYPE_GOLD_NUGGET);

    // Debris.
    if (type == TYPE_LADDER && WormLevel()) {
        for (int i = 0; i < 2; ++i) {
            const float vx = Hundredths(static_cast<int32_t>(Draw(5)) - 2);
            const float h = Hundredths(50 + static_cast<int32_t>(Draw(51)));
            const float w = Hundredths(50 + static_cast<int32_t>(Draw(51)));
            SpawnRubble(*this, vx, 0.0f, w, h, 31);
        }
    } else if (type == TYPE_LADDER && InJungle()) {
        for (int i = 0; i < 2; ++i) {
            EntityActive* bit = CreateActive(x, y, TYPE_FLUTTER_BIT);
            const float vx = Hundredths(static_cast<int32_t>(Draw(5)) - 2);
            if (!bit) continue;
            bit->velocityY = 0.0f;
            bit->touchesOthers = 0;
            bit->velocityX = vx;
        }
    } else if (type == TYPE_LADDER && InHell()) {
        SpawnRubble(*this, Hundredths(static_cast<int32_t>(Draw(5)) - 2), 0.0f, 1.0f, 1.0f, 33);
    } else if (isLiquid) {
        EntityActive* droplet = CreateActive(x, y - 0.3f, TYPE_DROPLET);
        const float h = RandomRange(1.0f, 1.5f, 0.01f);
        const float w = RandomRange(0.75f, 1.25f, 0.01f);
        if (droplet) {
            droplet->height = h;
            droplet->width = w;
        }
    } else {
        // Pieces fly at 0.10 to 0.30 vertically and up to 0.20 either way horizontally, with sides
        // of 0.5 to 1.0. All four numbers are drawn before the piece is created, so a failed
        // creation does not change the sequence.
        const int pieces = type == TYPE_FLOOR_40 ? 2 : 4;
        for (int i = 0; i < pieces; ++i) {
            const float vy = Hundredths(10 + static_cast<int32_t>(Draw(21)));
            const float vx = Hundredths(static_cast<int32_t>(Draw(41)) - 20);
            const float h = Hundredths(50 + static_cast<int32_t>(Draw(51)));
            const float w = Hundredths(50 + static_cast<int32_t>(Draw(51)));
            const int32_t rubbleFrame = type == TYPE_HIVE_BLOCK ? 58 : RubbleFrameFor(type);
            EntityActive* rubble = SpawnRubble(*this, vx, vy, w, h, rubbleFrame);
            if (!rubble) continue;
            if (destroyedByBlast) AttachFireBurst(rubble);
            if (type == TYPE_HIVE_BLOCK) {
                const float hive[4] = {0.9f, 0.85f, 0.5f, 1.0f};
                for (int k = 0; k < 4; ++k) rubble->tint[k] = hive[k];
            }
        }
    }

    // Contents.
    if (containedType == TYPE_GOLD_NUGGET_SMALL) {
        for (int i = 0; i < 3; ++i) SpawnNuggetNear(*this, TYPE_GOLD_NUGGET_SMALL);
    } else if (containedType == TYPE_GOLD_NUGGET) {
        SpawnNuggetNear(*this, TYPE_GOLD_NUGGET);
        for (int i = 0; i < 2; ++i) SpawnNuggetNear(*this, TYPE_GOLD_NUGGET_SMALL);
    } else if (containedType == TYPE_CAVEMAN) {
        // The contained type was set together with the frozen caveman decoration in
        // AddEmbeddedContents. He comes out as a separate live entity, already stunned.
        if (EntityActive* caveman = CreateActive(x, y, TYPE_CAVEMAN)) {
            caveman->stunned = 1;
            caveman->stunTimer = 100;
            caveman->damageCooldown = 10;
            caveman->velocityY = 0.05f;
        }
    } else if (containedType != 0) {
        CreateActive(x, y, containedType);
    }

    if (type == TYPE_TIKITRAP) {
        MarkTrapSeen(kJournalTikiTrap);
        // Both ends of the link are cleared, so neither the trap nor the spike keeps a pointer to
        // the other once one of them is deleted.
        if (linkedEntity) {
            linkedEntity->pendingRemoval = 1;
            linkedEntity->linkedEntity = nullptr;
            linkedEntity = nullptr;
        }
    }

    if (type == TYPE_ARROWTRAP) {
        MarkTrapSeen(kJournalArrowTrap);
        // A trap that has not fired drops its arrow without the speed and thrown flag that
        // FireArrowTrap gives. Raising triggered keeps a second Break from dropping another.
        if (triggered == 0) {
            CreateActive(x, y, TYPE_ARROW);
            triggered += 1;
        }
        if (CityOfGold()) SpawnNuggetNear(*this, TYPE_GOLD_NUGGET);
    }

    // The altar is made of two tiles, so this flag keeps the second half from angering the goddess
    // again.
    if (type == TYPE_ALTAR && gGame && !gGame->altarDestroyed) {
        Game& game = *gGame;
        const float soundX = gCamera ? gCamera->x : x;
        const float soundY = gCamera ? gCamera->y : y;
        PlaySoundAt("angry_kali.wav", soundX, soundY);
        game.altarDestroyed = 1;
        ShakeCamera(10, 5);
        game.kaliFavour -= 16;
        if (UserInterface* ui = game.userInterface) {
            ui->ShowMessage(game.GetString(L"IDS_KALI_ANGERED"));
            ui->SetMessageLine2(game.GetString(KaliLine2(game.kaliFavour)));
        }
        game.kaliAngerCount += 1;
        // The count is tested after the increment. From 1 it becomes 2 and chains the player; from
        // -1 it becomes 0, chains, and jumps to 3 so that later increments do not pass through 2.
        // From 0 or 2 nothing is chained.
        if (game.kaliAngerCount == 0 || game.kaliAngerCount == 2) {
            ChainPrimaryPlayer(game);
            if (game.kaliAngerCount == 0) game.kaliAngerCount = 3;
        }
        if (game.kaliFavour < 0) {
            const bool leftHalf = frame == 294;  // the atlas cell of the left half
            for (int i = 0; i < 8; ++i) {
                // Shifts the centre to the seam between the halves: a left half at x 10 and a
                // right half at x 11 both give 10.5.
                float sx = x + (leftHalf ? 0.5f : -0.5f);
                const int32_t c = static_cast<int32_t>(Draw(51));
                const float s = (NextRandom() & 1) ? 1.0f : -1.0f;
                // The offset is 1.0 to 1.5 up or down from a point 4 above the altar, so spiders
                // appear 2.5 to 3.0 or 5.0 to 5.5 above it, not in between.
                const float sy = y + 4.0f + s * (1.0f + Hundredths(c));
                const int32_t c2 = static_cast<int32_t>(Draw(51));
                const float s2 = (NextRandom() & 1) ? 1.0f : -1.0f;
                sx += s2 * Hundredths(c2);
                EntityActive* spider = CreateActive(sx, sy, TYPE_SPIDER);
                const int32_t wait = 50 + static_cast<int32_t>(Draw(51));
                const float vy = Hundredths(10 + static_cast<int32_t>(Draw(21)));
                const float vx = Hundredths(static_cast<int32_t>(Draw(41)) - 20);
                // Every draw for this spider is already taken, so skipping a failed one does not
                // disturb the numbers of the next.
                if (!spider) continue;
                spider->hanging = 0;
                spider->aiState = LEAPER_FALLEN;
                spider->counterA = wait;
                spider->velocityY = vy;
                spider->velocityX = vx;
            }
        }
    }
}

// The input is changed too, so repeated calls compound: a factor of 0.5 applied twice leaves a
// quarter of the original.
void ScaleLight(float light[4], float factor, float out[4]) {
    for (int i = 0; i < 4; ++i) {
        light[i] *= factor;
        out[i] = light[i];
    }
}
