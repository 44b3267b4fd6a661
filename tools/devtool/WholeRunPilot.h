// Plays a whole adventure through the real pad path, as a player who finds
// every exit at once would: each level's exit taken as soon as the player can
// move (set down on its door, then the door button), each room between levels
// left once its tally has counted, the ending's dialogue and credits pressed
// through. The bosses that keep the last doors shut are fought with the pad:
// Olmec lured down into the lava (the player waits in the strip its pit
// leaves beside it, so that each hop brings it down over its own pit, one
// row deeper each time), King Yama with a shotgun the player picks up and
// fires, the hands first, then the head. On the hell road the player carries
// the book of the dead, which keeps level 16's floor exit open, and leaves by
// it. One call per step, before the step; the player is kept at full health
// (the run is about the road and the fights' mechanics, not about surviving
// every blow).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

#include "creatures/EntityPlayer.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/PlayerRecord.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "platform/Input.h"

namespace whole_run {

struct Route {
    bool hell = false;  // through level 16's floor exit and hell to level 20's door
};

class Pilot {
public:
    Pilot(platform::PadState& pad, Route route) : pad(pad), route(route) {}

    // Steps spent on each boss's level until its door opened (0: not met).
    int olmecSteps = 0, yamaSteps = 0;
    int shotsFired = 0;
    // The step at which each state was first reached.
    std::map<int32_t, int> firstSteps;

    void BeforeStep(Game& g) {
        firstSteps.emplace(g.state, steps++);
        const platform::PadState last = pad;
        pad = platform::PadState{};
        EntityPlayer* hero = g.players[0];
        Level* level = g.level;
        ++ticks;
        const bool open = g.irisRadius >= 1500.0f;
        if (hero) {
            hero->hitPoints = 4;
            if (hero->record) {
                hero->record->health = 4;
                if (route.hell) hero->record->bookOfDead = 1;
            }
        }
        if (g.state == STATE_PLAYING && levelOn != g.levelNumber) {
            levelOn = g.levelNumber;
            levelSteps = 0;
            phase = 0;
            stripX = 0.0f;
            ticks = 0;
        }
        if (g.state == STATE_PLAYING) ++levelSteps;
        if (g.state == STATE_PLAYING && open && hero && level && hero->controllable && !hero->scripted &&
            hero->counterB == 0 && g.subState == SUB_NORMAL)
            Play(g, *hero, *level, last);
        const bool pressA = (g.state == STATE_TUNNEL && open) || g.state == STATE_ENDING_INSIDE ||
                            g.state == STATE_ENDING_TREASURE;
        if (pressA && ticks % 30 == 29) pad.a = true;
    }

private:
    static constexpr int16_t kFull = 32767;

    static EntityFloor* DoorAt(Level& level, float x, float y) { return AsFloorTile(level.GetTileAt(x, y)); }
    static EntityActive* Find(Game& g, int32_t type, int nth = 0) {
        if (!g.entityList) return nullptr;
        for (int32_t i = 0; i < g.entityList->count; ++i) {
            auto* e = dynamic_cast<EntityActive*>(g.entityList->entities[i]);
            if (e && e->type == type && !e->pendingRemoval && (e->kind != KIND_MONSTER || e->hitPoints > 0) &&
                nth-- == 0)
                return e;
        }
        return nullptr;
    }
    // A fresh press needs a step up first.
    void Tap(bool platform::PadState::*button, const platform::PadState& last) {
        if (!(last.*button)) pad.*button = true;
    }
    void Walk(float dx, bool run = false) {
        if (dx < -0.05f) pad.thumbX = -kFull;
        if (dx > 0.05f) pad.thumbX = kFull;
        if (run) pad.rightTrigger = 255;
    }
    void SetDown(EntityPlayer& hero, float x, float y) {
        hero.x = x;
        hero.y = y;
        hero.velocityX = hero.velocityY = 0.0f;
    }

    void Play(Game& g, EntityPlayer& hero, Level& level, const platform::PadState& last) {
        EntityFloor* door = DoorAt(level, level.exitX, level.exitY);
        if (g.levelNumber == 16 && route.hell) {
            // The book of the dead keeps the floor exit open (and unseen).
            TakeTheDoor(hero, level.altExitX, level.altExitY, last);
        } else if (g.levelNumber == 16 && door && !door->doorOpen) {
            FightOlmec(g, hero, level, last);
        } else if (g.levelNumber == 20 && door && !door->doorOpen) {
            FightYama(g, hero, last);
        } else {
            if (g.levelNumber == 16 && !olmecSteps) olmecSteps = levelSteps;
            if (g.levelNumber == 20 && !yamaSteps) yamaSteps = levelSteps;
            TakeTheDoor(hero, level.exitX, level.exitY, last);
        }
    }

    // Set down on the door, then the door button once on the ground.
    void TakeTheDoor(EntityPlayer& hero, float x, float y, const platform::PadState& last) {
        if (phase != 1) {
            SetDown(hero, x, y);
            phase = 1;
            ticks = 0;
        } else if (hero.onGround && ticks % 10 == 5) {
            Tap(&platform::PadState::rightShoulder, last);
        }
    }

