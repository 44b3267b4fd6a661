// A player body: a human player, a deathmatch computer player or a hired hand
// that follows a player. The entity factory makes it for TYPE_PLAYER; the
// spawning code of the Game fills in its record, its controller record and,
// for computer-driven bodies, its AIBot, and keeps the four players in
// Game::players. The EntityList calls the virtual slots below; the shared
// movement calls TryGrabLedge while it moves the body with ledge grabs allowed.
//
// The per-step life is split by concern over EntityPlayer*.cpp: the body
// itself (here), the step, the controls, touches and damage, the held item
// and shops, pickups and ledge grabs, and the exits with the scripted walks.
#pragma once

#include <cstdint>

#include "game/EntityActive.h"

class AIBot;
class InputManager;
struct PlayerRecord;

// Player animation indexes of the player's animation group.
enum PlayerAnimation : int32_t {
    PLAYER_ANIM_STAND = 0,
    PLAYER_ANIM_WALK = 1,
    PLAYER_ANIM_RISE = 2,
    PLAYER_ANIM_FALL = 3,
    PLAYER_ANIM_LADDER_HOLD = 4,
    PLAYER_ANIM_LADDER_CLIMB = 5,
    PLAYER_ANIM_CROUCH = 6,
    PLAYER_ANIM_CRAWL = 7,
    PLAYER_ANIM_THROW = 8,
    PLAYER_ANIM_STUNNED = 9,
    PLAYER_ANIM_LOOK_UP = 11,
    PLAYER_ANIM_HANG = 12,
    PLAYER_ANIM_TUMBLE_TOWARD = 13,
    PLAYER_ANIM_TUMBLE_AWAY = 14,
    PLAYER_ANIM_TUMBLE_BOUNCE = 15,
    PLAYER_ANIM_TUMBLE_BOUNCE_FALL = 16,
    PLAYER_ANIM_WHIP = 17,
    PLAYER_ANIM_TEETER = 18,
    PLAYER_ANIM_TURN_TO_HANG = 19,
    PLAYER_ANIM_ROPE_HOLD = 20,
    PLAYER_ANIM_ENTER_DOOR = 21,
    PLAYER_ANIM_ROPE_CLIMB = 23,
    PLAYER_ANIM_ROPE_SLIDE = 24,
    PLAYER_ANIM_CROUCH_DOWN = 25,
    PLAYER_ANIM_STAND_UP = 26,
    PLAYER_ANIM_LOOK_UP_START = 27,
    PLAYER_ANIM_LOOK_UP_END = 28,
    PLAYER_ANIM_PUSH = 29,
    PLAYER_ANIM_CHEER = 32,
    PLAYER_ANIM_DEJECTED = 33,
};

constexpr int32_t kDoorSequenceSteps = 51;  // counterB when a player steps into a door
constexpr int32_t kGroundGraceSteps = 4;    // steps a jump is still allowed after leaving the ground
constexpr float kAbyssY = 46.0f;            // below this a player has fallen out of the level

class EntityPlayer : public EntityActive {
public:
    EntityPlayer(float x, float y);
    // Clears the player's slots of Game::players and the camera's target, and
    // deletes its bot.
    ~EntityPlayer() override;
    void Update() override;
    void OnTouch(EntityActive* other) override;
    // Safe to call repeatedly: the finish place, the drops and leaving the
    // chain happen once; only the gore depends on the removal mark.
    void Die() override;
    void BeginCollisionPass() override;
    // The movement of the step, with ledge grabs allowed.
    void PrePhysics() override;

    // The controls: turns the PlayerInput into actions once per free step.
    void HandleActions();
    // The tail of every moving step: the swing, digging, shops, theft, worn
    // items, ground grace, stun stars and the shared timers.
    void UpdateHeldItemAndShop();
    // Takes a touched or held pickup into the record; true when collected (the
    // item is then marked for removal).
    bool CollectPickup(EntityActive* item);
    // Hangs the player on a ledge corner (or a wall, with climbing gloves or
    // on a tree trunk) when a falling player may grab one.
    void TryGrabLedge();
    // The run's death cause for a human player hit by a flying or held hazard.
    static void SetDeathCauseFromProjectile(EntityPlayer* player, EntityActive* projectile);

