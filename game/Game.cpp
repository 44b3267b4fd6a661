/*
 * Builds the game's subsystems, resets the state of a run and of a level, and tears everything
 * down again. The constructor makes what the language choice and loading props need; InitScene
 * then makes the world, input, text and interface sprites and ends with NewRun, which itself ends
 * up in NewLevel. Run state is reset before level state because NewLevel derives values from it.
 * Two smaller entry points turn a deactivation into a START press and copy the journal's seen
 * flags into the save data.
 */
#include "game/Game.h"

#include <algorithm>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/AnimationTable.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/InputManager.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "game/GameTextLinks.h"
#include "interface/UserInterface.h"
#include "level/EntityBackground.h"
#include "level/Level.h"
#include "platform/Platform.h"

Game* gGame = nullptr;

namespace {

// Types the scene set-up asks of the factory for the interface's sprites.
constexpr int32_t kTypeInterfaceSprite = 2001;
constexpr int32_t kTypeGlyphIcon = 2000;
constexpr int32_t kTypeTitleTorch = 303;
constexpr int32_t kTypeItemIcon = 102;
constexpr int32_t kTypeMessageBox = 80;  // the bottom message box prop

// One fixed backdrop sprite of the interface: screen sprite slot, texture id,
// frame, size, depth.
struct ScreenSpriteDef {
    // Index into the interface's screenSprites, not the position in the table below.
    int slot;
    int32_t textureId;
    int32_t frame;
    float width, height;
    float depth;
};

// Order matters: InitScene creates the title torch when it reaches slot 3, so that row has to stay
// first of the depth 29 group and appear once. Slots 2 and 11 to 14 are not filled from here.
constexpr ScreenSpriteDef kScreenSprites[] = {
    {0, 215, 0, 5.0f, 5.0f, 30.0f},  {9, 217, 0, 20.0f, 12.0f, 30.0f},  {10, 218, 0, 4.0f, 4.0f, 30.0f},
    {1, 203, 0, 5.0f, 5.0f, 30.0f},  {15, 413, 0, 8.01f, 8.01f, 30.0f}, {16, 413, 2, 10.0f, 10.0f, 30.0f},
    {17, 233, 0, 8.0f, 8.0f, 30.0f}, {18, 414, 0, 31.0f, 31.0f, 30.0f}, {19, 414, 0, 34.0f, 34.0f, 30.0f},
    {3, 403, 0, 8.0f, 8.0f, 29.0f},  {4, 404, 0, 8.0f, 8.0f, 29.0f},    {5, 420, 0, 0.33f, 0.33f, 29.0f},
    {6, 421, 0, 3.0f, 3.0f, 29.0f},  {7, 422, 0, 3.0f, 3.0f, 29.0f},    {8, 435, 0, 4.0f, 2.0f, 29.0f},
};

// Accepts null so that the result of CreateEntity can be passed in without a check.
void SetSize(Entity* e, float width, float height) {
    if (!e) return;
    e->width = width;
    e->height = height;
}

// Start supplies by number of joined players: bombs and ropes of slots 0..3.
struct Supplies {
    int32_t bombs[kMaxPlayers];
    int32_t ropes[kMaxPlayers];
};
// Rows are picked by the number of joined players, columns by player slot. With three players slot
// 0 starts with 2 bombs and 1 rope, slot 1 with 1 bomb and 2 ropes, and slot 2 with 1 of each.
constexpr Supplies kStartSupplies[] = {
    {{4, 4, 4, 4}, {4, 4, 4, 4}},  // one player
    {{2, 2, 2, 2}, {2, 2, 2, 2}},  // two
    {{2, 1, 1, 1}, {1, 2, 1, 1}},  // three
    {{1, 1, 1, 1}, {1, 1, 1, 1}},  // four
};

void ResetClock(int32_t& minutes, int32_t& seconds, double& milliseconds) {
    minutes = seconds = 0;
    milliseconds = 0.0;
}

}  // namespace

