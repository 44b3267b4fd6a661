// The whole-run pilot's play, step by step: see WholeRunPilot.h.
#include "tools/devlib/WholeRunPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "creatures/EntityPlayer.h"
#include "engine/TextureRecord.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/PlayerRecord.h"
#include "items/EntityItem.h"
#include "items/ItemSetPieces.h"
#include "level/EntityFloor.h"
#include "level/Level.h"

namespace whole_run {

EntityFloor* Pilot::DoorAt(Level& level, float x, float y) {
    return AsFloorTile(level.GetTileAt(x, y));
}

void Pilot::BeforeStep(Game& g) {
    firstSteps.emplace(g.state, steps++);
    const platform::PadState last = pad;
    pad = platform::PadState{};
    EntityPlayer* hero = g.players[0];
    Level* level = g.level;
    game = &g;
    ++ticks;
    const bool open = g.irisRadius >= 1500.0f;
    if (hero && hero->record && route.hell) hero->record->bookOfDead = 1;
    if (hero && route.revive && g.state == STATE_PLAYING) {
        if (hero->hitPoints < 4 && revivals++ == 0)
            std::printf("play: revived on level %d at step %d (health %d topped up)\n", g.levelNumber,
                        steps - 1, hero->hitPoints);
        hero->hitPoints = 4;
        if (hero->record) hero->record->health = 4;
    }
    if (g.state == STATE_PLAYING && !deathStep &&
        (!hero || hero->hitPoints <= 0 || g.playerRecords[0].health <= 0)) {
        deathStep = steps - 1;
        deathLevel = g.levelNumber;
        std::printf("play: the player died on level %d at step %d (%.2f, %.2f)\n", deathLevel, deathStep,
                    hero ? hero->x : 0.0f, hero ? hero->y : 0.0f);
    }
    if (g.state == STATE_GAMEOVER) {
        // Pressed through once its fade has settled: on to the camp.
        if (!gameOverStep) {
            gameOverStep = steps - 1;
            deathCause = g.deathCause;
            std::printf("play: game over at step %d, cause %d\n", gameOverStep, deathCause);
        }
        if (ticks % 30 == 29) pad.a = true;
    } else if (gameOverStep && !over && g.state != STATE_LEVEL_FADE_OUT) {
        over = true;
        std::printf("play: the game over was pressed through at step %d into %s\n", steps - 1,
                    g.state == STATE_LOADING ? "the loader" : "another state");
    }
    if (road.empty() || road.back().state != g.state || road.back().level != g.levelNumber)
        road.push_back({g.state, g.levelNumber, steps - 1});
    if (g.state == STATE_PLAYING && levelOn != g.levelNumber) {
        levelOn = g.levelNumber;
        levelSteps = 0;
        phase = 0;
        stripX = 0.0f;
        olmecStage = 0;
        roped = false;
        ticks = 0;
        special = 0;
        specialTicks = 0;
        tries = 0;
        doorWait = 0;
        doorWaiting = false;
        waitMoves = 0;
        described = false;
    }
    // Once the level stands in full (its fade-in over): what it was built as.
    if (route.special != Special::None && g.state == STATE_PLAYING && open && !described) {
        described = true;
        ArriveOnLevel(g);
    }
    if (g.state == STATE_PLAYING) ++levelSteps;
    if (g.state == STATE_PLAYING && open && levelSteps % 10 == 0) LookForUnloadedSheets(g);
    if (g.state == STATE_PLAYING && open && hero && level && hero->controllable && !hero->scripted &&
        hero->counterB == 0 && g.subState == SUB_NORMAL)
        Play(g, *hero, *level, last);
    const bool pressA = (g.state == STATE_TUNNEL && open) || g.state == STATE_ENDING_INSIDE ||
                        g.state == STATE_ENDING_TREASURE;
    if (pressA && ticks % 30 == 29) pad.a = true;
}

EntityActive* Pilot::Find(Game& g, int32_t type, int nth) {
    if (!g.entityList) return nullptr;
    for (int32_t i = 0; i < g.entityList->count; ++i) {
        auto* e = dynamic_cast<EntityActive*>(g.entityList->entities[i]);
        if (e && e->type == type && !e->pendingRemoval && (e->kind != KIND_MONSTER || e->hitPoints > 0) &&
            nth-- == 0)
            return e;
    }
    return nullptr;
}

void Pilot::Tap(bool platform::PadState::*button, const platform::PadState& last) {
    if (!(last.*button)) pad.*button = true;
}

void Pilot::Walk(float dx, bool run) {
    if (dx < -0.05f) pad.thumbX = -kFull;
    if (dx > 0.05f) pad.thumbX = kFull;
    if (run) pad.rightTrigger = 255;
}

void SetDown(EntityPlayer& hero, float x, float y) {
    hero.climbing = 0;  // off a rope or ladder first, or the climb keeps him there
    hero.hanging = 0;
    hero.x = x;
    hero.y = y;
    hero.velocityX = hero.velocityY = 0.0f;
}

void Pilot::Play(Game& g, EntityPlayer& hero, Level& level, const platform::PadState& last) {
    // On a door (the traps beside a door thrust into it) he is gone through
    // it before a spike's wind-up is over.
    const EntityFloor* under = DoorAt(level, hero.x, hero.y);
    if (!(under && under->type == TYPE_EXIT) && DodgeTheSpike(hero, last)) return;
    if (route.special != Special::None && specialLevel != g.levelNumber && !done &&
        TakeTheSpecialEntrance(g, hero, level, last))
        return;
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
        // Olmec's pit, once he is down in the liquid, is a place to wait for
        // the door in only on a floor and while nothing comes at him there:
        // what his blasts let out comes down it, the rope over the liquid
        // catches fire from it, and a blow there is the end. The door is
        // taken at once then, whatever stands by it.
        const bool inThePit = g.levelNumber == 16 && hero.y < kArenaFloor - 0.5f;
        const bool threatened = inThePit && (OverTheLiquid(level, hero) || DangerAt(g, hero.x, hero.y, true));
        TakeTheDoor(hero, level.exitX, level.exitY, last, !threatened);
    }
}

