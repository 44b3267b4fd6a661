// A monster's death: it is marked for removal, the kill is credited once, and
// it leaves remains, gore and drops by type, with the death sound and the
// boss consequences (arena unlocks, the hell boss's sealed exit). The
// EntityList never calls it for a monster that is merely removed, so a
// monster that leaves the world by its own behaviour leaves nothing behind.
#include "creatures/EntityMonster.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "game/EffectPresets.h"
#include "game/EntityExplosion.h"
#include "game/EntityFactory.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "level/EntityFloor.h"
#include "level/Level.h"

namespace {

// Die drives everything here: it marks the monster, settles the credit, sheds blood or bones, then
// runs GoreBeforeSound, the sound or explosion, DropsAfterSound and the hit burst. The queen and
// the fire frog leave that path early. The small helpers share one random stream, so the order and
// number of draws decide what later pieces and drops look like. Creation can fail, and each result
// is tested before it is used.
constexpr int32_t kGoreFrame = 22;
constexpr int32_t kBoneFrame = 3;
// MantrapRemains compares counterB with this value, so for a mantrap that field holds a type
// number and not a count.
constexpr int32_t kCalmShopkeeperEaten = TYPE_SHOPKEEPER;
constexpr int32_t kHandsFreed = 666;
constexpr int32_t kWormBabyFrenzy = 50;

uint32_t Draw() {
    return NextRandom();
}

// Random whole numbers become world units here: 50 gives 0.5 and 100 gives 1.0.
float Hundredths(uint32_t n) {
    return static_cast<float>(n) * 0.01f;
}

EntityActive* Create(float x, float y, int32_t type) {
    if (!gGame) return nullptr;
    Entity* e = gGame->CreateEntity(x, y, type, true);
    // Floor and background entities are refused because the cast below would be wrong for them.
    // Callers get null for those, for a failed creation and for a missing game, and must test for
    // it.
    if (!e || e->kind == KIND_FLOOR || e->kind == KIND_BACKGROUND) return nullptr;
    return static_cast<EntityActive*>(e);
}

// n pieces of frame f of a debris type; loose pieces are scattered around the
// centre, fixed ones are not.
void Gibs(const Entity& m, int n, int32_t frame, bool loose, int32_t type = TYPE_RUBBLE) {
    for (int i = 0; i < n; ++i) {
        // The size is 50 to 100 hundredths, used for both width and height, so a piece is between
        // half a unit and a full unit across.
        const int32_t size = static_cast<int32_t>(Draw() % 51u) + 50;
        EntityActive* piece = SpawnDebris(type, frame, m.x, m.y, size, size, 0.2f, 0.2f);
        // Fixed pieces stop here and spend no draws on an offset.
        if (!piece || !loose) continue;
        piece->x += RandomRange(-0.5f, 0.5f, 0.01f);
        piece->y += RandomRange(-0.5f, 0.5f, 0.01f);
    }
}

// Big pieces of a boss part: 150 hundredths, hitbox factors 0.5, scattered.
void BossPieces(const Entity& m, int n, int32_t frame) {
    for (int i = 0; i < n; ++i) {
        EntityActive* piece = SpawnDebris(TYPE_RUBBLE, frame, m.x, m.y, 150, 150, 0.5f, 0.5f);
        if (!piece) continue;
        piece->x += RandomRange(-0.5f, 0.5f, 0.01f);
        piece->y += RandomRange(-0.5f, 0.5f, 0.01f);
    }
}

// A rubble piece thrown by hand (bones and the hell boss's egg shell).
EntityActive* ThrownPiece(const Entity& m, float vx, float vy, int32_t frame, uint32_t sizeRange,
                          uint32_t sizeBase) {
    EntityActive* piece = Create(m.x, m.y, TYPE_RUBBLE);
    if (!piece) return nullptr;
    piece->velocityX = vx;
    piece->velocityY = vy;
    // The size runs from sizeBase to sizeBase + sizeRange - 1 hundredths, so 51 and 50 give 0.50
    // to 1.00. Height and width are drawn apart, so pieces are seldom square. sizeRange must not
    // be 0, as it is a divisor.
    piece->height = Hundredths(Draw() % sizeRange + sizeBase);
    piece->width = Hundredths(Draw() % sizeRange + sizeBase);
    // The hitbox is scaled from the drawn size, so these lines have to follow it. A piece 1.0 high
    // reaches 0.2 up and 0.625 down.
    piece->hitboxUp = 0.2f * piece->height;
    piece->hitboxDown = 0.625f * piece->height;
    piece->hitboxHalfWidth = 0.2f * piece->width;
    piece->touchesOthers = 0;
    // Pieces take the colour of the monster they came from; a caller that wants another colour
    // sets it after the return.
    for (int c = 0; c < 4; ++c) piece->tint[c] = m.tint[c];
    piece->SetFrame(frame);
    return piece;
}

void BonePieces(const Entity& m) {
    for (int i = 0; i < 4; ++i) {
        // The draw becomes a float before 20 is taken off, because an unsigned value would wrap
        // below zero. The result is -0.20 to 0.20 sideways, and the next line gives 0.20 to 0.30
        // upward.
        const float vx = (static_cast<float>(Draw() % 41u) - 20.0f) * 0.01f;
        const float vy = Hundredths(Draw() % 11u + 20u);
        ThrownPiece(m, vx, vy, kBoneFrame, 51u, 50u);
    }
}

EntityActive* ScatterDrop(const Entity& m, int32_t type) {
    // All four draws are taken into locals first. That fixes their order and spends the same
    // number whether or not the drop can be created.
    const float dx = RandomRange(-0.8f, 0.8f, 0.1f);
    const float dy = RandomRange(0.0f, 0.4f, 0.1f);
    const float vx = RandomRange(-0.1f, 0.1f, 0.01f);
    const float vy = RandomRange(0.1f, 0.2f, 0.01f);
    // y grows upward, so taking dy off places the drop level with the centre or up to 0.4 below
    // it.
    EntityActive* drop = Create(m.x + dx, m.y - dy, type);
    if (drop) {
        drop->velocityX = vx;
        drop->velocityY = vy;
    }
    return drop;
}

void RandomGem(const Entity& m) {
    static constexpr int32_t kGems[] = {TYPE_GEM_1600, TYPE_GEM_1200, TYPE_GEM_800};
    // The three gems are equally likely.
    const int32_t type = kGems[Draw() % 3u];
    // Seventeen steps of 0.1 are centred on the monster: a draw of 0 gives -0.8, 8 gives 0 and 16
    // gives +0.8.
    const float gx = m.x + static_cast<float>(Draw() % 17u) * 0.1f - 0.8f;
    const float gy = m.y - static_cast<float>(Draw() % 5u) * 0.1f;
    const float vx = Hundredths(Draw() % 21u) - 0.1f;
    const float vy = Hundredths(Draw() % 11u) + 0.1f;
    if (EntityActive* gem = Create(gx, gy, type)) {
        gem->velocityX = vx;
        gem->velocityY = vy;
    }
}

void Tossed(const Entity& m, int32_t type) {
    // The sideways speed is 0 to 0.10, never to the left, and the upward speed is 0.10 to 0.20.
    // The drop starts exactly at the monster's centre.
    const float vx = Hundredths(Draw() % 11u);
    const float vy = Hundredths(Draw() % 11u + 10u);
    if (EntityActive* drop = Create(m.x, m.y, type)) {
        drop->velocityX = vx;
        drop->velocityY = vy;
    }
}

// These types get three extra gore pieces and a set of bones in Die, on top of the blood or bones
// every type but the magma man goes through.
bool IsFleshyHumanoid(int32_t type) {
    switch (type) {
        case TYPE_CAVEMAN:
        case TYPE_DAMSEL:
        case TYPE_SHOPKEEPER:
        case TYPE_YETI:
        case TYPE_HAWKMAN:
        case TYPE_DEVIL:
        case TYPE_TIKIMAN:
        case TYPE_CROCMAN:
        case TYPE_BLACKKNIGHT:
            return true;
        default:
            return false;
    }
}

bool IsSummonedSkeleton(const Entity& m) {
    // castsLight is what tells a summoned skeleton from an ordinary one. Die gives no kill credit
    // and leaves no skull for a summoned one, so lighting an ordinary skeleton would change its
    // death.
    return m.type == TYPE_SKELETON && m.castsLight;
}

void AnubisRemains(EntityMonster& m) {
    // With a portal pending, the same eight points show summon effects in place of bone bursts,
    // and no sceptre is left.
    const bool portal = gGame && gGame->anubisPortalPending;
    static constexpr float kOffsets[8][2] = {{-0.25f, -0.25f}, {0.25f, -0.25f}, {-0.25f, 0.25f},
                                             {0.25f, 0.25f},   {-0.5f, -0.5f},  {0.5f, -0.5f},
                                             {-0.5f, 0.5f},    {0.5f, 0.5f}};
    for (const auto& o : kOffsets) {
        if (portal)
            SpawnSummonEffect(m.x + o[0], m.y + o[1]);
        else
            SpawnBoneBurst(m.x + o[0], m.y + o[1]);
    }
    SpawnMonsterSacrificeEffect(&m);
    if (!portal) Create(m.x, m.y, TYPE_SCEPTRE);
}

void GiantSpiderRemains(const Entity& m) {
    Gibs(m, 3, 56, true);
    Gibs(m, 3, 57, true);
    // The paste lands anywhere from 0.8 left to 0.8 right and up to 0.4 below the centre, the same
    // spread as the two gems that follow.
    const float px = m.x + static_cast<float>(Draw() % 17u) * 0.1f - 0.8f;
    const float py = m.y - static_cast<float>(Draw() % 5u) * 0.1f;
    const float vx = Hundredths(Draw() % 11u);
    const float vy = Hundredths(Draw() % 11u + 10u);
    if (EntityActive* paste = Create(px, py, TYPE_PASTE)) {
        paste->velocityX = vx;
        paste->velocityY = vy;
    }
    RandomGem(m);
    RandomGem(m);
}

void JawsRemains(const Entity& m) {
    Gibs(m, 5, kGoreFrame, true);
    Gibs(m, 5, 37, true);
    // In the cemetery the idol shows as the golden head.
    EntityActive* idol = ScatterDrop(m, TYPE_IDOL);
    if (idol && gGame && gGame->restlessDead) idol->SetFrame(13);
    static constexpr int32_t kLoot[] = {TYPE_GEM_1600, TYPE_GEM_1200, TYPE_GEM_800, TYPE_CRATE};
    // Each of the three picks is made afresh from four types, so the same loot can come up more
    // than once and a crate has one chance in four each time.
    for (int i = 0; i < 3; ++i) ScatterDrop(m, kLoot[Draw() % 4u]);
}

void GreenKnightRemains(const Entity& m) {
    Gibs(m, 5, 38, true);
    // The armour breaks off the man inside.
    const float vx = (static_cast<float>(Draw() % 15u) - 7.0f) * 0.01f;
    const float vy = Hundredths(Draw() % 11u + 10u);
    if (EntityActive* man = Create(m.x, m.y, TYPE_CAVEMAN)) {
        // The man starts out stunned, with 200 on his stun timer, and is tossed up by 0.10 to
        // 0.20.
        man->stunned = 1;
        man->stunTimer = 200;
        man->velocityX = vx;
        man->velocityY = vy;
    }
}

void MantrapRemains(const EntityMonster& m) {
    for (int i = 0; i < 5; ++i) SpawnDebris(TYPE_FLUTTER_BIT, -1, m.x, m.y, 100, 100, 0.2f, 0.2f);
    Gibs(m, 4, 20, false);
    // The shopkeeper count is lowered only for a mantrap whose counterB holds the shopkeeper type.
    if (m.counterB == kCalmShopkeeperEaten && gGame && gGame->entityList)
        --gGame->entityList->angryShopkeepers;
}

void WormEggRemains(const Entity& m) {
    Gibs(m, 4, 30, false);
    for (int side = 0; side < 2; ++side) {
        if (EntityActive* baby = Create(m.x, m.y, TYPE_WORMBABY)) {
            // The two babies start on the same spot and face opposite ways, the first left and the
            // second right.
            baby->facingLeft = side == 0 ? 1 : 0;
            baby->counterA = kWormBabyFrenzy;
        }
    }
    // The remainder is 0 to 3, so one egg in four holds no critters.
    const uint32_t critters = Draw() % 4u;
    for (uint32_t i = 0; i < critters; ++i) Tossed(m, TYPE_CRITTER_1068);
}

void KingYamaRemains(EntityMonster& m) {
    // The head breaks in one of two ways: in the eggplant state into twelve tinted shell pieces,
    // otherwise into three big boss pieces. What follows for the exit, the journal and the hands
    // is the same for both.
    if (m.aiState == YAMA_HEAD_EGGPLANT) {
        for (int i = 0; i < 12; ++i) {
            const float vx = (static_cast<float>(Draw() % 21u) - 10.0f) * 0.01f;
            const float vy = Hundredths(Draw() % 11u + 10u);
            EntityActive* shell =
                i < 4 ? ThrownPiece(m, vx, vy, 58, 151u, 150u) : ThrownPiece(m, vx, vy, 58, 51u, 50u);
            if (!shell) continue;
            // This replaces the tint ThrownPiece copied from the head.
            const float tint[4] = {0.5f, 0.15f, 0.9f, 1.0f};
            for (int c = 0; c < 4; ++c) shell->tint[c] = tint[c];
            shell->x += RandomRange(-0.5f, 0.5f, 0.01f);
            shell->y += RandomRange(-0.5f, 0.5f, 0.01f);
        }
    } else {
        BossPieces(m, 2, 51);
        BossPieces(m, 1, 52);
    }
    if (!gGame) return;
    if (gGame->level) {
        EntityFloor* door = AsFloorTile(gGame->level->GetTileAt(gGame->level->exitX, gGame->level->exitY));
        // A door that is already open is left as it is. One opened here also starts hidden and
        // fully transparent.
        if (door && !door->doorOpen) {
            door->doorOpen = 1;
            door->alpha = 0.0f;
            door->hidden = 1;
        }
    }
    if (gGame->state != STATE_DEATHMATCH && gGame->state != STATE_GAMEOVER && gGame->userInterface) {
        // The notice and the sync depend on MarkJournalEntry returning true, and neither comes in
        // a deathmatch or once the game is over.
        if (gGame->userInterface->MarkJournalEntry(TYPE_KINGYAMA, JOURNAL_MONSTERS, true)) {
            gGame->userInterface->ShowNotification(gGame->GetString(L"IDS_JOURNAL_ENTRY_ADDED"), 0);
            gGame->SyncJournalFlags();
        }
    }
    if (gGame->soundSystem) gGame->soundSystem->PlaySoundAtListener("secret.wav");
    if (EntityList* list = gGame->entityList)
        for (int32_t i = 0; i < list->count; ++i)
            if (Entity* e = list->entities[i]; e && e->type == TYPE_KINGYAMA_HAND)
                static_cast<EntityActive*>(e)->value = kHandsFreed;
}

void KingYamaHandRemains(EntityMonster& m) {
    BossPieces(m, 5, 53);
    if (!gGame || !gGame->entityList) return;
    EntityList& list = *gGame->entityList;
    int hands = 0;
    EntityActive* head = nullptr;
    EntityActive* otherHand = nullptr;
    for (int32_t i = 0; i < list.count; ++i) {
        Entity* e = list.entities[i];
        if (!e) continue;
        if (e->type == TYPE_KINGYAMA_HAND) {
            // The dying hand is only marked for removal and can still be in the list, so a count
            // of 1 means this hand alone.
            ++hands;
            if (e != &m) otherHand = static_cast<EntityActive*>(e);
        } else if (e->type == TYPE_KINGYAMA) {
            head = static_cast<EntityActive*>(e);
        }
    }
    // The loss of a hand matters only while the head is still without physics and not in its
    // eggplant state. With no head in the list there is nobody to react.
    if (!head || head->physicsEnabled || head->aiState == YAMA_HEAD_EGGPLANT) return;
    // The last hand gone, the head comes out of the wall; with a hand left it
    // starts summoning after a while.
    if (hands <= 1) {
        if (head->kind == KIND_MONSTER) static_cast<EntityMonster*>(head)->StartKingYamaFaceoff();
        return;
    }
    head->aiState = YAMA_HEAD_WAIT_IMP;
    head->counterA = 200;
    if (otherHand) {
        // The item's holder is cleared only if it still points back at this hand, so an item
        // someone else has taken keeps its new holder.
        if (otherHand->heldItem && otherHand->heldItem->holder == otherHand)
            otherHand->heldItem->holder = nullptr;
        otherHand->heldItem = nullptr;
        // A hand caught rising is halted and sent home at 0.03; hands in other states go on as
        // they were.
        if (otherHand->aiState == YAMA_HAND_RISE) {
            otherHand->aiState = YAMA_HAND_HOME;
            otherHand->walkSpeed = 0.03f;
            otherHand->velocityX = 0.0f;
            otherHand->velocityY = 0.0f;
        }
    }
}

void AlienQueenBody(EntityMonster& m) {
    // The gore, the gems and the removal of the eye happen once. The lines below set both flags
    // the other way, and they must, because pendingRemoval is cleared again and so does not stop a
    // second call of Die.
    if (!m.indestructible && m.touchesOthers) {
        for (int i = 0; i < 10; ++i) {
            const int32_t size = static_cast<int32_t>(Draw() % 51u) + 50;
            EntityActive* piece = SpawnDebris(TYPE_RUBBLE, kGoreFrame, m.x, m.y, size, size, 0.2f, 0.2f);
            // The offsets are drawn before the piece is tested, so a failed piece uses up as many
            // numbers as a created one.
            const float dx = Hundredths(Draw() % 301u) - 1.5f;
            const float dy = Hundredths(Draw() % 301u) - 1.5f;
            if (piece) piece->x += dx, piece->y += dy;
        }
        for (int i = 0; i < 10; ++i) {
            const int32_t size = static_cast<int32_t>(Draw() % 51u) + 50;
            EntityActive* piece = SpawnDebris(TYPE_RUBBLE, 26, m.x, m.y, size, size, 0.2f, 0.2f);
            const float dx = Hundredths(Draw() % 200u) - 1.5f;
            const float dy = Hundredths(Draw() % 301u) - 1.5f;
            if (piece) piece->x += dx, piece->y += dy;
        }
        for (int i = 0; i < 9; ++i) RandomGem(m);
        if (gGame && gGame->entityList) {
            EntityList& list = *gGame->entityList;
            for (int32_t i = 0; i < list.count; ++i) {
                if (list.entities[i] && list.entities[i]->type == TYPE_ALIEN_QUEEN_EYE) {
                    list.entities[i]->pendingRemoval = 1;
                    // Only the first eye found in the list is removed.
                    break;
                }
            }
        }
    }
    // The queen stays as a lasting, harmless body.
    m.depth = m.baseDepth = 23.5f;
    // This takes back the mark Die has just set, which is what keeps the body in the world.
    m.pendingRemoval = 0;
    m.indestructible = 1;
    m.harmless = 1;
    m.isPickable = 0;
    m.touchesOthers = 0;
    // The test lets the animation start once; a repeated call would otherwise restart it.
    if (m.animation != 9) {
        m.SetAnimation(9);
        m.animDone = 0;
    }
}

// The rows of the drop table that come before the death sound; false when
// the death ends there.
bool GoreBeforeSound(EntityMonster& m) {
    switch (m.type) {
        case TYPE_ALIENTANK:
            Gibs(m, 5, 32, true);
            break;
        case TYPE_ANUBIS:
        case TYPE_ANUBISII:
            AnubisRemains(m);
            break;
        case TYPE_CELL:
            Gibs(m, 4, 30, false);
            break;
        case TYPE_FIREFROG:
            // Die returns at once on false, so a fire frog has no death sound, later drops or hit
            // burst, though its blood has already been shed.
            return false;
        case TYPE_GIANTSPIDER:
            GiantSpiderRemains(m);
            break;
        case TYPE_QUEENBEE:
            Gibs(m, 5, 60, true);
            for (int i = 0; i < 2; ++i) SpawnDebris(TYPE_FLUTTER_BIT, 61, m.x, m.y, 100, 100, 0.2f, 0.2f);
            ScatterDrop(m, TYPE_ROYALJELLY);
            break;
        case TYPE_MAMMOTH:
            Gibs(m, 5, kGoreFrame, true);
            Gibs(m, 5, 23, true);
            // One mammoth in ten leaves the freeze ray and the others a gem. The type is drawn
            // before the draws ScatterDrop makes for place and speed.
            ScatterDrop(m, Draw() % 10u == 0 ? TYPE_FREEZERAY : TYPE_GEM_1200);
            break;
        case TYPE_JAWS:
            JawsRemains(m);
            break;
        case TYPE_GREENKNIGHT:
            GreenKnightRemains(m);
            break;
        case TYPE_MANTRAP:
            MantrapRemains(m);
            break;
        case TYPE_MUMMY:
            Gibs(m, 5, 3, true);
            Gibs(m, 5, 5, true);
            // The type argument turns these eight from rubble into flutter bits.
            Gibs(m, 8, 25, true, TYPE_FLUTTER_BIT);
            ScatterDrop(m, TYPE_GEM_1600);
            ScatterDrop(m, TYPE_GEM_1600);
            break;
        case TYPE_GIANTFROG:
            Gibs(m, 5, kGoreFrame, true);
            Gibs(m, 5, 24, true);
            // The chance of the shoes is one in three.
            ScatterDrop(m, Draw() % 3u == 0 ? TYPE_SPRINGSHOES : TYPE_GEM_800);
            break;
        case TYPE_SCORPION:
            Gibs(m, 2, 27, false);
            Gibs(m, 2, 28, false);
            break;
        case TYPE_SCORPIONFLY:
            Gibs(m, 4, 29, false);
            break;
        case TYPE_SNAIL:
            Gibs(m, 4, 21, false);
            break;
        default:
            break;
    }
    return true;
}

// These rows run after the sound, so the king's door, journal and hand changes follow it too. A
// type should have its remains in this switch or in GoreBeforeSound, since Die runs both and would
// drop them twice.
void DropsAfterSound(EntityMonster& m) {
    switch (m.type) {
        case TYPE_VAMPIRE:
            Tossed(m, TYPE_CAPE);
            break;
        case TYPE_VLAD:
            Tossed(m, TYPE_VLADSWINGS);
            break;
        case TYPE_WORMEGG:
            WormEggRemains(m);
            break;
        case TYPE_YETIKING:
            Gibs(m, 5, kGoreFrame, true);
            Gibs(m, 5, 23, true);
            ScatterDrop(m, TYPE_COMPASS);
            ScatterDrop(m, TYPE_ROPEPILE);
            ScatterDrop(m, TYPE_SPIKESHOES);
            break;
        case TYPE_HORSEHEAD:
            Gibs(m, 5, kGoreFrame, true);
            Gibs(m, 5, 49, true);
            ScatterDrop(m, TYPE_BOMBBOX);
            break;
        case TYPE_OXFACE:
            Gibs(m, 5, kGoreFrame, true);
            Gibs(m, 5, 50, true);
            ScatterDrop(m, TYPE_BOMBBOX);
            break;
        case TYPE_KINGYAMA:
            KingYamaRemains(m);
            break;
        case TYPE_KINGYAMA_HAND:
            KingYamaHandRemains(m);
            break;
        default:
            break;
    }
}

}  // namespace

