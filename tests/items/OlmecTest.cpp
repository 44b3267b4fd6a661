// Olmec on small maps: the slam breaks one row under it (never a platform,
// tile-like blocks too) and in the fight throws no blast or three; it never
// hops without a player near; a blast born in rock flies on until it has come
// out and bursts in the next rock it meets; down in the lava Olmec is beaten,
// which opens the exit door once and counts one kill. What it does is read
// from the real systems: the mixer's voices and music slots, the particle
// system's emitters, the camera's shake and the entities in the world.
#include <cmath>

#include "game/EntityExplosion.h"
#include "game/GameState.h"
#include "interface/JournalSection.h"
#include "level/EntityFloor.h"
#include "tests/items/TrapWorld.h"

namespace {

// clang-format off
// Olmec's cell 'o' above a floor two rows thick, its top row with a platform
// '-' and a tile-like block's cell 'k'; the player's spot 'p', the exit 'X'.
const std::vector<std::string> kChamber = {
    "======================",
    "=....................=",
    "=....................=",
    "=....................=",
    "=....................=",
    "=....................=",
    "=....................=",
    "=.........o..........=",
    "=....................=",
    "=....................=",
    "=.p................X.=",
    "=########-#k#########=",
    "=####################=",
    "=....................=",
    "=LLLLLLLLLLLLLLLLLLLL=",
    "=LLLLLLLLLLLLLLLLLLLL=",
    "======================",
};
// clang-format on

constexpr float kOlmecFoot = 2.0f;  // Olmec's hitbox below its centre

class OlmecTest : public TrapWorld {
protected:
    void SetUp() override {
        TrapWorld::SetUp();
        testing_support::LinkGeneratedData("Music");
        game->levelNumber = 16;
        Reload(kChamber);
        camera->x = At('o').x, camera->y = At('o').y;
        SealExit(kChamber);
    }
    // The map's exit door 'X' is the level's exit, sealed until Olmec is beaten.
    EntityFloor* SealExit(const std::vector<std::string>& map) {
        for (size_t r = 0; r < map.size(); ++r)
            for (size_t c = 0; c < map[r].size(); ++c)
                if (map[r][c] == 'X') {
                    const ascii_level::Marker at = ascii_level::CellCentre(mapColumn + static_cast<int>(c),
                                                                           mapRow + static_cast<int>(r));
                    level->exitX = at.x;
                    level->exitY = at.y;
                    EntityFloor* door = FloorAt(at.x, at.y);
                    if (door) door->doorOpen = 0;
                    return door;
                }
        return nullptr;
    }
    // Olmec at rest on the floor, its centre on the line right of the 'o' cell.
    EntityItem* RestingOlmec() {
        const float floorTop = At('o').y - 3.5f;
        EntityItem* olmec = Make(TYPE_OLMEC, At('o').x + 0.5f, floorTop + kOlmecFoot);
        olmec->aiState = 0;
        olmec->counterA = 0;
        PlayStep();
        return olmec;
    }
    // Olmec hovering over the floor, about to slam.
    EntityItem* HoveringOlmec() {
        EntityItem* olmec = Make(TYPE_OLMEC, At('o').x + 0.5f, At('o').y + 1.0f);
        olmec->aiState = 4;
        olmec->noGravity = 1;
        olmec->counterA = 1;
        return olmec;
    }
    bool Tile(float dx, int row) const {  // row 0: the floor's top row under 'o', 1 the one below
        return level->GetTileAt(At('o').x + dx, At('o').y - 4.0f - static_cast<float>(row)) != nullptr;
    }
    const EntityPlayer* FarPlayer() { return Spawn(At('p')); }
};

TEST_F(OlmecTest, ASlamBreaksOneRowUnderItButNoPlatformAndTakesTileLikeBlocksToo) {
    EntityItem* push = Make(TYPE_PUSH_BLOCK, At('k'));
    ASSERT_TRUE(Tile(-1.0f, 0));
    EntityItem* olmec = HoveringOlmec();
    FarPlayer();
    ListenAgain();
    const int slammed = PlayUntil(
        ".", [&] { return olmec->counterB == 1; }, 60);
    ASSERT_GT(slammed, 0);
    EXPECT_EQ(olmec->aiState, 3);
    // The cells from 'o' - 1 to 'o' + 2 of the top row go; the platform at 'o' - 1 stays.
    EXPECT_TRUE(Tile(-1.0f, 0)) << "the platform";
    EXPECT_FALSE(Tile(0.0f, 0));
    EXPECT_FALSE(Alive(push)) << "the tile-like block in the row";
    EXPECT_FALSE(Tile(2.0f, 0));
    EXPECT_TRUE(Tile(-2.0f, 0)) << "outside its width";
    EXPECT_TRUE(Tile(3.0f, 0));
    EXPECT_TRUE(Tile(0.0f, 1)) << "one row only";
    EXPECT_EQ(Plays("kaboom.wav"), 1);
    EXPECT_EQ(Plays("kaboombass.wav"), 1);
    EXPECT_EQ(Started(kImpactPuff), 5) << "a puff at each of the five tiles under it";
    EXPECT_GE(camera->shakeSteps, 20);
    EXPECT_GE(camera->shakeMagnitude, 50);
    // It falls on through the gap and lands on the row below: rest 80.
    PlayUntil(
        ".", [&] { return olmec->aiState == 0; }, 60);
    EXPECT_EQ(olmec->counterA, 80);
    EXPECT_TRUE(olmec->onGround);
    EXPECT_EQ(BoulderHits(), 1);
    EXPECT_EQ(Started(kImpactPuff), 10) << "five more where it lands";
}

TEST_F(OlmecTest, AFightSlamThrowsNoBlastOrThreeAndTheIntroSlamNone) {
    int none = 0, three = 0;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        Reload(kChamber);
        SeedRandom(seed);
        EntityItem* olmec = HoveringOlmec();
        PlayUntil(
            ".", [&] { return olmec->counterB == 1; }, 60);
        const int blasts = CountType(TYPE_OLMEC_BLAST);
        EXPECT_TRUE(blasts == 0 || blasts == 3) << blasts;
        none += blasts == 0;
        three += blasts == 3;
        if (blasts == 3) {
            const EntityActive* blast = FirstOfType(TYPE_OLMEC_BLAST);
            ASSERT_NE(blast, nullptr);
            EXPECT_LE(std::fabs(blast->velocityX), 0.15f);
        }
    }
    EXPECT_GT(none, 0);
    EXPECT_GT(three, 0);
    // In the introduction no blast, and the music stops.
    SoundSystem& sounds = *game->soundSystem;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        Reload(kChamber);
        SeedRandom(seed);
        game->subState = SUB_OLMEC_SCENE;
        ASSERT_EQ(sounds.PlayMusic(0, "A04_A.ogg", false, true, false), 0);
        sounds.StartPendingMusic();
        ASSERT_TRUE(sounds.GetAudio().IsPlaying(sounds.musicSlots[0].channel));
        EntityItem* olmec = HoveringOlmec();
        PlayUntil(
            ".", [&] { return olmec->counterB == 1; }, 60);
        EXPECT_EQ(CountType(TYPE_OLMEC_BLAST), 0);
        EXPECT_FALSE(sounds.GetAudio().IsPlaying(sounds.musicSlots[0].channel)) << "the music stops";
        EXPECT_STREQ(sounds.musicSlots[0].name, "");
    }
}

