// The menu-scene props: the start-up list in its builders' order, the main
// menu's doorway and its spear rows, the full list's boundary, the release of
// the start-up logos and the camp door's decorations.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "level/EntityBackground.h"
#include "level/Level.h"
#include "tests/game/GameFixture.h"

// Works on the prop list as the fixture leaves it after start-up, which the tests below expect to
// hold 80 entries.
class ScenePropsTest : public GameFixture {
protected:
    // The cast is unchecked, so i must name a filled place whose entity really is an
    // EntityBackground.
    EntityBackground* Prop(int i) { return static_cast<EntityBackground*>(ui().props[i]); }
};

// Pinning the first index of each builder also pins how many props the earlier ones add. The
// builder at 4 fills 11 places up to 15, for instance; one more prop there would shift every later
// index.
TEST_F(ScenePropsTest, TheStartUpListHoldsEveryBuilderInItsOrder) {
    // The first prop of each builder: its place, type and layer.
    struct First {
        int index;
        int32_t type;
        int32_t layer;
    };
    const First firsts[] = {
        {0, 423, LAYER_LOADING},        {1, 426, LAYER_LOGO},         {2, 416, LAYER_DIALOG},
        {4, 20, LAYER_CHARSELECT},      {15, 408, LAYER_MENU_BG},     {19, 414, LAYER_LOBBY_INTRO},
        {26, 416, LAYER_MENU_BACKDROP}, {29, 416, LAYER_DM_BACKDROP}, {32, 416, LAYER_LEVEL_SCROLL},
        {35, 416, LAYER_DM_RESULTS},    {48, 446, LAYER_DM_SPLASH},   {51, 409, LAYER_BOOK},
        {55, 500, LAYER_HUD},           {58, 503, LAYER_NAME_SCROLL}, {59, 504, LAYER_YANG},
        {60, 416, LAYER_PAUSE},         {61, 410, LAYER_TITLE},       {62, 428, LAYER_TITLE_LOGO_A},
        {77, 427, LAYER_SAVING},        {78, 410, LAYER_PROFILE},     {79, 436, LAYER_END_CREDITS},
    };
    // Stops the test on a different count, since the fixed indexes below would then point at the
    // wrong props.
    ASSERT_EQ(ui().propCount, 80);
    for (const First& f : firsts) {
        ASSERT_NE(Prop(f.index), nullptr) << f.index;
        EXPECT_EQ(Prop(f.index)->type, f.type) << f.index;
        EXPECT_EQ(Prop(f.index)->layer, f.layer) << f.index;
    }
    // Each prop knows its own place in the list, so moving an entry means updating its listIndex
    // as well.
    for (int i = 0; i < ui().propCount; ++i) EXPECT_EQ(Prop(i)->listIndex, i);
    // The character-select doors rest where they were built.
    for (int i = 0; i < ui().propCount; ++i)
        if (Prop(i)->type == 407) EXPECT_EQ(Prop(i)->param, Prop(i)->y);
    // The eight smallest title bats fly in front of the logo's first layer.
    int smallBats = 0;
    for (int i = 0; i < ui().propCount; ++i)
        if (Prop(i)->type == 428 && Prop(i)->layer == LAYER_TITLE_LOGO_A) {
            ++smallBats;
            EXPECT_LT(Prop(i)->width, 3.0f);
        }
    EXPECT_EQ(smallBats, 8);
}

TEST_F(ScenePropsTest, TheDoorwayHasSevenSpearRowsAlternatingSides) {
    // The scene is appended behind the start-up props, so its own begin at this index.
    const int before = ui().propCount;
    game().BuildIntroScene();
    ASSERT_EQ(ui().propCount, before + 42);
    int row = 0;
    for (int i = before; i < ui().propCount; ++i) {
        EntityBackground* p = Prop(i);
        EXPECT_EQ(p->layer, LAYER_SCENE);
        // The other props of the scene are checked for their layer only, and do not advance row.
        if (p->type != 437) continue;
        const bool right = row % 2 == 1;
        // Rows descend by 0.95 from 7.4: row 1 lies at 6.45 and row 6, the last, at 1.7. Even rows
        // start at x 2 with phase 0, odd rows at x 18 with phase 1.
        EXPECT_NEAR(p->y, 7.4f - 0.95f * static_cast<float>(row), 1e-5f) << row;
        EXPECT_EQ(p->x, right ? 18.0f : 2.0f) << row;
        EXPECT_EQ(p->baseX, p->x) << "a spear rests where it is placed";
        EXPECT_EQ(p->slot, row);
        EXPECT_EQ(p->phase, right ? 1 : 0);
        ++row;
    }
    EXPECT_EQ(row, 7);
    EXPECT_NEAR(7.4f - 0.95f * 6, 1.7f, 1e-5f);
}

