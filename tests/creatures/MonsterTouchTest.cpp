// What touching items and monsters do to a monster, as a table: each case
// makes a monster and the other entity through the factory, sets the few
// fields the rule reads, calls the monster's touch once and checks the
// outcome.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/EntityList.h"
#include "game/EntityType.h"
#include "tests/creatures/MonsterWorld.h"

namespace {

// RunCases makes both entities at this same point, so a case that needs a direction of approach
// has to move the other entity itself, for example to kMonsterX - 0.3.
constexpr float kMonsterX = 10.0f;  // the monster stands here, in open air
constexpr float kMonsterY = 70.0f;

// One row of a table. The setup runs after both entities exist and before the touch, the check
// right after it; fields a setup leaves alone keep the values the factory gave them.
struct TouchCase {
    const char* name;
    int32_t monsterType;
    int32_t otherType;
    // Sets up the pair (the world is passed for players and extra entities).
    std::function<void(MonsterWorld&, EntityMonster&, EntityActive&)> setup;
    // Receives the same two entities as the setup. An entity the touch has finished with is
    // expected to be marked with pendingRemoval, not deleted, so both references can still be read
    // here.
    std::function<void(MonsterWorld&, EntityMonster&, EntityActive&)> check;
};

// An unchecked downcast that gives access to item fields such as ticks, stage and wobbleVelX. It
// is valid only for an entity the factory made as an EntityItem, so use it on the other entity of
// a case whose type is an item.
EntityItem& AsItem(EntityActive& e) {
    return static_cast<EntityItem&>(e);
}

// A cobra's venom shot flying into the monster from its left.
void CobraSpit(MonsterWorld&, EntityMonster&, EntityActive& venom) {
    // The venom starts 0.3 to the left and moves right, so it approaches the monster. Its damage
    // is fixed at 1, which makes the expected loss exact, and the shooter's type marks it as a
    // cobra's.
    venom.x = kMonsterX - 0.3f;
    venom.velocityX = 0.2f;
    venom.contactDamage = 1;
    venom.shooterType = TYPE_COBRA;
}

// A weapon swung by a player in slot 0 standing at holderX, facing right.
// Frames of a swing counted from the first of the weapon's animation.
constexpr int32_t kRaisedFrame = 0;
// Counted from 0, so this is the sixth frame, the first one at which the whip case expects a hit
// on a monster in front of the holder.
constexpr int32_t kStrikingFrame = 5;

// Links weapon and holder both ways, lets the held weapon touch, and puts its animation on the
// wanted frame. The credit goes to slot 0, so the holder passed in should be the player of that
// slot.
void Swing(MonsterWorld&, EntityActive& weapon, EntityPlayer* holder, int32_t swingFrame) {
    weapon.holder = holder;
    holder->heldItem = &weapon;
    weapon.touchesWhenHeld = 1;
    // A fatal assertion leaves only this helper, not the test. It guards the lookup in the next
    // line, which would otherwise read through a null animation table.
    ASSERT_NE(weapon.animations, nullptr);
    // The table is indexed by the animation number modulo kAnimationsPerEntity, and the swing
    // frame is added to that animation's first frame. With kStrikingFrame the weapon therefore
    // shows frame firstFrame + 5.
    weapon.animFrame = weapon.animations[weapon.animation % kAnimationsPerEntity].firstFrame + swingFrame;
    weapon.creditedPlayer = 0;
}

class MonsterTouch : public MonsterWorld {
public:
    // These wrappers are public because the lambdas and free strike functions call them from
    // outside the class. The lambdas receive a MonsterWorld and cast it back, which is valid
    // because RunCases passes *this, a MonsterTouch.
    EntityPlayer* Player(float x, int index = 0) { return AddPlayer(index, x, kMonsterY); }
    EntityActive* Extra(int32_t type, float x, float y) { return Make(type, x, y); }
    int Count(int32_t type) const { return CountOfType(type); }
    EntityPlayer* Hand(EntityPlayer* leader, float x, float y) { return AddHiredHand(leader, x, y); }
    // A croc man's landing on the monster, sent by the attacker (-1: nobody).
    void LandOn(const EntityMonster& m, int32_t attacker) { list->KillAt(m.x, m.y, attacker); }

protected:
    // Runs every row on a fresh pair: reset, make monster and other, setup, one touch, check. The
    // touch is called on the monster alone, so what the other entity's own touch would do is not
    // covered here.
    void RunCases(const std::vector<TouchCase>& cases) {
        for (const TouchCase& c : cases) {
            SCOPED_TRACE(c.name);
            list->Clear();
            // Entities are not the only thing a case changes. Health, delivered damsels, the
            // grudge and the shops' anger live in the game object and would leak from one row into
            // the next, so the table could not be reordered freely.
            for (PlayerRecord& r : game->playerRecords) r = PlayerRecord{};
            game->shopkeeperGrudge = 0;
            game->damselsRescued = 0;
            game->shopsAngry = 0;
            list->angryShopkeepers = 0;
            EntityMonster* m = Spawn(c.monsterType, kMonsterX, kMonsterY);
            EntityActive* other = Make(c.otherType, kMonsterX, kMonsterY);
            // Setup and check take references, so both entities must exist before they are
            // dereferenced. A failure here ends the whole table, not just this row, and the trace
            // names the row.
            ASSERT_TRUE(m && other);
            c.setup(*this, *m, *other);
            m->OnTouch(other);
            c.check(*this, *m, *other);
        }
    }
};

// A setup for rows in which the touch needs no more than the two types standing at the same point.
auto Nothing = [](MonsterWorld&, EntityMonster&, EntityActive&) {};

TEST_F(MonsterTouch, BloodFireGhostsAndWhatOnlyTheseMonstersDo) {
    RunCases({
        {"a vampire drinks blood", TYPE_VAMPIRE, TYPE_BLOOD,
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { m.hitPoints = 3; },
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // One drop gives a vampire one hit point, 3 to 4, and is used up.
             EXPECT_EQ(m.hitPoints, 4);
             EXPECT_TRUE(o.pendingRemoval);
         }},
        {"a full vampire leaves the hit points", TYPE_VAMPIRE, TYPE_BLOOD,
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { m.hitPoints = 6; },
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // At 6 the vampire gains nothing, yet the blood is still removed: drinking does not
             // depend on having room for more.
             EXPECT_EQ(m.hitPoints, 6);
             EXPECT_TRUE(o.pendingRemoval);
         }},
        {"Vlad drinks twice as much", TYPE_VLAD, TYPE_BLOOD,
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { m.hitPoints = 5; },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.hitPoints, 7); }},
        {"blood does nothing to a caveman", TYPE_CAVEMAN, TYPE_BLOOD, Nothing,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // The caveman keeps the 3 hit points he is made with, the number that later cases
             // count down from, and the blood stays in the world.
             EXPECT_EQ(m.hitPoints, 3);
             EXPECT_FALSE(o.pendingRemoval);
         }},
        {"a magma man lights a torch", TYPE_MAGMAMAN, TYPE_TORCH,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) { o.counterA = 0; },
         [](MonsterWorld& w, EntityMonster&, EntityActive& o) {
             // Lighting is visible in two places: the torch's counterA becomes 1 and a separate
             // flame entity appears. The count can be exactly 1 because the list was cleared
             // before this row.
             EXPECT_EQ(o.counterA, 1);
             auto& t = static_cast<MonsterTouch&>(w);
             EXPECT_EQ(t.Count(TYPE_TORCH_FLAME), 1);
         }},
        {"a magma man sets a bomb off almost at once", TYPE_MAGMAMAN, TYPE_BOMB,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) { AsItem(o).ticks = 10; },
         [](MonsterWorld&, EntityMonster&, EntityActive& o) { EXPECT_EQ(AsItem(o).ticks, 148); }},
        {"a magma man is frozen by a freeze shot", TYPE_MAGMAMAN, TYPE_FREEZE_SHOT,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) { o.velocityX = 0.3f; },
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // The shot is spent in the touch: it is marked for removal and its speed of 0.3 is
             // set to zero in the same call.
             EXPECT_EQ(m.frozenTimer, 120);
             EXPECT_TRUE(o.pendingRemoval);
             EXPECT_EQ(o.velocityX, 0.0f);
         }},
        {"a magma man sets a web on fire", TYPE_MAGMAMAN, TYPE_WEB, Nothing,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) { EXPECT_EQ(o.burnTimer, 100); }},
        {"a magma man shrugs off a thrown object", TYPE_MAGMAMAN, TYPE_POT,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             // The pot comes from the left at 0.3 with a player's credit, faster than the 0.2 that
             // hurts a caveman in a later table. The magma man keeps his 99 and the pot does not
             // break.
             o.x = kMonsterX - 0.3f;
             o.velocityX = 0.3f;
             o.creditedPlayer = 0;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             EXPECT_EQ(m.hitPoints, 99);
             EXPECT_FALSE(o.pendingRemoval);
         }},
        {"a ghost turns a gem into a big treasure", TYPE_GHOST, TYPE_GEM_800, Nothing,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             // The gem is changed in place: the same entity gets a new type, value and frame, so
             // pointers to it stay valid.
             EXPECT_EQ(o.type, TYPE_BIG_TREASURE);
             EXPECT_EQ(o.value, 5000);
             EXPECT_EQ(o.frame, 7);
         }},
        {"a gust pushes a ghost", TYPE_GHOST, TYPE_GUST,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // The ghost starts at rest so that the result is the push alone: -0.005 is a fortieth
             // of the gust's -0.2, and it has the gust's direction.
             m.velocityX = 0.0f;
             o.velocityX = -0.2f;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_FLOAT_EQ(m.velocityX, -0.005f); }},
        {"a mammoth is not frozen", TYPE_MAMMOTH, TYPE_FREEZE_SHOT, Nothing,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // The freeze shot is not used up either, so after passing a mammoth it can still
             // reach something else.
             EXPECT_EQ(m.frozenTimer, 0);
             EXPECT_FALSE(o.pendingRemoval);
         }},
        {"a caveman is frozen and credited", TYPE_CAVEMAN, TYPE_FREEZE_SHOT,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) { o.creditedPlayer = 1; },
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // The credit travels from the shot to the monster, here slot 1, so that a later death
             // can be counted for the player who fired.
             EXPECT_EQ(m.frozenTimer, 120);
             EXPECT_EQ(m.creditedPlayer, 1);
             EXPECT_TRUE(o.pendingRemoval);
         }},
        {"a moving lit torch sets a monster burning", TYPE_CAVEMAN, TYPE_TORCH,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             // The torch must be both lit and moving. A speed of 0.05 is enough here, while the
             // next row shows the same lit torch at rest setting nothing on fire.
             o.counterA = 1;
             o.velocityY = 0.05f;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.burnTimer, 100); }},
        {"a resting lit torch does not", TYPE_CAVEMAN, TYPE_TORCH,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             o.counterA = 1;
             o.velocityX = o.velocityY = 0.0f;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.burnTimer, 0); }},
    });
}

