// Game::CreateEntity and its makers: every entity of the world, the menus and
// the interface is made here from a position and a type number. The birth
// record (BirthValues) says what the type is born with; this file builds the
// class, applies the record and runs the common tail (depth jitter, seed,
// insertion into the EntityList).
#include "game/EntityFactory.h"

#include <cmath>
#include <string>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/AnimationTable.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/EffectPresets.h"
#include "game/EntityExplosion.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/EntityBackground.h"
#include "level/EntityFloor.h"
#include "level/Level.h"

namespace {

// Looks at the on mask alone, so a flag the record clears and a flag it does not mention both give
// false.
bool Has(const BirthValues& v, uint64_t flag) {
    return (v.on & flag) != 0;
}

// The flag's new value: 1 when the record sets it, 0 when it clears it, else the old one.
uint8_t Flag(const BirthValues& v, uint64_t flag, uint8_t current) {
    // The on mask is tested first, so a flag named in both masks ends up set.
    if (v.on & flag) return 1;
    if (v.off & flag) return 0;
    return current;
}

// Widens byte by byte, with no decoding of multi-byte text. The step through unsigned char keeps
// bytes above 127 positive: 0xE9 becomes 0x00E9, where a signed char would be sign-extended. Null
// text gives an empty string.
std::wstring Widen(const char* text) {
    std::wstring out;
    for (; text && *text; ++text) out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*text)));
    return out;
}

// Each field is passed in as its own fallback, so whatever the constructor set survives when
// neither mask names the flag. A new flag needs its line here or in ApplyActiveFlags, or the
// record's bit has no effect.
void ApplyEntityFlags(const BirthValues& v, Entity& e) {
    e.isSolid = Flag(v, FLAG_SOLID, e.isSolid);
    e.isPlatform = Flag(v, FLAG_PLATFORM, e.isPlatform);
    e.reflective = Flag(v, FLAG_REFLECTIVE, e.reflective);
    e.reflectiveLayer = Flag(v, FLAG_REFLECTIVE_LAYER, e.reflectiveLayer);
    e.castsShadow = Flag(v, FLAG_CASTS_SHADOW, e.castsShadow);
    e.indestructible = Flag(v, FLAG_INDESTRUCTIBLE, e.indestructible);
    e.keepPlain = Flag(v, FLAG_KEEP_PLAIN, e.keepPlain);
    e.keepSprite = Flag(v, FLAG_KEEP_SPRITE, e.keepSprite);
    e.isTerrain = Flag(v, FLAG_TERRAIN, e.isTerrain);
    e.isPickable = Flag(v, FLAG_PICKABLE, e.isPickable);
    e.hidden = Flag(v, FLAG_HIDDEN, e.hidden);
    e.isAdditive = Flag(v, FLAG_ADDITIVE, e.isAdditive);
    e.isFragile = Flag(v, FLAG_FRAGILE, e.isFragile);
    e.isRound = Flag(v, FLAG_ROUND, e.isRound);
    e.noMirror = Flag(v, FLAG_NO_MIRROR, e.noMirror);
    e.touchFlag = Flag(v, FLAG_TOUCH_FLAG, e.touchFlag);
    e.facingLeft = Flag(v, FLAG_FACING_LEFT, e.facingLeft);
}

