// The computer controller of a player body: a deathmatch opponent or a hired
// hand. The game core creates one for each such body (Game::SpawnPlayers,
// Game::SpawnHiredHand), keeps it in EntityPlayer::bot and runs its thinking
// once per step before any entity updates (EntityList::UpdateAll). The bot
// never moves the body: it looks around, decides, plans a path over a small
// grid around its origin and writes its owner's PlayerInput like a pad; the
// player's own controls then act on it as on a human's.
//
// The thinking is split by concern: AIBot.cpp the object, the think step, the
// nearby list and the weapon ranks; AIBotPath.cpp the grid and its best-first
// search; AIBotGoals.cpp the modes and goals; AIBotActions.cpp the decisions,
// the button presses and the ghost of a dead bot; AIBotFollow.cpp the path
// following and the pacing of a bot that holds its place.
#pragma once

#include <cstdint>

class Entity;
class EntityBackground;
class EntityPlayer;
struct PlayerInput;

constexpr int kBotGridColumns = 21;
constexpr int kBotGridRows = 17;
constexpr int kBotGridCells = kBotGridColumns * kBotGridRows;  // 357
constexpr int kBotGridHalfColumns = 10;                        // the origin's column is 10
constexpr int kBotGridHalfRows = 8;                            // the origin's row is 8
constexpr int kBotNearbyCapacity = 128;
constexpr int32_t kBotUnreached = 99999999;  // PathCell::g of a cell the search has not reached
constexpr int32_t kBotAirCost = 5555;        // a step into mid-air
constexpr int32_t kBotBlastCost = 9999;      // a step through a block that must be bombed
constexpr float kArenaGridOriginX = 10.0f;   // a deathmatch bot's grid covers the arena
constexpr float kArenaGridOriginY = 96.0f;
constexpr int32_t kBotStick = 32;  // full stick deflection

enum BotMode : int32_t {
    BOTMODE_HUNT = 0,
    BOTMODE_FETCH_WEAPON = 1,
    BOTMODE_WANDER = 2,  // also the retreat
    BOTMODE_FOLLOW = 3,  // hired hands only
    BOTMODE_ROAM = 4,    // deathmatch only
    BOTMODE_HOLD = 5,    // stay and pace
};

enum BotAction : int32_t {
    BOTACTION_NONE = -1,
    BOTACTION_ATTACK = 0,
    BOTACTION_ATTACK_THEN_PICK_UP = 1,
    BOTACTION_PICK_UP = 2,
    BOTACTION_PLACE_BOMB = 3,
    BOTACTION_THROW_BOMB = 4,
    BOTACTION_THROW_ROPE = 5,
    BOTACTION_DROP_ITEM = 6,
};

// Classes of a path cell (PathCell::type).
enum BotCellClass : int32_t {
    CELL_OPEN = 0,
    CELL_SOLID = 1,
    CELL_CLIMBABLE = 5,
    CELL_SPIKES = 9,
    CELL_TRUNK_RIGHT = 11,  // open, a tree trunk just to the right
    CELL_TRUNK_LEFT = 12,   // open, a tree trunk just to the left
    CELL_SPRING = 13,
    CELL_WATER = 15,
    CELL_LAVA = 16,
};

struct PathCell {
    int32_t gx = 0, gy = 0;        // column 0..20 and row 0..16 of the grid; rows grow upward
    int32_t tileX = 0, tileY = 0;  // the world cell's centre
    int32_t g = kBotUnreached;     // cost from the start cell
    int32_t h = 0;                 // estimate to the goal: 10 x the grid distance
    int32_t type = CELL_OPEN;      // BotCellClass
    uint8_t onPath = 0;
    uint8_t noEntry = 0;  // an indestructible solid tile: never entered
    uint8_t fleshBlock = 0;
    uint8_t bombable = 0;  // a solid tile that a bomb can blast through
    uint8_t climbable = 0;
    uint8_t water = 0;
    uint8_t avoid = 0;  // marked dangerous by the nearby scan
    PathCell* parent = nullptr;
    PathCell* next = nullptr;
    PathCell** list = nullptr;  // the open or closed list that holds the cell
};

class AIBot {
public:
    explicit AIBot(EntityPlayer* owner);
    // Deletes the marker, its own controller record, and a hired hand's own record.
    virtual ~AIBot();
    AIBot(const AIBot&) = delete;
    AIBot& operator=(const AIBot&) = delete;

    // One step of thinking; only in the play, tunnel and deathmatch states.
    void Update();
    void ScanNearby();
    void BeginInputFrame();
    static int32_t GetWeaponRank(int32_t type);