TEST_F(OlmecTest, WithNoPlayerInTheLevelOlmecNeverTakesOff) {
    EntityItem* olmec = RestingOlmec();
    const float y = olmec->y;
    PlayStep(600);
    EXPECT_EQ(olmec->aiState, 0);
    EXPECT_FLOAT_EQ(olmec->y, y);
    EXPECT_EQ(olmec->counterC, 0);
}

TEST_F(OlmecTest, APlayerWithinTenTilesMakesItHopHoverAboveHimAndSlam) {
    EntityItem* olmec = RestingOlmec();
    EntityPlayer* p = Spawn(At('o').x + 4.0f, At('o').y - 3.0f);
    const int tookOff = PlayUntil(
        ".", [&] { return olmec->aiState == 2; }, 20);
    ASSERT_GT(tookOff, 0) << "a player within 10 tiles";
    EXPECT_EQ(olmec->counterC, 1);
    EXPECT_FALSE(olmec->facingLeft) << "it faces the player";
    const int hover = PlayUntil(
        ".", [&] { return olmec->noGravity != 0; }, 200);
    ASSERT_GT(hover, 0);
    EXPECT_LT(std::fabs(olmec->x - p->x), 2.0f) << "over the player";
    EXPECT_GT(olmec->y, p->y);
    EXPECT_EQ(olmec->counterA, 40);
    const float hoverY = olmec->y;
    PlayStep(39);
    EXPECT_FLOAT_EQ(olmec->y, hoverY) << "it hangs still";
    EXPECT_TRUE(olmec->noGravity);
    PlayStep();
    EXPECT_FALSE(olmec->noGravity);
    EXPECT_EQ(olmec->aiState, 3);
    const int landed = PlayUntil(
        ".", [&] { return olmec->aiState == 0; }, 60);
    ASSERT_GT(landed, 0);
    EXPECT_EQ(olmec->counterA, 80);
}