// Meant for objects that really are an EntityActive. ApplyBirthValues reaches it through
// ApplyActiveValues for items, monsters, players and explosions, and leaves floors and backgrounds
// out.
void ApplyActiveFlags(const BirthValues& v, EntityActive& a) {
    a.noGravity = Flag(v, FLAG_NO_GRAVITY, a.noGravity);
    a.physicsEnabled = Flag(v, FLAG_PHYSICS, a.physicsEnabled);
    a.touchesOthers = Flag(v, FLAG_TOUCHES, a.touchesOthers);
    a.collidesWithLevel = Flag(v, FLAG_LEVEL_COLLISION, a.collidesWithLevel);
    a.isMetal = Flag(v, FLAG_METAL, a.isMetal);
    a.isSticky = Flag(v, FLAG_STICKY, a.isSticky);
    a.crushable = Flag(v, FLAG_CRUSHABLE, a.crushable);
    a.breaksWhenCrushed = Flag(v, FLAG_BREAKS_WHEN_CRUSHED, a.breaksWhenCrushed);
    a.touchesWhenHeld = Flag(v, FLAG_TOUCHES_WHEN_HELD, a.touchesWhenHeld);
    a.canBeSnared = Flag(v, FLAG_SNARED, a.canBeSnared);
    a.stunned = Flag(v, FLAG_STUNNED, a.stunned);
    a.isTreasure = Flag(v, FLAG_TREASURE, a.isTreasure);
    a.breakable = Flag(v, FLAG_BREAKABLE, a.breakable);
    a.hanging = Flag(v, FLAG_HANGING, a.hanging);
    a.canHit = Flag(v, FLAG_CAN_HIT, a.canHit);
    a.throwCooldownDone = Flag(v, FLAG_THROW_COOLDOWN_DONE, a.throwCooldownDone);
    a.isTileLike = Flag(v, FLAG_TILE_LIKE, a.isTileLike);
    a.isBody = Flag(v, FLAG_BODY, a.isBody);
    a.stateFlag = Flag(v, FLAG_STATE_FLAG, a.stateFlag);
    // The catalogue's state flag is the monster's harmlessness (critters, the
    // calm shopkeeper, the boss parts at rest).
    a.harmless = Flag(v, FLAG_STATE_FLAG, a.harmless);
    a.whipFlag = Flag(v, FLAG_WHIP_FLAG, a.whipFlag);
    a.vulnerable = Flag(v, FLAG_VULNERABLE, a.vulnerable);
    a.forSale = Flag(v, FLAG_FOR_SALE, a.forSale);
    a.onGround = Flag(v, FLAG_ON_GROUND, a.onGround);
    a.guardsShop = Flag(v, FLAG_GUARDS_SHOP, a.guardsShop);
}

// Writes a field only when the record holds a value for it, so the constructor's defaults stay
// otherwise. An explicit 0 in the record is a value and is written.
void ApplyActiveValues(Game& game, const BirthValues& v, EntityActive& a) {
    ApplyActiveFlags(v, a);
    // The group has to be in place before the animation is chosen, because the branch below tests
    // a.animations. A missing table gives null here and sends that branch to the plain index.
    if (v.animGroup) {
        a.animations = game.animationTable ? game.animationTable->Group(*v.animGroup) : nullptr;
    }
    if (v.animation) {
        // Without a loaded table the index is kept so the first update can show it.
        if (a.animations)
            a.SetAnimation(*v.animation);
        else
            a.animation = *v.animation;
    }
    if (v.contactDamage) a.contactDamage = *v.contactDamage;
    if (v.hitPoints) a.hitPoints = *v.hitPoints;
    if (v.impulseScale) a.impulseScale = *v.impulseScale;
    if (v.sacrificeValue) a.sacrificeValue = *v.sacrificeValue;
    if (v.holdX) a.holdOffsetX = *v.holdX;
    if (v.holdY) a.holdOffsetY = *v.holdY;
    if (v.friction) a.friction = *v.friction;
    if (v.baseFriction) a.baseFriction = *v.baseFriction;
    if (v.walkSpeed) a.walkSpeed = *v.walkSpeed;
    if (v.value) a.value = *v.value;
    if (v.counterA) a.counterA = *v.counterA;
    if (v.counterB) a.counterB = *v.counterB;
    if (v.counterC) a.counterC = *v.counterC;
    if (v.counterD) a.counterD = *v.counterD;
    if (v.aiState) a.aiState = *v.aiState;
    if (v.auxValue) a.auxValue = *v.auxValue;
    if (v.throwCooldown) a.throwCooldown = *v.throwCooldown;
    if (v.velocityX) a.velocityX = *v.velocityX;
    // An entity that holds itself counts as held wherever holder is tested. TouchAllowed in the
    // EntityList, for one, then refuses its pairs unless touchesWhenHeld is set.
    if (v.holderIsSelf) a.holder = &a;
}

