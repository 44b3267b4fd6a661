/*
 * Steps rubble, blood, droplets, fluttering bits and gusts on small maps and checks how they break
 * up, sound, fade and vanish. Where one rule is tested, the entity's own update is called
 * directly, so that nothing else moves it; where pieces must fall, land or touch each other, a
 * pass runs over the whole list. Cases of a test share one world, so the list is cleared between
 * them, and sounds count from the last Forget, which has to come right before the update that is
 * measured.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "level/Level.h"
#include "tests/items/ItemWorld.h"

namespace {

class DebrisTest : public ItemWorld {
protected:
    void SetUp() override {
        ItemWorld::SetUp();
        Load(kRoom, 1, 1);
        camera->x = At('a').x, camera->y = At('a').y;
    }
    // Makes a square piece of rubble of the given size at the marker. Size and picture are set
    // after Make, since they decide whether the piece splits and what it sounds like.
    EntityItem* Rubble(float size, int32_t frame) {
        EntityItem* r = Make(TYPE_RUBBLE, At('a'));
        r->width = r->height = size;
        r->SetFrame(frame);
        r->collidesWithLevel = 1;
        return r;
    }
    // The plays since Forget of the bank's sounds of rubble.
    int RubbleSounds() {
        int n = 0;
        for (int i = 0; i < game->soundSystem->soundCount; ++i) {
            const char* name = game->soundSystem->sounds[i]->name;
            // Position 0 is the only place where the search may match, so this tests for names
            // that begin with the word. Impact sounds of another family are left out of the sum.
            if (std::string(name).rfind("rubble", 0) == 0) n += Plays(name);
        }
        return n;
    }
    // The live emitters of a droplet's splash.
    std::vector<const ParticleEmitter*> Splashes() {
        // Each preset serves as a pattern for finding the live emitters made by it. An emitter
        // that matched two presets would be listed twice, so a size of one means one splash of one
        // kind.
        std::vector<const ParticleEmitter*> found;
        for (auto preset :
             {SpawnLiquidSplash, SpawnSplashDroplets, SpawnTintedSplash, SpawnTintedSplashDroplets})
            for (const ParticleEmitter* e : EmittersLike([&] { preset(0.0f, 0.0f); })) found.push_back(e);
        return found;
    }
};

TEST_F(DebrisTest, LargeRubbleSplitsAtABounceWithASound) {
    struct Case {
        float size;
        bool splits;
        bool sounds;
    };
    // Pieces from 0.4 up break in two, and of these only the ones of 0.6 and 1.0 are heard. The
    // piece of 0.3 is too small to break and just shrinks.
    const Case cases[] = {{1.0f, true, true},
                          {0.6f, true, true},
                          {0.5f, true, false},
                          {0.4f, true, false},
                          {0.3f, false, false}};
    for (const Case& c : cases) {
        EntityItem* r = Rubble(c.size, 7);
        // Stands in for a real bounce, which is what the update waits for before it splits or
        // shrinks a piece.
        r->bounced = 1;
        r->velocityX = 0.05f;
        Forget();
        r->UpdateRubble();
        EXPECT_EQ(r->pendingRemoval, c.splits ? 1 : 0) << c.size;
        EXPECT_EQ(CountType(TYPE_RUBBLE), c.splits ? 2 : 1) << c.size << ": the two pieces, or itself";
        EXPECT_EQ(RubbleSounds(), c.sounds ? 1 : 0) << c.size;
        if (c.splits) {
            for (int32_t i = 0; i < list->count; ++i) {
                auto* bit = static_cast<EntityActive*>(list->entities[i]);
                // The split piece is still in the list, only marked for removal, so it must be
                // skipped to look at the two new ones alone.
                if (bit == r || bit->type != TYPE_RUBBLE || bit->pendingRemoval) continue;
                // A piece of 1.0 leaves two of 0.4, and one of 0.5 leaves two of 0.2. They keep
                // the parent's picture and fly upward at 0.05 to 0.10.
                EXPECT_NEAR(bit->width, c.size * 0.4f, 1e-5f);
                EXPECT_FALSE(bit->touchesOthers);
                EXPECT_EQ(bit->frame, 7);
                EXPECT_GE(bit->velocityY, 0.05f - 1e-5f);
                EXPECT_LE(bit->velocityY, 0.10f + 1e-5f);
            }
        } else {
            EXPECT_NEAR(r->width, c.size - 0.1f, 1e-5f) << "small pieces shrink instead";
        }
        list->Clear();
    }
}

TEST_F(DebrisTest, RubbleSoundsByItsPicture) {
    struct Case {
        int32_t frame;
        float red;
        const char* family;
    };
    // Frame 48 is the one whose sound also depends on its colour: with red at 0.5 it sounds of
    // metal, with full red like plain rubble. Frame 20 has a sound from outside the rubble family.
    const Case cases[] = {{48, 0.5f, "rubble_metal"}, {48, 1.0f, "rubble"},      {16, 1.0f, "rubble_metal"},
                          {5, 1.0f, "rubble_bone"},   {2, 1.0f, "rubble_vase"},  {14, 1.0f, "rubble_ice"},
                          {7, 1.0f, "rubble"},        {20, 1.0f, "worm_contact"}};
    for (const Case& c : cases) {
        EntityItem* r = Rubble(1.0f, c.frame);
        r->tint[0] = c.red;
        r->bounced = 1;
        Forget();
        r->UpdateRubble();
        const std::set<std::string> played = HeardAny();
        ASSERT_EQ(played.size(), 1u) << "frame " << c.frame;
        const std::string heard = *played.begin();
        // Cuts the name at its variant number or at the dot, whichever comes first, so that a name
        // like rubble_ice2.wav becomes rubble_ice and any variant will do.
        const std::string base = heard.substr(0, heard.find_first_of("123."));
        EXPECT_EQ(base, c.family) << "frame " << c.frame << " red " << c.red << " heard " << heard;
        list->Clear();
    }
}

TEST_F(DebrisTest, ABigPieceEndsAsTinyPiecesThatShrinkAway) {
    EntityItem* r = Rubble(1.0f, 7);
    r->velocityY = 0.1f;
    // A piece is born at four tenths of its parent's size, and pieces that
    // small shrink by a tenth at each bounce instead: the pieces of 0.4 come
    // from the first split, those of 0.16 (0.06 once bounced, maybe in the pass
    // of their birth) from the second. Each pass the pieces of each generation
    // are looked up; one not there in the pass before is newly born.
    auto ofSize = [&](std::initializer_list<float> sizes) {
        std::set<const Entity*> pieces;
        for (int32_t i = 0; i < list->count; ++i) {
            const Entity* e = list->entities[i];
            if (!e || e->pendingRemoval || e->type != TYPE_RUBBLE) continue;
            for (float size : sizes)
                if (std::fabs(e->width - size) < 1e-5f) pieces.insert(e);
        }
        return pieces;
    };
    int firstBorn = 0, secondBorn = 0;
    std::set<const Entity*> first, second;
    for (int step = 0; step < 400; ++step) {
        Pass();
        // The second generation is looked for at both sizes, since a piece that bounces in the
        // pass of its birth is already down to 0.16 - 0.1 = 0.06 when it is first seen.
        const auto firstNow = ofSize({0.4f}), secondNow = ofSize({0.16f, 0.06f});
        for (const Entity* e : firstNow) firstBorn += first.count(e) ? 0 : 1;
        for (const Entity* e : secondNow) secondBorn += second.count(e) ? 0 : 1;
        // The sets are replaced and not added to, so a piece that has gone is no longer known and
        // only the pass just before decides what is new.
        first = firstNow;
        second = secondNow;
    }
    EXPECT_EQ(CountType(TYPE_RUBBLE), 0);
    EXPECT_EQ(firstBorn, 2) << "1.0 into two of 0.4";
    EXPECT_GE(secondBorn, 4) << "each 0.4 into two of 0.16";
}

// The width goes down from 1 by 0.01 a step and the hitbox with it: 0.2 times 0.99 is 0.198. The
// loop covers steps 2 to 99, in which the blood must still be there, and the last call is the
// hundredth.
TEST_F(DebrisTest, BloodShrinksToNothingInOneHundredSteps) {
    EntityItem* blood = Make(TYPE_BLOOD, At('a'));
    ASSERT_NE(blood, nullptr);
    blood->UpdateBlood();
    EXPECT_NEAR(blood->width, 0.99f, 1e-5f);
    EXPECT_NEAR(blood->hitboxUp, 0.198f, 1e-5f);
    for (int step = 2; step < 100; ++step) {
        blood->UpdateBlood();
        ASSERT_FALSE(blood->pendingRemoval) << step;
    }
    blood->UpdateBlood();
    EXPECT_TRUE(blood->pendingRemoval);
}

TEST_F(DebrisTest, ADropletSplashesWhereItLands) {
    struct Case {
        bool intoWater;
        float below;  // how far under its bottom the splash shows
    };
    for (const Case c : {Case{false, 0.0f}, Case{true, 0.5f}}) {
        level->Clear();
        Load(
            {
                "======",
                "=.a..=",
                "=....=",
                "=....=",
                c.intoWater ? "=WWWW=" : "=....=",
                "======",
            },
            1, 1);
        EntityItem* drop = Make(TYPE_DROPLET, At('a'));
        ASSERT_NE(drop, nullptr);
        // Runs until the droplet is gone, which is when it splashes; the limit of 200 passes keeps
        // a droplet that never lands from hanging the test.
        for (int step = 0; step < 200 && CountType(TYPE_DROPLET) > 0; ++step) Pass();
        ASSERT_EQ(CountType(TYPE_DROPLET), 0);
        const auto splashes = Splashes();
        ASSERT_EQ(splashes.size(), 1u);
        const ParticleEmitter* splash = splashes[0];
        // The floor row is four rows under the marker, and its top is half a tile above its
        // centre, which gives 3.5. The water fills the row over the floor, so its surface is one
        // tile higher, and a splash in it must show below that.
        const float floorTop = At('a').y - 3.5f;
        if (c.intoWater)
            EXPECT_LT(splash->y, floorTop + 1.0f);
        else
            EXPECT_NEAR(splash->y, floorTop, 0.1f);
        // The droplet's leftovers and its emitters must go before the next map, or the next case
        // would count two splashes.
        list->Clear();
        Forget();
    }
}

// A shred lying on the ground fades at once when counterC is 0 and is gone after 100 updates.
// Starting from 2 it first keeps its full alpha, and the wait adds 99 updates, which makes 199.
TEST_F(DebrisTest, AWebShredWaitsThenFades) {
    for (int32_t start : {0, 2}) {
        EntityItem* shred = Make(TYPE_FLUTTER_BIT, At('a'));
        shred->SetFrame(41);
        shred->counterC = start;
        shred->onGround = 1;
        const float alpha = shred->alpha;
        shred->UpdateFlutteringBit();
        if (start == 0)
            EXPECT_LT(shred->alpha, alpha) << "fades at once";
        else
            EXPECT_EQ(shred->alpha, alpha) << "waits";
        // Starts at 1 because the update checked above already counts.
        int steps = 1;
        while (!shred->pendingRemoval && steps < 1000) {
            shred->UpdateFlutteringBit();
            ++steps;
        }
        EXPECT_EQ(steps, start == 0 ? 100 : 199) << "start " << start;
        list->Clear();
    }
}

TEST_F(DebrisTest, AFallingBitSwingsFromSideToSide) {
    EntityItem* bit = Make(TYPE_FLUTTER_BIT, At('a'));
    bit->onGround = 0;
    bit->velocityY = -0.05f;
    bit->velocityX = 0.03f;
    bit->UpdateFlutteringBit();
    EXPECT_NE(bit->stage, 0);
    // The sideways speed of 0.03 is dropped when the swing begins; what is left is the swing's own
    // first step of 0.005, to either side.
    EXPECT_NEAR(std::fabs(bit->velocityX), 0.005f, 1e-6f) << "the swing starts from rest";
    bool wentLeft = false, wentRight = false;
    for (int i = 0; i < 100; ++i) {
        // The falling speed is set anew before each update, so that the bit goes on falling for
        // all 100 steps and its swing does not end early.
        bit->velocityY = -0.05f;
        bit->UpdateFlutteringBit();
        // Each flag stays set once its side has been reached. 0.05 is close to the limit of 0.07,
        // so a slight tremble around zero would not count as a swing.
        wentLeft |= bit->velocityX < -0.05f;
        wentRight |= bit->velocityX > 0.05f;
        ASSERT_LE(std::fabs(bit->velocityX), 0.07f);
    }
    EXPECT_TRUE(wentLeft && wentRight);
}

// From a speed of 0.35 the gust must last 16 to 18 updates; the limit of 100 only ends the loop if
// it never dies down.
TEST_F(DebrisTest, AGustDiesDownAndGoes) {
    EntityItem* gust = Make(TYPE_GUST, At('a'));
    ASSERT_NE(gust, nullptr);
    gust->velocityX = 0.35f;
    int steps = 0;
    while (!gust->pendingRemoval && steps < 100) {
        gust->UpdateGust();
        ++steps;
    }
    EXPECT_GE(steps, 16);
    EXPECT_LE(steps, 18);
}

// A roar throws three gusts out side by side; they blow along without
// lifting one another, while a rope pile beside them is pushed along.
TEST_F(DebrisTest, GustsSideBySideBlowAlongLevelAndPushWhatTheyTouch) {
    const ascii_level::Marker at = At('a');
    EntityItem* gusts[3];
    for (int i = 0; i < 3; ++i) {
        // The gusts are just 0.2 apart in height, close enough to touch, so any push between them
        // would show in their heights.
        gusts[i] = Make(TYPE_GUST, at.x - 2.0f, at.y + 3.0f - 0.2f * static_cast<float>(i));
        ASSERT_NE(gusts[i], nullptr);
        gusts[i]->velocityX = 0.35f;
    }
    const float startY[3] = {gusts[0]->y, gusts[1]->y, gusts[2]->y};
    // The pile starts right on the middle gust and at rest, so any speed to the right after one
    // pass comes from the gusts.
    EntityItem* pile = Make(TYPE_ROPEPILE, gusts[1]->x, gusts[1]->y);
    ASSERT_NE(pile, nullptr);
    Pass();
    ASSERT_TRUE(Alive(pile));
    EXPECT_GT(pile->velocityX, 0.0f) << "blown toward the gusts' side";
    // Twelve passes after the first stay below the 16 steps that a gust of this speed lasts at
    // least, so all three must still be alive at each check.
    for (int step = 0; step < 12; ++step) {
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(Alive(gusts[i]));
            EXPECT_FLOAT_EQ(gusts[i]->y, startY[i]) << "gust " << i << " step " << step;
        }
        Pass();
    }
}

}  // namespace
