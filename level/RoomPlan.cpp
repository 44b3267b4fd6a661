// The room plan of a generated level: the entrance room, the random path from
// the top row of rooms to the bottom row, the fixed plans of the special
// levels and the special rooms announced by a level feeling; then the side
// room that becomes a shop or a coffin room.
#include <span>

#include "engine/TextureManager.h"
#include "game/EffectPresets.h"
#include "interface/UserInterface.h"
#include "level/EntityBackground.h"
#include "level/LevelGenerateSupport.h"

using namespace levelgen;

namespace {

// A walk or a redraw that "keeps drawing until one fits" gives up after this
// many draws and takes the deterministic fallback instead.
constexpr int kDrawLimit = 1000;

constexpr int32_t kCastleBackdropTexture = 209;
constexpr int32_t kJulyBackdropTexture = 257;

int RoomIndex(int column, int row) {
    return row * kRoomPlanColumns + column;
}

// A tiled backdrop panel of the room-backdrop type in the decoration list.
void AddBackdropPanel(Level& level, float x, float y, float width, float height, int32_t texture) {
    Entity* panel = AddDecoration(level, x, y, TYPE_ROOM_BACKDROP, -1, width, height);
    if (!panel) return;
    if (texture >= 0 && gGame->textureManager) panel->texture = gGame->textureManager->FindById(texture);
    if (auto* background = dynamic_cast<EntityBackground*>(panel)) background->SetTextureMode(1);
}

// The coffin character of a special room or level, and its skin.
void ChooseCoffin(Level& level) {
    if (!gGame->textureManager) return;
    if (gGame->textureManager->coffinCharacter == -1) level.ChooseCoffinCharacter();
    if (gGame->textureManager->coffinCharacter != -1)
        gGame->textureManager->LoadLevelTextures(std::span<const int>(), false, gGame->levelNumber);
}

int32_t CoffinCharacter() {
    return gGame->textureManager ? gGame->textureManager->coffinCharacter : -1;
}

}  // namespace

