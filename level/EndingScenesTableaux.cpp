// The three scripted tableaux after a won run, placed around the camera rather
// than read from a grid: the volcano that throws the players out, the desert
// outside with the treasure falling from the sky, and the closing scene in
// which two carriers take the treasure away during the credits. A run that
// ended in hell (levels 17..20) tints every scene and adds stars, clouds and
// the extra figure.
#include "creatures/MonsterStates.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/EffectPresets.h"
#include "game/Entity.h"
#include "game/EntityActive.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/EntityBackground.h"
#include "level/Level.h"
#include "level/LevelGenerateSupport.h"

using namespace levelgen;

namespace {

constexpr int kStars = 20;
constexpr int kFloorBlocks = 20;
// The hell and volcano scenes do not use types of their own for these pictures. Retexture looks
// the record up by its number and puts it on a piece that was created as an ordinary desert sky.
constexpr int32_t kHellSkyTexture = 269;
constexpr int32_t kVolcanoTexture = 417;
constexpr int32_t kWhiteCharacterSkin = 54;
constexpr int32_t kFigureFrame = 135;
constexpr int32_t kHellFigureFrame = 237;
constexpr int32_t kHellTreasureFrame = 3;
// Stages handed to the thrown figures. Players count up from 80 in steps of 10, so three players
// get 80, 90 and 100. Up to twelve figures stay below the fixed 200 and 210 that follow them.
constexpr int32_t kFirstLaunch = 80;
constexpr int32_t kLaunchSpacing = 10;
constexpr int32_t kFixedLaunch = 200;
constexpr int32_t kWhiteFigureLaunch = 210;

using Tint = float[3];
// Hell tints, strongest in blue and darker with distance: figures and foreground first, then near
// dunes, far dunes and the horizon. TintInHell applies them, so outside hell they have no effect.
constexpr Tint kFigureTint = {0.6f, 0.6f, 0.9f};
constexpr Tint kBright = {1.2f, 1.2f, 1.2f};
constexpr Tint kNearDunes = {0.5f, 0.5f, 0.8f};
constexpr Tint kFarDunes = {0.3f, 0.3f, 0.6f};
constexpr Tint kHorizon = {0.2f, 0.2f, 0.4f};

// Snapshot of the camera centre and the hell flag, taken once at the start of a scene so that its
// pieces are placed around the same point. Without a camera the centre stays at 0, 0.
struct Anchor {
    float cx = 0.0f, cy = 0.0f;
    bool hell = false;
};

Anchor CameraAnchor() {
    Anchor a;
    if (gCamera) {
        a.cx = gCamera->x;
        a.cy = gCamera->y;
    }
    a.hell = levelctx::InHell();
    return a;
}

// Accepts null, so the result of Piece or Add can be passed straight in even when creation failed.
// Outside hell the entity keeps whatever tint it has.
void TintInHell(const Anchor& a, Entity* e, const Tint& t) {
    if (!a.hell || !e) return;
    e->tint[0] = t[0];
    e->tint[1] = t[1];
    e->tint[2] = t[2];
    e->tint[3] = 1.0f;
}

// A draw of the jitter k: -k..k.
float Jitter(int k) {
    // The cast to a signed type comes before the subtraction so that low draws turn negative.
    // Jitter(2) draws 0 to 4 and returns -2 to 2.
    return static_cast<float>(static_cast<int32_t>(Draw(2 * k + 1)) - k);
}

// A backdrop piece of the tableau: appended, sized, framed, at its depth and
// scroll slot. Null when the list is full.
Entity* Piece(Level& level, int32_t type, float x, float y, float w, float h, int32_t frame, float depth,
              int32_t slot) {
    Entity* piece = AddDecoration(level, x, y, type, frame, w, h, depth);
    // The cast also yields null for a null piece, so a full list needs no separate test before the
    // slot is set.
    if (auto* background = dynamic_cast<EntityBackground*>(piece)) background->slot = slot;
    return piece;
}

// Gives an entity another texture record (none when it is not registered) and
// shows the frame again from it.
void Retexture(Entity* e, int32_t record, int32_t frame) {
    if (!e || !gGame || !gGame->textureManager) return;
    e->texture = gGame->textureManager->FindById(record);
    e->SetFrame(frame);
}

// Depth 30 puts the sky behind the other pieces of these scenes, whose depths end at 29. In hell
// the same frame number is shown from the hell sheet and brightened.
void AddSky(Level& level, const Anchor& a, float y) {
    constexpr int32_t kSkyFrame = 2;
    Entity* sky = Piece(level, TYPE_BG_DESERT_SKY, a.cx, y, 21.0f, 21.0f, kSkyFrame, 30.0f, 0);
    if (!a.hell || !sky) return;
    Retexture(sky, kHellSkyTexture, kSkyFrame);
    TintInHell(a, sky, kBright);
}

// Stars spread 16 tiles to either side and from 0.4 below to 8 above the camera centre. The hell
// test comes first, so a normal ending uses up no random numbers here.
void AddStarField(const Anchor& a) {
    if (!a.hell) return;
    for (int i = 0; i < kStars; ++i) {
        const float x = a.cx + RandomRange(-16.0f, 16.0f, 0.01f);
        const float y = a.cy + RandomRange(-0.4f, 8.0f, 0.01f);
        Add(x, y, TYPE_ENDING_STAR);
    }
}

// The kind tag decides whether the static cast is valid; a null entity or another kind gives null,
// which the callers test.
EntityItem* AsItem(Entity* e) {
    return e && e->kind == KIND_ITEM ? static_cast<EntityItem*>(e) : nullptr;
}
EntityActive* AsActiveEntity(Entity* e) {
    return e && e->kind >= KIND_ACTIVE && e->kind != KIND_BACKGROUND && e->kind != KIND_FLOOR
               ? static_cast<EntityActive*>(e)
               : nullptr;
}

// A drop shadow that follows its figure by itself.
void AddShadow(EntityActive* figure) {
    // The starting position has nothing to do with the figure. The partner pointer is what ties
    // the shadow to it, so the figure must exist before this call.
    if (!figure) return;
    if (EntityItem* shadow = AsItem(Add(0.0f, 102.0f, TYPE_SHADOW))) shadow->partner = figure;
}

// A player slot that takes part: ready in the character select and alive.
bool TakesPart(int slot) {
    // The slot must be below kMaxPlayers, as it indexes both arrays directly. A true result also
    // means gGame is set, which callers rely on when they read the player records afterwards.
    if (!gGame || !gGame->userInterface) return false;
    return gGame->userInterface->charSlots[slot].ready && gGame->playerRecords[slot].health > 0;
}

TextureRecord* SkinOfSlot(int slot) {
    if (!gGame || !gGame->textureManager || !gGame->userInterface) return nullptr;
    const int32_t character = gGame->userInterface->charSlots[slot].character;
    // The character number is checked before it indexes skinIds. With no valid character the
    // result is null, and the caller stores that as the figure's texture.
    if (character < 0 || character >= kCharacterCount) return nullptr;
    return gGame->textureManager->FindById(gGame->textureManager->skinIds[character]);
}

bool WhiteCharacterMissing() {
    // False without a game, so code behind a true result may use gGame without testing it again.
    return gGame && !gGame->whiteCharacterChosen;
}

// The treasure of the outdoor and closing scenes, in the list of entities that
// collide like tiles (while it has room) and with its shadow.
EntityActive* AddTreasure(Level& level, const Anchor& a, float x, float y) {
    // The shadow is left to the callers, which pass the returned entity to AddShadow. Null means
    // that the entity could not be created or was not of an active kind.
    EntityActive* treasure = AsActiveEntity(Add(x, y, TYPE_COIN_FOUNTAIN));
    if (!treasure) return nullptr;
    level.AddTileLikeEntity(treasure);
    if (a.hell) {
        TintInHell(a, treasure, kFigureTint);
        treasure->SetFrame(kHellTreasureFrame);
    }
    return treasure;
}

// The white character's figure that rides on the treasure in hell when nobody
// played that character.
void AddWhiteFigureItem(const Anchor& a, float x, float y) {
    if (!a.hell || !WhiteCharacterMissing()) return;
    TintInHell(a, Add(x, y, TYPE_WHITE_FIGURE), kFigureTint);
}

}  // namespace

