// Plays a whole adventure through the real pad path, as a player who finds
// every exit at once would: each level's exit taken as soon as the player can
// move (set down on its door, then the door button), each room between levels
// left once its tally has counted, the ending's dialogue and credits pressed
// through. The bosses that keep the last doors shut are fought with the pad:
// King Yama with a shotgun the player picks up and fires, the hands first,
// then the head; Olmec lured down into the lava by standing at the edge of
// the pit each of its slams makes, stepping away while it hovers, and bombing
// a step down beside it when it has sunk below the player. With the hell
// road, the player carries the book of the dead and leaves level 16 by its
// floor exit, bombing the way down to it. One call per step, before the step;
// the player is kept at full health (the run is about the road and the
// fights' mechanics, not about surviving them).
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
    int bombsUsed = 0, shotsFired = 0;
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
            TakeTheFloorExit(g, hero, level, last);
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

    // The floor exit lies under rock: bombs dropped at the feet dig down to it.
    void TakeTheFloorExit(Game& g, EntityPlayer& hero, Level& level, const platform::PadState& last) {
        if (phase == 0) {
            SetDown(hero, level.altExitX, level.entranceY);
            phase = 2;
            ticks = 0;
            if (hero.record) hero.record->bombs = 99;
            return;
        }
        if (phase == 1) {
            if (hero.onGround && ticks % 10 == 5) Tap(&platform::PadState::rightShoulder, last);
            return;
        }
        // Standing on the door's tile: in.
        if (hero.onGround && std::fabs(hero.y - level.altExitY) < 0.3f && std::fabs(hero.x - level.altExitX) < 0.5f) {
            phase = 1;
            ticks = 0;
            return;
        }
        Walk(level.altExitX - hero.x);
        if (!hero.onGround) return;
        // A bomb at the feet, then out of its way until it has gone off.
        if (!Find(g, TYPE_BOMB) && ticks > 20) {
            pad.thumbY = -kFull;
            if (hero.ducking) {
                Tap(&platform::PadState::b, last);
                if (pad.b) {
                    ++bombsUsed;
                    ticks = 0;
                }
            }
        } else if (Find(g, TYPE_BOMB)) {
            Walk(hero.x < 24.0f ? 3.0f : -3.0f, true);
        }
    }

    // Olmec hops after the player and slams down where it hovers: the player
    // waits at the lip of its pit so that it rises and comes down in the same
    // pit one row deeper, and steps aside while it hovers.
    void FightOlmec(Game& g, EntityPlayer& hero, Level& level, const platform::PadState& last) {
        (void)level;
        EntityActive* olmec = Find(g, TYPE_OLMEC);
        if (!olmec) return;
        if (hero.record) hero.record->bombs = 99;
        const float dx = hero.x - olmec->x;
        const bool coming = olmec->noGravity || olmec->aiState == 3;
        const float side = dx >= 0.0f ? 1.0f : -1.0f;
        if (coming) {
            // Out from under it.
            if (std::fabs(dx) < 3.2f) Walk(side, true);
            return;
        }
        // At rest or hopping: to the lip of its pit, overhanging it a little.
        const float lip = olmec->x + side * (olmec->hitboxHalfWidth + 0.3f);
        Walk(lip - hero.x);
        if (olmec->aiState == 0 && olmec->onGround && olmec->y < hero.y + 0.2f && hero.onGround &&
            std::fabs(hero.x - lip) < 0.3f && olmec->counterA > 30 && !Find(g, TYPE_BOMB)) {
            // It sits lower than the player can lure it from: a bomb at the lip
            // takes the player a step down beside it.
            pad.thumbY = -kFull;
            if (hero.ducking) {
                Tap(&platform::PadState::b, last);
                if (pad.b) ++bombsUsed;
            }
        }
        if (Find(g, TYPE_BOMB) && std::fabs(Find(g, TYPE_BOMB)->x - hero.x) < 2.5f) Walk(side * 3.0f, true);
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
    float arenaX = 0.0f, arenaY = 0.0f;  // King Yama's head column and his hands' resting height
    int ticks = 0;
};

}  // namespace whole_run
