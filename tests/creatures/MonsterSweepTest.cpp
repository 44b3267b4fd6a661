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
constexpr int kCheckEvery = 50;

// Types of the behaviour families that ran the shared frame only before.
constexpr int32_t kLaterFamilies[] = {
    TYPE_CRITTER_1063, TYPE_CRITTER_1068, TYPE_PENGUIN,      TYPE_ALIEN,        TYPE_ALIENTANK,
    TYPE_MAMMOTH,      TYPE_FROG,         TYPE_FIREFROG,     TYPE_GIANTFROG,    TYPE_CRITTER_1059,
    TYPE_CRITTER_1061, TYPE_CRITTER_1067, TYPE_JIANGSHI,     TYPE_SPIDER,       TYPE_HANGSPIDER,
    TYPE_GIANTSPIDER,  TYPE_PIRANHA,      TYPE_FISH,         TYPE_JAWS,         TYPE_SKELETON,
    TYPE_MUMMY,        TYPE_VAMPIRE,      TYPE_VLAD,         TYPE_MAGMAMAN,     TYPE_DEVIL,
    TYPE_MONKEY,       TYPE_GOLDMONKEY,   TYPE_MANTRAP,      TYPE_DAMSEL,       TYPE_SUCCUBUS,
};

class MonsterSweep : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        game->userInterface->BuildJournal();
    }
    bool Outside(const Entity& e) const {
        return !(e.x >= 0.0f && e.x <= static_cast<float>(kGridColumns) && e.y >= 0.0f &&
                 e.y <= static_cast<float>(kGridRows));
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
    ASSERT_NE(game->CreateEntity(At('a').x, At('a').y, type, true), nullptr) << name;
    for (int step = 1; step <= kSweepSteps; ++step) {
        StepWorld();
        if (step % kCheckEvery != 0 && step != 1) continue;
        for (int32_t i = 0; i < list->count; ++i) {
            const Entity* e = list->entities[i];
            ASSERT_TRUE(e == nullptr || e->kind == KIND_FLOOR || !Outside(*e))
                << name << " step " << step << ": type " << e->type << " at (" << e->x << ", " << e->y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, MonsterSweepByType, testing::ValuesIn(CatalogueMonsters()),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             return std::string(FindCatalogueEntry(info.param)->name);
                         });

TEST_F(MonsterSweep, TheJournalMarksEachLaterMonsterTheFirstTimeAPlayerMeetsIt) {
    Load(kCave, 0, 40);
    EntityPlayer* p = Spawn(At('p').x, At('p').y);
    for (int32_t type : kLaterFamilies) {
        if (type > 1056) continue;  // the small critters have no journal page
        ASSERT_FALSE(Seen(type)) << type;
        auto* m = static_cast<EntityActive*>(game->CreateEntity(At('a').x, At('a').y, type, true));
        ASSERT_NE(m, nullptr) << type;
        if (type == TYPE_MAGMAMAN || type == TYPE_DAMSEL) {
            // Met by its deadly touch, or (the damsel) by her rescue.
            if (type == TYPE_DAMSEL) {
                m->counterB = 2;
                auto* d = static_cast<EntityMonster*>(m);
                d->Update();
            } else {
                p->hitPoints = 1;
                p->record->health = 1;
                p->vulnerable = 1;
                p->OnTouch(m);
            }
        } else {
            m->creditedPlayer = 0;
            m->TakeDamage(99, 0, 0, 0.0f, 0.0f);
            m->hitPoints = 0;
            static_cast<EntityMonster*>(m)->Update();
        }
        EXPECT_TRUE(Seen(type)) << FindCatalogueEntry(type)->name;
        game->deathCause = 0;
        p->hitPoints = 4;
        p->record->health = 4;
        list->RemoveMarkedAndSort();
    }
}

}  // namespace
