// Olmec's fight on level 16 as the generator builds it from a fixed seed, with
// player 0 on the pad: the introduction (camera on Olmec, pieces falling off at
// 200, 300 and 400, the chime, one hop and a slam that silences the music, the
// boss music after it), the hops that follow a player who comes near, the
// hover and the slam that breaks the ground, nothing a player does hurting it,
// and its end in the lava that opens the exit door to the ending.
#include <cmath>
#include <cstring>

#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/SoundSystem.h"
#include "game/EntityExplosion.h"
#include "game/PlayerRecord.h"
#include "interface/JournalSection.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "tests/items/LevelRun.h"

namespace {

constexpr uint32_t kSeed = 1;

class OlmecLevel : public LevelRun {
protected:
    void SetUp() override {
        LevelRun::SetUp();
        ASSERT_TRUE(StartAtLevel(16, kSeed));
        olmec = static_cast<EntityItem*>(First(TYPE_OLMEC));
        intro = static_cast<EntityItem*>(First(TYPE_OLMEC_INTRO));
        ASSERT_NE(olmec, nullptr);
        ASSERT_NE(intro, nullptr);
        ASSERT_EQ(intro->partner, olmec);
    }
    // Steps with the controls until the introduction has ended (sub-state back to normal after it began).
    void PlayThroughIntro(const std::string& controls = ".") {
        ASSERT_GT(PlayUntil(
                      controls, [&] { return game().subState == SUB_OLMEC_SCENE; }, 100),
                  0);
        ASSERT_GT(PlayUntil(
                      controls, [&] { return game().subState == SUB_NORMAL; }, 1200),
                  0);
    }
    int SolidTilesIn(int row, int firstColumn, int lastColumn) {
        int n = 0;
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const Entity* tile = game().level->tiles[row * kGridColumns + c];
            n += tile && tile->isSolid ? 1 : 0;
        }
        return n;
    }
    EntityFloor* ExitDoor() {
        Level& level = *game().level;
        return AsFloorTile(level.GetTileAt(level.exitX, level.exitY));
    }
    // The pieces of stone that fell off in the introduction.
    int StonePieces() {
        int n = 0;
        EntityList& list = *game().entityList;
        for (int32_t i = 0; i < list.count; ++i)
            if (list.entities[i] && list.entities[i]->type == TYPE_RUBBLE && list.entities[i]->frame == 39)
                ++n;
        return n;
    }
    const char* MusicIn(int slot) { return game().soundSystem->musicSlots[slot].name; }

    EntityItem* olmec = nullptr;
    EntityItem* intro = nullptr;
};