TEST_F(MonsterTouch, SwungWeapons) {
    RunCases({
        {"a whip early in its swing misses a monster in front of its holder", TYPE_CAVEMAN, TYPE_WHIP,
         [](MonsterWorld& w, EntityMonster&, EntityActive& o) {
             // The holder stands to the left and faces right, so the monster is in front of him.
             // At the first frame of the swing the whip is not there yet.
             Swing(w, o, static_cast<MonsterTouch&>(w).Player(kMonsterX - 1.0f), kRaisedFrame);
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) {
             EXPECT_EQ(m.hitPoints, 3);
             // A miss must not start the hit cooldown. The touch comes again on later frames of
             // the same swing, and the monster has to be open to a hit by then.
             EXPECT_TRUE(m.canHit);
         }},
        {"but strikes one behind it", TYPE_CAVEMAN, TYPE_WHIP,
         [](MonsterWorld& w, EntityMonster&, EntityActive& o) {
             // Now the holder is to the right of the monster and still faces right, so the monster
             // is behind his back, where the first frames of the swing do strike.
             Swing(w, o, static_cast<MonsterTouch&>(w).Player(kMonsterX + 1.0f), kRaisedFrame);
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) {
             EXPECT_EQ(m.hitPoints, 2);
             EXPECT_EQ(m.creditedPlayer, 0);
             // A hit closes the monster to further hits and sets a cooldown of 30. Without it, one
             // swing that overlaps for several frames would take a hit point on each of them.
             EXPECT_FALSE(m.canHit);
             EXPECT_EQ(m.hitCooldown, 30);
         }},
        {"and from its sixth frame one in front", TYPE_CAVEMAN, TYPE_WHIP,
         [](MonsterWorld& w, EntityMonster&, EntityActive& o) {
             Swing(w, o, static_cast<MonsterTouch&>(w).Player(kMonsterX - 1.0f), kStrikingFrame);
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.hitPoints, 2); }},
        {"a monster not ready to be hit again is not", TYPE_CAVEMAN, TYPE_WHIP,
         [](MonsterWorld& w, EntityMonster& m, EntityActive& o) {
             Swing(w, o, static_cast<MonsterTouch&>(w).Player(kMonsterX + 1.0f), kStrikingFrame);
             // The swing would strike in place and frame, so the cleared canHit is the one thing
             // that protects the monster in this row.
             m.canHit = 0;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.hitPoints, 3); }},
        {"a whip only shoves a whip-proof yeti", TYPE_YETI, TYPE_WHIP,
         [](MonsterWorld& w, EntityMonster&, EntityActive& o) {
             Swing(w, o, static_cast<MonsterTouch&>(w).Player(kMonsterX + 1.0f), kStrikingFrame);
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) {
             // Without losing a hit point the yeti is still treated as hit: the cooldown gate
             // closes and the player gets the credit.
             EXPECT_EQ(m.hitPoints, 3);
             EXPECT_FALSE(m.canHit);
             EXPECT_EQ(m.creditedPlayer, 0);
         }},
        {"a whip only shoves a stunned body", TYPE_CAVEMAN, TYPE_WHIP,
         [](MonsterWorld& w, EntityMonster& m, EntityActive& o) {
             Swing(w, o, static_cast<MonsterTouch&>(w).Player(kMonsterX + 1.0f), kStrikingFrame);
             // The same swing takes a hit point off a standing caveman, so the stun is what makes
             // the difference here.
             m.stunned = 1;
             m.stunTimer = 50;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.hitPoints, 3); }},
        {"the long whip deals a hundred", TYPE_SHOPKEEPER, TYPE_WHIP_ALT,
         [](MonsterWorld& w, EntityMonster&, EntityActive& o) {
             // The check allows any value at or below zero, so it holds however far a hundred
             // points of damage carry the shopkeeper below none.
             Swing(w, o, static_cast<MonsterTouch&>(w).Player(kMonsterX + 1.0f), kStrikingFrame);
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_LE(m.hitPoints, 0); }},
        {"a player's machete that can kill a shopkeeper marks the grudge", TYPE_SHOPKEEPER, TYPE_MACHETE,
         [](MonsterWorld& w, EntityMonster& m, EntityActive& o) {
             Swing(w, o, static_cast<MonsterTouch&>(w).Player(kMonsterX + 1.0f), kStrikingFrame);
             // Damage 3 against 3 hit points is just enough to kill, so the comparison includes
             // equality. The grudge goes to 99 during the touch itself, before any step of the
             // keeper has run.
             o.contactDamage = 3;
             m.hitPoints = 3;
         },
         [](MonsterWorld&, EntityMonster&, EntityActive&) { EXPECT_EQ(gGame->shopkeeperGrudge, 99); }},
        {"one that cannot does not", TYPE_SHOPKEEPER, TYPE_MACHETE,
         [](MonsterWorld& w, EntityMonster& m, EntityActive& o) {
             Swing(w, o, static_cast<MonsterTouch&>(w).Player(kMonsterX + 1.0f), kStrikingFrame);
             // Damage 2 against 10 leaves 8. The blow lands, but as it cannot kill him the grudge
             // stays off 99.
             o.contactDamage = 2;
             m.hitPoints = 10;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) {
             EXPECT_NE(gGame->shopkeeperGrudge, 99);
             EXPECT_EQ(m.hitPoints, 8);
         }},
    });
}

