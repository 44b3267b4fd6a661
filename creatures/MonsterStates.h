// The behaviour states of the monsters, one enum per family, kept in
// EntityActive::aiState. A family's routines (MonsterWalkers.cpp,
// MonsterFlyers.cpp, ...) read and write their own family's names; the touch
// rules, the hit code, the items and the level builder use the same names
// where they put a monster in a state. The families share a loose pattern
// (0 at rest, 1 walking, 2 a leap begun on the ground, 4 in the air or
// turning, 5 the family's act), so one value may carry several names: each
// name says what the value means for the monsters it is written for.
#pragma once

#include <cstdint>

// What every family starts in and returns to when a stun or a flash ends.
enum MonsterState : int32_t {
    MONSTER_REST = 0,
};

// Shopkeepers, and the black knight who guards like one.
enum ShopkeeperState : int32_t {
    SHOPKEEPER_IDLE = 0,
    SHOPKEEPER_FOLLOW = 1,
    SHOPKEEPER_HOSTILE = 5,
    SHOPKEEPER_RECOVER = 6,  // getting up after tossing a player
    SHOPKEEPER_WAIT = 7,
    SHOPKEEPER_PATROL = 8,
    SHOPKEEPER_PACE = 9,
};

// Cavemen, green knights, tiki men, croc men, hawk men, yetis and scorpions
// (MonsterWalkers.cpp and the shared patrol in MonsterSteering.cpp).
enum WalkerState : int32_t {
    WALKER_IDLE = 0,
    WALKER_PATROL = 1,
    SCORPION_LEAP = 2,      // the leap begun, still on the ground
    SCORPION_AIRBORNE = 4,  // in the leap until it lands
    TIKIMAN_THROWN = 4,     // waits after a throw, then walks on
    WALKER_CHARGE = 5,      // the run or hopping charge at a spotted player
    WALKER_TOSS = 6,        // the yeti's and hawk man's swipe that tosses a player
    WALKER_SCENE = 10,      // the temple boss's scene: the cavemen hold it up, the hawk man waits
    WALKER_LEAVE = 11,      // a caveman of that scene walks off to the right
    CAVEMAN_CARRIER = 12,   // the treasure ending's scripted carrier
};

// Snakes, cobras, snails and the worm's eggs (MonsterCrawlers.cpp).
enum CrawlerState : int32_t {
    CRAWLER_CRAWL = 0,
    SNAIL_AFTER_BLOW = 1,  // a blow's animation has ended
    COBRA_BITE = 4,
    SNAKE_BITE = 5,
    COBRA_SPIT = 5,
    SNAIL_BLOW = 5,  // blowing a bubble
    WORMEGG_HATCHING = 5,
};

// Walking critters, penguins, alien tanks and mammoths (MonsterCritters.cpp).
enum CritterState : int32_t {
    CRITTER_WALK = 0,
    PENGUIN_STAND = 0,
    PENGUIN_WADDLE = 1,
    PENGUIN_HOP = 2,  // the hop begun, still on the ground
    PENGUIN_SLIDE = 3,
    PENGUIN_AIRBORNE = 4,  // one step in the air before the slide
    CRITTER_TURN = 4,
    CRITTER_ACT = 5,  // the critter's rest, the tank's shot, the mammoth's breath
};

// Bats, imps, bees, ghosts, the UFO, the scorpion fly and the scarab
// (MonsterFlyers.cpp).
enum FlyerState : int32_t {
    FLYER_IDLE = 0,              // hovering, drifting or patrolling
    SCORPIONFLY_WALK = 1,        // wingless, on the ground
    IMP_EMERGE = 2,              // coming out of King Yama's mouth
    SCORPIONFLY_LEAP = 2,        // wingless, the leap begun on the ground
    GHOST_APPEAR_END = 3,        // the end of its appearing
    UFO_SHOT_DOWN = 3,           // falling until it hits the ground
    FLYER_TURN = 4,              // the imp's and the ghost's turn
    SCORPIONFLY_AIRBORNE = 4,    // wingless, in the leap until it lands
    FLYER_CHASE = 5,             // the bat, bee or scorpion fly after its target
    UFO_AIMING = 5,              // still over the player until its shot
    SCORPIONFLY_TURN = 7,        // turning while drifting
    SCORPIONFLY_CHASE_TURN = 8,  // turning while chasing
    GHOST_APPEARING = 10,        // a flash makes it appear again
};

// Frogs, fire frogs, the giant frog, the hopping critters, the jiangshi and
// the spiders (MonsterLeapers.cpp).
enum LeaperState : int32_t {
    LEAPER_REST = 0,          // on the ground, counting down to the next leap
    GIANTSPIDER_CRAWL = 1,    // crawling under a ceiling
    LEAPER_TAKE_OFF = 2,      // the leap begun, still on the ground
    GIANTFROG_CROUCH = 2,     // crouching before its leap
    LEAPER_FALLEN = 3,        // a spider off its perch, falling until it lands
    GIANTFROG_SPRING = 3,     // the leap begun, still on the ground
    HANGSPIDER_SINK = 3,      // sinking on its thread
    LEAPER_AIRBORNE = 4,      // in the leap until it lands
    HANGSPIDER_CLIMB = 4,     // climbing back up its thread
    LEAPER_ACT = 5,           // the giant frog spits a frog, the giant spider a web
    HANGSPIDER_BOTTOM = 5,    // waiting at the bottom of its thread
    GIANTSPIDER_RECOVER = 6,  // after a web
    GIANTFROG_TURN = 8,
};