// The list holds 160 props. Filled to 118 it has room for all 42; at 119 the last one is left out
// and a type 20 prop ends the list; at 160 nothing is added and the filler stays last.
TEST_F(ScenePropsTest, AFullListDropsTheDoorwaysLastProps) {
    struct Case {
        int filledTo;
        int32_t lastType;
        // Compared with baseWidth, and ignored where the last entry is a filler.
        float lastWidth;
    };
    // With exactly 42 free places the outer ring comes last; with one fewer it is dropped.
    const Case cases[] = {{118, 439, 38.0f}, {119, 20, 6.0f}, {160, -1, 0.0f}};
    for (const Case& c : cases) {
        // Goes back to the 80 start-up props before each case. The count drops before it is used
        // as an index, so the deleted entry is the last one, and its place is cleared to leave no
        // dangling pointer.
        while (ui().propCount > 80) {
            delete ui().props[--ui().propCount];
            ui().props[ui().propCount] = nullptr;
        }
        while (ui().propCount < c.filledTo) {
            auto* filler = new EntityBackground(0, 0, 1, 1);
            // A type that marks the fillers, so the check on the last place can tell them from a
            // built prop.
            filler->type = -1;
            ui().props[ui().propCount++] = filler;
        }
        game().BuildIntroScene();
        EXPECT_EQ(ui().propCount, kMaxProps) << c.filledTo;
        EXPECT_EQ(Prop(kMaxProps - 1)->type, c.lastType) << c.filledTo;
        if (c.lastType != -1) EXPECT_EQ(Prop(kMaxProps - 1)->baseWidth, c.lastWidth) << c.filledTo;
    }
}

TEST_F(ScenePropsTest, ReachingTheTitleReleasesTheStartUpLogoOnce) {
    // The record is kept rather than its texture, because releasing clears the pointer inside the
    // record while the record itself stays.
    TextureRecord* logo = Prop(1)->texture;
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->texture, nullptr) << "loaded with its prop at start-up";
    game().UnloadIntroPropTextures();
    EXPECT_EQ(logo->texture, nullptr);
    game().UnloadIntroPropTextures();  // nothing left to release
    EXPECT_EQ(logo->texture, nullptr);
    EXPECT_NE(Prop(0)->texture->texture, nullptr) << "the loading ring is no logo";
}

TEST_F(ScenePropsTest, TheCampDoorDecorationsStopAtTheListsCapacity) {
    Level& level = *game().level;
    // Empties the level's decorations, so the first call must bring the count to exactly 8.
    level.Clear();
    game().AddCampDecorations(20, 30);
    ASSERT_EQ(level.decorationCount, 8);
    const auto* first = static_cast<EntityBackground*>(level.decorations[0]);
    EXPECT_EQ(first->type, 422);
    // One above the 30 that was passed in.
    EXPECT_EQ(first->y, 29.0f);
    EXPECT_EQ(first->layer, 26);
    EXPECT_EQ(static_cast<EntityBackground*>(level.decorations[3])->height, 0.0f);
    game().MarkCampDecorations();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(static_cast<EntityBackground*>(level.decorations[i])->slot, 1);

    // Leaves three places free while the next call wants eight, so it has to stop partway through
    // its set.
    while (level.decorationCount < kMaxDecorations - 3) {
        auto* filler = new EntityBackground(0, 0, 1, 1);
        filler->slot = 7;
        level.decorations[level.decorationCount++] = filler;
    }
    game().AddCampDecorations(20, 30);
    // Exactly full: three were added and the other five dropped, without writing past the array.
    EXPECT_EQ(level.decorationCount, kMaxDecorations);
}