Game::Game() {
    language = confirmedLanguage = Config::language;
    LoadStrings();

    saveData.SetDefaults();

    textureManager = new TextureManager();
    textureManager->RegisterAll();
    userInterface = new UserInterface();

    state = previousState = STATE_LANGUAGE_SELECT;
    subState = SUB_NORMAL;

    userInterface->languageChoiceOpen = 1;
    // A negative configured language means none has been chosen: the choice stays open and
    // language 0 serves until then. Any other value closes the choice.
    if (language > -1) {
        userInterface->languageChoiceOpen = 0;
    } else {
        language = confirmedLanguage = 0;
    }

    for (EntityPlayer*& player : players) player = nullptr;
    menuPlayer = primaryPlayer = firstJoinedPlayer = 0;
    BuildLoadingProps();
    for (PlayerRecord& record : playerRecords) record.joined = 0;
    deathmatchWinner = -1;

    // Without an audio layer (a bare game in a tool or a test) there is no sound
    // system; every use checks the pointer.
    if (platform::IsInstalled()) soundSystem = new SoundSystem();
}

// Needs the texture manager and interface from the constructor. Call it once per Game: the systems
// below are assigned without freeing earlier ones, so a second call would leak them.
void Game::InitScene() {
    userInterface->BuildMenus();
    userInterface->BuildJournal();
    userInterface->BuildCredits();

    textureManager->iceTexture = textureManager->LoadTexture("icetile.jpg", false);
    textureManager->shineTexture = textureManager->LoadTexture("shine.jpg", false);
    textureManager->InitSkinIds();

    entityList = new EntityList();
    level = new Level();
    // The link carries raw pointers into this Game, the interface and the text renderer. They must
    // outlive the input manager, which is why the destructor deletes the input manager before the
    // other two.
    InputGameLink link;
    link.state = &state;
    link.previousState = &previousState;
    link.subState = &subState;
    link.irisRadius = &irisRadius;
    link.menuPlayer = &menuPlayer;
    link.remapPlayer = &userInterface->remapPlayer;
    link.helpPage = &userInterface->helpPage;
    link.clickableGlyphs = &userInterface->clickableGlyphs;
    // Hotspots are cleared last, so hover and clicks are both handled while this step's hotspots
    // still stand.
    link.mouseStep = [this] {
        if (!userInterface) return;
        userInterface->UpdateMouseHover();
        userInterface->HandleMouseClicks();
        userInterface->ClearHotspots();
    };
    // The text renderer comes first: world-space prompts name the keys of
    // the player's own pad map, read through the link.
    textRenderer = new TextRenderer();
    link.worldSpaceText = &textRenderer->worldSpaceText;
    inputManager = new InputManager(link);
    animationTable = new AnimationTable();
    particleSystem = new ParticleSystem();
    level->game = this;
    textRenderer->textures = textureManager;
    // The renderer borrows this object; the Game owns it and deletes it after the renderer.
    textLinks = new GameTextLinks(*this);
    textRenderer->links = textLinks;
    textRenderer->references = {&userInterface->messageItem1, &userInterface->messageItem2,
                                &userInterface->notificationItem, &userInterface->notificationText,
                                &userInterface->topNotificationItem};

    level->InitArenaCatalogue();
    userInterface->BuildArenaMenus();
    textRenderer->LoadFonts();
    textRenderer->BindFontTextures();

    menuPlayer = primaryPlayer = firstJoinedPlayer = 0;
    animationTable->Load();

    UserInterface& ui = *userInterface;
    ui.widgetSprite = CreateEntity(6.25f, 0.15f, kTypeInterfaceSprite, false);
    SetSize(ui.widgetSprite, 1.01f, 1.01f);
    ui.fadeOverlay = CreateEntity(0.0f, 0.0f, kTypeInterfaceSprite, false);
    if (ui.fadeOverlay) ui.fadeOverlay->frame = 63;
    SetSize(ui.fadeOverlay, 22.0f, 16.0f);
    ui.markerSprite = CreateEntity(6.25f, 0.15f, kTypeInterfaceSprite, false);
    if (ui.markerSprite) ui.markerSprite->texture = textureManager->FindById(401);
    SetSize(ui.markerSprite, 1.01f, 1.01f);
    // The key-cap sprite of the texts.
    Entity* icon = textRenderer->iconSprite = CreateEntity(1.0f, 1.0f, kTypeGlyphIcon, false);
    if (icon) icon->frame = 5;
    SetSize(icon, 0.6f, 0.6f);

    for (const ScreenSpriteDef& def : kScreenSprites) {
        if (def.slot == 3) {
            // The title torch is made between the two groups of screen sprites.
            ui.titleTorch = CreateEntity(1.0f, 1.0f, kTypeTitleTorch, false);
            if (ui.titleTorch) {
                const float colour[4] = {0.21f, 0.2f, 0.19f, 0.6f};
                std::copy(colour, colour + 4, ui.titleTorch->tint);
                // The torch is born burning but stands unlit until the title
                // strikes its match: only then does it join the light list.
                ui.titleTorch->castsLight = 0;
            }
            SetSize(ui.titleTorch, 0.75f, 0.75f);
        }
        auto* sprite = new EntityBackground(0.0f, 0.0f, def.width, def.height);
        sprite->texture = textureManager->FindById(def.textureId);
        sprite->SetFrame(def.frame);  // the texture rectangle too, or the sprite draws nothing
        sprite->depth = def.depth;
        // Frees an earlier occupant first, so a slot listed twice would keep just its last sprite.
        delete ui.screenSprites[def.slot];
        ui.screenSprites[def.slot] = sprite;
    }
    auto* messageBox = new EntityBackground(0.0f, 0.0f, 0.0f, 1.75f);
    messageBox->texture = textureManager->FindById(430);
    messageBox->type = kTypeMessageBox;  // the prop scripts find the box by this type
    messageBox->frame = 7;
    messageBox->alpha = 0.0f;
    // Phase 2 with alpha 0 is also the state NewLevel puts the box back into.
    messageBox->phase = 2;
    messageBox->depth = 29.0f;
    ui.messageBox = messageBox;
    ui.itemIconSprite = CreateEntity(0.0f, 0.0f, kTypeItemIcon, false);
    SetSize(ui.itemIconSprite, 1.0f, 1.0f);
    auto* monsterIcon = new EntityMonster(0.0f, 0.0f);
    monsterIcon->type = 0;
    monsterIcon->texture = textureManager->FindById(440);
    monsterIcon->animFrame = 0;
    monsterIcon->depth = 10.0f;
    ui.monsterIconSprite = monsterIcon;

    BuildDialogProps();
    BuildCharacterSelectProps();
    BuildLobbyIntroProps();
    BuildMenuBackdrop();
    BuildDeathmatchBackdrop();
    BuildLevelScrollProps();
    BuildDeathmatchResultsProps();
    BuildDeathmatchSplashProps();
    BuildJournalProps();
    BuildHudNoticeProps();
    BuildNameScrollProp();
    BuildYangPortraitProp();
    BuildPauseProps();
    BuildTitleLogoProps();
    BuildSavingIndicatorProp();
    BuildLeaderboardProps();
    BuildProfileSketchProp();
    BuildEndCreditsProp();

    // Stays last: through NewLevel it touches the entity list, the message box and the text
    // renderer, which all exist by now. Passing false wipes the deathmatch standings too.
    NewRun(false);
}