    // Olmec hops after the nearest player and hovers over him when he is
    // lower and within two tiles, then slams the row under it away. Its pit is
    // wider than it is: the player waits in the spare strip beside it, so that
    // it rises, comes within reach over its own pit and slams it one row
    // deeper, the player's strip with it, until the last row gives way over
    // the lava.
    void FightOlmec(Game& g, EntityPlayer& hero, Level& level, const platform::PadState& last) {
        (void)level;
        EntityActive* olmec = Find(g, TYPE_OLMEC);
        if (!olmec || olmec->aiState == 10) return;
        if (olmec->onGround && olmec->aiState == 0) {
            // The pit its slam made: the cells under its eight slam points.
            const float half = olmec->hitboxHalfWidth;
            const float left = std::floor(olmec->x - half + 0.5f) - 0.5f;
            const float right = std::floor(olmec->x + half + 0.5f) + 0.5f;
            // The player's own side of it: crossing under it is where it crushes.
            stripX = hero.x < olmec->x ? left + hero.hitboxHalfWidth + 0.02f : right - hero.hitboxHalfWidth - 0.02f;
        }
        if (stripX == 0.0f) return;
        if (hero.hanging) {
            // Caught on the pit's lip on the way down: let go (down and jump).
            pad.thumbY = -kFull;
            Tap(&platform::PadState::a, last);
            return;
        }
        // From its take-off on, a step under its edge (taken as soon as it has
        // risen over his head) brings him within reach before it steers, so that it stops right over its pit; while it
        // hovers and slams he waits against the pit's wall.
        const bool rising = !olmec->onGround && !olmec->noGravity && (olmec->aiState == 2 || olmec->aiState == 4);
        float want = stripX;
        if (olmec->noGravity) {
            // Hovering: it comes down on the cells under its slam points, so
            // the wider strip beside them is the safe one (walked to under it).
            const float half = olmec->hitboxHalfWidth;
            const float left = std::floor(olmec->x - half + 0.5f) - 0.5f;
            const float right = std::floor(olmec->x + half + 0.5f) + 0.5f;
            const float spareLeft = (olmec->x - half) - left, spareRight = right - (olmec->x + half);
            const float margin = hero.hitboxHalfWidth + 0.02f;
            const bool leftSide = hero.x < olmec->x;
            if ((leftSide ? spareLeft : spareRight) < 2.0f * margin + 0.04f)
                stripX = spareLeft >= spareRight ? left + margin : right - margin;
            want = stripX;
            if (std::fabs(want - hero.x) > 1.0f) {
                Walk(want - hero.x, true);
                return;
            }
        }
        if (rising) want = olmec->x + (hero.x < olmec->x ? -1.8f : 1.8f);
        if (std::fabs(want - hero.x) > 0.04f) Walk(want - hero.x);
    }

    // King Yama: a shotgun picked up at the arena, the hands shot first, then
    // the head once it has left the wall.
    void FightYama(Game& g, EntityPlayer& hero, const platform::PadState& last) {
        if (phase == 0) {
            // The arena: the head's column and the height its hands rest at.
            const EntityActive* head = Find(g, TYPE_KINGYAMA);
            const EntityActive* hand = Find(g, TYPE_KINGYAMA_HAND);
            if (!head || !hand) return;
            arenaX = head->x;
            arenaY = hand->y;
            SetDown(hero, arenaX - 5.5f, arenaY + 1.0f);
            if (EntityItem* gun = dynamic_cast<EntityItem*>(g.CreateEntity(hero.x, hero.y, TYPE_SHOTGUN, true)))
                gun->creditedPlayer = 0;
            phase = 2;
            ticks = 0;
            return;
        }
        // Thrown out of the arena (a lunge, a slam, a fall): back onto its floor.
        if (hero.onGround && (hero.y < arenaY - 4.0f || std::fabs(hero.x - arenaX) > 9.0f)) {
            SetDown(hero, arenaX + (hero.x < arenaX ? -5.5f : 5.5f), arenaY + 1.0f);
            return;
        }
        if (!hero.heldItem || hero.heldItem->type != TYPE_SHOTGUN) {
            // Pick it up: down and the whip button over it.
            if (EntityActive* gun = Find(g, TYPE_SHOTGUN)) {
                if (std::fabs(gun->x - hero.x) > 0.3f) {
                    Walk(gun->x - hero.x);
                } else {
                    pad.thumbY = -kFull;
                    if (hero.ducking) Tap(&platform::PadState::x, last);
                }
            }
            return;
        }
        EntityActive* target = Find(g, TYPE_KINGYAMA_HAND);
        if (!target) target = Find(g, TYPE_KINGYAMA);
        if (!target) return;
        const float dx = target->x - hero.x, dy = target->y - hero.y;
        const bool facing = (dx < 0.0f) == (hero.facingLeft != 0);
        // Within the arena, three tiles from the target on the arena's side.
        const float stand = std::clamp(target->x + (target->x > arenaX ? -3.0f : 3.0f), arenaX - 7.0f, arenaX + 7.0f);
        if (std::fabs(dx) < 1.6f || std::fabs(stand - hero.x) > 1.0f) {
            Walk(stand - hero.x, std::fabs(dx) < 1.6f);
        } else if (!facing) {
            Walk(dx);
        }
        if (dy > 0.7f && hero.onGround) Tap(&platform::PadState::a, last);  // up to its height
        const auto* gun = static_cast<const EntityItem*>(hero.heldItem);
        if (facing && std::fabs(dy) < 0.6f && std::fabs(dx) < 5.5f && gun->cooldown <= 0) {
            Tap(&platform::PadState::x, last);
            if (pad.x) ++shotsFired;
        }
    }

    platform::PadState& pad;
    Route route;
    int steps = 0;
    int32_t levelOn = -1;
    int levelSteps = 0;
    int phase = 0;
    float arenaX = 0.0f, arenaY = 0.0f;
    float stripX = 0.0f;  // where the player waits beside Olmec in its pit  // King Yama's head column and his hands' resting height
    int ticks = 0;
};

}  // namespace whole_run
