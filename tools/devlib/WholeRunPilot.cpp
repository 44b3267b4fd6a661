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
        roped = false;
        ticks = 0;
        special = 0;
        specialTicks = 0;
        tries = 0;
        doorWait = 0;
        doorWaiting = false;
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
        TakeTheDoor(hero, level.exitX, level.exitY, last);
    }
}

void Pilot::TakeTheDoor(EntityPlayer& hero, float x, float y, const platform::PadState& last) {
    if (phase != 1) {
        if (WaitForTheDoor(hero, x, y)) return;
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
    (void)level;
    EntityActive* olmec = Find(g, TYPE_OLMEC);
    if (!olmec || olmec->aiState == OLMEC_WAITING) return;
    // The creatures its slams let out of the rock fall into the pit with
    // him: whipped as they come, beside him or from above (facing one is a
    // step toward it, never toward Olmec as it comes down).
    if (!hero.climbing && WhipWhatComes(g, hero, last, *olmec)) return;
    if (olmec->onGround && olmec->aiState == OLMEC_RESTING) {
        // The pit its slam made: the cells under its eight slam points.
        const float half = olmec->hitboxHalfWidth;
        const float left = std::floor(olmec->x - half + 0.5f) - 0.5f;
        const float right = std::floor(olmec->x + half + 0.5f) + 0.5f;
        // The player's own side of it: crossing under it is where it crushes.
        stripX =
            hero.x < olmec->x ? left + hero.hitboxHalfWidth + 0.02f : right - hero.hitboxHalfWidth - 0.02f;
    }
    if (stripX == 0.0f) return;
    if (hero.hanging) {
        // Caught on the pit's lip on the way down: let go (down and jump).
        pad.thumbY = -kFull;
        Tap(&platform::PadState::a, last);
        return;
    }
    // From its take-off on, a step under its edge (taken as soon as it has
    // risen over his head) brings him within reach before it steers, so that it stops right over its pit;
    // while it hovers and slams he waits against the pit's wall.
    const bool rising = !olmec->onGround && !olmec->noGravity &&
                        (olmec->aiState == OLMEC_TAKING_OFF || olmec->aiState == OLMEC_STEERING);
    float want = stripX;
    if (olmec->noGravity) {
        // Hovering: it comes down on the cells under its slam points, so
        // the wider strip beside them is the safe one (walked to under it).
        const float half = olmec->hitboxHalfWidth;
        const float left = std::floor(olmec->x - half + 0.5f) - 0.5f;
        const float right = std::floor(olmec->x + half + 0.5f) + 0.5f;
        const float spareLeft = (olmec->x - half) - left, spareRight = right - (olmec->x + half);
        const float margin = hero.hitboxHalfWidth + 0.02f;
        // His own side, however narrow: crossing under it while it hovers is
        // where it crushes.
        (void)spareLeft;
        (void)spareRight;
        stripX = hero.x < olmec->x ? left + margin : right - margin;
        want = stripX;
        if (std::fabs(want - hero.x) > 1.0f) {
            Walk(want - hero.x, true);
            return;
        }
    }
    if (rising) want = olmec->x + (hero.x < olmec->x ? -1.8f : 1.8f);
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
    if (std::fabs(want - hero.x) > 0.04f) Walk(want - hero.x);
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
        const float dx = std::fabs(m->x - hero.x), dy = m->y - hero.y;
        if (dx > 1.4f || dy < -0.8f || dy > 2.2f) continue;
        const float d = dx + 0.5f * std::max(0.0f, dy);
        if (d < best) {
            best = d;
            nearest = m;
        }
    }
    if (!nearest) return false;
    const float dx = nearest->x - hero.x;
    const bool facing = (dx < 0.0f) == (hero.facingLeft != 0);
    if (!facing && std::fabs(dx) > 0.05f) {
        // Turning is a step that way: not toward Olmec as it comes down.
        const bool coming = (olmec.noGravity && olmec.counterA < 12) || olmec.aiState == OLMEC_FALLING;
        if (coming && (dx > 0.0f) == (olmec.x > hero.x)) return false;
        Walk(dx);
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