// The order follows who points at whom, and pointers are set to null straight after deletion so
// that later teardown code finds null instead of a dangling address. The checks cover systems that
// may not have been created, such as sound without an audio layer.
Game::~Game() {
    // Runs while the entity list still exists; the list then deletes whatever entities remain in
    // it before the level object goes.
    if (level) level->Clear();
    delete entityList;
    entityList = nullptr;
    delete level;
    level = nullptr;
    if (inputManager) inputManager->Release();
    delete inputManager;
    inputManager = nullptr;
    delete animationTable;
    animationTable = nullptr;
    if (soundSystem) soundSystem->Shutdown();
    delete soundSystem;
    soundSystem = nullptr;
    if (particleSystem) particleSystem->FreeAll();
    delete particleSystem;
    particleSystem = nullptr;
    delete userInterface;
    userInterface = nullptr;
    if (textRenderer) {
        // The key-cap sprite is the Game's make; the renderer only points at it.
        delete textRenderer->iconSprite;
        textRenderer->iconSprite = nullptr;
    }
    delete textRenderer;
    textRenderer = nullptr;
    delete textLinks;
    textLinks = nullptr;
    // Goes last because the sprites and the text renderer deleted above hold pointers to it or to
    // its textures.
    delete textureManager;
    textureManager = nullptr;
}