TEST_F(MonsterTouch, ShotsAndThrownObjects) {
    RunCases({
        {"a bullet flying at a monster strikes it", TYPE_CAVEMAN, TYPE_BULLET,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             // Being to the left and moving right makes the bullet approach. The damage is left as
             // the factory set it, and the check asks only that the monster is finished and slot 1
             // credited.
             o.x = kMonsterX - 0.3f;
             o.velocityX = 0.08f;  // slow enough for the strike alone
             o.creditedPlayer = 1;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) {
             EXPECT_LE(m.hitPoints, 0);
             EXPECT_EQ(m.creditedPlayer, 1);
         }},
        {"flying away it does not, but the strike cooldown starts", TYPE_CAVEMAN, TYPE_BULLET,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             // Same place, opposite velocity: the bullet is already leaving. The monster loses
             // nothing, but canHit is cleared and the cooldown of 30 starts, so a blow in the next
             // moments would be refused too.
             o.x = kMonsterX - 0.3f;
             o.velocityX = -0.08f;
             o.contactDamage = 1;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) {
             EXPECT_EQ(m.hitPoints, 3);
             EXPECT_FALSE(m.canHit);
             EXPECT_EQ(m.hitCooldown, 30);
         }},
        {"a hanging monster lets go of its perch", TYPE_BAT, TYPE_BULLET,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // The perch is let go in the touch itself, without a step of the bat having to run
             // first.
             m.hanging = 1;
             m.throwCooldownDone = 0;
             o.velocityX = -0.08f;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_FALSE(m.hanging); }},
        {"venom only stuns a shopkeeper", TYPE_SHOPKEEPER, TYPE_VENOM_SHOT,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             // The shot approaches with damage 1 and a player's credit, so hit points and grudge
             // could both change. The check expects the stun alone: all 10 hit points stay and the
             // grudge does not reach 99.
             o.touchesWhenHeld = 1;
             o.x = kMonsterX - 0.3f;
             o.velocityX = 0.08f;
             o.contactDamage = 1;
             o.creditedPlayer = 0;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) {
             EXPECT_EQ(m.hitPoints, 10);
             EXPECT_TRUE(m.stunned);
             EXPECT_NE(gGame->shopkeeperGrudge, 99);
         }},
        // A cobra spits along its floor whether a player is near or not; the
        // temple's boss floating over it keeps his hit points, as he does
        // against his own homing shots. Any other monster it strikes is hurt.
        {"a cobra's venom passes through Anubis", TYPE_ANUBIS, TYPE_VENOM_SHOT, CobraSpit,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // The venom is not removed either. It flies on as if the two had not met, unlike in
             // the next row, where the same setup is spent on a caveman.
             EXPECT_EQ(m.hitPoints, 20);
             EXPECT_FALSE(m.stunned);
             EXPECT_FALSE(o.pendingRemoval);
         }},
        {"a cobra's venom strikes a caveman", TYPE_CAVEMAN, TYPE_VENOM_SHOT, CobraSpit,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // The same spit costs the caveman its damage of 1, 3 to 2, which shows that Anubis is
             // spared by his type and not by the way the shot was set up.
             EXPECT_EQ(m.hitPoints, 2);
             EXPECT_TRUE(o.pendingRemoval);
         }},
        {"a thrown pot breaks on a monster and hurts it", TYPE_CAVEMAN, TYPE_POT,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             // Speed 0.2 and the credit of slot 0 make this a throw, and the damage of 1 gives the
             // loss from 3 to 2. The pot is marked for removal in the same touch.
             o.velocityX = 0.2f;
             o.contactDamage = 1;
             o.creditedPlayer = 0;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             EXPECT_EQ(m.hitPoints, 2);
             EXPECT_TRUE(o.pendingRemoval);
             EXPECT_EQ(o.counterC, 1);
         }},
        {"an arrow leaves a spent arrow", TYPE_CAVEMAN, TYPE_ARROW,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             o.velocityX = 0.3f;
             o.creditedPlayer = 0;
             o.touchesWhenHeld = 0;
         },
         [](MonsterWorld& w, EntityMonster&, EntityActive& o) {
             // The flying arrow does not become the spent one. It is marked for removal and a new
             // entity of another type is made, so a pointer to the old arrow must not be kept.
             EXPECT_TRUE(o.pendingRemoval);
             EXPECT_EQ(static_cast<MonsterTouch&>(w).Count(TYPE_SPENT_ARROW), 1);
         }},
        {"an ordinary thrown object spares a stunned monster", TYPE_CAVEMAN, TYPE_POT,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             m.stunned = 1;
             m.stunTimer = 50;
             o.velocityX = 0.2f;
             o.contactDamage = 1;
             o.creditedPlayer = 0;
             // This row and the next differ in touchFlag alone. At 0 the stunned body keeps its 3
             // hit points, at 1 the same throw takes one.
             o.touchFlag = 0;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.hitPoints, 3); }},
        {"one that hurts the stunned does not", TYPE_CAVEMAN, TYPE_POT,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             m.stunned = 1;
             m.stunTimer = 50;
             o.velocityX = 0.2f;
             o.contactDamage = 1;
             o.creditedPlayer = 0;
             o.touchFlag = 1;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.hitPoints, 2); }},
        {"a slow object does not hurt", TYPE_CAVEMAN, TYPE_POT,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             // Only the speed differs from the thrown pot above: 0.05 does not count as fast, 0.2
             // does. Damage and credit are the same.
             o.velocityX = 0.05f;
             o.contactDamage = 1;
             o.creditedPlayer = 0;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.hitPoints, 3); }},
        {"a fast uncredited object not ready to be caught does not hurt", TYPE_CAVEMAN, TYPE_POT,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             // The speed of 0.2 would be enough with a player's credit. With no credit and
             // throwCooldownDone at 0, the pot does no harm.
             o.velocityX = 0.2f;
             o.contactDamage = 1;
             o.creditedPlayer = kNoPlayer;
             o.throwCooldownDone = 0;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.hitPoints, 3); }},
        // A closed coffin hops 0.06 where it rests, over the 0.05 that makes
        // a light object fast: that hop is no blow, a player's throw is.
        {"a resting coffin's hop does not hurt", TYPE_CAVEMAN, TYPE_COFFIN,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             // Checks the premise first: the coffin has to count as light for 0.06 to be fast at
             // all. If its impulse scale were raised above 0.5, the row would pass without testing
             // anything, so it fails here instead.
             ASSERT_LE(o.impulseScale, 0.5f);
             o.velocityY = 0.06f;
             o.throwCooldownDone = 1;
             o.creditedPlayer = kNoPlayer;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) {
             EXPECT_EQ(m.hitPoints, 3);
             EXPECT_FALSE(m.stunned);
         }},
        {"a coffin a player threw does", TYPE_CAVEMAN, TYPE_COFFIN,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             o.velocityX = 0.2f;
             o.creditedPlayer = 0;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // The damage is read from the coffin instead of being written as a number, so the row
             // survives a change of that value as long as the blow lands and stuns.
             EXPECT_EQ(m.hitPoints, 3 - o.contactDamage);
             EXPECT_TRUE(m.stunned) << "a blow stuns for 200 steps";
         }},
        {"a sticky object sticks and angers a shopkeeper's shop", TYPE_SHOPKEEPER, TYPE_POT,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             // The object is placed 0.2 to the left before the touch, and the offset is measured
             // from the monster to the object: 9.8 - 10 = -0.2. It therefore sticks where it
             // struck instead of jumping to the centre.
             o.isSticky = 1;
             o.velocityX = 0.2f;
             o.x = kMonsterX - 0.2f;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             EXPECT_EQ(o.attachedTo, &m);
             EXPECT_NEAR(o.attachOffsetX, -0.2f, 1e-5);
             EXPECT_TRUE(gGame->shopsAngry);
         }},
        {"a stunned body flung into a fragile thing breaks it", TYPE_CAVEMAN, TYPE_POT,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // Here the monster is the one that moves. The pot lies still, so its breaking can
             // come only from the stunned body's own speed of 0.2 downwards.
             m.stunned = 1;
             m.velocityY = -0.2f;
             o.velocityX = o.velocityY = 0.0f;
         },
         [](MonsterWorld&, EntityMonster&, EntityActive& o) { EXPECT_TRUE(o.pendingRemoval); }},
    });
}