void Level::PlanRooms() {
    Game& g = G();
    const int32_t n = g.levelNumber;
    auto room = [&](int column, int row) -> int32_t& { return roomKinds[RoomIndex(column, row)]; };
    auto setRow = [&](int row, int32_t a, int32_t b, int32_t c, int32_t d) {
        room(0, row) = a, room(1, row) = b, room(2, row) = c, room(3, row) = d;
    };
    auto isDoorRoom = [&](int column, int row) {
        return (column == startRoomColumn && row == startRoomRow) ||
               (column == exitRoomColumn && row == exitRoomRow);
    };
    // A column of rows 0..3 drawn by mask until it differs from the entrance's.
    auto columnAwayFromEntrance = [&](auto drawColumn) {
        for (int tries = 0; tries < kDrawLimit; ++tries) {
            const int c = drawColumn();
            if (c != startRoomColumn) return c;
        }
        return startRoomColumn == 0 ? 3 : 0;
    };

    startRoomColumn = static_cast<int32_t>(NextRandom() & 3u);
    startRoomRow = 0;
    exitRoomColumn = 0;
    exitRoomRow = 3;

    if (n == 16) return;
    if (g.subState == SUB_TO_TUTORIAL) {
        for (int i = 0; i < 16; ++i) roomKinds[i] = ROOM_TUTORIAL_FIRST + i;
        return;
    }
    if (g.blackMarket) {
        startRoomColumn = 0, startRoomRow = 0, exitRoomColumn = 3, exitRoomRow = 3;
        setRow(0, 2, 4, 4, 2);
        setRow(1, 2, 4, 4, 2);
        setRow(2, 2, 4, 5, 4);
        setRow(3, 3, 1, 1, 3);
        ShowFeeling("IDS_LEVELFEELING_MARKET");
        return;
    }
    if (g.hauntedCastle) {
        startRoomColumn = 3, startRoomRow = 0, exitRoomColumn = 0, exitRoomRow = 3;
        setRow(0, 30, 30, 31, 2);
        setRow(1, 32, 32, 36, 2);
        setRow(2, 32, 32, 36, 2);
        setRow(3, 34, 34, 38, 40);
        const int e = static_cast<int>(Draw(3)) + 4;
        if (e == 6)
            roomKinds[6] = 37;
        else
            roomKinds[e] = 33;
        const int f = static_cast<int>(Draw(3)) + 8;
        if (f == 10) {
            roomKinds[10] = 37;
            roomKinds[14] = 39;
        } else {
            roomKinds[f] = 33;
            roomKinds[f + 4] = 35;
        }
        AddBackdropPanel(*this, 17.5f, 80.0f, 30.0f, 32.0f, kCastleBackdropTexture);
        roomKinds[0] = ROOM_COFFIN_PATH;
        ShowFeeling("IDS_LEVELFEELING_CASTLE");
        SpawnAmbientMist(true);
        return;
    }
    if (n == 20) {
        startRoomColumn = 1, startRoomRow = 3, exitRoomColumn = 1, exitRoomRow = 1;
        setRow(0, 49, 50, 51, 52);
        setRow(1, 55, 53, 54, 58);
        setRow(2, 55, 56, 57, 58);
        setRow(3, 59, 60, 61, 62);
        layoutVariant = static_cast<int32_t>(NextRandom() & 1u) + 1;
        return;
    }

    bool specialPlaced = false;
    bool julyPlaced = false;
    if (n >= 2 && n <= 4 && OneIn(10)) {
        const int c = columnAwayFromEntrance([] { return static_cast<int>(NextRandom() & 3u); });
        room(c, 0) = ROOM_SNAKEPIT_TOP;
        room(c, 1) = ROOM_SNAKEPIT_MIDDLE;
        if (c == exitRoomColumn) {
            room(c, 2) = ROOM_SNAKEPIT_BOTTOM;
        } else {
            room(c, 2) = ROOM_SNAKEPIT_MIDDLE;
            room(c, 3) = ROOM_SNAKEPIT_BOTTOM;
        }
        ShowFeeling("IDS_LEVELFEELING_SNAKEPIT");
        specialPlaced = true;
    }
    if (g.mothership) {
        const int c = startRoomColumn != 0
                          ? 0
                          : columnAwayFromEntrance([] { return static_cast<int>(NextRandom() & 3u); });
        room(c, 0) = ROOM_MOTHERSHIP_TOP;
    } else if (n == 12 && !g.wormLevel && !g.julyRoomsPlaced) {
        const int c = columnAwayFromEntrance([] { return static_cast<int>(NextRandom() & 1u) * 3; });
        room(c, 0) = ROOM_JULY_TOP;
        room(c, 1) = ROOM_JULY_BOTTOM;
        AddBackdropPanel(*this, 10.0f * c + 8.5f, 95.0f, 8.0f, 16.0f, kJulyBackdropTexture);
        ShowFeeling("IDS_LEVELFEELING_JULY");
        g.julyRoomsPlaced = 1;
        julyPlaced = true;
    }
    if (levelctx::InTemple() && !levelctx::CityOfGold() && OneIn(10)) {
        const int c = columnAwayFromEntrance([] { return static_cast<int>(NextRandom() & 3u); });
        room(c, 0) = ROOM_SACPIT_TOP;
        room(c, 1) = ROOM_SACPIT_MIDDLE;
        room(c, 2) = ROOM_SACPIT_MIDDLE;
        room(c, 3) = ROOM_SACPIT_BOTTOM;
        g.sacrificialPitPlaced = 1;
        g.damselShopPlaced = 1;
        ShowFeeling("IDS_LEVELFEELING_SACPIT");
    }
    if (n == 17) {
        const int c = columnAwayFromEntrance([] { return static_cast<int>(NextRandom() & 1u) * 3; });
        room(c, 0) = ROOM_VLAD_TOP;
        room(c, 1) = ROOM_VLAD_MIDDLE;
        room(c, 2) = ROOM_VLAD_MIDDLE;
        room(c, 3) = ROOM_VLAD_BOTTOM;
        AddBackdropPanel(*this, 10.0f * c + 7.5f, 80.5f, 8.0f, 32.0f, kCastleBackdropTexture);
        ShowFeeling("IDS_LEVELFEELING_VLAD");
    }

    if (g.wormLevel) {
        startRoomColumn = static_cast<int32_t>(NextRandom() & 1u);
        startRoomRow = 0;
        exitRoomColumn = 0;
        exitRoomRow = kWormPlanRows - 1;
        for (int32_t& kind : roomKinds) kind = ROOM_PATH_DROP;
        if ((NextRandom() & 1u) == 0)
            room(0, 0) = ROOM_PATH_DROP, room(1, 0) = ROOM_PATH;
        else
            room(0, 0) = ROOM_PATH, room(1, 0) = ROOM_PATH_DROP;
        for (int r = 1; r < kWormPlanRows; ++r) {
            if ((NextRandom() & 1u) == 0) {
                room(0, r) = ROOM_PATH_DROP;
                room(1, r) = room(1, r - 1) == ROOM_PATH_DROP ? ROOM_PATH_LANDING : ROOM_PATH;
            } else {
                room(1, r) = ROOM_PATH_DROP;
                room(0, r) = room(0, r - 1) == ROOM_PATH_DROP ? ROOM_PATH_LANDING : ROOM_PATH;
            }
        }
        if (CoffinCharacter() == 5) {
            const int c = static_cast<int>(NextRandom() & 1u);
            const int32_t kind = room(c, 10);
            if (kind == ROOM_PATH || room(c, 11) == ROOM_SIDE)
                room(c, 10) = ROOM_COFFIN_PATH;
            else
                room(c, 10) = kind == ROOM_PATH_DROP ? ROOM_COFFIN_DROP : ROOM_COFFIN_LANDING;
        }
        room(0, 5) = ROOM_WORM_POOL_LEFT;
        room(1, 5) = ROOM_WORM_POOL_RIGHT;
        // Both picks come from the same list, so they may land on one room.
        int choices[kRoomCount];
        int count = 0;
        for (int i = 4; i < kRoomCount; ++i)
            if (roomKinds[i] == ROOM_PATH_DROP) choices[count++] = i;
        for (int pick = 0; pick < 2 && count > 0; ++pick) roomKinds[choices[Draw(count)]] = ROOM_WORM_FLESH;
    } else {
        int c = startRoomColumn;
        int r = 0;
        for (int steps = 0;; ++steps) {
            int e;
            if (c == 0)
                e = static_cast<int>(Draw(3)) + 3;
            else if (c == 3)
                e = static_cast<int>(Draw(3)) + 5;
            else
                e = static_cast<int>(Draw(5)) + 1;
            // A walk boxed in on both sides drops once the draws run out.
            if (steps >= kDrawLimit) e = 5;
            if (e == 3 || e == 4) {
                if (c < 3 && room(c + 1, r) == ROOM_SIDE) ++c;
            } else if (e != 5) {
                if (c > 0 && room(c - 1, r) == ROOM_SIDE) --c;
            }
            if (e == 5) {
                if (r + 1 >= kPlanRows) break;
                room(c, r) = ROOM_PATH_DROP;
                ++r;
                room(c, r) = ROOM_PATH_LANDING;
                steps = 0;
            } else if (room(c, r) == ROOM_SIDE) {
                room(c, r) = ROOM_PATH;
            }
        }
        exitRoomColumn = c;
        exitRoomRow = kPlanRows - 1;
        room(c, exitRoomRow) = ROOM_PATH;

        if (levelctx::CityOfGold()) {
            room(0, 1) = ROOM_PATH_DROP;
            room(3, 1) = ROOM_PATH_DROP;
            if (CoffinCharacter() == 19) {
                if (OneIn(2))
                    room(3, 0) = ROOM_COFFIN_DROP;
                else
                    room(0, 0) = ROOM_COFFIN_DROP;
            }
            setRow(2, ROOM_PATH_DROP, ROOM_COG_LEFT, ROOM_COG_RIGHT, ROOM_PATH_DROP);
            setRow(3, ROOM_PATH_LANDING, ROOM_PATH, ROOM_PATH, ROOM_PATH_LANDING);
            ShowFeeling("IDS_LEVELFEELING_COG");
        } else if (g.mothership) {
            std::swap(startRoomColumn, exitRoomColumn);
            std::swap(startRoomRow, exitRoomRow);
        }
    }

    // Specials that follow every plan.
    if (n >= 3 && n <= 4 && !specialPlaced && OneIn(12)) {
        g.spiderLair = 1;
        ChooseCoffin(*this);
        int c = 0, r = 0;
        bool found = false;
        for (int tries = 0; tries < kDrawLimit && !found; ++tries) {
            c = static_cast<int>(Draw(3));
            r = static_cast<int>(Draw(3));
            // The lair's rooms are closed at the top: never where the path
            // comes in from the room above (a landing, or a drop that is one).
            const auto enteredFromAbove = [&](int cc) {
                return room(cc, r) == ROOM_PATH_LANDING || (r > 0 && room(cc, r - 1) == ROOM_PATH_DROP);
            };
            found = !(r == startRoomRow && (c == startRoomColumn || c + 1 == startRoomColumn)) &&
                    !enteredFromAbove(c) && !enteredFromAbove(c + 1);
        }
        if (!found) r = 1, c = 0;  // row 1 never holds the entrance of a mines level
        room(c, r) = room(c, r) == ROOM_PATH_DROP ? ROOM_SPIDER_DROP_LEFT : ROOM_SPIDER_LEFT;
        room(c + 1, r) = room(c + 1, r) == ROOM_PATH_DROP ? ROOM_SPIDER_DROP_RIGHT : ROOM_SPIDER_RIGHT;
        ShowFeeling("IDS_LEVELFEELING_SPIDER");
    }

    if (levelctx::InJungle() && !g.wormLevel) {
        if (g.restlessDead) {
            int choices[16];
            int count = 0;
            for (int i = 0; i < 16; ++i)
                if (roomKinds[i] == ROOM_SIDE) choices[count++] = i;
            if (count > 0) roomKinds[choices[Draw(count)]] = ROOM_CEMETARY_SIDE;
        }
        if (OneIn(14) || g.lakeLevel) {
            setRow(3, 9, 9, 9, 9);
            setRow(4, 10, 10, 10, 10);
            int c = exitRoomColumn;
            for (int tries = 0; tries < kDrawLimit && c == exitRoomColumn; ++tries)
                c = static_cast<int>(NextRandom() & 3u);
            if (c == exitRoomColumn) c = (exitRoomColumn + 1) % kRoomPlanColumns;
            room(c, 4) = ROOM_LAKE_JAWS;
            ShowFeeling("IDS_LEVELFEELING_LAKE");
            g.lakeLevel = 1;
            ChooseCoffin(*this);
        }
        if (OneIn(10)) {
            int c = static_cast<int>(NextRandom() & 3u);
            bool placed = false;
            for (int step = 0; step < 4 && !placed; ++step) {
                if (room(c, 2) == ROOM_SIDE && !(c == startRoomColumn && startRoomRow == 2)) {
                    placed = true;
                    break;
                }
                c = (c + 1) % 4;
            }
            if (placed) {
                room(c, 2) = ROOM_HIVE;
                const int d0 = static_cast<int>(NextRandom() & 3u);
                int partnerColumn = c, partnerRow = 2;
                for (int t = 0; t < 4; ++t) {
                    const int d = (d0 + t) & 3;
                    if (d == 0 && c > 0) {
                        partnerColumn = c - 1;
                        break;
                    }
                    if (d == 1 && c < 3) {
                        partnerColumn = c + 1;
                        break;
                    }
                    if (d == 2) {
                        room(c, 2) = ROOM_HIVE_BOTTOM;
                        partnerRow = 1;
                        break;
                    }
                    if (d == 3) {
                        room(c, 2) = ROOM_HIVE_TOP;
                        partnerRow = 3;
                        break;
                    }
                }
                // The hive's walls are closed but for its roof, its floor and
                // the side of a hive's top: a room the path walks through or
                // leaves by a side cannot become its other half.
                const int32_t partnerKind = room(partnerColumn, partnerRow);
                const bool walkedThrough = partnerKind == ROOM_PATH || partnerKind == ROOM_PATH_LANDING;
                const bool refused = isDoorRoom(partnerColumn, partnerRow) ||
                                     (g.lakeLevel && partnerRow == 3) || walkedThrough;
                float x = 7.5f + 10.0f * c, y = 95.5f - 16.0f;
                float width = 10.0f, height = 8.0f;
                if (refused) {
                    room(c, 2) = ROOM_HIVE;
                } else {
                    const int32_t hive = room(c, 2);
                    int32_t& partner = room(partnerColumn, partnerRow);
                    if (partner == ROOM_PATH_DROP || hive == ROOM_HIVE_BOTTOM)
                        partner = ROOM_HIVE_TOP;
                    else if (partner == ROOM_PATH_LANDING || hive == ROOM_HIVE_TOP)
                        partner = ROOM_HIVE_BOTTOM;
                    else
                        partner = ROOM_HIVE;
                    x = 0.5f * (x + 7.5f + 10.0f * partnerColumn);
                    y = 0.5f * (y + 95.5f - 8.0f * partnerRow);
                    width = partnerColumn != c ? 20.0f : 10.0f;
                    height = partnerRow != 2 ? 16.0f : 8.0f;
                }
                AddBackdropPanel(*this, x, y, width, height, -1);
            }
        }
        if (!g.darkLevel && !g.restlessDead && !g.lakeLevel && (NextRandom() & 15u) == 0) {
            g.jungleHutVariant = 1;
            ChooseCoffin(*this);
            if (CoffinCharacter() == 16)
                for (int c = 0; c < 4; ++c)
                    if (room(c, 1) == ROOM_PATH_DROP) {
                        room(c, 1) = ROOM_COFFIN_DROP;
                        break;
                    }
        }
    }

    bool iceChamber = false;
    const bool ice = levelctx::InIceCaves() && !g.wormLevel;
    if (ice && !g.mothership && !julyPlaced) {
        const bool chamber = !g.kind15RoomUsed && (n == 12 || ((n == 10 || n == 11) && OneIn(12 - n)));
        if (chamber) {
            int c = static_cast<int>(NextRandom() & 3u);
            const int r = 1 + static_cast<int>(NextRandom() & 1u);
            // The chamber's walls stand four rows tall over a floor open at
            // its sides: across a room of the path they would close the way,
            // so it takes a side room of its row, the next one along.
            for (int k = 0; k < kRoomPlanColumns && room(c, r) != ROOM_SIDE; ++k)
                c = (c + 1) % kRoomPlanColumns;
            if (room(c, r) == ROOM_SIDE) {
                room(c, r) = ROOM_ICE_CHAMBER;
                g.kind15RoomUsed = 1;
                g.kind15RoomPlaced = 1;
                iceChamber = true;
            }
        } else if (OneIn(10) || g.yetiCave) {
            const int c = static_cast<int>(NextRandom() & 3u);
            const int r = 1 + static_cast<int>(NextRandom() & 1u);
            const int32_t kind = room(c, r);
            room(c, r) = kind == ROOM_PATH_DROP      ? ROOM_YETI_DROP
                         : kind == ROOM_PATH_LANDING ? ROOM_YETI_LANDING
                                                     : ROOM_YETI;
            g.yetiCave = 1;
            ChooseCoffin(*this);
            ShowFeeling("IDS_LEVELFEELING_YETICAVE");
        }
    }
    if (ice && !g.mothership && !g.yetiCave && !julyPlaced && !iceChamber && OneIn(12)) {
        const int s = static_cast<int>(Draw(3));
        const int r = 1 + static_cast<int>(NextRandom() & 1u);
        room(s, r) = ROOM_ASHIP_START;
        for (int c = s + 1; c <= 2; ++c) room(c, r) = ROOM_ASHIP_MIDDLE;
        room(3, r) = ROOM_ASHIP_END;
        ShowFeeling("IDS_LEVELFEELING_ASHIP");
    }
    if (ice && (NextRandom() & 15u) == 0) {
        const int c0 = static_cast<int>(NextRandom() & 3u);
        const int r0 = static_cast<int>(NextRandom() & 3u);
        for (int i = RoomIndex(c0, r0); i < RoomIndex(0, kPlanRows); ++i) {
            const int c = i % 4, r = i / 4;
            if (roomKinds[i] != ROOM_SIDE || isDoorRoom(c, r)) continue;
            if (r + 1 < kPlanRows && room(c, r + 1) == ROOM_SIDE) {
                roomKinds[i] = ROOM_ICE_POOL_TOP;
                room(c, r + 1) = ROOM_ICE_POOL_BOTTOM;
            } else {
                roomKinds[i] = ROOM_ICE_POOL;
            }
            break;
        }
    }

    // A coffin for a player who died in an earlier level and waits to be freed.
    bool deadPlayerWaits = false;
    if (g.userInterface)
        for (int p = 0; p < kMaxPlayers && !deadPlayerWaits; ++p)
            deadPlayerWaits =
                g.userInterface->charSlots[p].ready && g.playerRecords[p].health <= 0 && !g.players[p];
    if (deadPlayerWaits) {
        auto fits = [&](int c, int r) {
            return c >= 0 && c < 4 && r >= 0 && r < kRoomPlanRows && IsPathKind(room(c, r)) &&
                   !isDoorRoom(c, r);
        };
        int c = -1, r = -1;
        bool found = false;
        if (g.wormLevel) {
            NextRandom();
            NextRandom();
        }
        for (int tries = 0; tries < kDrawLimit && !found; ++tries) {
            if (g.wormLevel) {
                c = static_cast<int>(NextRandom() & 1u);
                r = static_cast<int>(Draw(12));
            } else {
                c = static_cast<int>(NextRandom() & 3u);
                r = static_cast<int>(NextRandom() & 3u);
            }
            found = fits(c, r);
        }
        for (int i = 0; i < kRoomCount && !found; ++i)
            if (fits(i % 4, i / 4)) c = i % 4, r = i / 4, found = true;
        if (found) room(c, r) += ROOM_COFFIN_PATH - ROOM_PATH;
    }

    if (!g.vaultPlaced && n != 1 && n <= 15 && !g.wormLevel && !g.mothership && !levelctx::CityOfGold()) {
        bool vault = false;
        switch (n % 4) {
            case 1:
                vault = (NextRandom() & 3u) == 0;
                break;
            case 2:
                vault = Draw(3) == 0;
                break;
            case 3:
                vault = (NextRandom() & 1u) == 0;
                break;
            default:
                vault = true;
                break;
        }
        if (n == 13 && !vault) vault = (NextRandom() & 1u) == 0;
        if (n == 14 || n == 15) vault = true;
        if (vault) {
            const int c0 = static_cast<int>(NextRandom() & 3u);
            const int r0 = static_cast<int>(NextRandom() & 3u);
            // A player cannot cross the ice chamber: its open floor drops him
            // into the row under it, along which a vault would wall his way on.
            int underChamber = -1;
            for (int i = 0; i < RoomIndex(0, kPlanRows); ++i)
                if (roomKinds[i] == ROOM_ICE_CHAMBER) underChamber = i / kRoomPlanColumns + 1;
            for (int i = RoomIndex(c0, r0); i < RoomIndex(0, kPlanRows); ++i) {
                if (roomKinds[i] != ROOM_SIDE || isDoorRoom(i % 4, i / 4)) continue;
                if (i / kRoomPlanColumns == underChamber) continue;
                roomKinds[i] = ROOM_VAULT;
                g.vaultPlaced = 1;
                break;
            }
        }
    }
}

