/*
 * Opens crates, chests, coffins and presents and compares what appears with what their mode, the
 * random draws or the game state call for. OpenContainer is called directly in most tests, and
 * Made then counts the new entities by type. Containers end in different ways: crates and filled
 * presents are marked for removal, while chests stay in the world with an open frame. The coffin
 * tests also read the saved unlocks, and the generator is given a known seed wherever contents are
 * random.
 */
#include <map>
#include <set>

#include "creatures/AIBot.h"
#include "engine/TextureManager.h"
#include "interface/JournalUnlocks.h"
#include "interface/UserInterface.h"
#include "level/Level.h"
#include "tests/items/ItemWorld.h"

namespace {

constexpr int32_t kContainerShopRoomKind = 5;
constexpr int32_t kCoffinSprite = 1067;  // a hired hand's sprite other than the default one

class ContainerTest : public ItemWorld {
protected:
    void SetUp() override {
        ItemWorld::SetUp();
        Load(kRoom, 1, 1);
        camera->x = At('a').x, camera->y = At('a').y;
    }
    // What stands in the world by type, beside the opened container: the
    // rubble, bits and bones of its bursting and the bodies left out.
    std::map<int32_t, int> Made(const Entity* opened) const {
        std::map<int32_t, int> made;
        for (int32_t i = 0; i < list->count; ++i) {
            const Entity* e = list->entities[i];
            // The opened container is left out by its pointer, because a chest stays in the list
            // after opening and would otherwise count as its own content. Players are skipped too,
            // which also leaves out hired hands; HiredHands looks for those.
            if (!e || e == opened || e->pendingRemoval || e->kind == KIND_PLAYER) continue;
            if (e->type != TYPE_RUBBLE && e->type != TYPE_FLUTTER_BIT && e->type != TYPE_BONE)
                ++made[e->type];
        }
        return made;
    }
    // The hired hands standing in the world.
    std::vector<EntityPlayer*> HiredHands() const {
        std::vector<EntityPlayer*> hands;
        for (int32_t i = 0; i < list->count; ++i) {
            Entity* e = list->entities[i];
            if (!e || e->pendingRemoval || e->kind != KIND_PLAYER) continue;
            auto* p = static_cast<EntityPlayer*>(e);
            // Hired hands are player bodies as well, so the kind is not enough to tell them apart.
            // They have a bot, and the bot is flagged as a hired hand.
            if (p->bot && p->bot->hiredHand) hands.push_back(p);
        }
        return hands;
    }
    // Gives a reference into the save data, so a test can both set and read the flag. The table
    // starts at the first character that can be unlocked, so a lower number would index in front
    // of it.
    int32_t& Unlocked(int32_t character) {
        return game->saveData.charactersUnlocked[character - kFirstUnlockableCharacter];
    }
};

TEST_F(ContainerTest, CrateModesGiveTheirContent) {
    struct Case {
        int32_t mode;
        int32_t content;
    };
    for (const Case c : {Case{2, TYPE_ROPEPILE}, Case{3, TYPE_BOMBBAG}}) {
        Forget();
        EntityItem* crate = Make(TYPE_CRATE, At('a'));
        crate->value = c.mode;
        crate->OpenContainer();
        EXPECT_TRUE(crate->pendingRemoval);
        EXPECT_FALSE(crate->openable);
        // Comparing whole maps checks more than the presence of the content: one piece of it must
        // be there and nothing else beside it.
        EXPECT_EQ(Made(crate), (std::map<int32_t, int>{{c.content, 1}})) << "mode " << c.mode;
        EXPECT_EQ(CountType(TYPE_RUBBLE), 4);
        EXPECT_EQ(Plays("crateopen.wav"), 1);
        list->Clear();
    }
}

// The ordinary crate's chain, worked out from the same draws in the same order.
int32_t ExpectedCrate(uint32_t seed) {
    // Seeding here makes the result depend on the argument alone, but it also uses up the shared
    // generator. The caller has to seed again before it opens the real crate.
    SeedRandom(seed);
    // The order of these lines is part of the rule. Each line that fails costs one draw, so
    // swapping two lines would hand later draws to other items and change the result for many
    // seeds.
    const std::pair<uint32_t, int32_t> lines[] = {
        {10000, TYPE_LASERGUN}, {500, TYPE_JETPACK},    {200, TYPE_FREEZERAY},  {200, TYPE_CAPE},
        {100, TYPE_SHOTGUN},    {100, TYPE_MATTOCK},    {100, TYPE_TELEPORTER}, {90, TYPE_CLIMBINGGLOVES},
        {90, TYPE_SPECTACLES},  {80, TYPE_WEBGUN},      {80, TYPE_CAMERA},      {80, TYPE_PITCHERSMITT},
        {60, TYPE_PASTE},       {60, TYPE_SPRINGSHOES}, {60, TYPE_SPIKESHOES},  {60, TYPE_BOOMERANG},
        {40, TYPE_MACHETE},     {40, TYPE_BOMBBOX},     {20, TYPE_COMPASS},     {10, TYPE_PARACHUTE}};
    for (auto [n, type] : lines)
        if (NextRandom() % n == 0) return type;
    // When all 20 lines have failed, the lowest bit of one more draw chooses between the two
    // supplies with even odds.
    return (NextRandom() & 1u) == 0 ? TYPE_ROPEPILE : TYPE_BOMBBAG;
}

TEST_F(ContainerTest, AnOrdinaryCrateDrawsItsChainLineByLine) {
    std::map<int32_t, int> seen;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        const int32_t expected = ExpectedCrate(seed);
        EntityItem* crate = Make(TYPE_CRATE, At('a'));
        // The crate is made first and the seed set after it, so the first draw in opening is the
        // first draw of the expected chain.
        SeedRandom(seed);
        crate->OpenContainer();
        const auto made = Made(crate);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made.begin()->first, expected) << "seed " << seed;
        ++seen[made.begin()->first];
        list->Clear();
    }
    // Most crates fall through to the two supplies.
    EXPECT_GT(seen[TYPE_ROPEPILE] + seen[TYPE_BOMBBAG], 150);
    // All lines fail for about 69 crates in 100, which is some 206 of 300, or about 103 for each
    // supply. The limits of 150 and 40 leave ample room for chance.
    EXPECT_GT(seen[TYPE_ROPEPILE], 40);
    EXPECT_GT(seen[TYPE_BOMBBAG], 40);
}