TEST_F(MonsterTouch, WebsTheTongueTheWormAndSprings) {
    RunCases({
        {"a web slows a monster and holds it", TYPE_CAVEMAN, TYPE_WEB,
         [](MonsterWorld&, EntityMonster& m, EntityActive&) {
             // One touch leaves a quarter of the speed on both axes: 0.2 becomes 0.05 and -0.1
             // becomes -0.025. The web sets riding as well, which is how the hold is seen.
             m.velocityX = 0.2f;
             m.velocityY = -0.1f;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) {
             EXPECT_FLOAT_EQ(m.velocityX, 0.05f);
             EXPECT_FLOAT_EQ(m.velocityY, -0.025f);
             EXPECT_TRUE(m.riding);
         }},
        {"a spider web starts shaking when a monster struggles in it", TYPE_CAVEMAN, TYPE_SPIDERWEB,
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { m.velocityX = 0.2f; },
         [](MonsterWorld&, EntityMonster&, EntityActive& o) { EXPECT_EQ(o.counterC, 30); }},
        {"a shaking web lets go", TYPE_CAVEMAN, TYPE_WEB,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // A wobble of 0.03 is enough to count as shaking. The monster is then not held, and
             // its rise of 0.1 is replaced by a slow fall of 0.01.
             m.velocityY = 0.1f;
             AsItem(o).wobbleVelX = 0.03f;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) {
             EXPECT_FALSE(m.riding);
             EXPECT_FLOAT_EQ(m.velocityY, -0.01f);
         }},
        {"bees fly through spider webs", TYPE_BEE, TYPE_SPIDERWEB,
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { m.velocityX = 0.2f; },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_FLOAT_EQ(m.velocityX, 0.2f); }},
        {"a black knight tears a web", TYPE_BLACKKNIGHT, TYPE_WEB, Nothing,
         [](MonsterWorld& w, EntityMonster&, EntityActive& o) {
             // The web is marked for removal and three flutter bits are made in its place. The
             // list was cleared for the row, so the count covers just these.
             EXPECT_TRUE(o.pendingRemoval);
             EXPECT_EQ(static_cast<MonsterTouch&>(w).Count(TYPE_FLUTTER_BIT), 3);
         }},
        {"a shopkeeper caught in a web angers the shops", TYPE_SHOPKEEPER, TYPE_WEB, Nothing,
         [](MonsterWorld&, EntityMonster&, EntityActive&) { EXPECT_TRUE(gGame->shopsAngry); }},
        {"the worm's tongue catches a monster", TYPE_CAVEMAN, TYPE_WORM_TONGUE,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // The tongue is moved to 9.75, so the stored offset is 10 - 9.75 = 0.25, monster
             // minus tongue. That keeps the monster hanging where it was caught.
             o.x = kMonsterX - 0.25f;
             m.velocityX = 0.2f;
             m.thrown = 1;
             m.noGravity = 1;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             EXPECT_EQ(m.attachedTo, &o);
             EXPECT_FLOAT_EQ(m.attachOffsetX, 0.25f);
             EXPECT_TRUE(m.riding);
             EXPECT_EQ(m.velocityX, 0.0f);
             EXPECT_FALSE(m.thrown);
             // A quarter of the monster's speed of 0.2 passes into the tongue's wobble, while the
             // monster itself stops. The speed therefore has to be read before it is cleared.
             EXPECT_FLOAT_EQ(AsItem(o).wobbleVelX, 0.05f);
         }},
        {"a damsel on the tongue starts its pull", TYPE_DAMSEL, TYPE_WORM_TONGUE, Nothing,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) { EXPECT_EQ(AsItem(o).stage, 1); }},
        {"the worm swallows a damsel for the lowest living player", TYPE_DAMSEL, TYPE_GIANT_WORM,
         [](MonsterWorld& w, EntityMonster&, EntityActive& o) {
             // Two players exist, but the record of slot 0 has no health, so slot 1 is the lowest
             // living one. The setup changes the record, not the player entity, which shows where
             // the rule looks.
             auto& t = static_cast<MonsterTouch&>(w);
             t.Player(2.0f, 0);
             t.Player(3.0f, 1);
             gGame->playerRecords[0].health = 0;
             AsItem(o).stage = 18;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) {
             // A swallowed damsel counts as rescued. The rescue is written to the game total, to
             // the level's flag, to the damsel's credit and to the record of player 1, and these
             // must stay in step.
             EXPECT_TRUE(m.pendingRemoval);
             EXPECT_EQ(gGame->damselsRescued, 1);
             EXPECT_TRUE(gGame->damselDeliveredThisLevel);
             EXPECT_EQ(m.creditedPlayer, 1);
             EXPECT_TRUE(gGame->playerRecords[1].damselDelivered);
         }},
        {"with nobody alive the damsel's credit stays unset", TYPE_DAMSEL, TYPE_GIANT_WORM,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) { AsItem(o).stage = 18; },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) {
             // No player was added and the records were reset, so there is no living slot to find.
             // The credit stays kNoPlayer, but the rescue is still counted in the game total.
             EXPECT_EQ(m.creditedPlayer, kNoPlayer);
             EXPECT_EQ(gGame->damselsRescued, 1);
         }},
        {"the worm swallows nothing outside its stage", TYPE_CAVEMAN, TYPE_GIANT_WORM,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) { AsItem(o).stage = 17; },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_FALSE(m.pendingRemoval); }},
        {"a spring launches a monster on the ground", TYPE_CAVEMAN, TYPE_SPRING,
         [](MonsterWorld&, EntityMonster& m, EntityActive&) {
             // The spring needs onGround, as the last row of this table shows. The stun timer is
             // given a value so that its clearing can be seen.
             m.onGround = 1;
             m.stunTimer = 30;
         },
         [](MonsterWorld& w, EntityMonster& m, EntityActive&) {
             // The launch speed is 0.75 times 0.3, that is 0.225 upwards. It is compared with a
             // tolerance because the product is not exact in floating point.
             EXPECT_FLOAT_EQ(m.velocityY, 0.75f * 0.3f);
             EXPECT_EQ(m.stunTimer, 0);
             EXPECT_EQ(static_cast<MonsterTouch&>(w).Count(TYPE_HIT_RING), 1);
         }},
        {"but not one in the air", TYPE_CAVEMAN, TYPE_SPRING,
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { m.onGround = 0; },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.velocityY, 0.0f); }},
    });
}