TEST_F(OlmecTest, APlayerCaughtUnderTheSlamIsCrushed) {
    std::vector<std::string> plain = kChamber;
    plain[11] = plain[12];  // no platform, no block: a plain floor two rows thick
    Reload(plain);
    EntityItem* olmec = HoveringOlmec();
    EntityPlayer* p = Spawn(olmec->x, At('o').y - 3.0f);
    PlayStep(5);
    ASSERT_EQ(p->hitPoints, 4);
    const PlayerRecord& record = game->playerRecords[0];
    PlayUntil(
        ".", [&] { return olmec->aiState == 0 || !Alive(p); }, 80);
    EXPECT_FALSE(Alive(p)) << "crushed";
    EXPECT_LE(record.health, 0);
    EXPECT_EQ(game->deathCause, TYPE_OLMEC);
}

TEST_F(OlmecTest, NothingAPlayerThrowsOrSetsOffHurtsIt) {
    EntityItem* olmec = RestingOlmec();
    const float x = olmec->x, y = olmec->y;
    CreateExplosion(*game, olmec->x + 2.0f, olmec->y - 1.0f, 0, TYPE_BOMB);
    EntityItem* bone = Make(TYPE_BONE, olmec->x - 3.0f, olmec->y);
    bone->velocityX = 0.4f;
    PlayStep(5);
    ASSERT_TRUE(Alive(olmec));
    EXPECT_FLOAT_EQ(olmec->x, x);
    EXPECT_EQ(olmec->hitPoints, 1) << "untouched";
    EXPECT_GE(olmec->y, y - 2.0f);
}

TEST_F(OlmecTest, ABlastBornInRockFliesOnUntilItHasComeOutThenBurstsInTheNextRock) {
    // Born inside the floor, flying up and out of it, then down into it again.
    EntityItem* blast = Make(TYPE_OLMEC_BLAST, At('o').x + 5.0f, At('o').y - 4.0f);
    blast->velocityX = 0.0f;
    blast->velocityY = 0.12f;
    PlayStep();
    EXPECT_EQ(blast->stage, 0) << "inside the rock";
    ASSERT_TRUE(Alive(blast));
    const int out = PlayUntil(
        ".", [&] { return blast->stage == 1; }, 30);
    ASSERT_GT(out, 0);
    EXPECT_LT(blast->velocityY, 0.12f) << "it sinks 0.002 a step";
    ListenAgain();
    const int burst = PlayUntil(
        ".", [&] { return !Alive(blast); }, 400);
    ASSERT_GT(burst, 0) << "back into the rock";
    EXPECT_EQ(Plays("queenblast.wav"), 1);
}

TEST_F(OlmecTest, DownInTheLavaItIsBeatenAndOpensTheExitOnce) {
    const std::vector<std::string> pit = {
        "======================", "=....................=", "=.........o..........=",
        "=....................=", "=....................=", "=.p................X.=",
        "=#######....#########=", "=LLLLLLLLLLLLLLLLLLLL=", "=LLLLLLLLLLLLLLLLLLLL=",
        "=LLLLLLLLLLLLLLLLLLLL=", "=LLLLLLLLLLLLLLLLLLLL=", "======================"};
    Reload(pit);
    EntityFloor* door = SealExit(pit);
    ASSERT_NE(door, nullptr);
    ForgetJournal();
    EntityPlayer* p = Spawn(At('p'));
    game->leadPlayer = 0;
    EntityItem* olmec = Make(TYPE_OLMEC, At('o').x + 0.5f, At('o').y);
    olmec->aiState = 3;  // falling
    olmec->counterB = 1;
    ListenAgain();
    const int beaten = PlayUntil(
        ".", [&] { return door->doorOpen != 0; }, 200);
    ASSERT_GT(beaten, 0);
    EXPECT_EQ(door->alpha, 0.0f);
    EXPECT_TRUE(door->hidden);
    EXPECT_EQ(olmec->aiState, 0);
    const PlayerRecord& record = game->playerRecords[0];
    ASSERT_EQ(record.levelKillCount, 1);
    EXPECT_EQ(record.levelKills[0], TYPE_OLMEC);
    EXPECT_EQ(Plays("secret.wav"), 1);
    const JournalSection& monsters = game->userInterface->journalSections[SECTION_MONSTERS];
    bool seen = false;
    for (int i = 0; i < monsters.count; ++i)
        seen = seen || (monsters.entries[i].id == TYPE_OLMEC && monsters.entries[i].seen);
    EXPECT_TRUE(seen);
    // However long it stays there and whoever comes near.
    p->x = olmec->x + 3.0f;
    PlayStep(300);
    EXPECT_EQ(record.levelKillCount, 1);
    EXPECT_EQ(Plays("secret.wav"), 1);
    EXPECT_EQ(olmec->aiState, 0) << "it never leaves the lava";
    EXPECT_LT(olmec->y, At('o').y - 4.0f) << "it sank";
}

}  // namespace