// The choice of content is called as a plain function here, without a crate. All flags are cleared
// first and two set, so any third type would show that a disabled item was drawn.
TEST_F(ContainerTest, ADeathmatchCrateDrawsOnlyFromTheEnabledItems) {
    UserInterface& ui = *game->userInterface;
    for (auto& flag : ui.deathmatchItems) flag = 0;
    ui.deathmatchItems[9] = 1;   // shotgun
    ui.deathmatchItems[16] = 1;  // shield
    std::set<int32_t> seen;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SeedRandom(seed);
        const int32_t content = DeathmatchCrateContent();
        EXPECT_TRUE(content == TYPE_SHOTGUN || content == TYPE_SHIELD) << content;
        seen.insert(content);
    }
    // Both items have to turn up within the 60 seeds, which shows that the draw does not settle on
    // the first enabled one.
    EXPECT_EQ(seen.size(), 2u);
}

// With nothing to choose from, opening still has to finish: the crate plays its sound and is
// marked for removal, and no content is made.
TEST_F(ContainerTest, ADeathmatchCrateWithEveryItemOffOpensEmpty) {
    for (auto& flag : game->userInterface->deathmatchItems) flag = 0;
    EntityItem* crate = Make(TYPE_CRATE, At('a'));
    // Value 1 makes the crate draw from the deathmatch items, where 2 and 3 in the test above
    // stand for fixed contents.
    crate->value = 1;
    crate->OpenContainer();
    EXPECT_TRUE(Made(crate).empty());
    EXPECT_TRUE(crate->pendingRemoval);
    EXPECT_EQ(Plays("crateopen.wav"), 1);
}