TEST_F(MonsterTouch, PickingUpWeapons) {
    RunCases({
        {"a tiki man on the ground picks up a boomerang", TYPE_TIKIMAN, TYPE_BOOMERANG,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // The boomerang is at rest, so this touch is a pick-up and not a throw that strikes
             // the tiki man.
             m.onGround = 1;
             o.velocityX = o.velocityY = 0.0f;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // Both ends of the link must be set, the monster's hand and the item's holder, and
             // the hold offsets place the weapon at his side and slightly below his centre.
             EXPECT_EQ(m.heldItem, &o);
             EXPECT_EQ(o.holder, &m);
             EXPECT_FLOAT_EQ(o.holdOffsetX, 0.35f);
             EXPECT_FLOAT_EQ(o.holdOffsetY, -0.15f);
         }},
        {"never out of somebody's hands", TYPE_TIKIMAN, TYPE_BOOMERANG,
         [](MonsterWorld& w, EntityMonster& m, EntityActive& o) {
             // The tiki man meets the condition of the row above, so the player's hold on the
             // boomerang is the one thing that stops him. The player is linked both ways, as in
             // real carrying.
             m.onGround = 1;
             EntityPlayer* p = static_cast<MonsterTouch&>(w).Player(kMonsterX);
             p->heldItem = &o;
             o.holder = p;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             EXPECT_EQ(m.heldItem, nullptr);
             EXPECT_NE(o.holder, &m);
         }},
        {"a hostile shopkeeper picks up a shotgun", TYPE_SHOPKEEPER, TYPE_SHOTGUN,
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { m.aiState = SHOPKEEPER_HOSTILE; },
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) { EXPECT_EQ(m.heldItem, &o); }},
        {"a calm one does not", TYPE_SHOPKEEPER, TYPE_SHOTGUN, Nothing,
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.heldItem, nullptr); }},
    });
}

