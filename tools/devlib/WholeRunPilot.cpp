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

void Pilot::SetDown(EntityPlayer& hero, float x, float y) {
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
    } else if (hero.onGround && ticks % 10 == 5) {
        Tap(&platform::PadState::rightShoulder, last);
    }
}

void Pilot::FightOlmec(Game& g, EntityPlayer& hero, Level& level, const platform::PadState& last) {
    (void)level;
    EntityActive* olmec = Find(g, TYPE_OLMEC);
    if (!olmec || olmec->aiState == OLMEC_WAITING) return;
    // The creatures its slams let out of the rock fall into the pit with
    // him: whipped as they come (facing one is a step toward it, never
    // while it hovers on that side).
    if (!hero.climbing && WhipWhatComes(g, hero, last, olmec->noGravity ? olmec->x : -1.0f)) return;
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

bool Pilot::WhipWhatComes(Game& g, EntityPlayer& hero, const platform::PadState& last, float awayFrom) {
    if (hero.heldItem || !g.entityList) return false;
    const EntityActive* nearest = nullptr;
    float best = 1.3f;
    for (int32_t i = 0; i < g.entityList->count; ++i) {
        const auto* m = dynamic_cast<const EntityActive*>(g.entityList->entities[i]);
        if (!m || m->kind != KIND_MONSTER || m->pendingRemoval || m->hitPoints <= 0 || m->stunned) continue;
        const float dx = std::fabs(m->x - hero.x);
        if (dx < best && std::fabs(m->y - hero.y) < 1.0f) {
            best = dx;
            nearest = m;
        }
    }
    if (!nearest) return false;
    const float dx = nearest->x - hero.x;
    const bool facing = (dx < 0.0f) == (hero.facingLeft != 0);
    if (!facing && std::fabs(dx) > 0.05f) {
        if (awayFrom >= 0.0f && (dx > 0.0f) == (awayFrom > hero.x)) return false;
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

void Pilot::Shortcut(const std::string& what) {
    std::printf("play: shortcut on level %d at step %d: %s\n", levelOn, steps - 1, what.c_str());
    shortcuts.push_back(what);
}

bool Pilot::InTheSpecialLevel(const Game& g) const {
    switch (route.special) {
        case Special::Worm:
            return g.wormLevel && g.wormEntered;
        case Special::Castle:
            return g.hauntedCastle && g.hauntedCastleEntered;
        case Special::Market:
            return g.blackMarket && g.blackMarketEntered;
        case Special::Mothership:
            return g.mothership && g.mothershipEntered;
        case Special::Gold:
            return g.cityOfGold && g.cityOfGoldEntered;
        case Special::Yeti:
            return g.yetiCave != 0;
        case Special::None:
            break;
    }
    return false;
}

int Pilot::CountOf(const Game& g, int32_t type) {
    int n = 0;
    for (int32_t i = 0; g.entityList && i < g.entityList->count; ++i) {
        const Entity* e = g.entityList->entities[i];
        if (e && e->type == type && !e->pendingRemoval) ++n;
    }
    return n;
}

int Pilot::TilesOf(const Level& level, int32_t type) {
    int n = 0;
    for (const Entity* tile : level.tiles) n += tile && tile->type == type ? 1 : 0;
    return n;
}

void Pilot::ArriveOnLevel(const Game& g) {
    std::string seen;
    const std::pair<const char*, bool> flags[] = {
        {"worm", g.wormLevel != 0},        {"market", g.blackMarket != 0}, {"castle", g.hauntedCastle != 0},
        {"mothership", g.mothership != 0}, {"gold", g.cityOfGold != 0},    {"yeti", g.yetiCave != 0},
        {"restless", g.restlessDead != 0}};
    for (const auto& [name, on] : flags)
        if (on) seen += std::string(" ") + name;
    const std::pair<const char*, int> pieces[] = {
        {"black_knight", CountOf(g, TYPE_BLACKKNIGHT)},
        {"yeti_king", CountOf(g, TYPE_YETIKING)},
        {"alien_queen", CountOf(g, TYPE_ALIENQUEEN)},
        {"worm_egg", CountOf(g, TYPE_WORMEGG)},
        {"flesh_block", CountOf(g, TYPE_FLESH_BLOCK)},
        {"shopkeeper", CountOf(g, TYPE_SHOPKEEPER)},
        {"mummy", CountOf(g, TYPE_MUMMY)},
        {"worm_tongue", CountOf(g, TYPE_WORM_TONGUE)},
        {"worm_tiles", g.level ? TilesOf(*g.level, TYPE_WORM_BLOCK) : 0},
        {"mothership_tiles", g.level ? TilesOf(*g.level, TYPE_MOTHERSHIP_BLOCK) : 0},
        {"gold_tiles", g.level ? TilesOf(*g.level, TYPE_BLOCK_COG) : 0},
        {"castle_altar", CountOf(g, TYPE_SCENERY_STRAND)}};
    seen += ";";
    for (const auto& [name, count] : pieces)
        if (count) seen += std::string(" ") + name + " " + std::to_string(count);
    std::printf("play: level %d entered at step %d:%s\n", g.levelNumber, steps - 1, seen.c_str());
    const bool in = InTheSpecialLevel(g);
    if (in && !specialLevel) {
        specialLevel = g.levelNumber;
        if (!entranceLevel) entranceLevel = previousLevel;  // the yeti cave: by the main exit
        std::printf("play: the %s level is level %d\n", NameOf(route.special), specialLevel);
    } else if (specialLevel && !in) {
        afterLevel = g.levelNumber;
        done = true;
    }
    previousLevel = g.levelNumber;
}

bool Pilot::FindTheEntrance(Game& g, Level& level) {
    const int32_t n = g.levelNumber;
    auto hidden = [&](auto wanted) {
        for (const Entity* tile : level.tiles) {
            const EntityFloor* floor = AsFloorTile(tile);
            if (floor && floor->hidesExit && wanted(*floor)) {
                entryX = floor->x;
                entryY = floor->y;
                return true;
            }
        }
        return false;
    };
    switch (route.special) {
        case Special::Market:
            return n >= 5 && n <= 8 &&
                   hidden([](const EntityFloor& f) { return f.type != TYPE_EXIT && f.doorTarget != 6; });
        case Special::Castle:
            return n >= 5 && n <= 8 &&
                   hidden([](const EntityFloor& f) { return f.type != TYPE_EXIT && f.doorTarget == 6; });
        case Special::Mothership:
            return n == 12 && hidden([](const EntityFloor& f) { return f.type == TYPE_EXIT; });
        case Special::Gold:
            return n == 14 && hidden([](const EntityFloor& f) { return f.type == TYPE_EXIT; });
        case Special::Worm:
            if (n != 5 && n != 9) return false;
            if (const EntityActive* tongue = Find(g, TYPE_WORM_TONGUE)) {
                entryX = tongue->x;
                entryY = tongue->y;
                return true;
            }
            return false;
        case Special::Yeti:
        case Special::None:
            break;
    }
    return false;
}

bool Pilot::TakeTheSpecialEntrance(Game& g, EntityPlayer& hero, Level& level,
                                   const platform::PadState& last) {
    if (special < 0) return false;
    if (special == 0) {
        if (!FindTheEntrance(g, level)) {
            special = -1;
            return false;
        }
        special = 1;
        entranceLevel = g.levelNumber;
        std::printf("play: the %s's entrance on level %d at (%.2f, %.2f)\n", NameOf(route.special),
                    g.levelNumber, entryX, entryY);
    }
    ++specialTicks;
    switch (route.special) {
        case Special::Market:
        case Special::Castle:
            OpenWithBomb(g, hero, level, last);
            break;
        case Special::Mothership:
            if (phase != 1) Shortcut("set down on the door in the ice");
            TakeTheDoor(hero, entryX, entryY, last);
            break;
        case Special::Gold:
            OpenWithSceptre(g, hero, level, last);
            break;
        case Special::Worm:
            FeedTheWorm(g, hero, level, last);
            break;
        default:
            return false;
    }
    if (special < 0) {
        std::printf("play: the %s's entrance on level %d was given up; on by the main exit\n",
                    NameOf(route.special), g.levelNumber);
        entranceLevel = 0;
    }
    return special >= 0;
}

bool Pilot::Open(const Level& level, float x, float y) {
    const Entity* tile = level.GetTileAt(x, y);
    return !tile || !tile->isSolid;
}

bool Pilot::Floor(const Level& level, float x, float y) {
    const Entity* tile = level.GetTileAt(x, y - 1.0f);
    return tile && tile->isSolid;
}

void Pilot::OpenWithBomb(Game& g, EntityPlayer& hero, Level& level, const platform::PadState& last) {
    const Entity* tile = level.GetTileAt(entryX, entryY);
    if (tile && tile->type == TYPE_EXIT) {
        if (special < 5) {
            std::printf("play: the block is blown open after %d bomb(s): a door stands behind it\n", tries);
            Shortcut("set down in the door the blast opened");
            special = 5;
        }
        TakeTheDoor(hero, entryX, entryY, last);
        return;
    }
    if (special == 1) {
        // The open cell standing on a floor nearest to the block, beside it
        // or over it: a bomb at the feet there lies about a quarter tile
        // lower than the player's middle, and a blast breaks what lies
        // within 1.9 tiles of it.
        float best = 99.0f;
        for (int dy = -1; dy <= 6; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const float sx = entryX + float(dx), sy = entryY + float(dy);
                const float d2 = float(dx * dx) + (float(dy) - 0.25f) * (float(dy) - 0.25f);
                if (d2 >= best || (dx == 0 && dy == 0) || !Open(level, sx, sy) || !Floor(level, sx, sy))
                    continue;
                best = d2;
                standX = sx;
                standY = sy;
            }
        if (best > 40.0f || !hero.record || hero.record->bombs <= 0) {
            std::printf("play: no floor near the block at (%.0f, %.0f), or no bomb left\n", entryX, entryY);
            special = -1;
            return;
        }
        SetDown(hero, standX, standY);
        Shortcut(tries == 0 ? "set down by the block hiding the exit" : "set down by the block again");
        special = 2;
        specialTicks = 0;
    } else if (special == 2) {
        // Duck, then the bomb button: the bomb is set down at the feet.
        if (!hero.onGround && specialTicks < 60) return;
        if (std::fabs(hero.x - standX) > 0.3f || std::fabs(hero.y - standY) > 0.6f) {
            // Knocked or slid off the spot: back to it along the floor,
            // or set down on it again.
            if (std::fabs(hero.y - standY) < 0.6f && specialTicks < 120)
                Walk(standX - hero.x);
            else
                special = 1;
            return;
        }
        pad.thumbY = -kFull;
        if (specialTicks > 4 && hero.ducking) {
            Tap(&platform::PadState::b, last);
            if (pad.b) {
                ++tries;
                special = 3;
                specialTicks = 0;
                // Off along the floor, on the side with three open cells.
                away = 0.0f;
                for (float side : {-1.0f, 1.0f})
                    if (!away && Open(level, hero.x + side, hero.y) &&
                        Open(level, hero.x + 2.0f * side, hero.y) &&
                        Open(level, hero.x + 3.0f * side, hero.y))
                        away = side;
            }
        }
    } else if (special == 3) {
        if (away == 0.0f && specialTicks == 2) {
            // Walled in over the block: out of the blast to the entrance.
            SetDown(hero, level.entranceX, level.entranceY);
            Shortcut("set down at the entrance, out of the bomb's blast");
        }
        if (away != 0.0f && specialTicks < 70) Walk(away, true);
        if (specialTicks > 30 && !Find(g, TYPE_BOMB) && specialTicks > 150) special = tries < 6 ? 1 : -1;
    }
}

void Pilot::PickUp(const EntityPlayer& hero, int32_t type, const platform::PadState& last) {
    if (hero.heldItem && hero.heldItem->type == type) {
        special = 3;
        specialTicks = 0;
        return;
    }
    pad.thumbY = -kFull;
    if (hero.ducking && specialTicks > 4) Tap(&platform::PadState::x, last);
    if (specialTicks > 300) special = -1;
}

void Pilot::OpenWithSceptre(Game& g, EntityPlayer& hero, Level& level, const platform::PadState& last) {
    EntityFloor* door = DoorAt(level, entryX, entryY);
    if (!door) {
        special = -1;
        return;
    }
    if (special == 1) {
        SetDown(hero, entryX, entryY);
        if (hero.record) hero.record->hedjet = 1;
        g.CreateEntity(hero.x, hero.y, TYPE_SCEPTRE, true);
        Shortcut("set down on the closed door, wearing the hedjet, the sceptre at his feet");
        special = 2;
        specialTicks = 0;
    } else if (special < 4 && door->doorOpen) {
        // It opens on the step the sceptre comes into his hands, and
        // takes the sceptre.
        std::printf("play: the sceptre opened the door at step %d\n", steps - 1);
        special = 4;
    } else if (special == 2) {
        PickUp(hero, TYPE_SCEPTRE, last);
    } else if (special == 3) {
        if (specialTicks > 300) {
            std::printf("play: the door stays shut with the sceptre in hand\n");
            special = -1;
        }
    } else {
        TakeTheDoor(hero, entryX, entryY, last);
    }
}

void Pilot::FeedTheWorm(Game& g, EntityPlayer& hero, Level& level, const platform::PadState& last) {
    auto* tongue = dynamic_cast<EntityItem*>(Find(g, TYPE_WORM_TONGUE));
    if (!tongue && special < 5) {
        special = -1;
        return;
    }
    if (special == 1) {
        // The tongue hangs in an open space: the floor beside and below it
        // from which a throw (plain, or with the stick up) passes closest
        // to its middle, the arc followed as a thrown body flies (from
        // the hands a quarter tile in front, 0.23 a step across, falling
        // 0.01 a step faster each step).
        bool placed = false;
        float best = 0.45f;
        for (float dy : {0.0f, -1.0f, -2.0f, -3.0f})
            for (float dx : {1.0f, -1.0f, 2.0f, -2.0f, 3.0f, -3.0f})
                for (bool up : {false, true}) {
                    const float sx = tongue->homeX + dx, sy = tongue->homeY + dy;
                    if (!Open(level, sx, sy) || !Floor(level, sx, sy)) continue;
                    const float dir = dx > 0.0f ? -1.0f : 1.0f;
                    float x = sx + 0.25f * dir, y = sy, vy = up ? 0.24f : 0.12f, nearest = 99.0f;
                    for (int k = 0; k < 30; ++k) {
                        vy -= 0.01f;
                        x += 0.23f * dir;
                        y += vy;
                        nearest = std::min(nearest, std::hypot(x - tongue->homeX, y - tongue->homeY));
                    }
                    if (nearest >= best) continue;
                    best = nearest;
                    SetDown(hero, sx, sy);
                    away = -dir;
                    throwUp = up;
                    placed = true;
                }
        if (!placed) {
            std::printf("play: no floor beside the tongue\n");
            special = -1;
            return;
        }
        if (auto* damsel = dynamic_cast<EntityActive*>(
                g.CreateEntity(hero.x - 0.4f * away, hero.y, TYPE_DAMSEL, true))) {
            damsel->stunned = 1;
            damsel->stunTimer = 600;
        }
        Shortcut("set down on the floor beside the worm's tongue, a stunned damsel at his feet");
        special = 2;
        specialTicks = 0;
    } else if (special == 2) {
        PickUp(hero, TYPE_DAMSEL, last);
    } else if (special == 3) {
        // Facing the tongue, the whip button throws her.
        if ((-away < 0.0f) != (hero.facingLeft != 0)) {
            Walk(-away);
        } else if (specialTicks > 10) {
            if (throwUp) pad.thumbY = kFull;
            Tap(&platform::PadState::x, last);
            if (pad.x) {
                ++tries;
                special = 4;
                specialTicks = 0;
            }
        }
    } else if (special == 4) {
        if (tongue->stage > 0) {
            std::printf("play: the damsel woke the worm's tongue at step %d\n", steps - 1);
            special = 5;
        } else if (specialTicks > 200) {
            special = tries < 3 ? 1 : -1;
        }
    } else if (hero.alpha <= 0.0f) {
        if (special == 6) std::printf("play: the worm swallowed the player at step %d\n", steps - 1);
        special = 7;
    } else {
        // Under the tongue, where the worm comes up; the jump is pressed
        // as it reaches its full height, about a jump's rise before its
        // mouth takes what it touches (18 steps after its bite), and held.
        if (std::fabs(entryX - hero.x) > 0.15f && hero.onGround) Walk(entryX - hero.x);
        const auto* worm = dynamic_cast<const EntityItem*>(Find(g, TYPE_GIANT_WORM));
        if (!worm) return;
        if (special == 5 && hero.onGround && (worm->stage > 0 || worm->height >= 5.3f)) {
            Tap(&platform::PadState::a, last);
            if (pad.a) special = 6;
        } else if (special == 6) {
            pad.a = !hero.onGround || !last.a;
        }
        if (worm->stage > 40) {
            std::printf("play: the worm's mouth missed the player\n");
            special = -1;
        }
    }
}

}  // namespace whole_run