// Monkeys, the gold monkey and the mantrap (MonsterMonkeys.cpp).
enum MonkeyState : int32_t {
    MONKEY_REST = 0,
    MANTRAP_WALK = 1,
    MONKEY_LEAP = 2,  // the leap begun, still on the ground
    MONKEY_AIRBORNE = 4,
    GOLDMONKEY_DROP = 5,  // dropping a treasure
    MANTRAP_BITE = 5,
};

// Piranhas, fish and the giant fish (MonsterWater.cpp).
enum SwimmerState : int32_t {
    SWIMMER_PATROL = 0,
    SWIMMER_SLOW = 4,  // a piranha that has bitten swims on slowly
    SWIMMER_HUNT = 5,
};

// Skeletons, mummies, vampires and Vlad, magma men and devils
// (MonsterUndead.cpp).
enum UndeadState : int32_t {
    UNDEAD_STAND = 0,  // the skeleton lies as a pile of bones
    UNDEAD_WALK = 1,
    UNDEAD_TAKE_OFF = 2,   // the leap begun, still on the ground
    SKELETON_RISE = 2,     // rising from its bones
    MAGMAMAN_IN_LAVA = 2,  // climbing out of the lava
    MAGMAMAN_HOP = 3,      // a hop, or the jump out of the lava, until it lands
    UNDEAD_AIRBORNE = 4,   // in the leap until it lands
    UNDEAD_TURN = 4,       // the skeleton's and the mummy's turn
    UNDEAD_ACT = 5,        // the mummy's flies, the vampire's run, the devil's charge
    VAMPIRE_BAT = 8,       // flying as a bat
};

// Damsels and the succubus (MonsterDamsel.cpp).
enum DamselState : int32_t {
    DAMSEL_STAND = 0,
    DAMSEL_WALK = 1,  // following the rescuer, or the succubus's walk
    SUCCUBUS_LEAP = 2,
    SUCCUBUS_AIRBORNE = 4,
    DAMSEL_KISS = 5,        // the kiss a rescue or a purchase buys
    SUCCUBUS_REVEALED = 5,  // in her true form, waiting to leap
    DAMSEL_CALL = 6,        // crying for help
};

// Anubis, the alien lord, the skeletons Anubis raises and the yeti king
// (MonsterBosses.cpp).
enum BossState : int32_t {
    BOSS_IDLE = 0,
    ANUBIS_FLY = 1,  // after his first step he flies at the target
    YETIKING_WALK = 1,
    ALIENLORD_CAST = 5,
    YETIKING_ROAR = 5,
};

// Horsehead and Oxface, King Yama's guards (MonsterBosses.cpp).
enum GuardState : int32_t {
    GUARD_STAND = 0,
    GUARD_WALK = 1,
    GUARD_CROUCH = 2,
    GUARD_AIR = 3,
    GUARD_TURN = 4,
    GUARD_THROWN = 5,
    GUARD_THROW = 6,
};

// King Yama's hands (MonsterKingYama.cpp).
enum YamaHandState : int32_t {
    YAMA_HAND_REST = 0,
    YAMA_HAND_WIND_UP = 2,
    YAMA_HAND_CLOSE_SPEW = 3,
    YAMA_HAND_HOME = 4,
    YAMA_HAND_LUNGE = 5,
    YAMA_HAND_SPEW = 6,
    YAMA_HAND_RISE = 8,
    YAMA_HAND_SLAM = 9,
    YAMA_HAND_INTRO = 10,
    YAMA_HAND_HEAD_DIED = 666,  // set on the hands by the head's death
    YAMA_HAND_DONE = 667,       // a hand home for good
};

// King Yama's head (MonsterKingYama.cpp). Before the face-off he sits in the
// wall; some values mean one thing there and another in the face-off.
enum YamaHeadState : int32_t {
    YAMA_HEAD_IDLE = 0,  // in the wall: idle; face-off: roaming
    YAMA_HEAD_WAIT_IMP = 1,
    YAMA_HEAD_SUMMON = 2,  // in the wall: summoning; face-off: breaking out
    YAMA_HEAD_REEL = 3,
    YAMA_HEAD_CLOSE = 4,
    YAMA_HEAD_SPEW = 5,
    YAMA_HEAD_RAMMED = 7,
    YAMA_HEAD_DIP = 8,
    YAMA_HEAD_RAM = 9,
    YAMA_HEAD_EGGPLANT = 10,  // what an eggplant makes of him
};

// The tosser rule of the player's touch sets one state for yetis, hawk
// men and shopkeepers: a walker's toss is a shopkeeper's recovery.
static_assert(int32_t{WALKER_TOSS} == int32_t{SHOPKEEPER_RECOVER});
// A monkey or a succubus jumps off a rider's back by one rule.
static_assert(int32_t{MONKEY_LEAP} == int32_t{SUCCUBUS_LEAP});
