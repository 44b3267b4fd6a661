/*
 * Makes the pieces of a break-up effect: flying rubble, a hole in the wall, a removed tile and a
 * placed sound. The diagonal rubble helper picks a corner and hands over to the plain one, which
 * draws speeds and sizes from the shared random generator, so the order of draws shapes the
 * result. The hole, tile and sound helpers do nothing without the game objects they need.
 */
#include "items/ItemSetPieces.h"

#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "engine/TextureManager.h"
#include "game/EntityActive.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "items/ItemTrapRules.h"
#include "items/ItemWorld.h"
#include "level/EntityBackground.h"
#include "level/EntityFloor.h"
#include "level/Level.h"

namespace items {

namespace {
constexpr int32_t kHoleTexture = 244;
constexpr float kHoleDepth = 25.0f;
}  // namespace

float Hundredths(uint32_t mod, int32_t base) {
    // The remainder turns signed before the base is added, so a negative base works: mod 41 with
    // base -20 gives -0.20 to 0.20.
    return static_cast<float>(static_cast<int32_t>(NextRandom() % mod) + base) * 0.01f;
}

EntityActive* BurstRubble(float x, float y, int32_t frame, uint32_t sizeMod, int32_t sizeBase) {
    EntityActive* r = Create(x, y, TYPE_RUBBLE);
    if (!r) return nullptr;
    r->velocityX = Hundredths(41, -20);
    r->velocityY = Hundredths(21, 10);
    r->height = Hundredths(sizeMod, sizeBase);
    r->width = Hundredths(sizeMod, sizeBase);
    r->touchesOthers = 0;
    // A piece 0.5 high gets 0.3125 down and 0.1 up.
    r->hitboxDown = r->height * 0.625f;
    r->hitboxUp = r->height * 0.2f;
    r->hitboxHalfWidth = r->width * 0.2f;
    r->SetFrame(frame);
    return r;
}

EntityActive* BurstRubbleDiagonal(float x, float y, int32_t frame, uint32_t sizeMod, int32_t sizeBase) {
    const float sx = (NextRandom() & 1u) ? 1.0f : -1.0f;
    const float sy = (NextRandom() & 1u) ? 1.0f : -1.0f;
    return BurstRubble(x + sx, y + sy, frame, sizeMod, sizeBase);
}

void AddHoleBackdrop(float x, float y, float size, int32_t frame) {
    Level* level = CurrentLevel();
    // Room is checked before creating, so no hole is made that the list cannot take.
    if (!level || !gGame || level->decorationCount >= kMaxDecorations) return;
    Entity* hole = gGame->CreateEntity(x, y, TYPE_BG_DECOR, false);
    if (!hole) return;
    hole->width = hole->height = size;
    if (auto* backdrop = dynamic_cast<EntityBackground*>(hole)) backdrop->textureMode = 2;
    if (gGame->textureManager) hole->texture = gGame->textureManager->FindById(kHoleTexture);
    hole->SetFrame(frame);
    hole->depth = hole->baseDepth = kHoleDepth;
    level->AppendDecoration(hole);
}

void BreakAndRemoveTile(Entity* tile) {
    Level* level = CurrentLevel();
    if (!tile || !level) return;
    // Break runs while the tile is still in the grid; tiles that are not floor skip it.
    if (EntityFloor* floor = AsFloorTile(tile)) floor->Break();
    level->DestroyTile(tile);
}

void SoundAt(const char* name, float x, float y) {
    if (!gGame || !gGame->soundSystem) return;
    if (gCamera && x == gCamera->x) x += 0.01f;
    gGame->soundSystem->PlaySoundAt(name, x, y);
}

}  // namespace items