TEST_F(MonsterTouch, MonstersTouchingMonsters) {
    RunCases({
        {"a magma man burns another monster", TYPE_MAGMAMAN, TYPE_CAVEMAN,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) { o.x = kMonsterX - 0.5f; },
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             // The roles are turned round in this table: the monster under test does the harm and
             // the other one is checked. The caveman loses one hit point and also starts to burn
             // for 100.
             EXPECT_EQ(o.hitPoints, 2);
             EXPECT_EQ(o.burnTimer, 100);
         }},
        {"but not another magma man", TYPE_MAGMAMAN, TYPE_MAGMAMAN, Nothing,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) { EXPECT_EQ(o.burnTimer, 0); }},
        {"nor Anubis, whom the lava spares", TYPE_MAGMAMAN, TYPE_ANUBIS,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) { o.x = kMonsterX - 0.5f; },
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             // Same distance and side as for the caveman, but neither the hit point nor the fire
             // is taken, so both effects need the exception.
             EXPECT_EQ(o.hitPoints, 20);
             EXPECT_EQ(o.burnTimer, 0);
         }},
        // Out of the lava a magma man is stunned by its surface and hops.
        {"a hopping magma man does not strike Anubis", TYPE_ANUBIS, TYPE_MAGMAMAN,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             // A stunned monster in flight normally counts as a thrown body. These speeds are high
             // enough for that, as the caveman row below proves with the same three values.
             o.stunned = 1;
             o.velocityX = 0.1f;
             o.velocityY = 0.15f;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) {
             EXPECT_EQ(m.hitPoints, 20);
             EXPECT_FALSE(m.stunned);
         }},
        {"as it strikes a caveman", TYPE_CAVEMAN, TYPE_MAGMAMAN,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             o.stunned = 1;
             o.velocityX = 0.1f;
             o.velocityY = 0.15f;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.hitPoints, 2); }},
        {"a mantrap swallows a fire frog and remembers it", TYPE_MANTRAP, TYPE_FIREFROG,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // The mantrap can swallow only while on the ground. The prey stands to its left so
             // that the turn towards it is visible, and carries the credit of slot 2.
             m.onGround = 1;
             o.x = kMonsterX - 0.5f;
             o.creditedPlayer = 2;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             EXPECT_TRUE(o.pendingRemoval);
             // Swallowing moves the mantrap into state 5 and stores a number for its prey in
             // counterB, here 1021. The prey itself is removed, so this number and the credit are
             // what is left of it.
             EXPECT_EQ(m.aiState, 5);
             EXPECT_TRUE(m.facingLeft);
             EXPECT_EQ(m.counterB, 1021);
             EXPECT_EQ(m.creditedPlayer, 2);
         }},
        {"a calm shopkeeper", TYPE_MANTRAP, TYPE_SHOPKEEPER,
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { m.onGround = 1; },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.counterB, 1006); }},
        {"an angry shopkeeper", TYPE_MANTRAP, TYPE_SHOPKEEPER,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             m.onGround = 1;
             // The sign of counterB holds the mood: a calm shopkeeper is stored as 1006, a hostile
             // one as -1006. Code that reads the number has to allow for the negative case.
             o.aiState = SHOPKEEPER_HOSTILE;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.counterB, -1006); }},
        {"a black knight the players have met", TYPE_MANTRAP, TYPE_BLACKKNIGHT,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             m.onGround = 1;
             // The knight must have been met, or he would still be waiting for the players and the
             // mantrap would leave him alone, as a case of the boss table shows.
             static_cast<EntityMonster&>(o).playerMet = 1;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.counterB, 1049); }},
        {"but nothing too big", TYPE_MANTRAP, TYPE_MAMMOTH,
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { m.onGround = 1; },
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // The refusal leaves the mantrap in state 0 with an empty mouth; it does not start to
             // eat and then fail.
             EXPECT_FALSE(o.pendingRemoval);
             EXPECT_EQ(m.aiState, 0);
         }},
        {"a flung stunned body too big to swallow still hurts it", TYPE_MANTRAP, TYPE_MAMMOTH,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // Being too big to swallow does not end the touch. The ordinary rule for flung bodies
             // still applies, taking one of the 3 hit points and handing on the credit of slot 1.
             m.onGround = 1;
             m.hitPoints = 3;
             o.stunned = 1;
             o.velocityX = 0.2f;
             o.creditedPlayer = 1;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             EXPECT_FALSE(o.pendingRemoval);
             EXPECT_EQ(m.hitPoints, 2);
             EXPECT_EQ(m.creditedPlayer, 1);
         }},
        {"nor while off the ground", TYPE_MANTRAP, TYPE_SNAKE,
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { m.onGround = 0; },
         [](MonsterWorld&, EntityMonster&, EntityActive& o) { EXPECT_FALSE(o.pendingRemoval); }},
        {"a flung stunned monster hurts the one it hits", TYPE_CAVEMAN, TYPE_CAVEMAN,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             // Stunned, fast and credited to slot 3: the blow takes one hit point and the one who
             // is hit takes over the credit of the body that struck.
             o.stunned = 1;
             o.velocityX = 0.2f;
             o.creditedPlayer = 3;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) {
             EXPECT_EQ(m.hitPoints, 2);
             EXPECT_EQ(m.creditedPlayer, 3);
         }},
        {"a slow one does not", TYPE_CAVEMAN, TYPE_CAVEMAN,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             o.stunned = 1;
             // At 0.05 a stunned body is too slow to count as flung; the row above needed 0.2.
             o.velocityX = 0.05f;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.hitPoints, 3); }},
        {"a stunned monster is not hurt by monsters", TYPE_CAVEMAN, TYPE_CAVEMAN,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // Both are stunned and the other is fast enough to hurt, so the protection comes from
             // the victim's own stun.
             m.stunned = 1;
             o.stunned = 1;
             o.velocityX = 0.2f;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.hitPoints, 3); }},
        {"a hell boss's hand loses a hit point and dies at none", TYPE_KINGYAMA_HAND, TYPE_CAVEMAN,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // The hand is marked as met, so that the rule for waiting bosses cannot shield it.
             // With a single hit point left, one blow shows both the loss and the removal that
             // follows at zero.
             m.playerMet = 1;
             m.hitPoints = 1;
             o.stunned = 1;
             o.velocityY = -0.2f;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) {
             EXPECT_EQ(m.hitPoints, 0);
             EXPECT_TRUE(m.pendingRemoval);
         }},
        // A hand is never stunned: a body lying on it for several steps
        // costs it one point, then the pause of any hit monster.
        {"a body overlapping a hand step after step costs it one point", TYPE_KINGYAMA_HAND, TYPE_CAVEMAN,
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             m.playerMet = 1;
             o.stunned = 1;
             o.velocityY = -0.2f;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // RunCases has already touched once, so this makes ten touches in a row. The hand
             // stands at 9 of its 10 hit points: the first touch took one and the cooldown refused
             // the other nine.
             for (int step = 0; step < 9; ++step) m.OnTouch(&o);
             EXPECT_EQ(m.hitPoints, 9);
             EXPECT_FALSE(m.pendingRemoval);
         }},
    });
}

