// The base of everything that moves, fights or can be carried: explosions,
// items, monsters and players. It adds to Entity the state the shared
// simulation needs (velocity and limits, hit points and damage timers,
// animation, carrying, attachment, liquids and falling) and the shared step
// that most subclass updates end with. The EntityList calls the virtual slots
// below; the entity factory builds the subclasses and sets type, texture,
// animation group and depth.
//
// Many fields double as per-type scratch for the creature and item behaviours;
// they are named after their main use.
#pragma once

#include <cstdint>

#include "game/Entity.h"
#include "platform/Audio.h"

class Level;
struct AnimEntry;
struct PlayerInput;

constexpr int kAnimationsPerEntity = 40;  // entries of an entity's animation group
constexpr int32_t kNoAnimation = -99;
constexpr int32_t kNoShooterType = -99;
constexpr int32_t kThrownCritterMark = 9999;  // counterC of a critter that was thrown
constexpr float kActiveSize = 1.25f;          // drawn size every active entity starts with

// Animation indexes the shared code knows by number.
constexpr int32_t kAnimRunning = 1;
constexpr int32_t kAnimStanding = 3;
constexpr int32_t kAnimWhipPose = 17;
constexpr int32_t kAnimLedgeTurn = 19;
constexpr int32_t kAnimClimbBack = 21;
constexpr int32_t kSwingForwardFrame = 5;  // a swing reaches forward from this frame of its animation on

class EntityActive : public Entity {
public:
    EntityActive(float x, float y);
    // Slot 0. Takes a tile-like entity out of the level's tile-like list and
    // stops the looping sound.
    ~EntityActive() override;
    // Slot 1: the shared step (timers, burning, following the holder, falling
    // out of the level, physics, animation, liquids).
    void Update() override;
    // Slot 2: the EntityList calls it both ways for every touching pair.
    virtual void OnTouch(EntityActive* other);
    // Slot 3: killed or destroyed; also called before deletion for all but monsters.
    virtual void Die();
    // Slot 4: at the start of each step's collision pass, before bucketing.
    virtual void BeginCollisionPass();
    // Slot 5: each subclass update calls it just before the shared physics.
    virtual void PrePhysics();

    // Animation.
    void AdvanceAnimation();
    void SetAnimationFrame(int32_t newFrame);
    // Makes index current at its first frame; the current index again changes nothing.
    void SetAnimation(int32_t index);
    bool IsAnimationDone(int32_t index) const { return animation == index && animDone; }
    // A swung whip, machete or mattock still raised behind its holder: its
    // frame is before the sixth of the animation it plays, where it reaches
    // forward. False without an animation.
    bool SwingStillBehind() const;

    // Positional sounds (x nudged by 0.01 when it equals the camera's x exactly).
    platform::Channel PlaySound(const char* name);
    platform::Channel PlaySoundLooping(bool loop, const char* name);

    // Launches this entity from its holder; special for the pitcher's mitt and
    // the boomerang.
    void Throw(bool special);
    void SetPositionAndLaunch(float newX, float newY, float vx, float vy);

    // The hitbox overlaps the rectangle of that size centred on (cx, cy).
    bool OverlapsRect(float cx, float cy, float rectWidth, float rectHeight) const;
    // The small creatures that behave as thrown objects once thrown.
    bool IsCritter() const;
    // The one door through which every hit arrives; true when this hit took
    // the entity from above 0 hit points to 0 or less.
    bool TakeDamage(int32_t damage, int32_t stunSteps, int32_t invulnerableSteps, float knockX, float knockY);
    // The types that never bleed.
    bool IsBloodless() const;
    // What standing on a floor does (altars, cracking ice platforms).
    void OnStandOn(Entity* floor);

    // Shared physics, one step each; the player class calls them in its own order.
    void ApplyGravity();
    void ClampVelocity();
    void MoveAndCollide(bool allowLedgeGrab);
    void MoveBy(float dx, float dy);
    void PushOutOfOverlaps(int tries);
    bool ApplyFallDamage();
    void ResolveCrush(float oldX, float oldY);
    void Freeze();
    bool IsInLiquid() const;
    bool IsStuckOnSpikes() const;
    bool CheckSpikes();

