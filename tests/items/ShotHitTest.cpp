// Each shot flown into a monster and into a player through the whole entity
// pass, with the effect the touched side's touch code gives it: damage, stun,
// ice or a blast, and for a player killed by it the cause the game over
// screen reads.
#include <functional>
#include <string>

#include "creatures/EntityPlayer.h"
#include "game/DeathCause.h"
#include "game/Game.h"
#include "interface/GameOverTexts.h"
#include "tests/items/TrapWorld.h"

namespace {

// A floor hall: the shot starts at 's', the target stands at 't'.
// clang-format off
const std::vector<std::string> kHall = {
    "==================",
    "=................=",
    "=................=",
    "=................=",
    "=................=",
    "=....s..t........=",
    "==================",
};
// clang-format on

struct ShotCase {
    const char* name;
    int32_t type;
    // Sets the shot up as its firer does; the target stands 3 tiles to its right.
    std::function<void(EntityItem&, Entity& target)> fire;
    int32_t cause;           // what a player killed by it died of
    const wchar_t* verdict;  // the game over screen's verdict for that cause
    bool freezes;            // ice instead of a wound
    bool pierces;            // it flies on through what it struck
};

void Level0(EntityItem& shot, float speed) {
    shot.velocityX = speed;
    shot.velocityY = 0.0f;
}

const ShotCase kShots[] = {
    {"venom", TYPE_VENOM_SHOT,
     [](EntityItem& s, Entity&) {
         s.shooterType = TYPE_COBRA;
         s.velocityX = 0.2f;
         s.velocityY = 0.05f;
     },
     TYPE_COBRA, L"IDS_GAMEOVER_POISONED", false, false},
    {"arrow", TYPE_ARROW,
     [](EntityItem& s, Entity&) {
         Level0(s, 0.4f);
         s.thrown = 1;
     },
     CAUSE_ARROWTRAP, L"IDS_GAMEOVER_ARROW", false, false},
    {"turret laser", TYPE_TURRET_LASER, [](EntityItem& s, Entity&) { Level0(s, 0.3f); }, CAUSE_TURRET,
     L"IDS_GAMEOVER_DEATH", false, false},
    {"pellet", TYPE_BULLET, [](EntityItem& s, Entity&) { Level0(s, 0.5f); }, CAUSE_BULLET,
     L"IDS_GAMEOVER_DEATH", false, false},
    {"fly", TYPE_FLY,
     [](EntityItem& s, Entity&) {
         s.shooterType = TYPE_MUMMY;
         Level0(s, 0.08f);
     },
     TYPE_MUMMY, L"IDS_GAMEOVER_CURSED", false, false},
    {"bubble", TYPE_BUBBLE,
     [](EntityItem& s, Entity& t) {
         s.shooterType = TYPE_SNAIL;
         s.width = s.height = 0.9f;  // grown: it is dangerous now
         s.x = t.x - 0.6f;
         s.y = t.y;
         Level0(s, 0.05f);
     },
     TYPE_SNAIL, L"IDS_GAMEOVER_SLIMED", false, false},
    {"freeze shot", TYPE_FREEZE_SHOT, [](EntityItem& s, Entity&) { Level0(s, 0.3f); }, 0, nullptr, true,
     false},
    {"ufo shot", TYPE_UFO_SHOT,
     [](EntityItem& s, Entity& t) {
         s.shooterType = TYPE_UFO;
         s.x = t.x;
         s.y = t.y + 2.0f;
     },
     CAUSE_BLASTED, L"IDS_GAMEOVER_BLASTED", false, false},
    {"laser gun charge", TYPE_LASER_SHOT,
     [](EntityItem& s, Entity& t) {
         Level0(s, 0.4f);
         s.creditedPlayer = kNoPlayer;
         s.counterA = static_cast<int32_t>(t.y) * 100;
         s.attachedTo = &s;
     },
     // Its contact kills a player of one hit point before its blast: no cause of its own.
     CAUSE_BRAINDAMAGE, L"IDS_GAMEOVER_BRAINDAMAGE", false, false},
    {"sceptre shot", TYPE_HOMING_SHOT,
     [](EntityItem& s, Entity&) {
         Level0(s, 0.08f);  // as the sceptre fires it: it seeks monsters after 20 steps
         s.cooldown = 20;
         s.value = 400;
     },
     CAUSE_SCEPTRE_SHOT, L"IDS_GAMEOVER_BRAINFRIED", false, true},
};

class ShotHitTest : public TrapWorld {
protected:
    void SetUp() override {
        TrapWorld::SetUp();
        Load(kHall, 1, 1);
        camera->x = At('t').x, camera->y = At('t').y;
    }
    void TearDown() override {
        for (EntityPlayer*& p : game->players) p = nullptr;
        TrapWorld::TearDown();
    }
    EntityItem* Fire(const ShotCase& c, Entity& target) {
        EntityItem* shot = Make(c.type, At('s'));
        if (!shot) return nullptr;
        shot->facingLeft = 0;
        c.fire(*shot, target);
        return shot;
    }
    // Passes until the shot is gone or the target was touched; the passes taken.
    template <typename Hit>
    int StepUntil(EntityItem* shot, Hit hit, int limit = 120) {
        for (int n = 1; n <= limit; ++n) {
            PlayStep();
            if (hit() || !Alive(shot)) return n;
        }
        return limit;
    }
};

TEST_F(ShotHitTest, EachShotHurtsOrFreezesTheMonsterItMeets) {
    for (const ShotCase& c : kShots) {
        SCOPED_TRACE(c.name);
        Reload(kHall);
        Entity* e = game->CreateEntity(At('t').x, At('t').y, TYPE_CAVEMAN, true);
        ASSERT_TRUE(e && e->kind == KIND_MONSTER);
        auto* monster = static_cast<EntityActive*>(e);
        monster->hitPoints = 20;  // it lives to show the wound
        EntityItem* shot = Fire(c, *monster);
        ASSERT_NE(shot, nullptr);
        const int32_t before = monster->hitPoints;
        StepUntil(shot, [&] {
            // The caveman would walk off: it is held to its cell, a standing target.
            monster->x = At('t').x;
            monster->velocityX = 0.0f;
            return monster->hitPoints < before || monster->frozenTimer > 0 || monster->stunned;
        });
        if (c.freezes) {
            EXPECT_GT(monster->frozenTimer, 0);
            EXPECT_EQ(monster->hitPoints, before);
        } else {
            EXPECT_TRUE(monster->hitPoints < before || monster->stunned)
                << "hit points " << monster->hitPoints << " of " << before;
        }
        PlayStep();
        if (!c.pierces) EXPECT_FALSE(Alive(shot)) << "a shot that struck is spent";
    }
}

TEST_F(ShotHitTest, EachShotKillsAPlayerAndLeavesItsCauseForTheGameOverScreen) {
    for (const ShotCase& c : kShots) {
        SCOPED_TRACE(c.name);
        Reload(kHall);
        game->deathCause = 0;
        EntityPlayer* player = Spawn(At('t'));
        player->hitPoints = 1;
        game->playerRecords[0].health = 1;
        EntityItem* shot = Fire(c, *player);
        ASSERT_NE(shot, nullptr);
        StepUntil(shot, [&] { return player->hitPoints < 1 || player->frozenTimer > 0; });
        if (c.freezes) {
            EXPECT_GT(player->frozenTimer, 0);
            EXPECT_EQ(player->hitPoints, 1);
            EXPECT_EQ(game->deathCause, 0);
            continue;
        }
        EXPECT_LT(player->hitPoints, 1);
        EXPECT_EQ(game->deathCause, c.cause);
        game->joinedPlayers = 1;
        game->levelNumber = 2;
        EXPECT_EQ(std::wstring(game_over::VerdictKey(*game)), c.verdict);
    }
}

}  // namespace