// A boss waits for the players: until one has come within the camera's reach
// of it, what the level does by itself does not hurt it; what a player set
// going does, and once a player has come near every rule holds again.
void FlungBody(MonsterWorld&, EntityMonster&, EntityActive& o) {
    // The credit is left untouched, so the body counts as flung by nobody. Rows that want a player
    // behind it set creditedPlayer afterwards.
    o.stunned = 1;
    o.velocityX = 0.2f;
}

TEST_F(MonsterTouch, ABossWaitsForThePlayers) {
    auto flung = FlungBody;
    // The yeti king starts with 10 hit points, so unhurt expects 10 and hurt expects 9. Both
    // checks fit that boss alone; the other bosses below bring their own numbers.
    auto unhurt = [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.hitPoints, 10); };
    auto hurt = [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.hitPoints, 9); };
    RunCases({
        {"a body no player flung passes the yeti king by", TYPE_YETIKING, TYPE_CAVEMAN, flung, unhurt},
        {"one a player flung strikes him", TYPE_YETIKING, TYPE_CAVEMAN,
         [](MonsterWorld& w, EntityMonster& m, EntityActive& o) {
             // Credit is the one difference from the row above. A player's deed counts even with
             // no player anywhere near.
             FlungBody(w, m, o);
             o.creditedPlayer = 0;
         },
         hurt},
        {"with a player near, any flung body strikes him", TYPE_YETIKING, TYPE_CAVEMAN,
         [](MonsterWorld& w, EntityMonster& m, EntityActive& o) {
             FlungBody(w, m, o);
             // Eight units away is within reach. The body still has no credit, so the nearness of
             // the player alone makes it count.
             static_cast<MonsterTouch&>(w).Player(kMonsterX + 8.0f);
         },
         hurt},
        {"and the player gone again, he stays met", TYPE_YETIKING, TYPE_CAVEMAN,
         [](MonsterWorld& w, EntityMonster& m, EntityActive& o) {
             FlungBody(w, m, o);
             EntityPlayer* p = static_cast<MonsterTouch&>(w).Player(kMonsterX + 8.0f);
             // The call is more than a check: made while the player is 8 away, it lets the boss
             // notice him. The player is then moved 30 further off, and the blow must still land.
             EXPECT_FALSE(m.WaitsForPlayers());
             p->x += 30.0f;
         },
         hurt},
        {"a player beyond the camera's reach does not count", TYPE_YETIKING, TYPE_CAVEMAN,
         [](MonsterWorld& w, EntityMonster& m, EntityActive& o) {
             FlungBody(w, m, o);
             // Twelve units are too far, eight were near enough, so the reach lies between the
             // two. This boss has not met anyone and keeps his 10 hit points.
             static_cast<MonsterTouch&>(w).Player(kMonsterX + 12.0f);
         },
         unhurt},
        {"a tiki trap's spike passes a waiting Anubis by", TYPE_ANUBIS, TYPE_TIKI_SPIKE,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             // The spike comes in fast from the left and without any player in the world, so the
             // waiting is what keeps all 20 hit points.
             o.x = kMonsterX - 0.5f;
             o.velocityX = 0.3f;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.hitPoints, 20); }},
        {"a snail's bubble passes a waiting black knight by", TYPE_BLACKKNIGHT, TYPE_BUBBLE,
         [](MonsterWorld&, EntityMonster&, EntityActive& o) {
             o.x = kMonsterX - 0.5f;
             o.velocityX = 0.1f;
         },
         [](MonsterWorld&, EntityMonster& m, EntityActive&) {
             // A bubble could harm in two ways, so both are checked: no hit point is lost and no
             // stun begins.
             EXPECT_EQ(m.hitPoints, 3);
             EXPECT_FALSE(m.stunned);
         }},
        {"a mantrap does not swallow a waiting black knight", TYPE_MANTRAP, TYPE_BLACKKNIGHT,
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { m.onGround = 1; },
         [](MonsterWorld&, EntityMonster& m, EntityActive& o) {
             // The mantrap is on the ground and the knight is not too big for it, since a met
             // knight is swallowed in the table above. Only his waiting saves him here.
             EXPECT_FALSE(o.pendingRemoval);
             EXPECT_EQ(m.aiState, 0);
         }},
        {"a body no player flung still strikes a caveman", TYPE_CAVEMAN, TYPE_CAVEMAN, flung,
         [](MonsterWorld&, EntityMonster& m, EntityActive&) { EXPECT_EQ(m.hitPoints, 2); }},
    });
}