// The Vlad castle's column rooms of the level plan.
bool InVladRoom(const Game& game, float x, float y) {
    // Without a level there is no room plan to ask, so the birth context keeps inVladRoom false.
    if (!game.level) return false;
    const int32_t kind = game.level->roomKinds[game.level->RoomIndexAt(x, y)];
    return kind == ROOM_VLAD_TOP || kind == ROOM_VLAD_BOTTOM;
}

// Follows the chain from lead player to character slot to character to skin texture id. Every
// index is range-checked before it is used, and any broken link falls back to texture id 50.
int32_t LeadSkinTexture(const Game& game) {
    if (!game.textureManager || !game.userInterface) return 50;
    if (game.leadPlayer < 0 || game.leadPlayer >= kPlayerSlots) return 50;
    const int32_t character = game.userInterface->charSlots[game.leadPlayer].character;
    if (character < 0 || character >= kCharacterCount) return 50;
    return game.textureManager->skinIds[character];
}

// The maker alone decides the class. ApplyBirthValues casts by the same maker without a check, so
// the two switches must agree: a maker moved to another class here has to move there too. The
// caller owns the new object.
Entity* Construct(const BirthValues& v, float x, float y) {
    switch (v.maker) {
        case BirthMaker::Floor:
            return new EntityFloor(x, y);
        case BirthMaker::Background:
            // The size goes in at construction, with 1 by 1 for a record that names none.
            return new EntityBackground(x, y, v.width.value_or(1.0f), v.height.value_or(1.0f));
        case BirthMaker::Item:
        case BirthMaker::PlainItem:
        case BirthMaker::ShopItem:
        case BirthMaker::Treasure:
            return new EntityItem(x, y);
        case BirthMaker::Monster:
        case BirthMaker::MonsterByHand:
            return new EntityMonster(x, y);
        case BirthMaker::Player:
            return new EntityPlayer(x, y);
        case BirthMaker::Explosion:
            return new EntityExplosion(x, y);
        // A record without a maker builds nothing, and CreateEntity passes the null on to its
        // caller.
        case BirthMaker::None:
            break;
    }
    return nullptr;
}

// The lasting effect a birth asks for, attached to the new entity.
void StartBirthEffect(BirthEffect effect, Entity& e) {
    // CreateEntity calls this as its last step, when the entity has its final depth and, if it
    // goes into the list, its slot there.
    switch (effect) {
        case BirthEffect::FlyCloud:
            return AttachFlyCloud(&e);
        case BirthEffect::PuffTrail:
            return AttachPuffTrail(&e);
        case BirthEffect::FlameEmitters:
            return AttachFlameEmitters(&e);
        case BirthEffect::RopeFireEmitters:
            return AttachRopeFireEmitters(&e);
        case BirthEffect::TikiFireEmitters:
            return AttachTikiFireEmitters(&e);
        case BirthEffect::RingEmitters:
            return AttachRingEmitters(&e);
        case BirthEffect::TorchFlameEmitters:
            return AttachTorchFlameEmitters(&e);
        case BirthEffect::FinalPickupEmitters:
            return AttachFinalPickupEmitters(&e);
        case BirthEffect::GhostMist:
            return AttachGhostMist(&e);
        case BirthEffect::None:
            return;
    }
}

// Steps 1-3 of the common tail: jitter the depth, seed from it, move the jitter on.
void JitterAndSeed(Game& game, Entity& e) {
    // The jitter spreads entities born at one depth so that sorting has a definite order for them.
    // With a jitter of 0.0003, a depth of 24 becomes 23.9997 and the seed about 2399970; the next
    // entity gets 0.0004. After roughly a thousand creations the jitter starts again from 0.
    e.depth -= game.depthJitter;
    e.baseDepth = e.depth;
    // Taken from the jittered depth, so two entities of the same type born one after the other get
    // different seeds.
    e.seed = static_cast<int32_t>(e.depth * 100000.0f);
    game.depthJitter += kDepthJitterStep;
    if (!(game.depthJitter < kDepthJitterWrap)) game.depthJitter = 0.0f;
}

}  // namespace