    // The liquids, then the timers; every Update ends with it.
    void UpdateLiquidAndTimers();
    // Splashes, lava and sinking at the start of UpdateLiquidAndTimers.
    void UpdateLiquids();
    // The step's timers: splash, blink, flinch, damage, throw and hit cooldowns,
    // and the attached light.
    void UpdateTimers();

    int32_t animation = kNoAnimation;                  // index in the group of 40; -99 none
    int32_t animFrame = kNoAnimation;                  // current cell of the animation
    int32_t animTicks = 0;                             // steps on the current frame
    int32_t hitPoints = 1;                             // 0 or less is dead
    int32_t value = 0;                                 // price or money value; a per-type counter
    int32_t contentType = 0;                           // what a container releases
    int32_t sacrificeValue = 1;                        // favour gained on the altar
    int32_t aiState = 0;                               // behaviour state of monsters
    int32_t counterA = 0, counterB = 0, counterC = 0;  // per-type; counterC holds 666, 999, 9999 marks
    int32_t shopRoom = 0;                              // room of the shop an item for sale belongs to
    int32_t frozenTimer = 0;                           // steps left in ice
    int32_t contactDamage = 0;                         // damage dealt on touch
    int32_t breathTimer = 0;                           // cold-breath puff counter
    int32_t splashCooldown = 0;                        // steps until the next splash may play
    int32_t counterD = 0;                              // per-type; a fire frog's fuse
    int32_t altarTimer = 0;                            // steps rested on the altar
    int32_t hitCooldown = 0;                           // canHit returns once it is below 10
    int32_t stunTimer = 0;
    int32_t acidTimer = 0;              // steps in acid on the worm level
    int32_t blinkTimer = 0;             // invulnerability blink steps left
    int32_t flinchTimer = 0;            // steps without control after a hit, launch or throw
    int32_t damageCooldown = 0;         // steps until vulnerable again
    int32_t throwCooldown = 0;          // throwCooldownDone returns when it runs out
    int32_t attackTimer = 0;            // per-type attack counter
    int32_t wallHitDamage = 0;          // while positive each wall hit costs a hit point
    int32_t regrabDelay = 0;            // steps before a player grabs again
    float jumpStartX = -1.0f;           // x at which that jump started
    int32_t toucherPlayer = kNoPlayer;  // player who last touched or threw it
    int32_t priceBubble = 0;            // 0..10, price bubble size over a held good
    int32_t burnTimer = 0;              // burning steps left
    float auxValue = 0.0f;              // per-type float
    float impulseScale = 1.0f;          // scale of knockback, throw speed and bounce
    float friction = 0.015f;            // applied this step
    float baseFriction = 0.015f;        // restored off the ice
    float fallDistance = 0.0f;          // tiles fallen, judged on landing
    float walkSpeed = 0.1f;             // tiles per step
    float moveSpeed = 0.0f;             // the player's horizontal speed target
    float runSpeed = 0.15f;
    float crawlSpeed = 0.05f;
    float jumpSpeed = 0.14f;
    float auxX = 0.0f, auxY = 0.0f;        // per-type positions
    int32_t shooterType = kNoShooterType;  // EntityType of whatever fired this
    uint8_t pairsDone = 0;                 // its touch pairs were handled this step
    uint8_t touchesOthers = 1;             // takes part in touch pairs and is bucketed
    uint8_t collidesWithLevel = 1;         // moves through MoveAndCollide
    uint8_t stateFlag = 0;                 // one-shot flag of monster behaviours
    uint8_t forSale = 0;                   // shop merchandise
    uint8_t thrown = 0;                    // straight flight: no gravity until it hits something
    uint8_t animDone = 0;                  // the animation passed its last frame
    uint8_t breaksWhenCrushed = 0;
    uint8_t canBeSnared = 1;  // webs and similar snares act on it
    uint8_t riding = 0;       // rides a moving platform in this pass
    uint8_t wasRiding = 0;
    uint8_t embedded = 0;      // inside a block; physics off until the cell is free
    uint8_t sparkleShown = 0;  // the spectacles' reveal has played
    uint8_t crushable = 1;
    uint8_t isTileLike = 0;       // in the level's tile-like list; updates first
    uint8_t touchesWhenHeld = 0;  // takes part in touch pairs while carried
    uint8_t isSticky = 0;
    uint8_t isMetal = 0;
    uint8_t noGravity = 0;  // gravity, friction and clamping suspended
    uint8_t onGround = 0;
    uint8_t onPlatform = 0;
    uint8_t ducking = 0;
    uint8_t hanging = 0;
    uint8_t ledgeDrop = 0;  // a ducking player slides over a ledge to hang
    uint8_t climbing = 0;   // no gravity, vertical speed limited by maxClimbSpeedY
    uint8_t breakable = 0;  // releases rubble and contents when it dies
    uint8_t physicsEnabled = 1;
    uint8_t slipsOnIce = 1;
    uint8_t wasInLiquid = 0;
    uint8_t tracksFall = 0;
    uint8_t canHit = 1;  // can deal an impact hit now
    uint8_t isBody = 0;
    uint8_t stunned = 0;
    uint8_t bounced = 0;  // the last landing was a bounce
    uint8_t controllable = 1;
    uint8_t vulnerable = 1;
    uint8_t throwCooldownDone = 1;
    uint8_t whipFlag = 0;    // a whip only shoves this monster
    uint8_t attacking = 0;   // carried item drawn behind, ledge-edge rule off
    uint8_t guardsShop = 0;  // a shopkeeper placed in its shop; draws a shotgun when angry
    uint8_t grabState = 0;   // ledge and rope grab state
    uint8_t monsterFlag = 0;
    uint8_t touchedFlag = 0;
    uint8_t stuckToTile = 0;
    uint8_t killCounted = 0;                // the kill of this creature has been credited
    uint8_t stunStarsShown = 0;             // stun stars are attached
    uint8_t harmless = 0;                   // hurts no player on contact; computer players ignore it
    uint8_t isTreasure = 0;                 // collected by touch once expired
    const AnimEntry* animations = nullptr;  // the entity's group of 40 entries
    PlayerInput* input = nullptr;           // controller record of a player or computer player
    Entity* attachedTo = nullptr;           // what it rides or sticks to
    Entity* shooter = nullptr;              // what fired it
    EntityActive* holder = nullptr;         // who carries it
    EntityActive* heldItem = nullptr;       // what it carries in its hands
    EntityActive* backItem = nullptr;       // what it wears on its back
    float attachOffsetX = 0.0f, attachOffsetY = 0.0f;
    float velocityX = 0.0f, velocityY = 0.0f;  // tiles per step, y up
    float maxSpeedX = 0.4f, maxSpeedY = 0.4f;
    float maxClimbSpeedY = 0.04f;
    float holdOffsetX = 0.0f, holdOffsetY = 0.0f;  // offset from the holder while carried
    float heldPushback = 0.0f;                     // pushed back from a wall; eases off by 0.05 per step
    float aimX = 0.0f, aimY = 0.0f;                // per-type point (a lunge's aim)
    float anchorY = 0.0f;                          // the height a hanging strand hangs from
    platform::Channel loopChannel;                 // looping sound, stopped by the destructor

private:
    // The phases of one substep of MoveAndCollide, in its order.
    int SubstepCount() const;
    void LeaveSolidOverlap();
    void CarryRiders(float dx, float dy);
    void ApplyLedgeRules(bool allowLedgeGrab, float& dy, Level* level);
    void OnBlocked(Entity* s);
    void MoveVertically(float& dy, int count);
    void MoveHorizontally(float& dx, int count, Level* level);

    void UpdateFree();
    void UpdateCarried();
    void UpdateBurning();
    // Keeps a carried entity out of walls; true when the wall probe blocked.
    bool KeepCarriedOutOfWalls();
};