    // This body's player index 0..3, or -1 for a hired hand or a body without a record.
    int32_t PlayerIndex() const;
    // The human at the head of this body's chain (this body for a head).
    EntityPlayer* ChainHead();

    uint8_t useReady = 0;         // the held item may be used by the whip button this step
    uint8_t onShopThreshold = 0;  // stood under a shop sign in the previous step
    uint8_t insideShop = 0;       // has walked into a shop
    uint8_t jumpRising = 0;       // rising from its own jump: releasing jump damps the rise
    uint8_t ridingSpiderWeb =
        0;                     // held by a spider web in this collision pass (a web holds without attaching)
    uint8_t deathHandled = 0;  // the multiplayer body and drops of this death were made
    uint8_t scripted = 0;      // this step is scripted: the controls are not read
    uint8_t shieldShoved = 0;  // shoved by a shield guard in this collision pass
    int32_t groundGrace = 0;   // steps of grace for a jump after leaving the ground
    int32_t teeterSteps = 0;   // steps teetering at a ledge, at most 66
    int32_t offscreenTicks = 0;        // steps outside the view, counted by the HUD
    PlayerRecord* record = nullptr;    // one of the Game's four records, or a hired hand's own
    EntityPlayer* follower = nullptr;  // the hired hand behind this body
    EntityPlayer* leader = nullptr;    // the body this hired hand follows
    AIBot* bot = nullptr;              // null for a human; owned
    Entity* hangEntity = nullptr;      // the non-tile entity the player hangs from
    InputManager* inputManager = nullptr;
    float hangOffsetX = 0.0f, hangOffsetY = 0.0f;  // position = hangEntity position - offset
    float savedVelocityX = 0.0f;                   // kept over the touch pass, then written back
    float savedVelocityY = 0.0f;
    float idleAnchorX = 0.0f, idleAnchorY = 0.0f;  // the deathmatch idling rule's anchor
    int32_t idleSteps = 0;                         // steps spent near the idle anchor

private:
    // Phases and pieces of the step.
    bool RunEveryStepRules();
    void RunFreeStep();
    bool RunCarriedStep();
    bool RunTurnToHang();
    void RecordCarriedItem();
    void RunHealthRules();
    void RunAbyssRule();
    void RunResultsPodium();
    void RunUdjatEye();
    void RunBookOfDead();
    void RunWormAcid();
    void LetGoOfHeldItem(float throwX);
    void LetGoOfBackItem();

    // Exits and scripted walks.
    void RunDoorSequence();
    void LeaveLevelByDoor(Entity* door);
    void RunExitDoors();
    void RunHints();
    void ShowPurchaseGlyph(const Entity& anchor);
    void EnterDoor(Entity* door);
    bool RunScriptedStates(int32_t which);
    void RunTunnelWalk();
    void RunLobbyArrival(bool& endsStep);
    void ApplyBallAndChainRule();

    // Controls.
    void RunBackItems();
    void RunUpDown();
    void RunFacing();
    void RunSideways();
    void RunJump();
    void RunWhipButton();
    void RunBombsAndRopes();
    void RunPurchase();
    void BuyItem(EntityActive* goods);
    void BuyRescue(EntityActive* goods);
    void BuyHiredHand(EntityPlayer* hand);

    // Touches.
    bool TouchItem(EntityActive* other);
    void TouchFlyingObject(EntityActive* other);
    bool TouchHeldHazard(EntityActive* other);
    void TouchWebOrTongue(EntityActive* other);
    void TouchMonster(EntityActive* other);
    void TouchPlayer(EntityPlayer* other);
    bool StompBounce(EntityActive* other);

    // The tail of the step (EntityPlayerHeld.cpp), the swing
    // (EntityPlayerSwing.cpp) and the shops (EntityPlayerShops.cpp).
    void RunSwing();
    void RunDigging();
    void RunShopVisit();
    void RunTheft();
    void RunWornItems();
    void RunGroundGrace();
};