// Sets the fields common to all entities first, then those of the class picked by the maker. The
// entity must come from Construct with the same record, because the casts below are unchecked.
void ApplyBirthValues(Game& game, Entity& e, const BirthValues& v) {
    e.type = v.type;
    if (v.width) e.width = *v.width;
    if (v.height) e.height = *v.height;
    // An id with no registered record leaves the entity without a texture.
    if (v.texture) e.texture = game.textureManager ? game.textureManager->FindById(*v.texture) : nullptr;
    if (v.frame) e.SetFrame(*v.frame);
    // Writes the field directly, past SetFrame, and wins when the record gives both.
    if (v.frameField) e.frame = *v.frameField;
    if (v.hitboxUp) e.hitboxUp = *v.hitboxUp;
    if (v.hitboxDown) e.hitboxDown = *v.hitboxDown;
    if (v.hitboxHalfWidth) e.hitboxHalfWidth = *v.hitboxHalfWidth;
    // This is the depth before jitter; CreateEntity lets JitterAndSeed shift it and copy it to
    // baseDepth afterwards.
    if (v.depth) e.depth = *v.depth;
    if (v.alpha) e.alpha = *v.alpha;
    if (v.angle) e.angle = *v.angle;
    if (v.pivotX) e.pivotX = *v.pivotX;
    if (v.pivotY) e.pivotY = *v.pivotY;
    if (v.tint)
        for (int i = 0; i < 4; ++i) e.tint[i] = (*v.tint)[i];
    ApplyEntityFlags(v, e);
    // Setting castsLight here, before the entity is inserted, is what makes EntityList::Add
    // register it as a light.
    if (v.light) {
        e.lightColor[0] = v.light->r, e.lightColor[1] = v.light->g, e.lightColor[2] = v.light->b;
        e.lightRadius = v.light->radius;
        e.castsLight = 1;
    }
    if (v.labelKey) e.SetLabel(game.GetString(Widen(v.labelKey).c_str()));
    // Comes second on purpose of order: when a record has both keys, the buying label replaces the
    // plain one.
    if (v.buyLabelKey) e.SetLabel(game.GetString(Widen(v.buyLabelKey).c_str()));

    switch (v.maker) {
        case BirthMaker::Floor: {
            auto& floor = static_cast<EntityFloor&>(e);
            floor.isLiquid = Flag(v, FLAG_LIQUID, floor.isLiquid);
            floor.isJiggly = Flag(v, FLAG_JIGGLY, floor.isJiggly);
            floor.hangsFromAbove = Flag(v, FLAG_HANGS_FROM_ABOVE, floor.hangsFromAbove);
            if (v.floorTimer) floor.timer = *v.floorTimer;
            if (v.spawnTimer) floor.spawnTimer = *v.spawnTimer;
            break;
        }
        case BirthMaker::Background:
            if (v.frameIfIndexed) static_cast<EntityBackground&>(e).SetFrameIfIndexed(*v.frameIfIndexed);
            break;
        case BirthMaker::Item:
        case BirthMaker::PlainItem:
        case BirthMaker::ShopItem:
        case BirthMaker::Treasure: {
            auto& item = static_cast<EntityItem&>(e);
            ApplyActiveValues(game, v, item);
            item.openable = Flag(v, FLAG_OPENABLE, item.openable);
            item.animated = Flag(v, FLAG_ANIMATED, item.animated);
            item.wornOnBack = Flag(v, FLAG_WORN_ON_BACK, item.wornOnBack);
            item.sways = Flag(v, FLAG_SWAYS, item.sways);
            item.isPickupGood = Flag(v, FLAG_PICKUP_GOOD, item.isPickupGood);
            item.collectedOnPickup = Flag(v, FLAG_COLLECTED, item.collectedOnPickup);
            // Remembers the birth position as home, before any update can move the item.
            if (v.homeAtPosition) item.homeX = item.x, item.homeY = item.y;
            break;
        }
        case BirthMaker::Monster:
        case BirthMaker::MonsterByHand: {
            auto& monster = static_cast<EntityMonster&>(e);
            ApplyActiveValues(game, v, monster);
            monster.stompable = Flag(v, FLAG_STOMPABLE, monster.stompable);
            break;
        }
        // Neither class has birth fields of its own, so the shared active values are enough.
        case BirthMaker::Player:
        case BirthMaker::Explosion:
            ApplyActiveValues(game, v, static_cast<EntityActive&>(e));
            break;
        case BirthMaker::None:
            break;
    }
    // Runs last so that it works on the size and hitbox the record has just set. A scale of 0
    // means that the record asks for no scaling.
    if (v.scaleSize != 0.0f) e.ScaleSize(v.scaleSize);
}