// Builds the backdrop first, then the figures. The thrown figures start at the same point, 4 tiles
// right of the camera, so their stage values alone keep the launches apart.
void Level::BuildEndingVolcanoScene() {
    const Anchor a = CameraAnchor();
    AddSky(*this, a, a.cy + 4.0f);
    AddStarField(a);
    {
        const int32_t frame = a.hell ? 1 : 0;
        // The piece is created with the desert sky type and then given the volcano sheet. Depth 24
        // places it in front of the sky at 30, and hell uses the second frame.
        Entity* volcano = Piece(*this, TYPE_BG_DESERT_SKY, a.cx + 4.0f, a.cy, 12.0f, 12.0f, frame, 24.0f, 0);
        Retexture(volcano, kVolcanoTexture, frame);
        TintInHell(a, volcano, kBright);
    }
    SpawnVolcanoSceneEffect(a.cx + 4.0f, a.cy);

    // One figure per surviving player, thrown out 10 steps apart in slot order.
    int32_t launch = kFirstLaunch;
    for (int slot = 0; slot < kMaxPlayers; ++slot) {
        if (!TakesPart(slot)) continue;
        EntityItem* figure = AsItem(Add(a.cx + 4.0f, a.cy, TYPE_VOLCANO_SHOT));
        if (!figure) continue;
        figure->stage = launch;
        // Advanced after a figure has been created, so skipped slots leave no gap: if slots 0 and
        // 2 take part, they get 80 and 90.
        launch += kLaunchSpacing;
        figure->texture = SkinOfSlot(slot);
        figure->SetAnimationFrame(kFigureFrame);
    }
    // One more figure is thrown whoever survived, at the fixed stage 200. In hell it differs by
    // its frame.
    if (EntityItem* last = AsItem(Add(a.cx + 4.0f, a.cy, TYPE_VOLCANO_SHOT))) {
        last->stage = kFixedLaunch;
        if (a.hell) last->SetFrame(kHellFigureFrame);
    }
    if (a.hell && WhiteCharacterMissing()) {
        if (EntityItem* white = AsItem(Add(a.cx + 4.0f, a.cy, TYPE_VOLCANO_SHOT))) {
            white->texture =
                gGame->textureManager ? gGame->textureManager->FindById(kWhiteCharacterSkin) : nullptr;
            white->SetAnimationFrame(kFigureFrame);
            white->stage = kWhiteFigureLaunch;
        }
    }
}