namespace {

// The side rooms beside the path that may become a shop (or coffin) room, and
// the kind each would take: right-opening when the path is to its right.
void PlaceSideRoom(Level& level, int32_t rightKind, int32_t leftKind) {
    int cells[16];
    int32_t kinds[16];
    int count = 0;
    for (int i = 0; i < 16; ++i) {
        const int c = i % 4, r = i / 4;
        if (level.roomKinds[i] != ROOM_SIDE) continue;
        if ((c == level.startRoomColumn && r == level.startRoomRow) ||
            (c == level.exitRoomColumn && r == level.exitRoomRow))
            continue;
        if (c < 3 && IsPathKind(level.roomKinds[i + 1])) {
            cells[count] = i, kinds[count++] = rightKind;
        } else if (c > 0 && IsPathKind(level.roomKinds[i - 1])) {
            cells[count] = i, kinds[count++] = leftKind;
        }
    }
    if (count == 0) return;
    const int pick = static_cast<int>(Draw(count));
    level.roomKinds[cells[pick]] = kinds[pick];
}

}  // namespace

void Level::PlaceShopRoom() {
    PlaceSideRoom(*this, ROOM_SHOP_RIGHT, ROOM_SHOP_LEFT);
}

void Level::PlaceCoffinRoom() {
    if (G().joinedPlayers > 1) return;
    PlaceSideRoom(*this, ROOM_COFFIN_SIDE_RIGHT, ROOM_COFFIN_SIDE_LEFT);
}