// Computes the record, constructs, applies, registers, jitters, inserts and attaches the effect,
// in that order. Returns null, with nothing made, when the type has no record or no maker. An
// entity put into the EntityList is deleted by it; with addToWorld false, for tiles and scenery,
// or without a list, the caller has to take ownership.
Entity* Game::CreateEntity(float x, float y, int32_t type, bool addToWorld) {
    BirthContext context;
    context.x = x, context.y = y;
    // The context carries what a record cannot know from the type alone. Each lookup is made just
    // for the one type that needs it.
    if (type == TYPE_SPIKES) context.inVladRoom = InVladRoom(*this, x, y);
    if (type == TYPE_BG_WANTED_PORTRAIT) context.leadSkinTexture = LeadSkinTexture(*this);
    BirthValues v;
    if (!ComputeBirthValues(*this, type, context, v)) return nullptr;
    Entity* e = Construct(v, x, y);
    if (!e) return nullptr;
    ApplyBirthValues(*this, *e, v);

    // Parts of the body that make or register other things, before the tail.
    if (v.addToLightList && entityList) entityList->AddLight(e);
    // Happens even when addToWorld is false. The cast is valid only for a record whose maker
    // builds an EntityActive.
    if (Has(v, FLAG_REGISTER_TILE_LIKE) && level) level->AddTileLikeEntity(static_cast<EntityActive*>(e));
    if (v.makeTorchFire) {
        // A nested call that runs to its end before the torch's own tail. The fire therefore takes
        // the earlier jitter and list slot, and it enters the world even if the torch itself is
        // detached.
        auto* fire = static_cast<EntityActive*>(CreateEntity(x, y, TYPE_TORCH_FIRE, true));
        // EntityList::Remove clears this link when the torch is removed, so the fire is not left
        // with a dangling pointer.
        if (fire) fire->attachedTo = e;
    }

    // Must come after the record's depth is applied and before the list sorts by it.
    JitterAndSeed(*this, *e);
    // Only active entities enter the list: tiles and scenery belong to their owner.
    const bool active = v.maker != BirthMaker::Floor && v.maker != BirthMaker::Background;
    if (addToWorld && active && entityList) entityList->Add(e);
    StartBirthEffect(v.effect, *e);
    return e;
}

// Rows count downward from the top while y grows upward: row 0 lies at y 102 and row 5 at y 97.
Entity* Game::CreateEntityAtCell(int32_t column, int32_t row, int32_t type, bool addToWorld) {
    return CreateEntity(static_cast<float>(column), static_cast<float>(102 - row), type, addToWorld);
}

// The rest of the birth still runs: the jitter moves on, and a record that asks for a light or
// tile-like registration gets it. The caller owns the result.
Entity* Game::CreateEntityDetached(float x, float y, int32_t type) {
    return CreateEntity(x, y, type, false);
}