TEST_F(OlmecLevel, TheIntroductionShowsOlmecThenHandsTheCameraBackWithTheBossMusic) {
    EXPECT_EQ(olmec->aiState, 10);
    EXPECT_FALSE(ExitDoor()->doorOpen) << "sealed until Olmec is beaten";
    // The camera goes to Olmec on the introduction's second step.
    ASSERT_GT(PlayUntil(
                  ".", [&] { return intro->counterA >= 2; }, 100),
              0);
    EXPECT_EQ(game().subState, SUB_OLMEC_SCENE);
    EXPECT_EQ(gCamera->target, olmec);
    EXPECT_FLOAT_EQ(gCamera->maxStep, 0.2f);
    EXPECT_FLOAT_EQ(game().irisRadius, 2000.0f);
    // The player stands still while it runs, whatever the pad says.
    EntityPlayer* p = Player();
    const float x = p->x;
    PlayUntil(
        "R", [&] { return intro->counterA >= 199; }, 300);
    EXPECT_FLOAT_EQ(p->x, x);
    EXPECT_TRUE(p->scripted);
    // Three pieces fall off.
    const int32_t frame = intro->frame;
    Play(".");
    EXPECT_EQ(intro->frame, frame + 1);
    EXPECT_GE(StonePieces(), 15);
    PlayUntil(
        ".", [&] { return intro->counterA >= 300; }, 200);
    EXPECT_EQ(intro->frame, frame + 2);
    PlayUntil(
        ".", [&] { return intro->counterA >= 400; }, 200);
    EXPECT_EQ(intro->frame, frame + 3);
    EXPECT_EQ(olmec->aiState, 10) << "still waiting";
    // At 500 the stone is gone and Olmec rests; its first hop follows at once.
    PlayUntil(
        ".", [&] { return !Alive(intro); }, 200);
    EXPECT_EQ(game().subState, SUB_OLMEC_SCENE);
    const int hopped = PlayUntil(
        ".", [&] { return olmec->aiState == 2; }, 5);
    EXPECT_GT(hopped, 0) << "the introduction's hop needs no player near";
    intro = nullptr;
    const int blasts = Count(TYPE_OLMEC_BLAST);
    ASSERT_GT(PlayUntil(
                  ".", [&] { return olmec->counterB == 1 && olmec->aiState == 3; }, 300),
              0)
        << "the slam";
    EXPECT_EQ(Count(TYPE_OLMEC_BLAST), blasts) << "no blasts in the introduction";
    EXPECT_EQ(std::strlen(MusicIn(0)), 0u) << "the slam silences the music";
    EXPECT_EQ(SolidTilesIn(27, 20, 27) < 8, true) << "the slam broke the floor under it";
    // The rest after the slam, then the second decision ends the introduction.
    ASSERT_GT(PlayUntil(
                  ".", [&] { return game().subState == SUB_NORMAL; }, 200),
              0);
    EXPECT_EQ(olmec->counterC, 2);
    EXPECT_EQ(gCamera->target != olmec, true) << "the camera goes back to the players";
    EXPECT_STREQ(MusicIn(0), "A04_boss.ogg");
    EXPECT_EQ(olmec->aiState, 0);
    EXPECT_EQ(olmec->counterA, 10);
}

TEST_F(OlmecLevel, APlayerWhoComesNearIsFollowedHoveredOverAndSlammedAt) {
    PlayThroughIntro();
    EntityPlayer* p = Player();
    const float restY = olmec->y;
    PlayUntil(
        ".", [&] { return olmec->counterA == 0; }, 200);
    EXPECT_EQ(olmec->aiState, 0) << "a player 19 tiles away is not followed";
    Play(".*60");
    EXPECT_EQ(olmec->aiState, 0);
    // Walk toward it: within 10 tiles it takes off toward the player.
    ASSERT_GT(PlayUntil(
                  "R", [&] { return olmec->aiState == 2; }, 400),
              0);
    const float dx = olmec->x - p->x, dy = olmec->y - p->y;
    EXPECT_LT(dx * dx + dy * dy, 100.0f);
    EXPECT_TRUE(olmec->facingLeft);
    // Its landings knock him back, stunned, and he brakes on the floor where
    // he lands: he walks back toward it each time he stands out of its reach.
    int hovered = 0;
    for (int n = 1; n <= 900 && !hovered; ++n) {
        const bool far = std::fabs(olmec->x - p->x) > 6.0f && !p->stunned;
        const char* walk = !far ? "." : olmec->x > p->x ? "R" : "L";
        if (PlayUntil(
                walk, [&] { return olmec->noGravity != 0; }, 1) > 0)
            hovered = n;
    }
    ASSERT_GT(hovered, 0) << "hop by hop it comes to hover over him";
    EXPECT_LT(std::fabs(olmec->x - p->x), 2.0f);
    EXPECT_GT(olmec->y, restY);
    // The player runs from under it; the slam breaks the ground where it comes down.
    const float slamX = olmec->x;
    const int before = SolidTilesIn(27, 3, 42);
    ASSERT_GT(PlayUntil(
                  "L", [&] { return olmec->counterB == 1; }, 80),
              0);
    EXPECT_LT(SolidTilesIn(27, 3, 42), before);
    EXPECT_EQ(game().level->GetTileAt(slamX, 75.0f), nullptr);
    ASSERT_GT(PlayUntil(
                  ".", [&] { return olmec->aiState == 0 && olmec->onGround; }, 100),
              0);
    ASSERT_TRUE(Alive(p)) << "it missed the player who ran";
    EXPECT_GT(p->hitPoints, 0);
    EXPECT_EQ(olmec->counterA, 80);
}