void Pilot::TakeTheDoor(EntityPlayer& hero, float x, float y, const platform::PadState& last, bool wait) {
    if (phase != 1) {
        if (wait && WaitForTheDoor(hero, x, y)) return;
        SetDown(hero, x, y);
        phase = 1;
        ticks = 0;
    } else if (hero.onGround && (std::fabs(y - hero.y) >= 0.6f || std::fabs(x - hero.x) > 3.0f)) {
        // Knocked off it, below or beside: the door is planned afresh.
        phase = 0;
        ++replans;
        std::printf("play: knocked off the door on level %d at step %d (%.2f, %.2f): back to it\n", levelOn,
                    steps - 1, hero.x, hero.y);
    } else if (hero.onGround && std::fabs(x - hero.x) > 0.3f) {
        Walk(x - hero.x);
    } else if (hero.onGround) {
        // At once: a door with a creature or a trap beside it is no place to wait.
        Tap(&platform::PadState::rightShoulder, last);
    }
}

void Pilot::FightOlmec(Game& g, EntityPlayer& hero, Level& level, const platform::PadState& last) {
    EntityActive* olmec = Find(g, TYPE_OLMEC);
    if (!olmec || olmec->aiState == OLMEC_WAITING) return;
    // The creatures its slams let out of the rock fall into the pit with
    // him: whipped as they come, beside him or from above (facing one is a
    // step toward it, never toward Olmec as it comes down).
    // On the rope he whips only what he faces (a press sideways there would
    // be a step off it), and climbs on.
    if (WhipWhatComes(g, hero, last, *olmec) && !hero.climbing) return;
    if (olmecStage < 2 && LureOlmec(level, hero, *olmec)) return;
    // The pit its slams make: the cells under its eight slam points. The
    // player keeps to his own side of it (crossing under it is where it
    // crushes), between the pit's wall and its edge.
    const float half = olmec->hitboxHalfWidth;
    const bool leftSide = hero.x < olmec->x;
    const float side = leftSide ? -1.0f : 1.0f;
    const float wall =
        leftSide ? std::floor(olmec->x - half + 0.5f) - 0.5f : std::floor(olmec->x + half + 0.5f) + 0.5f;
    const float wallX = wall - side * (hero.hitboxHalfWidth + 0.02f);
    const float edgeX = olmec->x + side * (half + hero.hitboxHalfWidth + 0.04f);
    // While it rests he waits against its edge, a short step from its
    // reach; once it hovers, in the middle of his strip.
    const float besideX = leftSide ? std::max(wallX, edgeX) : std::min(wallX, edgeX);
    const float middleX =
        leftSide ? std::max(wallX, 0.5f * (wallX + edgeX)) : std::min(wallX, 0.5f * (wallX + edgeX));
    if (olmec->onGround && olmec->aiState == OLMEC_RESTING) stripX = besideX;
    if (stripX == 0.0f) return;
    if (hero.hanging) {
        // Caught on the pit's lip on the way down: let go (down and jump).
        pad.thumbY = -kFull;
        Tap(&platform::PadState::a, last);
        return;
    }
    // From its take-off on, a step under its edge brings him within reach
    // before it steers, so that it stops right over its pit (steered, it
    // comes down on his strip); the step starts as its rest runs out, against
    // its side, and is run.
    const bool rising = !olmec->onGround && !olmec->noGravity &&
                        (olmec->aiState == OLMEC_TAKING_OFF || olmec->aiState == OLMEC_STEERING);
    const bool takingOff = olmec->onGround && olmec->aiState == OLMEC_RESTING && olmec->counterA <= 2;
    float want = stripX;
    bool run = false;
    if (olmec->noGravity) {
        stripX = middleX;
        want = stripX;
        if (std::fabs(want - hero.x) > 1.0f) {
            Walk(want - hero.x, true);
            return;
        }
    }
    if (rising || takingOff) {
        want = olmec->x + side * 1.85f;
        run = true;
    }
    if (hero.climbing) {
        // On the rope: a little way up it while the last floor holds, then
        // still while nothing but the liquid lies below him; climbed down
        // once a floor has stayed under it after all.
        if (roped && !OverTheLiquid(level, hero) &&
            level.IsSolidAt(hero.x, hero.y - hero.hitboxDown - 0.4f, false))
            pad.thumbY = kFull;
        else if (!roped && !OverTheLiquid(level, hero))
            pad.thumbY = -kFull;
        return;
    }
    if (roped || (olmec->onGround && olmec->aiState == OLMEC_RESTING && LastFloorUnder(level, hero))) {
        // Its next slam takes the last floor over the liquid, his strip with
        // it: a rope thrown up from the middle of his strip's cell while it
        // rests, and taken as it rises, keeps him out of it (the rope
        // needs some forty steps to unroll, as long as it hovers).
        const float cell = std::floor(hero.x + 0.5f);
        const bool clear =
            std::fabs(cell - olmec->x) >= olmec->hitboxHalfWidth + hero.hitboxHalfWidth + 0.02f;
        if (!roped && !clear) {
            if (std::fabs(want - hero.x) > 0.04f) Walk(want - hero.x);
            return;
        }
        if (roped && rising) {
            // The step under its edge as it rises, as on every floor: it
            // hovers where it took off, before it steers toward him (steered,
            // it would come down against the rope).
            if (std::fabs(want - hero.x) > 0.04f) Walk(want - hero.x);
        } else if (roped) {
            // Onto it once it hovers.
            if (std::fabs(ropeX - hero.x) > 0.03f) Walk(ropeX - hero.x);
            if (olmec->noGravity && level.FindRopeAt(ropeX, hero.y + 0.2f)) pad.thumbY = kFull;
        } else if (std::fabs(cell - hero.x) > 0.04f) {
            Walk(cell - hero.x);
        } else if (hero.onGround && hero.record && hero.record->ropes > 0) {
            Tap(&platform::PadState::y, last);
            if (pad.y) {
                roped = true;
                ropeX = cell;
                std::printf("play: a rope thrown over Olmec's last floor at step %d\n", steps - 1);
            }
        }
        return;
    }
    roped = false;
    if (run)
        Walk(want - hero.x, true);
    else
        StopAt(hero, want);
}

