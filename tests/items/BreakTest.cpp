/*
 * Breaks items and checks the rubble, sounds, effects and contents they leave. Breaking is a
 * result of removal, so most tests set the removal mark and call RemoveMarked instead of damaging
 * the item. Random contents are sampled by giving the generator a new seed for each item and
 * counting over many seeds. Forget is called after the setup so that sounds and effects from
 * making the item are not counted with those of its breaking.
 */
#include <map>
#include <set>

#include "level/Level.h"
#include "tests/items/ItemWorld.h"

namespace {

class BreakTest : public ItemWorld {
protected:
    void SetUp() override {
        ItemWorld::SetUp();
        Load(kRoom, 1, 1);
        camera->x = At('a').x, camera->y = At('a').y;
    }
    // What stands in the world by type, rubble and fluttering bits left out.
    std::map<int32_t, int> Contents() const {
        std::map<int32_t, int> made;
        for (int32_t i = 0; i < list->count; ++i) {
            const Entity* e = list->entities[i];
            // Marked entities are still in the list until they are removed, so they are skipped
            // here and not taken for contents.
            if (!e || e->pendingRemoval) continue;
            if (e->type != TYPE_RUBBLE && e->type != TYPE_FLUTTER_BIT) ++made[e->type];
        }
        return made;
    }
    // Nothing was made, played or shown since Forget.
    void ExpectNothingMade() {
        // The whole list must be empty, not just free of new entities. The caller therefore needs
        // a world in which the broken item stood alone and has already been removed.
        EXPECT_EQ(list->count, 0) << "an entity was made";
        EXPECT_TRUE(HeardAny().empty()) << "a sound was played";
        EXPECT_TRUE(NewEmitters().empty()) << "an effect was shown";
    }
};

TEST_F(BreakTest, APotBreaksWithItsSoundRubbleAndAtMostOneContent) {
    // The complete set of types that a pot may leave. A type outside it fails for the seed that
    // produced it.
    const std::set<int32_t> allowed = {TYPE_ALIEN,       TYPE_SCORPION,         TYPE_COBRA,    TYPE_SNAKE,
                                       TYPE_SPIDER,      TYPE_GEM_1600,         TYPE_GEM_1200, TYPE_GEM_800,
                                       TYPE_GOLD_NUGGET, TYPE_GOLD_NUGGET_SMALL};
    std::map<int32_t, int> seen;
    int empty = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        EntityItem* pot = Make(TYPE_POT, At('a'));
        Forget();
        // The seed is set after the pot is made, so draws taken in making it cannot shift those
        // that choose its contents.
        SeedRandom(seed);
        pot->pendingRemoval = 1;
        list->RemoveMarked();
        ASSERT_EQ(Plays("newshatter.wav"), 1);
        ASSERT_EQ(CountType(TYPE_RUBBLE), 3);
        const auto made = Contents();
        ASSERT_LE(made.size(), 1u);
        if (made.empty()) ++empty;
        for (auto [type, n] : made) {
            EXPECT_TRUE(allowed.count(type)) << type;
            ++seen[type];
        }
        list->Clear();
    }
    // Snakes (1 in 12) and spiders (1 in 8 of the rest) are the commonest creatures.
    EXPECT_GT(seen[TYPE_SNAKE], 10);
    // Of 400 pots about 33 should hold a snake, at 1 in 12. About 46 should hold a spider, at 1 in
    // 8 of the remaining 367. The limits of 10 and 15 lie far below that, so they catch a missing
    // branch and not a slight change of odds.
    EXPECT_GT(seen[TYPE_SPIDER], 15);
    EXPECT_GT(seen[TYPE_GOLD_NUGGET_SMALL], 30);
    EXPECT_GT(empty, 110);
}

// The daze of 60 steps holds for each monster that comes out. Snakes and spiders are also kept
// from hitting for 30 steps, so whoever broke the pot is not hurt at once.
TEST_F(BreakTest, CreaturesFromAPotAreDazed) {
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        EntityItem* pot = Make(TYPE_POT, At('a'));
        SeedRandom(seed);
        pot->pendingRemoval = 1;
        list->RemoveMarked();
        for (int32_t i = 0; i < list->count; ++i) {
            auto* e = static_cast<EntityActive*>(list->entities[i]);
            if (e->kind != KIND_MONSTER) continue;
            EXPECT_TRUE(e->stunned);
            EXPECT_EQ(e->stunTimer, 60);
            if (e->type == TYPE_SPIDER) {
                // A spider from a pot starts off the ceiling and in its own AI state, with a
                // random wait of 50 to 100 steps.
                EXPECT_FALSE(e->hanging);
                EXPECT_EQ(e->aiState, 3);
                EXPECT_GE(e->counterA, 50);
                EXPECT_LE(e->counterA, 100);
            }
            if (e->type == TYPE_SNAKE || e->type == TYPE_SPIDER) {
                EXPECT_FALSE(e->canHit);
                EXPECT_EQ(e->hitCooldown, 30);
            }
        }
        list->Clear();
    }
}

TEST_F(BreakTest, APotMarkedEmptyBreaksWithoutContents) {
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        EntityItem* pot = Make(TYPE_POT, At('a'));
        // On a pot this counter is a mark for no contents. The three pieces of rubble still
        // appear, so it does not stop the breaking itself.
        pot->counterC = 1;
        SeedRandom(seed);
        pot->pendingRemoval = 1;
        list->RemoveMarked();
        EXPECT_TRUE(Contents().empty());
        EXPECT_EQ(CountType(TYPE_RUBBLE), 3);
        list->Clear();
    }
}