    // The path search (AIBotPath.cpp).
    void PlanPath();
    void ResetGrid();
    void ClassifyCells();
    void SetGoalCell(float x, float y);
    void ExpandCell(PathCell* cell);
    bool TryStep(PathCell* from, int dx, int32_t cost, int dy);
    PathCell* FindBestOpenCell();
    PathCell* AddToList(PathCell** list, int32_t& count, PathCell* cell);
    int32_t CellTypeAt(const PathCell* cell, int dx, int dy) const;
    void MarkAvoidArea(float x, float y, int rx, int ry);
    bool IsCellAvoided(float x, float y) const;
    // The cell of a world point, clamped into the window; the window test.
    PathCell* CellAt(float x, float y);
    bool InWindow(float x, float y, int& gx, int& gy) const;
    PathCell* Cell(int gx, int gy) { return &cells[gx * kBotGridRows + gy]; }
    const PathCell* Cell(int gx, int gy) const { return &cells[gx * kBotGridRows + gy]; }

    // Modes and goals (AIBotGoals.cpp).
    void ChooseTarget();
    void ChooseArenaMode();
    void ChooseFollowerGoal();
    void ChooseArenaGoal();
    void WanderSearch();
    bool AbleToMove() const;
    bool Armed() const;

    // Decisions and presses (AIBotActions.cpp).
    void DecideAction();
    void CheckOverheadThreat();
    void CheckBombAttack();
    void CheckWeaponAttack();
    bool ExecuteAction();
    void SteerGhost();

    // Path following (AIBotFollow.cpp).
    void FollowPath();
    // Held by a spider web: lets go of jump and moves, so the web lets go.
    void StruggleInWeb();

    EntityPlayer* owner = nullptr;
    Entity* nearby[kBotNearbyCapacity] = {};  // rebuilt every think step; ends at the first null
    PathCell cells[kBotGridCells];
    PathCell* openList[kBotGridCells] = {};
    PathCell* closedList[kBotGridCells] = {};
    int32_t mode = BOTMODE_HUNT;  // the first mode roll sets it
    Entity* target = nullptr;     // what the bot goes for; cleared when that entity is removed
    int32_t approachOffset = 0;   // tiles to stop short of the next goal
    int32_t ropeCooldown = 0;     // steps before the next rope
    int32_t actionTimer = 0;      // steps before the next action decision
    int32_t pendingAction = BOTACTION_NONE;
    int32_t openCount = 0, closedCount = 0;
    int32_t repathCountdown = 0;   // steps until the next plan
    int32_t personality = 0;       // 0..2, different from every other present bot when it can be
    int32_t scores[4] = {};        // the players' deathmatch scores, truncated
    uint8_t arena = 0;             // made for a deathmatch round
    uint8_t hiredHand = 0;         // follows its leader, never attacks players
    uint8_t sharedRecord = 1;      // the owner's record belongs to the Game
    uint8_t goalReached = 0;       // the last search reached its goal
    int32_t goalX = 0, goalY = 0;  // goal tile kept between plans
    PathCell* goalCell = nullptr;
    PathCell* startCell = nullptr;
    PathCell* waypoint = nullptr;          // the cell the owner is on or leaving
    float originX = 0.0f, originY = 0.0f;  // the path grid's origin
    int32_t modeTimer = 0;                 // steps until the mode or target is chosen again
    uint8_t needGoal = 1;                  // choose a new goal at the next plan
    float wanderX = 0.0f, wanderY = 0.0f;  // the wander anchor
    int32_t holdTimer = 0;                 // standing time while holding
    uint8_t holdTurned = 0;                // turned during the current wait
    int32_t nearbyCount = 0;
    // An item the bot stood as near to as its plan lets it and still could not
    // take (beside a block edge or a pit): left out of its fetch choices until
    // the timer runs out. Cleared when that entity is removed.
    Entity* givenUpItem = nullptr;
    int32_t givenUpTimer = 0;            // steps, counts down to 0
    EntityBackground* marker = nullptr;  // the screen sprite over the bot; owned
    PlayerInput* ownInput = nullptr;     // the record the bot writes for its owner; owned

private:
    // Pieces of the path following.
    void Pace();
    void Steer();
    // Notes a fetched item the plan cannot bring within reach.
    void GiveUpUnreachableItem();
    bool GivenUp(const Entity* e) const { return e && e == givenUpItem && givenUpTimer > 0; }
    // Mode changes the action rules share.
    void Retreat(float anchorX, float anchorY);
    bool WanderingToUnreachedGoal() const;
    bool SparedByRuleA(const EntityPlayer& candidate) const;
    bool SparedByRuleB(const EntityPlayer& candidate) const;
    // Button writes on the owner's record.
    void Press(int button);
    void Hold(int button);
    void Release(int button);
    void Run(bool on);
    void Stick(int32_t sx, int32_t sy);
    void StickX(int32_t sx);
    void StickY(int32_t sy);
};