// Resets everything that belongs to a run. With keep set, the arena index, the rounds played and
// the players' deathmatch carry and score survive, so a match can go on over several rounds. Which
// players have joined is left alone in both cases.
void Game::NewRun(bool keep) {
    // Gives 0 to 4. This draw and the one in NewLevel both advance the random sequence, so moving
    // or adding one changes what later draws return.
    gameOverTextRoll = static_cast<int32_t>(NextRandom() % 5);

    levelNumber = areaMusicVariant = shopkeeperGrudge = money = 0;
    kaliFavour = kaliGiftLevel = kaliAngerCount = deathCause = damselsRescued = 0;
    anubisPortalPending = 0;
    saveDone = 1;
    if (!keep) arenaIndex = deathmatchRoundsPlayed = 0;
    cameraLight = nullptr;
    runTimeAtLevelStartMs = 0;

    // The clamp keeps the row inside the table: 0 joined players get the one-player row 0, 3 get
    // row 2.
    const int supplyRow = std::clamp(joinedPlayers, 1, kMaxPlayers) - 1;
    // Covers all slots, joined or not, so a player who joins later does not inherit values from an
    // earlier run.
    for (int i = 0; i < kMaxPlayers; ++i) {
        PlayerRecord& r = playerRecords[i];
        r.playerIndex = i;
        r.health = r.shownHealth = 4;
        r.bombs = kStartSupplies[supplyRow].bombs[i];
        r.ropes = kStartSupplies[supplyRow].ropes[i];
        r.finishPlace = -1;
        r.runMoney = 0;
        if (!keep) {
            r.deathmatchCarry = 0;
            r.deathmatchScore = 0.0f;
        }
        r.hiredHandCount = 0;
        // The whole arrays are refilled although the count is already 0; otherwise old sprites and
        // items could show up again once the count grows.
        std::fill(std::begin(r.hiredHandSprites), std::end(r.hiredHandSprites), kDefaultHiredHandSprite);
        std::fill(std::begin(r.hiredHandItems), std::end(r.hiredHandItems), 0);
        r.heartScale = 1.0f;
        r.levelMoney = 0;
        r.damselDelivered = 0;
        r.ClearEquipment();
        r.isLeader = 0;
        r.heldItemType = r.heldItemCounter = r.kapalaBlood = 0;
        r.kills = 0;
        r.ClearLevelLists();
    }

    // These marks last for the whole run. NewLevel leaves them alone, apart from vaultPlaced,
    // which it clears at certain levels.
    darkLevelUsed = lockedChestPlaced = vaultPlaced = jungleHiddenDoorPlaced = 0;
    cemeteryRoomPlaced = julyRoomsPlaced = kind15RoomUsed = coffinPlaced = 0;
    hauntedCastle = hauntedCastleEntered = blackMarket = blackMarketEntered = 0;
    mothership = mothershipEntered = cityOfGold = cityOfGoldEntered = 0;
    wormLevel = wormEntered = wormLeft = 0;

    if (textureManager) textureManager->coffinCharacter = -1;
    // Has to come before NewLevel, which computes runTimeAtLevelStartMs from this clock; a later
    // reset would start the new run with the old run's time.
    ResetClock(runMinutes, runSeconds, runMilliseconds);

    // Reads levelNumber, mothership and money as set above, so for a new run the money shown on
    // the HUD starts at 0.
    NewLevel();

    if (userInterface) {
        userInterface->endCreditsTicks = 0;
        userInterface->creditsTimer = 0;
        userInterface->creditsPage = 0;
        userInterface->endingTallyTicks = 0;
        userInterface->endingTallyStep = 0;
    }
    // Hands every player role back to the first joined player, whose index this method does not
    // change.
    primaryPlayer = leadPlayer = menuPlayer = firstJoinedPlayer;
}