TEST_F(OlmecLevel, BombsAndWhipsDoNothingToIt) {
    PlayThroughIntro();
    EntityPlayer* p = Player();
    const float x = olmec->x;
    // A blast right beside it, and the player's whip.
    CreateExplosion(game(), olmec->x - olmec->hitboxHalfWidth - 0.5f, olmec->y, 0, TYPE_BOMB);
    p->x = olmec->x - olmec->hitboxHalfWidth - 0.5f;
    p->y = olmec->y - 1.5f;
    Play(". W .*5");
    ASSERT_TRUE(Alive(olmec));
    EXPECT_FLOAT_EQ(olmec->x, x) << "the blast does not push it";
    EXPECT_EQ(olmec->hitPoints, 1);
    EXPECT_FALSE(ExitDoor()->doorOpen);
}

TEST_F(OlmecLevel, DownInTheLavaItOpensTheExitToTheEnding) {
    PlayThroughIntro();
    EntityFloor* door = ExitDoor();
    EntityPlayer* p = Player();
    // Sealed: the door takes nobody yet.
    p->x = door->x;
    p->y = door->y;
    Play(".*10 P .*120");
    EXPECT_EQ(game().state, STATE_PLAYING);
    // The ground under it gives way, blast by blast, until it is down in the lava.
    int blasts = 0;
    for (int step = 0; step < 4000 && !door->doorOpen; ++step) {
        if (olmec->aiState == 0 && olmec->onGround && step % 30 == 0) {
            const float below = olmec->y - olmec->hitboxDown - 0.5f;
            CreateExplosion(game(), olmec->x - 1.0f, below, 0, TYPE_BOMB);
            CreateExplosion(game(), olmec->x + 1.0f, below, 0, TYPE_BOMB);
            blasts += 2;
        }
        Play(".");
        ASSERT_TRUE(Alive(p));
    }
    ASSERT_TRUE(door->doorOpen) << "after " << blasts << " blasts, Olmec at " << olmec->y;
    EXPECT_TRUE(door->hidden);
    EXPECT_LT(olmec->y - olmec->hitboxDown, 63.5f) << "down in the lava";
    const PlayerRecord& lead = game().playerRecords[game().leadPlayer];
    int kills = 0;
    for (int i = 0; i < lead.levelKillCount; ++i) kills += lead.levelKills[i] == TYPE_OLMEC;
    EXPECT_EQ(kills, 1);
    Play(".*200");
    int later = 0;
    for (int i = 0; i < lead.levelKillCount; ++i) later += lead.levelKills[i] == TYPE_OLMEC;
    EXPECT_EQ(later, 1) << "one kill, however long it lies there";
    EXPECT_EQ(olmec->aiState, 0);
    // Now the door leads on to the ending.
    p->x = door->x;
    p->y = door->y;
    p->velocityX = p->velocityY = 0.0f;
    Play(".*10 P");
    PlayUntil(
        ".", [&] { return game().state != STATE_PLAYING; }, 120);
    EXPECT_EQ(game().state, STATE_LEVEL_FADE_OUT)
        << "player (" << p->x << ", " << p->y << ") hp " << p->hitPoints << " ground " << int(p->onGround)
        << " stunned " << int(p->stunned) << " door (" << door->x << ", " << door->y << ")";
    EXPECT_EQ(game().subState, SUB_TO_ENDING);
}

}  // namespace