TEST_F(BreakTest, AnItemBrokenDirectlyBreaksOnlyOnce) {
    // A pot crushed inside a block breaks at once; the removal after the step
    // must not break it a second time.
    level->Clear();
    Load(
        {
            "============",
            "=..........=",
            "=....#.....=",
            "=..........=",
            "============",
        },
        1, 1);
    const auto cell = ascii_level::CellCentre(6, 3);
    const float bx = cell.x, by = cell.y;
    // If the cell were not solid the pot would just drop through open space, and the test would
    // say nothing about crushing.
    ASSERT_TRUE(level->IsSolidAt(bx, by, false));
    EntityItem* pot = Make(TYPE_POT, bx, by);
    pot->breaksWhenCrushed = 1;
    pot->counterC = 1;  // no contents, so the count is of the breaking alone
    Forget();
    Pass();
    EXPECT_EQ(CountType(TYPE_POT), 0);
    // Rubble made in the pass tumbles and splits in it too, so the breaking is
    // counted by its sound and its puff.
    EXPECT_EQ(Plays("newshatter.wav"), 1);
    // The puff is recognised by comparing the recorded effects with a sample one, so the position
    // given to the sample does not matter.
    EXPECT_EQ(EmittersLike([] { SpawnSmallPuff(0.0f, 0.0f); }).size(), 1u);
}

TEST_F(BreakTest, AnUnbreakableItemIsRemovedSilently) {
    EntityItem* rope = Make(TYPE_ROPEPILE, At('a'));
    Forget();
    rope->pendingRemoval = 1;
    list->RemoveMarked();
    ExpectNothingMade();
}

TEST_F(BreakTest, BreakingSoundsByType) {
    struct Case {
        int32_t type;
        const char* sound;
    };
    const Case cases[] = {{TYPE_BONE, "bone_shatter.wav"},
                          {TYPE_SNOWBALL, "snowball.wav"},
                          {TYPE_EGGPLANT, "eggplant.wav"},
                          {TYPE_POT, "newshatter.wav"}};
    for (const Case& c : cases) {
        EntityItem* item = Make(c.type, At('a'));
        item->isFragile = 1;
        // The mark keeps the pot empty, so its contents add nothing to this case. The other types
        // get the same setting.
        item->counterC = 1;
        Forget();
        item->pendingRemoval = 1;
        list->RemoveMarked();
        EXPECT_EQ(Plays(c.sound), 1) << c.type;
        list->Clear();
    }
}

TEST_F(BreakTest, AHangingLightWithoutItsSupportBreaksInItsNextUpdate) {
    level->Clear();
    Load(
        {
            "============",
            "=....#.....=",
            "=....a.....=",
            "=..........=",
            "============",
        },
        1, 1);
    EntityItem* lamp = Make(TYPE_HANGING_LIGHT, At('a'));
    // With physics and gravity off the lamp cannot fall, so the loss of its support is the one
    // thing left that can end it.
    lamp->physicsEnabled = 0;
    lamp->noGravity = 1;
    Pass(3);
    // Three passes with the block in place show that the lamp does not break by itself.
    ASSERT_TRUE(Alive(lamp));
    level->DestroyTile(level->GetTileAt(At('a').x, At('a').y + 1.0f));
    // Forgetting comes after the tile is destroyed, so that only the sounds of the lamp's own
    // breaking are counted.
    Forget();
    Pass();
    EXPECT_EQ(CountType(TYPE_HANGING_LIGHT), 0);
    EXPECT_EQ(Plays("newshatter.wav"), 1) << "broken once, whoever removes it";
}

TEST_F(BreakTest, AWebShotLeavesAWebThatFadesLater) {
    EntityItem* shot = Make(TYPE_WEB_SHOT, At('a'));
    shot->pendingRemoval = 1;
    list->RemoveMarked();
    EntityActive* web = FirstOfType(TYPE_WEB);
    ASSERT_NE(web, nullptr);
    // This is the starting value of the web's counter. The test checks that it is set and does not
    // wait for the web to fade.
    EXPECT_EQ(web->counterC, 300);
}

TEST_F(BreakTest, AGildedSkullLeavesTwoNuggetsUnlessMarked) {
    EntityItem* skull = Make(TYPE_GILDED_SKULL, At('a'));
    skull->pendingRemoval = 1;
    list->RemoveMarked();
    EXPECT_EQ(CountType(TYPE_GOLD_NUGGET_SMALL), 2);
    // The two nuggets have to go first, because the check at the end expects an entirely empty
    // list.
    list->Clear();
    skull = Make(TYPE_GILDED_SKULL, At('a'));
    skull->counterC = 1;
    Forget();
    skull->pendingRemoval = 1;
    list->RemoveMarked();
    ExpectNothingMade();
}

TEST_F(BreakTest, AMagmaHuskReleasesItsManExceptInTheHellBossScene) {
    // The same husk is broken under both sub-states, so the difference of one man can come only
    // from the sub-state.
    for (int32_t sub : {SUB_NORMAL, SUB_YAMA_SCENE}) {
        game->subState = sub;
        EntityItem* husk = Make(TYPE_MAGMA_HUSK, At('a'));
        ASSERT_NE(husk, nullptr);
        husk->isFragile = 1;
        husk->pendingRemoval = 1;
        list->RemoveMarked();
        EXPECT_EQ(CountType(TYPE_MAGMAMAN), sub == SUB_NORMAL ? 1 : 0) << "sub-state " << sub;
        list->Clear();
    }
}

}  // namespace