bool Pilot::LureOlmec(const Level& level, const EntityPlayer& hero, const EntityActive& olmec) {
    // Where it first digs decides the pit for good: it comes down on the
    // cells under it, one row at a time, and the player goes down beside it.
    // Its first slam is let fall only where the pit leaves his side a strip
    // he fits in with room for the last floor's rope (its centre 2.07 tiles
    // at least from the middle of his strip's cell, in a pit of five cells).
    const float bottom = olmec.y - olmec.hitboxDown;
    const bool onTheFloor = bottom > kArenaFloor - 0.1f;
    const float fraction = olmec.x - std::floor(olmec.x + 0.5f);
    // Nor over the block that holds the floor exit under the last floor: it
    // would come to rest on it, the player on his rope above it.
    const float exitColumn = std::floor(level.altExitX + 0.5f);
    const bool overTheExit = exitColumn >= std::floor(olmec.x - olmec.hitboxHalfWidth + 0.5f) &&
                             exitColumn <= std::floor(olmec.x + olmec.hitboxHalfWidth + 0.5f);
    const bool fits = fraction >= 0.07f && fraction <= 0.22f && !overTheExit;
    if (olmecStage == 0 && olmec.onGround && olmec.aiState == OLMEC_RESTING && onTheFloor && fits) {
        olmecStage = 1;
        std::printf("play: Olmec lured to %.2f on level 16 at step %d (the floor exit at %.0f)\n", olmec.x,
                    steps - 1, level.altExitX);
    }
    if (olmecStage == 0) {
        // Far enough to its left that a hop lands whole (it steers some four
        // tiles, and a player within two of it stops it over him), near
        // enough (ten tiles) that it hops.
        const float wait = std::max(kArenaLeft, olmec.x - 7.0f);
        if (olmec.x - wait < 6.2f) {
            // Against the wall: let it come down where it will.
            olmecStage = 2;
            return false;
        }
        StopAt(hero, wait);
        return true;
    }
    // Beside it while it rests, run to; its take-off is then met by a step
    // under its edge (the pit's own routine), and it slams where it stood.
    if (olmec.onGround && olmec.aiState == OLMEC_RESTING && olmec.counterA > 2) {
        const float beside = olmec.x - (olmec.hitboxHalfWidth + hero.hitboxHalfWidth + 0.04f);
        if (beside - hero.x > 0.6f)
            Walk(beside - hero.x, true);
        else
            StopAt(hero, beside);
        return true;
    }
    olmecStage = 2;
    return false;
}