// Places what the players touch first, the treasure and the floor, and then the scenery, with
// stars and sky at the end. The scenery goes through Piece, which can return null, so the code
// after it tolerates missing pieces.
void Level::BuildEndingOutsideScene() {
    const Anchor a = CameraAnchor();
    const float cx = a.cx, cy = a.cy;
    entranceX = cx - 4.0f;
    entranceY = cy + 10.0f;

    // The treasure starts 40 tiles above the view and falls into it.
    if (EntityActive* treasure = AddTreasure(*this, a, cx + 4.0f, cy + 40.0f)) AddShadow(treasure);
    // Shares the treasure's column but starts 5 tiles above it, so the two do not begin inside
    // each other.
    AddWhiteFigureItem(a, cx + 4.0f, cy + 45.0f);

    // An invisible floor for the players and the treasure to land on.
    for (int j = 0; j < kFloorBlocks; ++j) {
        // Block centres run from cx - 9.5 to cx + 9.5, one tile apart, which makes an unbroken row
        // 20 tiles wide. Without noGravity the blocks could drop away before anything lands on
        // them.
        if (EntityActive* block =
                AsActiveEntity(Add(cx - 9.5f + static_cast<float>(j), cy - 5.0f, TYPE_PUSH_BLOCK))) {
            block->noGravity = 1;
            block->hidden = 1;
        }
    }

    // Two strips 15 wide, centred at cx - 7.5 and cx + 7.5, meet at the camera and cover 15 tiles
    // to each side. The next layer sits 2 tiles higher and one step deeper.
    for (int k = 0; k < 2; ++k)
        TintInHell(a,
                   Piece(*this, TYPE_BG_DESERT, cx - 7.5f + 15.0f * k, cy - 5.0f, 15.0f, 3.75f, 3, 25.0f, 0),
                   kNearDunes);
    for (int k = 0; k < 2; ++k)
        TintInHell(a,
                   Piece(*this, TYPE_BG_DESERT, cx - 7.5f + 15.0f * k, cy - 3.0f, 15.0f, 3.75f, 2, 26.0f, 0),
                   kFarDunes);
    // Width and height grow together: draws of 0, 1 and 2 give 7 by 3.5, 7.7 by 3.85 and 8.4 by
    // 4.2. Depth 25.2 puts the formations between the dune strips at 25 and 26, just behind the
    // trees at 25.1.
    for (int k = 0; k < 3; ++k) {
        const float y = cy - 3.0f + 0.1f * static_cast<float>(NextRandom() & 3);
        const float grow = static_cast<float>(Draw(3));
        const int32_t frame = static_cast<int32_t>(NextRandom() & 3);
        Entity* p = Piece(*this, TYPE_BG_DESERT_FORMATION, cx - 7.5f + 10.0f * k, y, 7.0f + 0.7f * grow,
                          3.5f + 0.35f * grow, frame, 25.2f, 4);
        if (p) p->x += Jitter(2);
        TintInHell(a, p, kFarDunes);
    }
    for (int k = 0; k < 6; ++k) {
        const float y = cy - 3.0f + 0.1f * static_cast<float>(NextRandom() & 3);
        const int32_t frame = 4 + static_cast<int32_t>(NextRandom() & 1);
        Entity* p = Piece(*this, TYPE_BG_DESERT_TREES, cx - 7.5f + 7.5f * k, y, 2.5f, 5.0f, frame, 25.1f, 5);
        // Drawn before the null test, so the mirror choice uses a random number even when the
        // piece is missing. The jitter below is drawn for existing pieces alone.
        const bool mirrored = (NextRandom() & 1) == 0;
        if (p) {
            p->facingLeft = mirrored ? 1 : 0;
            p->x += Jitter(2);
        }
        TintInHell(a, p, kFarDunes);
    }
    for (int k = 0; k < 2; ++k)
        TintInHell(a,
                   Piece(*this, TYPE_BG_DESERT, cx - 7.5f + 15.0f * k, cy - 1.0f, 15.0f, 3.75f, 1, 29.0f, 0),
                   kHorizon);
    // The count is tested before each pass, so a full list ends the loop and no further random
    // numbers are drawn for trees that could not be added.
    for (int k = 0; k < 4 && decorationCount < kMaxDecorations; ++k) {
        const float y = cy - 1.5f - 0.1f * static_cast<float>(NextRandom() & 3);
        const int32_t frame = static_cast<int32_t>(Draw(3));
        Entity* p = Piece(*this, TYPE_BG_DESERT_TREES, cx - 7.5f + 11.0f * k, y, 3.5f, 7.0f, frame, 24.0f, 3);
        const bool mirrored = (NextRandom() & 1) == 0;
        if (p) {
            p->facingLeft = mirrored ? 1 : 0;
            p->x += Jitter(3);
        }
        TintInHell(a, p, kNearDunes);
    }
    // Depth 12.5 is the nearest of the scene, shared with the mounds below, so these pieces stand
    // in front of the dunes and trees.
    for (int k = 0; k < 3 && decorationCount < kMaxDecorations; ++k) {
        const int32_t frame = static_cast<int32_t>(NextRandom() & 1);
        Entity* p =
            Piece(*this, TYPE_BG_DESERT_TREES, cx - 7.5f + 8.0f * k, cy - 3.0f, 4.5f, 8.5f, frame, 12.5f, 6);
        if (p) p->x += Jitter(1);
        TintInHell(a, p, kFigureTint);
    }
    for (int k = 0; k < 4 && decorationCount < kMaxDecorations; ++k) {
        const float y = cy - 5.5f + 0.1f * static_cast<float>(Draw(5));
        const int32_t frame = 4 + static_cast<int32_t>(NextRandom() & 1);
        Entity* p = Piece(*this, TYPE_BG_DESERT_MOUND, cx - 7.5f + 10.0f * k, y, 8.0f, 4.0f, frame, 12.5f, 7);
        if (p) p->x += Jitter(1);
        TintInHell(a, p, kFigureTint);
    }
    AddStarField(a);
    AddSky(*this, a, cy + 7.0f);
}