TEST_F(ContainerTest, ChestTreasuresByMode) {
    // A bomb can come from a mode 0 chest and not from a mode 1 chest, whose set holds treasure
    // alone. The number of pieces differs as well: 3 to 4 in mode 0, and 6 to 8 in mode 1.
    std::set<int32_t> normal = {TYPE_BOMB,         TYPE_GEM_1600,     TYPE_GEM_1200,    TYPE_GEM_800,
                                TYPE_TREASURE_400, TYPE_TREASURE_300, TYPE_TREASURE_200};
    std::set<int32_t> rich = {TYPE_BIG_TREASURE, TYPE_GEM_1600, TYPE_GEM_1200, TYPE_GEM_800};
    for (int32_t mode : {0, 1}) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            EntityItem* chest = Make(TYPE_CHEST, At('a'));
            chest->value = mode;
            SeedRandom(seed);
            chest->OpenContainer();
            int total = 0;
            for (auto [type, n] : Made(chest)) {
                EXPECT_TRUE((mode == 1 ? rich : normal).count(type)) << "mode " << mode << " type " << type;
                // The map holds one entry per type, so the counts are added up. Two gems of the
                // same type would otherwise pass for one piece.
                total += n;
            }
            if (mode == 1) {
                EXPECT_GE(total, 6);
                EXPECT_LE(total, 8);
            } else {
                EXPECT_GE(total, 3);
                EXPECT_LE(total, 4);
            }
            EXPECT_FALSE(chest->pendingRemoval) << "the chest stays, open";
            EXPECT_EQ(chest->frame, 10);
            EXPECT_FALSE(chest->openable);
            list->Clear();
        }
    }
}

// The stage of a new treasure works as a countdown from 30. It is still there after 30 passes, and
// the pass after those is the one that ends it.
TEST_F(ContainerTest, AChestTreasureCannotBeCollectedFor30Steps) {
    EntityItem* chest = Make(TYPE_CHEST, At('a'));
    chest->OpenContainer();
    EntityItem* gem = nullptr;
    for (int32_t i = 0; i < list->count; ++i) {
        auto* e = static_cast<EntityItem*>(list->entities[i]);
        // The kind is tested before isTreasure because the list may hold entities that are not
        // items. When several treasures match, the last one is kept, and any of them serves here.
        if (e != chest && e->kind == KIND_ITEM && e->isTreasure) gem = e;
    }
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->stage, 30);
    for (int step = 0; step < 30; ++step) {
        Pass();
        ASSERT_FALSE(gem->expired) << "step " << step;
    }
    Pass();
    EXPECT_TRUE(gem->expired);
}

TEST_F(ContainerTest, OpeningWhatIsNotOpenableDoesNothing) {
    EntityItem* chest = Make(TYPE_CHEST, At('a'));
    chest->OpenContainer();
    // The count is taken after the first opening, so it includes the chest and its treasures. The
    // second call must leave it as it is.
    const int32_t entities = list->count;
    Forget();
    chest->OpenContainer();
    EXPECT_EQ(list->count, entities) << "nothing made";
    EXPECT_TRUE(HeardAny().empty()) << "nothing played";
    EXPECT_TRUE(NewEmitters().empty()) << "no dust";
}

// In deathmatch the coffin changes its frame and can no longer be opened, but nothing else
// follows: no sound, no hired hand, and it remains in the holder's hands.
TEST_F(ContainerTest, ACoffinOutsidePlayOnlyOpens) {
    game->state = STATE_DEATHMATCH;
    EntityPlayer* player = MakePlayer(At('a').x, At('a').y);
    EntityItem* coffin = Make(TYPE_COFFIN, At('a'));
    Hold(*player, *coffin);
    coffin->OpenContainer();
    EXPECT_FALSE(coffin->openable);
    EXPECT_EQ(coffin->frame, 1);
    EXPECT_EQ(coffin->holder, player) << "it stays with its holder";
    EXPECT_EQ(Plays("crateopen.wav"), 0);
    EXPECT_TRUE(Made(coffin).empty());
    EXPECT_TRUE(HiredHands().empty());
}

TEST_F(ContainerTest, ACoffinInSinglePlayerFreesItsHiredHandAndUnlocksItsCharacter) {
    game->joinedPlayers = 1;
    game->textureManager->coffinCharacter = 7;
    // The character is locked first, so the 1 read later must come from opening the coffin and not
    // from an earlier save state.
    Unlocked(7) = 0;
    EntityItem* coffin = Make(TYPE_COFFIN, At('a'));
    // The coffin carries its sprite in value. A sprite other than the default is used so that a
    // hand made with the default one would be noticed.
    coffin->value = kCoffinSprite;
    coffin->OpenContainer();
    EXPECT_EQ(Unlocked(7), 1) << "kept in the save";
    EXPECT_TRUE(Heard("char_unlock.wav"));
    const auto hands = HiredHands();
    ASSERT_EQ(hands.size(), 1u);
    ASSERT_NE(hands[0]->texture, nullptr);
    EXPECT_EQ(hands[0]->texture->id, kCoffinSprite) << "the sprite the coffin keeps";
    EXPECT_EQ(Plays("crateopen.wav"), 1);
    EXPECT_EQ(CountType(TYPE_RUBBLE), 10) << "a plain coffin bursts";
    EXPECT_EQ(CountType(TYPE_BONE), 1);
    EXPECT_EQ(EmittersLike([] { SpawnCrateDust(0.0f, 0.0f, nullptr); }).size(), 1u) << "its dust";
}