// Resets what belongs to a single level and leaves health, supplies and equipment alone. It does
// not advance levelNumber; the caller must have set the new value, since the vault rule below
// reads it.
void Game::NewLevel() {
    // The mask gives 0 to 3.
    shopMusicVariant = static_cast<int32_t>(NextRandom() & 3);

    darkLevel = rareRoomPlaced = sacrificialPitPlaced = damselShopPlaced = 0;
    kind15RoomPlaced = kind15RoomVisited = ghostSpawned = damselDeliveredThisLevel = 0;
    shopsAngry = spiderLair = restlessDead = lakeLevel = jungleHutVariant = yetiCave = 0;
    lockedChestLevel = iceWeatherEffect = altarDestroyed = shopkeeperMusicOn = 0;
    tunnelBuilderPresent = 0;
    // Lets a vault be placed again from these levels on. At levelNumber 8 the mark is cleared, but
    // with mothership set it stays as it was.
    if ((levelNumber == 4 || levelNumber == 8 || levelNumber == 12) && !mothership) vaultPlaced = 0;

    depthJitter = 0.0f;
    flashLight[0] = flashLight[1] = flashLight[2] = 0.0f;

    // Both times must be taken before the level clock is reset. Milliseconds are dropped: a level
    // of 2 minutes 5 seconds gives 125000. When a new run begins, this still holds the time of the
    // last level of the run before.
    lastLevelTimeMs = (levelMinutes * 60 + levelSeconds) * 1000;
    runTimeAtLevelStartMs = (runMinutes * 60 + runSeconds) * 1000;
    ResetClock(levelMinutes, levelSeconds, levelMilliseconds);
    allDeadTimer = 0;

    for (PlayerRecord& r : playerRecords) {
        r.levelMoney = 0;
        r.damselDelivered = 0;
        r.ClearLevelLists();
    }
    // Also removes the -1 that marks calmed shops, so the next level counts its hostile
    // shopkeepers from zero.
    if (entityList) entityList->angryShopkeepers = 0;

    if (userInterface) {
        UserInterface& ui = *userInterface;
        // Set straight to the real amount, so the counter does not start the level by catching up.
        ui.hudMoneyShown = money;
        ui.hudMoneyHold = 0;
        ui.hudLastMoney = 0;
        ui.hudSlide = 5.0f;
        ui.tallySpeed = ui.tallySpeedTicks = 0;
        if (ui.messageBox) {
            ui.messageBox->alpha = 0.0f;
            // The cast relies on InitScene having stored an EntityBackground here; putting another
            // entity class in messageBox would make this write invalid.
            static_cast<EntityBackground*>(ui.messageBox)->phase = 2;
        }
    }
    if (gCamera) gCamera->shakeSteps = gCamera->shakeMagnitude = 0;
    if (textRenderer) textRenderer->DeleteAll();
}

// Acts in the four states listed and does nothing in the others, such as menus. The pause is
// requested through the input manager rather than by changing subState here.
void Game::OnDeactivate() {
    if (state != STATE_PLAYING && state != STATE_TUTORIAL && state != STATE_LOBBY &&
        state != STATE_DEATHMATCH)
        return;
    // No START press is made while an ankh revival is running or counting down, so a pause cannot
    // cut into it.
    if (subState == SUB_ANKH_REVIVAL || ankhRevivalCountdown != 0 || !inputManager) return;
    // Guards the index into the input manager's players array.
    if (primaryPlayer < 0 || primaryPlayer >= kMaxPlayers) return;
    // The play state opens the pause menu at its next step as if START had been pressed.
    inputManager->SetDown(BUTTON_START, inputManager->players[primaryPlayer]);
}

// Copies one way, from the interface to the save data, so it has to run before the data is written
// for newly seen entries to be kept. Any non-zero seen flag is stored as 1.
void Game::SyncJournalFlags() {
    if (!userInterface) return;
    for (int s = 0; s < kJournalSectionCount; ++s) {
        const JournalSection& section = userInterface->journalSections[s];
        // Entries beyond the section's count keep their saved values.
        for (int i = 0; i < section.count && i < kJournalSectionCapacity; ++i)
            saveData.journalKnown[s][i] = section.entries[i].seen ? 1 : 0;
    }
}