// Most of the cast starts to the right of the camera, spaced by the number of followers. The
// treasure comes after the carriers because it stores a pointer to the second one.
void Level::BuildEndingTreasureScene() {
    const Anchor a = CameraAnchor();
    const float cx = a.cx, cy = a.cy;
    entranceX = cx - 4.0f;
    entranceY = cy + 10.0f;

    if (EntityActive* walker = AsActiveEntity(Add(cx + 13.0f, cy - 4.0f, TYPE_CUTSCENE_WALKER))) {
        walker->noGravity = 1;
        TintInHell(a, walker, kFigureTint);
        AddShadow(walker);
    }
    // The carriers stand behind the players who walk in with the leader.
    int followers = 0;
    // TakesPart is tested first, which guarantees gGame for the leader check. With a leader and
    // two others the count is 2, so b is cx + 15, the carriers stand at cx + 17.5 and cx + 18.5,
    // and the treasure at cx + 18 between them.
    for (int slot = 0; slot < kMaxPlayers; ++slot)
        if (TakesPart(slot) && !gGame->playerRecords[slot].isLeader) ++followers;
    const float b = cx + 13.0f + static_cast<float>(followers);
    EntityActive* carriers[2] = {};
    for (int i = 0; i < 2; ++i) {
        EntityActive* carrier =
            AsActiveEntity(Add(b + 2.5f + static_cast<float>(i), cy - 4.5f, TYPE_CAVEMAN));
        carriers[i] = carrier;
        if (!carrier) continue;
        // The carrier state replaces the caveman's normal behaviour. With gravity and level
        // collision switched off, nothing in the level pushes the carriers off their height.
        carrier->aiState = CAVEMAN_CARRIER;
        carrier->noGravity = 1;
        carrier->collidesWithLevel = 0;
        AddShadow(carrier);
        TintInHell(a, carrier, kFigureTint);
    }
    if (EntityActive* treasure = AddTreasure(*this, a, b + 3.0f, cy - 2.25f)) {
        // The partner is null when the second carrier could not be created, so code that follows
        // this link must allow for that.
        if (EntityItem* item = AsItem(treasure)) item->partner = carriers[1];
        AddShadow(treasure);
        AddWhiteFigureItem(a, treasure->x, treasure->y + 1.5f);
    }

    // Strips are 15.05 wide but 15.045 apart, so neighbours overlap by 0.005 and no seam shows.
    // Three of them reach about 30 tiles to the right of the camera.
    for (int k = 0; k < 3; ++k)
        TintInHell(
            a, Piece(*this, TYPE_BG_DESERT, cx - 7.5f + 15.045f * k, cy - 5.0f, 15.05f, 3.75f, 3, 27.0f, 3),
            kNearDunes);
    for (int k = 0; k < 3; ++k)
        TintInHell(
            a, Piece(*this, TYPE_BG_DESERT, cx - 7.5f + 15.045f * k, cy - 3.0f, 15.05f, 3.75f, 2, 28.0f, 2),
            kFarDunes);
    for (int k = 0; k < 3; ++k) {
        const float y = cy - 3.0f + 0.1f * static_cast<float>(NextRandom() & 3);
        const float grow = static_cast<float>(Draw(3));
        const int32_t frame = static_cast<int32_t>(NextRandom() & 3);
        Entity* p = Piece(*this, TYPE_BG_DESERT_FORMATION, cx - 7.5f + 15.0f * k, y, 7.0f + 0.7f * grow,
                          3.5f + 0.35f * grow, frame, 27.2f, 4);
        if (p) p->x += Jitter(4);
        TintInHell(a, p, kFarDunes);
    }
    for (int k = 0; k < 6; ++k) {
        const float y = cy - 3.0f + 0.1f * static_cast<float>(NextRandom() & 3);
        const int32_t frame = 4 + static_cast<int32_t>(NextRandom() & 1);
        Entity* p = Piece(*this, TYPE_BG_DESERT_TREES, cx - 7.5f + 5.5f * k, y, 2.5f, 5.0f, frame, 27.1f, 5);
        const bool mirrored = (NextRandom() & 1) == 0;
        if (p) {
            p->facingLeft = mirrored ? 1 : 0;
            p->x += Jitter(4);
        }
        TintInHell(a, p, kFarDunes);
    }
    for (int k = 0; k < 3; ++k)
        TintInHell(
            a, Piece(*this, TYPE_BG_DESERT, cx - 7.5f + 15.045f * k, cy - 1.0f, 15.05f, 3.75f, 1, 29.0f, 1),
            kHorizon);
    for (int k = 0; k < 4 && decorationCount < kMaxDecorations; ++k) {
        const float x = cx - 7.5f + 11.0f * static_cast<float>(k);
        // Decides size, height and jitter together, so it has to be drawn first. Tall trees
        // measure 4 by 8 and shift by up to 2 tiles, the others 3.5 by 7 and up to 3. Both
        // branches for y use one random number.
        const bool tall = (NextRandom() & 1) != 0;
        const float y = tall ? cy - 2.0f + 0.1f * static_cast<float>(NextRandom() & 3)
                             : cy - 1.5f - 0.1f * static_cast<float>(NextRandom() & 3);
        const int32_t frame = static_cast<int32_t>(Draw(3));
        Entity* p =
            Piece(*this, TYPE_BG_DESERT_TREES, x, y, tall ? 4.0f : 3.5f, tall ? 8.0f : 7.0f, frame, 26.0f, 3);
        const bool mirrored = (NextRandom() & 1) == 0;
        if (p) {
            p->facingLeft = mirrored ? 1 : 0;
            p->x += Jitter(tall ? 2 : 3);
        }
        TintInHell(a, p, kNearDunes);
    }
    for (int k = 0; k < 3 && decorationCount < kMaxDecorations; ++k) {
        const int32_t frame = static_cast<int32_t>(NextRandom() & 1);
        Entity* p =
            Piece(*this, TYPE_BG_DESERT_TREES, cx - 7.5f + 15.0f * k, cy - 2.8f, 4.5f, 8.5f, frame, 12.5f, 6);
        if (p) p->x += Jitter(2);
        TintInHell(a, p, kFigureTint);
    }
    for (int k = 0; k < 4 && decorationCount < kMaxDecorations; ++k) {
        const float y = cy - 6.0f + 0.1f * static_cast<float>(Draw(5));
        const int32_t frame = 4 + static_cast<int32_t>(NextRandom() & 1);
        Entity* p = Piece(*this, TYPE_BG_DESERT_MOUND, cx - 7.5f + 11.0f * k, y, 8.0f, 4.0f, frame, 12.5f, 7);
        if (p) p->x += Jitter(2);
        TintInHell(a, p, kFigureTint);
    }
    AddStarField(a);
    AddSky(*this, a, cy + 7.0f);
    // The clouds start 16 to 26.4 tiles to the right of the camera. The first keeps the frame it
    // was created with, and the others show frames 1 to 3.
    if (a.hell) {
        constexpr float kCloudX[4] = {16.0f, 19.0f, 22.5f, 26.4f};
        constexpr float kCloudY[4] = {3.5f, 2.0f, 3.2f, 2.5f};
        for (int i = 0; i < 4; ++i) {
            Entity* cloud = Add(cx + kCloudX[i], cy + kCloudY[i], TYPE_ENDING_CLOUD);
            if (cloud && i > 0) cloud->SetFrame(i);
        }
    }
}