// Builds the piece by hand instead of from a birth record, so a change to the record of TYPE_ROPE
// does not reach it. Returns false, with nothing made, when a solid tile fills the cell.
bool Game::CreateRopeSegment(float x, float y, bool top, int32_t piecesLeft) {
    // Snaps to the nearest tile centre: 12.4 gives 12 and 12.5 gives 13. Using floor instead of a
    // cast keeps the rounding the same for negative positions.
    x = std::floor(x + 0.5f);
    y = std::floor(y + 0.5f);
    const int column = static_cast<int>(x);
    // The reverse of CreateEntityAtCell: y 97 is row 5.
    const int row = 102 - static_cast<int>(y);
    // A cell outside the grid counts as empty: checked by column and row apart.
    if (level && column >= 0 && column < kGridColumns && row >= 0 && row < kGridRows) {
        const Entity* tile = level->tiles[row * kGridColumns + column];
        if (tile && tile->isSolid) return false;
    }
    auto* rope = new EntityItem(x, y);
    if (!top && level) {
        // Looks for a lower rope piece already covering this spot. The new piece is registered
        // further down, so the scan cannot find the piece itself.
        for (int i = 0; i < level->tileLikeCount; ++i) {
            EntityActive* seg = level->tileLikeEntities[i];
            if (!seg || seg->type != TYPE_ROPE || seg->frame == kRopeTopFrame ||
                seg->frame == kRopeTopOnBlockFrame)
                continue;
            // The box is measured from the older piece's own hitbox, with the edges counted as
            // inside.
            const bool inside = std::fabs(x - seg->x) <= seg->hitboxHalfWidth &&
                                y >= seg->y - seg->hitboxDown && y <= seg->y + seg->hitboxUp;
            if (!inside) continue;
            // An old rope end turns into a middle piece when the rope goes on through it, which
            // needs pieces left and a cell below that is not solid.
            if (seg->frame == kRopeEndFrame && piecesLeft > 0 &&
                !level->IsSolidAt(seg->x, seg->y - 1.0f, true))
                seg->SetFrame(kRopeSegmentFrame);
            // Marks the new piece as overlapping an older one, whether or not that one changed its
            // frame.
            rope->counterA = 1;
        }
    }
    rope->type = TYPE_ROPE;
    rope->texture = textureManager ? textureManager->FindById(7) : nullptr;
    if (top)
        rope->SetFrame(level && level->IsSolidAt(x, y - 1.0f, true) ? kRopeTopOnBlockFrame : kRopeTopFrame);
    else
        rope->SetFrame(kRopeSegmentFrame);
    rope->hitboxUp = rope->hitboxDown = rope->hitboxHalfWidth = 0.5f;
    // The remaining length travels with the piece, in stage.
    rope->stage = piecesLeft;
    rope->isSolid = 0;
    rope->canBeSnared = 0;
    // With gravity and physics both off, the piece stays where it was put.
    rope->noGravity = 1;
    rope->width = rope->height = 1.0f;
    rope->isPickable = 0;
    rope->physicsEnabled = 0;
    rope->touchesOthers = 1;
    rope->depth = rope->baseDepth = 24.0f;
    rope->value = 0;
    rope->sways = 1;
    if (entityList) entityList->Add(rope);
    // Flagged tile-like only when the list really took it.
    if (level) level->AddTileLikeEntity(rope);
    // Same jitter as in JitterAndSeed, but the seed is left alone. A jitter that passes the wrap
    // value here returns to 0 at the next CreateEntity.
    rope->depth -= depthJitter;
    rope->baseDepth = rope->depth;
    depthJitter += kDepthJitterStep;
    return true;
}

// Makes the entity through CreateEntity and then overrides its speed, size and hitbox. Null comes
// back without a game or when the type cannot be made, and no random number is drawn in that case.
EntityActive* SpawnDebris(int32_t type, int32_t frame, float x, float y, int32_t heightPercent,
                          int32_t widthPercent, float halfWidthFactor, float hitboxUpFactor) {
    if (!gGame) return nullptr;
    auto* e = static_cast<EntityActive*>(gGame->CreateEntity(x, y, type, true));
    if (!e) return nullptr;
    // Draws 10 to 20, giving an upward speed of 0.10 to 0.20.
    e->velocityY = static_cast<float>(NextRandom() % 11u + 10u) * 0.01f;
    // Draws 0 to 14 and shifts it by 7, giving -0.07 to 0.07, with standing still among the
    // results.
    e->velocityX = (static_cast<float>(NextRandom() % 15u) - 7.0f) * 0.01f;
    e->height = static_cast<float>(heightPercent) * 0.01f;
    e->width = static_cast<float>(widthPercent) * 0.01f;
    // The hitbox follows the new size and not the record's: a heightPercent of 50 gives a height
    // of 0.5 and a hitboxDown of 0.25.
    e->hitboxDown = e->height * 0.5f;
    e->hitboxHalfWidth = e->width * halfWidthFactor;
    e->hitboxUp = e->height * hitboxUpFactor;
    // A negative frame keeps the one the record gave.
    if (frame >= 0) e->SetFrame(frame);
    // An even draw turns the piece left; an odd one leaves the facing it was born with.
    if ((NextRandom() & 1u) == 0) e->facingLeft = 1;
    return e;
}