// The strikes a boss meets through others' touch (a hired hand's body, the
// UFO's shot, a croc man's landing): none of them takes a hit point off a
// boss that waits for the players unless a player is near or set it going.
struct WaitingStrike {
    // The strike builds its own attacker and calls the touch itself, because here the attacker's
    // touch acts on the boss and not the other way round. RunCases cannot be used for that.
    const char* name;
    int32_t boss;
    std::function<void(MonsterTouch&, EntityMonster&)> strike;
    int32_t hitPointsAfter;
};

// The hand starts half a unit to the left, stunned and moving right at 0.2, so he is a flung body.
// The leader's position alone decides whether the boss has a player near; the hand himself does
// not count as one.
void HandFlungInto(MonsterTouch& w, EntityMonster& m, float leaderX) {
    EntityPlayer* hand = w.Hand(w.Player(leaderX), kMonsterX - 0.5f, kMonsterY);
    hand->stunned = 1;
    hand->velocityX = 0.2f;
    hand->OnTouch(&m);
}

// Starting 0.8 above and falling at 0.1 makes this a stomp and not a body blow; the hand is not
// stunned. As in the flung case, leaderX decides whether the boss is still waiting.
void HandFallingOnto(MonsterTouch& w, EntityMonster& m, float leaderX) {
    EntityPlayer* hand = w.Hand(w.Player(leaderX), kMonsterX, kMonsterY + 0.8f);
    hand->velocityY = -0.1f;
    hand->OnTouch(&m);
}

// A null playerX means that no player is added at all. The expected end of the shot depends on the
// same pointer: it is removed where it strikes and flies on past a waiting boss.
void UfoShotInto(MonsterTouch& w, EntityMonster& m, const float* playerX) {
    if (playerX) w.Player(*playerX);
    EntityActive* shot = w.Extra(TYPE_UFO_SHOT, kMonsterX, kMonsterY + 0.3f);
    shot->velocityY = -0.2f;
    shot->OnTouch(&m);
    EXPECT_EQ(shot->pendingRemoval != 0, playerX != nullptr) << "the shot ends where it strikes";
}

// The leader must exist for a hired hand to be made, so the cases for a waiting boss put him 30
// units away instead of leaving him out.
constexpr float kBeyondReach = kMonsterX + 30.0f;  // beyond the camera's reach
constexpr float kWithinReach = kMonsterX + 8.0f;   // within it

TEST_F(MonsterTouch, WhatOthersSetGoingPassesAWaitingBossBy) {
    // Unhurt values are those the bosses are made with: 10 for the yeti king, 3 for the black
    // knight and 20 for Anubis. A strike that counts takes one point, except for the croc man's
    // landing, which leaves none.
    const std::vector<WaitingStrike> cases = {
        {"a hired hand flung into the yeti king", TYPE_YETIKING,
         [](MonsterTouch& w, EntityMonster& m) { HandFlungInto(w, m, kBeyondReach); }, 10},
        {"with his leader near, he strikes him", TYPE_YETIKING,
         [](MonsterTouch& w, EntityMonster& m) { HandFlungInto(w, m, kWithinReach); }, 9},
        {"a hired hand dropping onto a black knight", TYPE_BLACKKNIGHT,
         [](MonsterTouch& w, EntityMonster& m) { HandFallingOnto(w, m, kBeyondReach); }, 3},
        {"with his leader near, he stomps him", TYPE_BLACKKNIGHT,
         [](MonsterTouch& w, EntityMonster& m) { HandFallingOnto(w, m, kWithinReach); }, 2},
        {"the UFO's shot passes a waiting Anubis by", TYPE_ANUBIS,
         [](MonsterTouch& w, EntityMonster& m) { UfoShotInto(w, m, nullptr); }, 20},
        {"with a player near, it strikes him", TYPE_ANUBIS,
         [](MonsterTouch& w, EntityMonster& m) { UfoShotInto(w, m, &kWithinReach); }, 19},
        {"a croc man landing on a waiting black knight", TYPE_BLACKKNIGHT,
         [](MonsterTouch& w, EntityMonster& m) { w.LandOn(m, -1); }, 3},
        {"one a player sent there ends him", TYPE_BLACKKNIGHT,
         [](MonsterTouch& w, EntityMonster& m) { w.LandOn(m, 0); }, 0},
        {"as it ends a caveman", TYPE_CAVEMAN, [](MonsterTouch& w, EntityMonster& m) { w.LandOn(m, -1); }, 0},
    };
    for (const WaitingStrike& c : cases) {
        SCOPED_TRACE(c.name);
        list->Clear();
        for (PlayerRecord& r : game->playerRecords) r = PlayerRecord{};
        // The player slots are emptied too, so that a leader placed near the boss in one case is
        // not still found there in the next, which would end the boss's waiting.
        for (EntityPlayer*& p : game->players) p = nullptr;
        EntityMonster* m = Spawn(c.boss, kMonsterX, kMonsterY);
        ASSERT_NE(m, nullptr);
        c.strike(*this, *m);
        EXPECT_EQ(m->hitPoints, c.hitPointsAfter);
    }
}

TEST_F(MonsterTouch, APlayersTouchIsRecordedAndNothingElse) {
    EntityMonster* m = Spawn(TYPE_CAVEMAN, kMonsterX, kMonsterY);
    EntityPlayer* p = AddPlayer(3, kMonsterX, kMonsterY);
    // The player moves at 0.3, faster than the 0.2 at which a thrown object hurts, so the test
    // would notice if the rules for flung things were applied to players.
    p->velocityX = 0.3f;
    m->OnTouch(p);
    // Slot 3 is used because a slot other than 0 cannot be mistaken for a zeroed field. Hit points
    // and speed must stay as they were.
    EXPECT_EQ(m->toucherPlayer, 3);
    EXPECT_EQ(m->hitPoints, 3);
    EXPECT_EQ(m->velocityX, 0.0f);
}

}  // namespace
