// Every monster type of the catalogue, placed alone in a small cave with a
// player who stands still, runs 2,000 whole entity-pass steps: nothing may
// crash, and neither the monster nor anything it makes may leave the level.
// Also: the journal's page of every monster of the later families is marked
// the first time a player meets one, by killing it or being killed by it.
#include <gtest/gtest.h>

#include <string>

#include "creatures/EntityMonster.h"
#include "engine/Random.h"
#include "game/EntityType.h"
#include "game/SaveData.h"
#include "interface/JournalSection.h"
#include "level/Level.h"
#include "tests/creatures/PlayerWorld.h"

namespace {

// clang-format off
const std::vector<std::string> kCave = {
    "======================",
    "=....................=",
    "=......###...........=",
    "=....................=",
    "=....................=",
    "=.a.......WWWW.....p.=",
    "=###.####.WWWW.#######",
    "=...........LL.......=",
    "======================",
};
// clang-format on

constexpr int kSweepSteps = 2000;

// Types of the behaviour families that ran the shared frame only before.
constexpr int32_t kLaterFamilies[] = {
    TYPE_CRITTER_1063, TYPE_CRITTER_1068, TYPE_PENGUIN,  TYPE_ALIEN,     TYPE_ALIENTANK,
    TYPE_MAMMOTH,      TYPE_FROG,         TYPE_FIREFROG, TYPE_GIANTFROG, TYPE_CRITTER_1059,
    TYPE_CRITTER_1061, TYPE_CRITTER_1067, TYPE_JIANGSHI, TYPE_SPIDER,    TYPE_HANGSPIDER,
    TYPE_GIANTSPIDER,  TYPE_PIRANHA,      TYPE_FISH,     TYPE_JAWS,      TYPE_SKELETON,
    TYPE_MUMMY,        TYPE_VAMPIRE,      TYPE_VLAD,     TYPE_MAGMAMAN,  TYPE_DEVIL,
    TYPE_MONKEY,       TYPE_GOLDMONKEY,   TYPE_MANTRAP,  TYPE_DAMSEL,    TYPE_SUCCUBUS,
};

class MonsterSweep : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        game->userInterface->BuildJournal();
    }
    // Outside the cave's box (its border walls included), or not a number.
    bool Outside(const Entity& e) const {
        const ascii_level::Marker topLeft = ascii_level::CellCentre(mapColumn, mapRow);
        const ascii_level::Marker bottomRight =
            ascii_level::CellCentre(mapColumn + mapColumns - 1, mapRow + mapRows - 1);
        return !(e.x >= topLeft.x - 0.5f && e.x <= bottomRight.x + 0.5f && e.y >= bottomRight.y - 0.5f &&
                 e.y <= topLeft.y + 0.5f);
    }
    bool Seen(int32_t id) {
        const JournalSection& s = game->userInterface->journalSections[JOURNAL_MONSTERS];
        for (int i = 0; i < s.count; ++i)
            if (s.entries[i].id == id) return s.entries[i].seen != 0;
        return false;
    }
};

// The catalogue's monster types the factory makes.
std::vector<int32_t> CatalogueMonsters() {
    std::vector<int32_t> types;
    for (int32_t type = 1000; type < 1100; ++type) {
        const CatalogueEntry* entry = FindCatalogueEntry(type);
        if (entry && entry->typeClass == TypeClass::Monster && IsFactoryRequest(type)) types.push_back(type);
    }
    return types;
}

// One test per type, so that the sweep spreads over the test runner's jobs.
class MonsterSweepByType : public MonsterSweep, public testing::WithParamInterface<int32_t> {};

TEST_P(MonsterSweepByType, RunsTwoThousandStepsInsideTheLevel) {
    const int32_t type = GetParam();
    const char* name = FindCatalogueEntry(type)->name;
    Load(kCave, 0, 40);
    SeedRandom(static_cast<uint32_t>(type));
    Spawn(At('p').x, At('p').y);
    const Entity* swept = game->CreateEntity(At('a').x, At('a').y, type, true);
    ASSERT_NE(swept, nullptr) << name;
    bool sweptAlive = true;
    for (int step = 1; step <= kSweepSteps; ++step) {
        const float lastX = sweptAlive ? swept->x : 0.0f, lastY = sweptAlive ? swept->y : 0.0f;
        StepWorld();
        sweptAlive = false;
        for (int32_t i = 0; i < list->count; ++i) {
            const Entity* e = list->entities[i];
            if (e == swept) sweptAlive = true;
            ASSERT_TRUE(e == nullptr || e->kind == KIND_FLOOR || !Outside(*e))
                << name << " step " << step << ": type " << e->type << " at (" << e->x << ", " << e->y
                << "), the swept monster was at (" << lastX << ", " << lastY << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, MonsterSweepByType, testing::ValuesIn(CatalogueMonsters()),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             return std::string(FindCatalogueEntry(info.param)->name);
                         });

// Met as the game meets a monster: killed with a player's credit (the magma
// man, whose kills are never credited, by his deadly touch; the damsel by the
// door sequence a carrier's exit starts, the real door is MonsterDamselTest's).
void Meet(EntityPlayer& p, EntityActive& m) {
    if (m.type == TYPE_DAMSEL) {
        m.counterB = 51;
        for (int i = 0; i < 60 && !m.pendingRemoval; ++i) static_cast<EntityMonster&>(m).Update();
    } else if (m.type == TYPE_MAGMAMAN) {
        p.hitPoints = 1;
        p.record->health = 1;
        p.vulnerable = 1;
        p.OnTouch(&m);
    } else {
        m.creditedPlayer = 0;
        m.TakeDamage(99, 0, 0, 0.0f, 0.0f);
        m.hitPoints = 0;
        static_cast<EntityMonster&>(m).Update();
    }
}

TEST_F(MonsterSweep, TheJournalMarksEachLaterMonsterTheFirstTimeAPlayerMeetsIt) {
    testing_support::LinkGeneratedData("Localization");
    game->LoadStrings();
    Load(kCave, 0, 40);
    EntityPlayer* p = Spawn(At('p').x, At('p').y);
    const std::wstring added = game->GetString(L"IDS_JOURNAL_ENTRY_ADDED");
    const JournalSection& monsters = game->userInterface->journalSections[JOURNAL_MONSTERS];
    for (int32_t type : kLaterFamilies) {
        if (type > TYPE_KINGYAMA) continue;  // the small critters have no journal page
        const char* name = FindCatalogueEntry(type)->name;
        int page = -1;
        for (int i = 0; i < monsters.count; ++i)
            if (monsters.entries[i].id == type) page = i;
        ASSERT_GE(page, 0) << name;
        ASSERT_FALSE(Seen(type)) << name;
        for (int meeting = 1; meeting <= 2; ++meeting) {
            game->userInterface->notificationText.clear();
            auto* m = static_cast<EntityActive*>(game->CreateEntity(At('a').x, At('a').y, type, true));
            ASSERT_NE(m, nullptr) << name;
            Meet(*p, *m);
            EXPECT_TRUE(Seen(type)) << name;
            EXPECT_EQ(game->saveData.journalKnown[JOURNAL_MONSTERS][page], 1) << name << ": kept in the save";
            // Only the first meeting is news.
            EXPECT_EQ(game->userInterface->notificationText, meeting == 1 ? added : L"")
                << name << " " << meeting;
            game->deathCause = 0;
            p->hitPoints = 4;
            p->record->health = 4;
            list->RemoveMarkedAndSort();
        }
    }
}

}  // namespace