// The setup matches the single player test except for the number of joined players. The sprite in
// the coffin and its character are both ignored here.
TEST_F(ContainerTest, ACoffinInMultiplayerWithNobodyDeadGivesTheDefaultHiredHand) {
    game->joinedPlayers = 2;
    game->textureManager->coffinCharacter = 7;
    Unlocked(7) = 0;
    EntityItem* coffin = Make(TYPE_COFFIN, At('a'));
    // Value still names the other sprite, so finding the default one on the hired hand proves that
    // this field was not used.
    coffin->value = kCoffinSprite;
    coffin->OpenContainer();
    const auto hands = HiredHands();
    ASSERT_EQ(hands.size(), 1u);
    ASSERT_NE(hands[0]->texture, nullptr);
    EXPECT_EQ(hands[0]->texture->id, kDefaultHiredHandSprite);
    EXPECT_EQ(Unlocked(7), 0) << "only a lone player unlocks the coffin's character";
    EXPECT_FALSE(Heard("char_unlock.wav"));
}

TEST_F(ContainerTest, APresentForSaleAngersTheShopEvenOpenedInside) {
    // The present lies inside a shop room, so the anger cannot come from carrying it out. Opening
    // it while it is for sale is enough.
    level->roomKinds[level->RoomIndexAt(At('a').x, At('a').y)] = kContainerShopRoomKind;
    EntityItem* present = Make(TYPE_MYSTERYBOX, At('a'));
    present->forSale = 1;
    present->contentType = TYPE_JETPACK;
    present->OpenContainer();
    EXPECT_TRUE(game->shopsAngry);
    EXPECT_EQ(Made(present), (std::map<int32_t, int>{{TYPE_JETPACK, 1}}));
    EXPECT_EQ(CountType(TYPE_RUBBLE), 4);
    EXPECT_EQ(CountType(TYPE_FLUTTER_BIT), 2);
    EXPECT_TRUE(present->pendingRemoval);
}

// A content type of 0 means there is nothing to give. The present is not used up: it leaves the
// hands and stays in the world unmarked.
TEST_F(ContainerTest, AnEmptyPresentIsOnlyLetGo) {
    EntityPlayer* player = MakePlayer(At('a').x, At('a').y);
    EntityItem* present = Make(TYPE_MYSTERYBOX, At('a'));
    present->forSale = 0;
    present->contentType = 0;
    Hold(*player, *present);
    present->OpenContainer();
    // The hold is recorded on both sides, in the item and in the player. Both have to be cleared,
    // or one would go on pointing at the other.
    EXPECT_EQ(present->holder, nullptr);
    EXPECT_EQ(player->heldItem, nullptr);
    EXPECT_FALSE(present->pendingRemoval);
    EXPECT_TRUE(Made(present).empty());
}

TEST_F(ContainerTest, TheKeyOpensTheLockedChest) {
    EntityPlayer* player = MakePlayer(At('a').x, At('a').y);
    EntityItem* key = Make(TYPE_KEY, At('a'));
    Hold(*player, *key);
    EntityItem* chest = Make(TYPE_LOCKED_CHEST, At('a'));
    // The locked chest starts as not openable, so OpenContainer alone would do nothing. The touch
    // of a player holding the key is what opens it.
    ASSERT_FALSE(chest->openable);
    chest->OnTouch(player);
    EXPECT_TRUE(key->pendingRemoval);
    EXPECT_EQ(player->heldItem, nullptr);
    EXPECT_EQ(key->holder, nullptr);
    EXPECT_EQ(chest->frame, 10);
    EXPECT_FALSE(chest->openable);
    EntityActive* eye = FirstOfType(TYPE_UDJATEYE);
    ASSERT_NE(eye, nullptr);
    EXPECT_FLOAT_EQ(eye->velocityY, 0.15f);
    // By now the key is used up and the hands are empty. A second touch must not bring out another
    // eye.
    chest->OnTouch(player);
    EXPECT_EQ(CountType(TYPE_UDJATEYE), 1) << "only once";
}

}  // namespace
