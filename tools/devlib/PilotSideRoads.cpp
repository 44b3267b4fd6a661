// The whole-run pilot's special roads: each special level's own entrance
// found and used, see WholeRunPilot.h.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "creatures/EntityPlayer.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "tools/devlib/WholeRunPilot.h"

namespace whole_run {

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
    } else if (specialLevel && !in && !done) {  // the first level after it only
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
                // A spot within reach of a creature or a trap (a mantrap
                // by the block, a tiki trap beside the spot) is taken only
                // when no other will do; so is one over the block open on
                // both sides, off which the bomb rolls and falls.
                if ((dx == 0 && dy == 0) || !Open(level, sx, sy) || !Floor(level, sx, sy)) continue;
                const bool rollsOff = dx == 0 && Open(level, sx - 1.0f, sy) && Open(level, sx + 1.0f, sy);
                const float d2 = float(dx * dx) + (float(dy) - 0.25f) * (float(dy) - 0.25f) +
                                 (DangerAt(g, sx, sy, true) ? 20.0f : 0.0f) + (rollsOff ? 10.0f : 0.0f);
                if (d2 >= best) continue;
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
        // The bomb set down rolls a little the way he faces: toward the
        // block beside him, or, over it, toward a wall that stops it there.
        float face = 0.0f;
        if (std::fabs(entryX - standX) > 0.5f)
            face = entryX > standX ? 1.0f : -1.0f;
        else if (!Open(level, standX + 1.0f, standY))
            face = 1.0f;
        else if (!Open(level, standX - 1.0f, standY))
            face = -1.0f;
        else
            // Open on both sides: it rolls toward what he would rather not run into.
            face = DangerAt(g, standX - 3.0f, standY, true) ? -1.0f : 1.0f;
        if ((face < 0.0f) != (hero.facingLeft != 0) && !hero.ducking) {
            Walk(face);
            return;
        }
        pad.thumbY = -kFull;
        if (specialTicks > 4 && hero.ducking) {
            Tap(&platform::PadState::b, last);
            if (pad.b) {
                ++tries;
                special = 3;
                specialTicks = 0;
                // Off along the floor on a side with three open cells:
                // away from the bomb's roll, and where the floor goes on
                // with nothing waiting at its end, ahead of the rest.
                away = 0.0f;
                int bestSide = 0;
                for (float side : {-face, face}) {
                    bool open = true, floor = true;
                    for (float k = 1.0f; k <= 3.0f; k += 1.0f) {
                        open = open && Open(level, hero.x + k * side, hero.y);
                        floor = floor && Floor(level, hero.x + k * side, hero.y);
                    }
                    const int score = (side != face ? 2 : 0) +
                                      (floor && !DangerAt(g, hero.x + 3.0f * side, hero.y, true) ? 1 : 0);
                    if (open && score + 1 > bestSide) {
                        bestSide = score + 1;
                        away = side;
                    }
                }
            }
        }
    } else if (special == 3) {
        if (away == 0.0f && specialTicks == 2) {
            // Walled in over the block: out of the blast to the entrance.
            SetDown(hero, level.entranceX, level.entranceY);
            Shortcut("set down at the entrance, out of the bomb's blast");
        }
        // Out of the blast (it breaks what lies within 1.9 tiles), and no
        // farther: a long run takes him into whatever waits along the floor.
        if (away != 0.0f && specialTicks < 70 && std::fabs(hero.x - standX) < 3.5f) Walk(away, true);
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
        // A creature on the door or a trap's reach over it is waited out first.
        if (const char* what = specialTicks < 900 ? DangerAt(g, entryX, entryY, true) : nullptr) {
            if (specialTicks == 1) std::printf("play: the closed door waited for (%s by it)\n", what);
            return;
        }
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

namespace {

// How near the middle of the worm's tongue a throw must pass; the height a
// held jump takes the player's hands up; how much nearer a throw from a
// jump must pass to be taken over one from the ground.
constexpr float kTongueNearest = 0.45f, kJumpTop = 1.5f, kJumpThrowPenalty = 0.05f;

}  // namespace

void Pilot::FeedTheWorm(Game& g, EntityPlayer& hero, Level& level, const platform::PadState& last) {
    auto* tongue = dynamic_cast<EntityItem*>(Find(g, TYPE_WORM_TONGUE));
    if (!tongue && special < 5) {
        special = -1;
        return;
    }
    if (special == 1) {
        // The tongue hangs in an open space: the floor beside it, below or
        // a little above it, from which a throw (plain, with the stick up,
        // or with the stick up at the top of a held jump, 1.5 tiles up)
        // passes closest to its middle, the arc followed as a thrown body
        // flies (from the hands a quarter tile in front, 0.23 a step
        // across, falling 0.01 a step faster each step). A throw from the
        // ground is taken over one from a jump that passes nearly as close.
        bool placed = false;
        float best = kTongueNearest;
        // A spot within reach of a creature or a trap only when no other will do.
        for (bool careful : {true, false})
            for (float dy : {0.0f, -1.0f, -2.0f, -3.0f, -4.0f, 1.0f, 2.0f})
                for (float dx :
                     {1.0f, -1.0f, 2.0f, -2.0f, 3.0f, -3.0f, 4.0f, -4.0f, 5.0f, -5.0f, 6.0f, -6.0f})
                    for (int kind : {kThrowPlain, kThrowUp, kThrowJumping}) {
                        const float sx = tongue->homeX + dx, sy = tongue->homeY + dy;
                        if (placed && !careful) continue;
                        if (!Open(level, sx, sy) || !Floor(level, sx, sy)) continue;
                        if (kind == kThrowJumping &&
                            (!Open(level, sx, sy + 1.0f) || !Open(level, sx, sy + 2.0f)))
                            continue;
                        if (careful && DangerAt(g, sx, sy, true)) continue;
                        const float dir = dx > 0.0f ? -1.0f : 1.0f;
                        float x = sx + 0.25f * dir, y = sy + (kind == kThrowJumping ? kJumpTop : 0.0f);
                        float vy = kind == kThrowPlain ? 0.12f : 0.24f;
                        float nearest = kind == kThrowJumping ? kJumpThrowPenalty : 0.0f, closest = 99.0f;
                        for (int k = 0; k < 30; ++k) {
                            vy -= 0.01f;
                            x += 0.23f * dir;
                            y += vy;
                            closest = std::min(closest, std::hypot(x - tongue->homeX, y - tongue->homeY));
                        }
                        nearest += closest;
                        if (nearest >= best) continue;
                        best = nearest;
                        SetDown(hero, sx, sy);
                        away = -dir;
                        throwKind = kind;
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
            if (throwKind == kThrowJumping) {
                // Up with her, the jump held, and the throw at its top.
                if (hero.onGround && !last.a) {
                    pad.a = true;
                    return;
                }
                pad.a = true;
                if (hero.onGround || hero.velocityY > 0.005f) return;
            }
            if (throwKind != kThrowPlain) pad.thumbY = kFull;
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
            special = tries < 4 ? 1 : -1;
        }
    } else if (hero.alpha <= 0.0f) {
        if (special == 6) std::printf("play: the worm swallowed the player at step %d\n", steps - 1);
        special = 7;
    } else {
        // Under the tongue, where the worm comes up; the jump is pressed
        // as it reaches its full height, about a jump's rise before its
        // mouth takes what it touches (18 steps after its bite), and held.
        // (Off the floor only over ground a few rows down: a tongue may
        // hang over the level's bottomless pit.)
        const float toward = entryX > hero.x ? 0.6f : -0.6f;
        bool ground = Floor(level, hero.x + toward, hero.y);
        for (float y = hero.y - 1.0f; !ground && y > hero.y - 7.0f; y -= 1.0f)
            ground = Floor(level, entryX, y);
        if (std::fabs(entryX - hero.x) > 0.15f && hero.onGround && ground) Walk(entryX - hero.x);
        const auto* worm = dynamic_cast<const EntityItem*>(Find(g, TYPE_GIANT_WORM));
        if (!worm && tongue && tongue->stage == 0) {
            // The damsel came off the tongue before the worm woke (it
            // falls asleep again): another throw.
            std::printf("play: the damsel fell off the worm's tongue at step %d\n", steps - 1);
            special = tries < 4 ? 1 : -1;
            return;
        }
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
