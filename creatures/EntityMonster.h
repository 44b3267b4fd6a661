// Every creature that is not a player: monsters, bosses and boss parts,
// shopkeepers, damsels and the small critters. The entity factory builds it
// for each monster type and sets its per-type values; the EntityList calls its
// collision-pass step, its touch reaction and its update every step. The
// update is one shared frame (target choice, kill credit, liquids, cold
// breath, stun stars, the shared physics) around one behaviour routine chosen
// by type from a table; the routines live in one file per monster family
// (MonsterWalkers.cpp, MonsterCrawlers.cpp, ...), the touch rules in
// MonsterTouch.cpp and the death with its remains in MonsterDeath.cpp.
//
// The game core also relies on the target and stompable fields and on turning
// shopkeepers hostile.
#pragma once

#include <cstdint>

#include "creatures/MonsterStates.h"
#include "game/EntityActive.h"

class EntityPlayer;

constexpr int32_t kRetargetSteps = 200;        // steps a chosen target is kept before the next search
constexpr float kNoTargetDistance2 = 9999.0f;  // the squared distance to "no target"

class EntityMonster : public EntityActive {
public:
    using Behaviour = void (EntityMonster::*)();

    // One row of the behaviour table: the type, the routine's name (for the
    // developer tool and the tests) and the routine, null while the family is
    // not built (such a monster runs the shared frame only).
    struct BehaviourRow {
        int32_t type;
        const char* routine;
        Behaviour behaviour;
    };

    // What a walker sees around it (the surroundings probe); each routine
    // family says which offsets it uses.
    struct Surroundings {
        bool wallLeft = false, wallRight = false;    // solid beside the centre
        bool wallLeft6 = false, wallRight6 = false;  // solid 0.6 beside it (walkers)
        bool groundLeft = false, groundRight = false;
        bool blockedLeft = false, blockedRight = false;  // a wall or a ledge on that side
    };

    EntityMonster(float x, float y);
    ~EntityMonster() override;
    void Update() override;
    void OnTouch(EntityActive* other) override;
    void Die() override;
    void BeginCollisionPass() override;

    // The nearest living player or hired hand this monster may act against;
    // searches every step until one is found, then keeps it for 200 steps.
    void FindTarget();
    // dx² + dy² to the target, 9999 without one.
    float TargetDistance2() const;

    // The behaviour table: the row of a type, or null for a type without one.
    static const BehaviourRow* FindBehaviour(int32_t type);
    static const BehaviourRow* BehaviourRows(int& count);

    // Steering and patrol shared by the families.
    Surroundings ProbeWalker() const;   // walls at 0.5 (and 0.6), ground at 0.6 below
    Surroundings ProbeCrawler() const;  // walls and ground at 0.6
    void SteerTowardTarget();
    void SteerTowardHome();
    // Plays out a stun; true while stunned (the caller skips its behaviour).
    bool UpdateStunned();
    // The crawlers' short stun: true while the stun still runs this step.
    bool UpdatePlainStun();
    void PatrolAndSpot(bool blockedLeft, bool wallLeft, bool wallRight, bool blockedRight);
    // Faces away from the wall that touches it when only one side does.
    void FaceAwayFromWalls(bool wallLeft, bool wallRight);

    // Patrolling walkers.
    void UpdateCaveman();
    void UpdateCrocMan();
    void UpdateHawkMan();
    void UpdateTikiMan();
    void UpdateScorpion();
    void UpdateYeti();

    // Flyers.
    void UpdateBat();
    void UpdateImp();
    void UpdateBee();
    void UpdateGhost();
    void UpdateUfo();
    void UpdateScorpionFly();
    void UpdateScarab();

    // Crawlers.
    void UpdateSnake();
    void UpdateCobra();
    void UpdateSnail();
    void UpdateWormEgg();
    void UpdateWormBaby();
    void UpdateCell();
    void UpdatePacingAlien();

    // Critters, aliens and the mammoth.
    void UpdateWalkingCritter();
    void UpdatePenguin();
    void UpdateAlien();
    void UpdateAlienTank();
    void UpdateMammoth();

    // Leapers and spiders.
    void UpdateFrog();
    void UpdateFireFrog();
    void UpdateGiantFrog();
    void UpdateHoppingCritter();
    void UpdateJiangshi();
    void UpdateSpider();
    void UpdateHangSpider();
    void UpdateGiantSpider();
    // The wait, leap and landing every leaper shares (LEAPER_REST, LEAPER_TAKE_OFF, LEAPER_AIRBORNE).
    void LeapCycle();

    // Water creatures.
    void UpdatePiranha();
    void UpdateFish();
    void UpdateJaws();

    // Undead and fiends.
    void UpdateSkeleton();
    void UpdateMummy();
    void UpdateVampire();
    void UpdateMagmaMan();
    void UpdateDevil();

    // Monkeys and the mantrap.
    void UpdateMonkey();
    void UpdateGoldMonkey();
    void UpdateMantrap();

    // Damsel and succubus.
    void UpdateDamsel();
    void UpdateSuccubus();

    // The sound a monster of that type dies with; null for the ones that
    // explode instead.
    static const char* DeathSound(int32_t type);

    // Shopkeeper, black knight and tunnel man.
    void UpdateShopkeeper();
    void UpdateBlackKnight();
    void UpdateTunnelMan();

    // King Yama: the hands, the head, and the head's face-off (started by its
    // own hit points, the death of the last hand or a camera flash; only the
    // head has one).
    void UpdateKingYamaHand();
    void UpdateKingYamaHead();
    void StartKingYamaFaceoff();

    // Anubis and the alien bosses.
    void UpdateAnubis();
    void UpdateAlienLord();
    void UpdateAlienQueen();
    void UpdateAlienQueenEye();

    // Yeti king, horsehead and oxface, turret.
    void UpdateYetiKing();
    void UpdateHorseheadOxface();
    void UpdateTurret();

    // Turns a calm shopkeeper on the players, arming him when he guards a shop.
    static void MakeShopkeeperHostile(EntityMonster* shopkeeper);

    EntityPlayer* target = nullptr;  // nearest living player or hired hand; cleared on removal
    int32_t retargetTimer = 0;       // steps until FindTarget searches again
    uint8_t stompable = 1;           // a player landing on it hurts it

    // A boss waits for the players. Until a player first comes within the
    // camera's reach of it (latched in playerMet), what the level does by
    // itself, what no player threw, set off or flung (a trap's spike, a
    // mine's blast, a stunned monster, a snail's bubble, a mantrap's bite),
    // passes it by; from then on every rule holds as for any monster.
    bool WaitsForPlayers();
    uint8_t playerMet = 0;  // a player has come near this monster

private:
    // The parts of the update frame after the behaviour, in their order.
    void ExpireKillCredit();
    void MakeLiquidBubbles();
    void BreatheInTheCold();
    void CreditKillOnDeath();
    void ShowStunStars();
    void BurnInWormAcid();
    void PulseStunnedWidth();
    // The once-only kill credit shared by the update frame and the death.
    void CreditKill();
    bool SpotsPlayer(const EntityActive& player) const;
};