// Null is a meaningful answer: Die then sets off an explosion instead of playing a sound. Types
// without a case of their own get the splat.
const char* EntityMonster::DeathSound(int32_t type) {
    switch (type) {
        case TYPE_UFO:
        case TYPE_TURRET:
            return nullptr;  // they explode instead
        case TYPE_SKELETON:
        case TYPE_JIANGSHI:
        case TYPE_VAMPIRE:
            return "bone_shatter.wav";
        case TYPE_GREENKNIGHT:
            return "armor_break.wav";
        default:
            return "splat.wav";
    }
}

void EntityMonster::Die() {
    // A monster already marked has either died or is leaving, so a second call has no effect. The
    // queen is the exception, as her mark is taken back.
    if (pendingRemoval) return;
    pendingRemoval = 1;
    if (!IsSummonedSkeleton(*this) && creditedPlayer >= 0 && creditedPlayer < kMaxPlayers && !IsCritter()) {
        // killCounted keeps a monster that can pass through here twice, such as the queen's body,
        // from being recorded again.
        if (!killCounted && gGame) gGame->RecordKill(creditedPlayer, type);
        killCounted = 1;
    }
    // This has to stay above the queen's early return, or her death would not be noted.
    if ((type == TYPE_JAWS || type == TYPE_YETIKING || type == TYPE_ALIENQUEEN) && gGame &&
        gGame->userInterface)
        gGame->userInterface->NoteArenaMonster(type);
    if (type != TYPE_MAGMAMAN) {
        // The magma man sheds nothing, bloodless types leave bones, the scarab leaves dust and the
        // rest bleed. Only an ordinary skeleton adds a skull, which is made not fragile.
        if (IsBloodless()) {
            BonePieces(*this);
            if (type == TYPE_SKELETON && !IsSummonedSkeleton(*this)) {
                const float vx = RandomRange(-0.08f, 0.08f, 0.001f);
                const float vy = RandomRange(0.04f, 0.08f, 0.001f);
                if (EntityActive* skull = Create(x, y, TYPE_BONE)) {
                    skull->velocityX = vx;
                    skull->velocityY = vy;
                    skull->isFragile = 0;
                }
            }
        } else if (type == TYPE_SCARAB) {
            SpawnSmallDust(x, y);
        } else {
            SpawnBloodDrops(3, x, y);
        }
    }
    if (IsFleshyHumanoid(type)) {
        for (int i = 0; i < 3; ++i) {
            const int32_t size = static_cast<int32_t>(Draw() % 41u) + 50;
            EntityActive* piece = SpawnDebris(TYPE_RUBBLE, kGoreFrame, x, y, size, size, 0.2f, 0.2f);
            const float dx = Hundredths(Draw() % 101u) - 0.5f;
            const float dy = Hundredths(Draw() % 101u) - 0.5f;
            if (piece) piece->x += dx, piece->y += dy;
        }
        BonePieces(*this);
    }
    if (type == TYPE_ALIENLORD) {
        Gibs(*this, 5, kGoreFrame, true);
        Gibs(*this, 5, 26, true);
        for (int i = 0; i < 3; ++i) RandomGem(*this);
    }
    // The queen's body handles her whole death, so the sound, the drops and the hit burst below
    // are skipped.
    if (type == TYPE_ALIENQUEEN) {
        AlienQueenBody(*this);
        return;
    }
    if (!GoreBeforeSound(*this)) return;
    if (const char* sound = DeathSound(type))
        PlaySound(sound);
    else if (gGame)
        CreateExplosion(*gGame, x, y, creditedPlayer, type);
    DropsAfterSound(*this);
    SpawnHitBurst(x, y, this);
}