void Pilot::StopAt(const EntityPlayer& hero, float x) {
    // Where he would come to rest if he let go now (the ground brakes him by
    // its friction every step): pressed on only while that falls short, and
    // back against his speed when it carries him past.
    const float v = hero.velocityX;
    const float friction = std::max(hero.friction, 0.001f);
    const float rest = hero.x + v * std::fabs(v) / (2.0f * friction) + 0.5f * v;
    const float error = x - rest;
    if (std::fabs(error) < 0.02f) return;
    // A light press (just over the stick's dead zone) for the last bit.
    const int16_t press = std::fabs(error) < 0.1f ? 24000 : kFull;
    pad.thumbX = error < 0.0f ? static_cast<int16_t>(-press) : press;
}

bool Pilot::WhipWhatComes(Game& g, EntityPlayer& hero, const platform::PadState& last,
                          const EntityActive& olmec) {
    if (hero.heldItem || !g.entityList) return false;
    // The nearest creature beside him or coming down onto him: what Olmec's
    // blasts let out of the walls falls down the pit into his strip, and a
    // blow there knocks him away from it, under Olmec.
    const EntityActive* nearest = nullptr;
    float best = 99.0f;
    for (int32_t i = 0; i < g.entityList->count; ++i) {
        const auto* m = dynamic_cast<const EntityActive*>(g.entityList->entities[i]);
        if (!m || m->kind != KIND_MONSTER || m->pendingRemoval || m->hitPoints <= 0 || m->stunned) continue;
        // A monkey on his back sits behind his head, where the swing starts:
        // whipped as it sits (turned to, it only swaps sides), before its
        // wait is over and it robs him or throws him down for 200 steps.
        if (m->attachedTo == &hero) {
            Tap(&platform::PadState::x, last);
            return true;
        }
        const float dx = std::fabs(m->x - hero.x), dy = m->y - hero.y;
        if (dx > 1.4f || dy < -0.8f || dy > 2.2f) continue;
        const float d = dx + 0.5f * std::max(0.0f, dy);
        if (d < best) {
            best = d;
            nearest = m;
        }
    }
    if (!nearest) return false;
    float dx = nearest->x - hero.x;
    // One coming down on his head meets the swing where it starts, over his
    // head and behind him: he turns his back to it.
    if (nearest->y - hero.y > 0.5f && std::fabs(dx) < 0.35f) dx = dx < 0.0f ? 0.1f : -0.1f;
    const bool facing = (dx < 0.0f) == (hero.facingLeft != 0);
    if (!facing && std::fabs(dx) > 0.05f && hero.climbing) return false;
    if (!facing && std::fabs(dx) > 0.05f) {
        // Turning is a step that way: not toward Olmec as it comes down,
        // unless a step leaves room under its edge (a light press, just over
        // the stick's dead zone, turns him and moves him least).
        const bool coming = (olmec.noGravity && olmec.counterA < 12) || olmec.aiState == OLMEC_FALLING;
        const float room = std::fabs(olmec.x - hero.x) - olmec.hitboxHalfWidth - hero.hitboxHalfWidth;
        if (coming && (dx > 0.0f) == (olmec.x > hero.x) && room < 0.1f) return false;
        pad.thumbX = dx < 0.0f ? -kTurn : kTurn;
    } else {
        Tap(&platform::PadState::x, last);
    }
    return true;
}

bool Pilot::OverTheLiquid(const Level& level, const EntityPlayer& hero, float from) {
    // Nothing solid under him, from `from` tiles below his feet on, before
    // the liquid or the level's bottom.
    for (float y = hero.y - hero.hitboxDown - from; y > 0.0f; y -= 1.0f) {
        if (level.IsLiquidAt(hero.x, y)) return true;
        if (level.IsSolidAt(hero.x, y, true)) return false;
    }
    return true;
}

bool Pilot::LastFloorUnder(const Level& level, const EntityPlayer& hero) {
    // The cell under his feet is solid and nothing solid lies below it.
    return level.IsSolidAt(hero.x, hero.y - hero.hitboxDown - 0.5f, false) &&
           OverTheLiquid(level, hero, 1.5f);
}

void Pilot::LookForUnloadedSheets(const Game& g) {
    auto check = [&](const Entity* e) {
        if (!e || e->pendingRemoval || e->hidden || e->alpha <= 0.0f || !e->texture || e->texture->loaded)
            return;
        const std::string seen = "level " + std::to_string(g.levelNumber) + ": type " +
                                 std::to_string(e->type) + " from " + e->texture->file;
        if (untextured.insert(seen).second)
            std::printf("play: drawn without its sheet on %s\n", seen.c_str());
    };
    for (int32_t i = 0; g.entityList && i < g.entityList->count; ++i) check(g.entityList->entities[i]);
    for (int32_t i = 0; g.level && i < g.level->decorationCount; ++i) check(g.level->decorations[i]);
}

}  // namespace whole_run
