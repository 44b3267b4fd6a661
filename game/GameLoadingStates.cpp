// Every change of level or scene: the level fade-out closes the iris, the
// loader tears the old world down and loads the destination's texture groups
// in one step, builds the destination in the next and spawns the players, and
// the level fade-in opens the iris, picks the music and names the level. The
// destination travels in Game::subState. Also the plain transitions to the
// title and to the main menu.
#include <algorithm>
#include <string>
#include <vector>

#include "creatures/EntityPlayer.h"
#include "engine/AppState.h"
#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/EntityBackground.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "level/PropTypes.h"
#include "platform/Platform.h"

namespace {

// The work is spread over repeated update calls, with irisRadius, loadProgress, state and subState
// carrying the position between them. UpdateLevelFadeOut shrinks the iris and then hands over to
// STATE_LOADING. UpdateLoading tears down and loads on one call, which takes loadProgress from 0
// to 4, and on the next lets BuildDestination build, spawn and set the new state.
// UpdateLevelFadeIn starts from the closed iris left there and does its one-time work once the
// iris is open. subState has to survive this whole path, since nearly every branch is chosen by
// it.
constexpr float kIrisStep = 25.0f;
// The fade-out compares the radius with this value for equality. The radius therefore has to start
// at 1200 or a whole number of 25-unit steps above it, or the sound and the music fade are passed
// over.
constexpr float kIrisFadeOutSound = 1200.0f;
constexpr int32_t kHiddenPhase = 2;
constexpr int32_t kDarkLevelChance = 12;
constexpr int32_t kDarkLevelMinimumMs = 20000;
constexpr int32_t kTutorialJournalSection = 6;
constexpr int32_t kDogClicksForSloth = 100;
constexpr int32_t kPicturesDone = 100;
constexpr int32_t kGrudgeForGood = 99;

// The groups the loader unloads before loading the destination's.
constexpr const char* kUnloadedGroups[] = {"MAINMENU", "CHARSELECT", "LOBBY", "TUTORIAL", "TUTORIALPICS",
                                           "PLAYERS",  "WORM",       "MINE",  "LUSH",     "ICE",
                                           "MSHIP",    "TEMPLE",     "COG",   "HELL"};

constexpr int32_t kDarkArenaThemes = 100;  // themes above this are played in the dark

// The area tracks in the order of Game::areaMusicVariant 1..4.
constexpr const char* kMinesTracks[] = {"A01_A.ogg", "A01_B.ogg", "A01_C.ogg", "A01_egg.ogg"};
constexpr const char* kJungleTracks[] = {"A02_A.ogg", "A02_B.ogg", "A02_C.ogg", "A02_egg.ogg"};
constexpr const char* kIceTracks[] = {"A03_A.ogg", "A03_B.ogg", "A03_C.ogg", "A03_egg.ogg"};
constexpr const char* kTempleTracks[] = {"A04_A.ogg", "A04_B.ogg", "A04_C.ogg", "A04_egg.ogg"};
constexpr const char* kShopRadios[] = {"Shop_radio_1.ogg", "Shop_radio_2.ogg", "Shop_radio_3.ogg",
                                       "Shop_radio_4.ogg"};

void PauseSlotChannel(SoundSystem& sound, int slot) {
    MusicSlot& m = sound.musicSlots[slot];
    if (sound.system) sound.system->SetPaused(m.channel, true);
}

void ResumeSlotChannel(SoundSystem& sound, int slot) {
    MusicSlot& m = sound.musicSlots[slot];
    if (sound.system) sound.system->SetPaused(m.channel, false);
}

// Opens a side track (shop or action music) silent and paused, for gameplay to
// fade in when it is wanted.
void OpenSideTrack(SoundSystem& sound, int slot, const char* name) {
    sound.PlayMusic(slot, name, true, true, true);
    MusicSlot& m = sound.musicSlots[slot];
    m.level = 0.0f;
    m.fadingIn = 0;
    PauseSlotChannel(sound, slot);
}

// One roll in a hundred gives variant 4, the last track. Otherwise a variant of 1 to 3 is kept, so
// an area goes on with the same track, while 0 or a leftover 4 is redrawn. For example, a roll of
// 0 stores 4 and returns tracks[3]; a later roll of 57 finds 4 out of range and draws again from 1
// to 3. The index thus stays within 0 to 3.
const char* AreaTrack(Game& game, const char* const (&tracks)[4]) {
    if (NextRandom() % 100 == 0) {
        game.areaMusicVariant = 4;
    } else if (game.areaMusicVariant < 1 || game.areaMusicVariant > 3) {
        game.areaMusicVariant = static_cast<int32_t>(NextRandom() % 3) + 1;
    }
    return tracks[game.areaMusicVariant - 1];
}

// The order of the tests is the priority. Darkness beats everything, and the special levels come
// before the area tests, which would otherwise take any level where both hold. The call can change
// areaMusicVariant and clear freshStart, so it should be made once per level and not used as a
// plain query.
const char* LevelMusic(Game& game) {
    const int32_t n = game.levelNumber;
    if (game.darkLevel) {
        if (game.IsJungle()) return "A02_dark.ogg";
        if (game.IsTemple()) return "A04_dark.ogg";
        return "A01_dark.ogg";
    }
    if (n == 16) return "olmec_intro.ogg";
    if (game.blackMarket) return "A02_market.ogg";
    if (game.wormLevel) return "A02_worm.ogg";
    if (game.restlessDead) return "A02_cemetary.ogg";
    if (game.hauntedCastle) return "A02_haunted.ogg";
    if (game.IsJungle()) return AreaTrack(game, kJungleTracks);
    if (game.mothership) return "A03_mother.ogg";
    if (game.yetiCave) return "A03_yeti.ogg";
    if (game.IsIceCaves()) return AreaTrack(game, kIceTracks);
    if (game.cityOfGold) return "A04_gold.ogg";
    if (game.IsTemple()) return AreaTrack(game, kTempleTracks);
    if (game.IsHell()) return n == 20 ? "yamaamb.ogg" : "A05_A.ogg";
    // The flag is cleared as it is used, so a later visit to level 1 falls through to the mines
    // tracks until something sets it again.
    if (n == 1 && game.userInterface && game.userInterface->freshStart) {
        game.userInterface->freshStart = 0;
        return "adventure.ogg";
    }
    return AreaTrack(game, kMinesTracks);
}

const char* ShopTrack(const Game& game) {
    switch (game.level ? game.level->shopKind : 0) {
        case 5:
            return "Shop_brothel.ogg";
        case 6:
            return "Shop_slave.ogg";
        case 7:
            return "Shop_gameshow.ogg";
        default:
            break;
    }
    const int32_t v = game.shopMusicVariant;
    // Variants 1 to 3 select the second to fourth radio; 0 and every out-of-range value select the
    // first.
    return kShopRadios[v >= 1 && v <= 3 ? v : 0];
}

// Slot 0 holds the level's own track, slot 1 the shop's and slot 2 the action music. Slot 0 is
// paused while the other two are opened and then resumed, so its track must have been started
// before this call. The shop kind is read from the level, which must already be built.
void OpenSideMusic(Game& game) {
    SoundSystem* sound = game.soundSystem;
    if (!sound) return;
    PauseSlotChannel(*sound, 0);
    OpenSideTrack(*sound, 2, (NextRandom() & 1u) == 0 ? "Action_mxA.ogg" : "Action_mxB.ogg");
    OpenSideTrack(*sound, 1, ShopTrack(game));
    ResumeSlotChannel(*sound, 0);
}

void ShowLevelName(Game& game) {
    game.SetLevelName();
    if (game.userInterface) game.userInterface->ShowTopNotification(game.levelName);
}

}  // namespace

// Each call does one step, picked by loadProgress: 0 tears down and loads, 4 builds. A value in
// between means that loading is still under way, and the call only clears the step accumulator.
void Game::UpdateLoading() {
    // The worm is reached through the tunnel scene. With wormLevel set already, LoadLevelGroups
    // loads the WORM group along with TUNNEL, and the next AdvanceLevel marks the worm as entered.
    if (subState == SUB_TO_WORM) {
        subState = SUB_TO_TUNNEL;
        wormLevel = 1;
    }
    if (userInterface) {
        if (userInterface->fadeOverlay) userInterface->fadeOverlay->alpha = 0.0f;
        userInterface->fadeTarget = 0.0f;
    }
    irisRadius = kIrisOpen;

    if (loadProgress != 0 && loadProgress != 4) {
        AppState::stepAccumulator = 0.0;
        return;
    }
    if (loadProgress == 0) {
        // Phase A: tear down, advance, load.
        loadProgress = 1;
        UserInterface* ui = userInterface;
        if (ui) {
            for (int i = 0; i < ui->propCount && i < kMaxProps; ++i) {
                // The cast gives null for an empty entry or a prop of another class, and such
                // entries are skipped.
                auto* prop = dynamic_cast<EntityBackground*>(ui->props[i]);
                if (prop && prop->type == PROP_NAME_SCROLL && prop->slot == 0) prop->phase = kHiddenPhase;
            }
        }
        // The camera's target and light are let go before the lists are cleared, so neither
        // pointer is left on an entity of the old level.
        if (gCamera && gCamera->target) gCamera->target = nullptr;
        cameraLight = nullptr;
        if (level) level->Clear();
        if (particleSystem) particleSystem->Clear();
        if (entityList) entityList->Clear();
        if (inputManager) inputManager->ClearAll();
        if (textureManager)
            for (const char* group : kUnloadedGroups) textureManager->UnloadGroup(group);

        // The tunnel, lobby and ending keep the current number, so a tunnel after level 4 still
        // counts as level 4. The advance has to come before the coffin choice and LoadLevelGroups,
        // which both go by the new number.
        if (subState == SUB_NORMAL || subState == SUB_TO_TUTORIAL) {
            AdvanceLevel();
        } else if (subState == SUB_TO_DEATHMATCH) {
            if (ui) ui->SetPropPhaseByType(PROP_DEATHMATCH_BANNER, 1, -99);
            // The pick comes first because the theme is looked up from arenaIndex. If no arena is
            // enabled, the current index is used.
            if (randomArena) PickRandomArena();
            ApplyArenaTheme();
        }
        if (subState == SUB_NORMAL && !coffinPlaced && levelNumber >= 2 && levelNumber <= 16 && level)
            level->ChooseCoffinCharacter();
        LoadLevelGroups();
        // Clearing this keeps the time spent loading from being made up afterwards as a burst of
        // update steps.
        AppState::stepAccumulator = 0.0;
        return;
    }
    BuildDestination();
}

// The new number is worked out before the flags change, because it depends on them. Entering the
// worm after level 6 shows the order: the first advance gives 7 and sets wormEntered; the second
// sees wormEntered, adds 2 to reach 9, clears both worm flags and sets wormLeft.
void Game::AdvanceLevel() {
    if (wormEntered) {
        levelNumber += 2;
    } else if (mothership && levelNumber == 12) {
        levelNumber = 11;
    } else {
        levelNumber += 1;
    }
    // A pair's first byte marks the entrance used; the next advance enters it
    // (the second byte), and the advance after that leaves it.
    auto step = [](uint8_t& used, uint8_t& entered) {
        if (entered) {
            used = entered = 0;
        } else if (used) {
            entered = 1;
        }
    };
    step(blackMarket, blackMarketEntered);
    step(hauntedCastle, hauntedCastleEntered);
    step(cityOfGold, cityOfGoldEntered);
    if (wormEntered) {
        wormLevel = wormEntered = 0;
        wormLeft = 1;
    } else if (wormLevel) {
        wormEntered = 1;
        saveData.wormVisited = 1;
    }
    if (mothershipEntered) {
        mothership = mothershipEntered = 0;
    } else if (mothership) {
        mothershipEntered = 1;
        saveData.mothershipVisited = 1;
    }
}

bool Game::PickRandomArena() {
    if (!level) return false;
    // Draws until an enabled arena comes up; a catalogue with none keeps the
    // current arena instead of drawing for ever.
    bool anyEnabled = false;
    // A flat arena number splits into a group (the quotient) and a place in that group (the
    // remainder). The search stops at the first enabled arena.
    for (int i = 0; i < kArenaCount && !anyEnabled; ++i)
        anyEnabled = level->arenaGroups[i / kArenasPerGroup].arenas[i % kArenasPerGroup].enabled != 0;
    if (!anyEnabled) return false;
    do {
        arenaIndex = static_cast<int32_t>(NextRandom() % kArenaCount);
    } while (!level->arenaGroups[arenaIndex / kArenasPerGroup].arenas[arenaIndex % kArenasPerGroup].enabled);
    return true;
}

void Game::ApplyArenaTheme() {
    if (!level) return;
    // The corrected index is written back, so that BuildDestination later reads the theme of the
    // same arena.
    arenaIndex = ArenaIndexOrFirst(arenaIndex);
    Level::ApplyArenaTheme(*this, level->ArenaAt(arenaIndex).theme);
}

void Game::LoadLevelGroups() {
    TextureManager* tm = textureManager;
    // Without a texture manager the requests do nothing, but loadProgress below still advances, so
    // loading cannot stall.
    auto load = [tm](const char* group) {
        if (tm) tm->LoadGroup(group);
    };
    load("ANYLEVEL");
    if (tm && userInterface) {
        std::vector<int> characters;
        // A deathmatch takes the character of every slot, joined or not; other destinations take
        // just the slots that are both joined and ready.
        for (const CharSelectSlot& slot : userInterface->charSlots)
            if ((slot.joined && slot.ready) || subState == SUB_TO_DEATHMATCH)
                characters.push_back(slot.character);
        if (subState == SUB_TO_TUTORIAL) characters.push_back(kTutorialCharacter);
        tm->LoadLevelTextures(characters, subState == SUB_TO_ENDING, levelNumber);
    }
    ++loadProgress;
    load("ITEMS");
    if (subState == SUB_TO_LOBBY || subState == SUB_TO_TUTORIAL) load("TUTORIALPICS");
    ++loadProgress;
    if (subState == SUB_TO_ENDING) {
        load("INTRO");
        load("ENDING");
        load("LOBBY");  // the frieze over the inside ending's door
        // Outside hell the inside ending's chamber is built as the mines'
        // level, behind it the mines' back wall.
        if (!IsHell()) load("MINE");
    } else if (subState == SUB_TO_TUNNEL) {
        load("TUNNEL");
    } else if (subState == SUB_TO_DEATHMATCH) {
        load("DEATHMATCH");
    }
    // This choice is separate from the one above, so a tunnel or ending also gets the textures of
    // its level number. wormLevel is tested before the number: a worm level numbered 7 loads WORM
    // and not LUSH.
    if (subState == SUB_TO_LOBBY) {
        load("LOBBY");
        load("MINE");
    } else if (subState == SUB_TO_TUTORIAL) {
        load("TUTORIAL");
        load("MINE");
    } else if (wormLevel) {
        load("WORM");
    } else if (levelNumber >= 1 && levelNumber <= 4) {
        load("MINE");
    } else if (levelNumber >= 5 && levelNumber <= 8) {
        load("LUSH");
    } else if (levelNumber >= 9 && levelNumber <= 12) {
        load("ICE");
        load("MSHIP");
    } else if (levelNumber >= 13 && levelNumber <= 16) {
        load("TEMPLE");
        load("COG");
    } else if (levelNumber >= 17 && levelNumber <= 20) {
        load("HELL");
    }
    // UpdateLoading set the counter to 1 and the three increments here bring it to 4, the value
    // that lets the next call build. Adding or removing an increment means changing that test as
    // well.
    ++loadProgress;
}

void Game::BuildDestination() {
    loadProgress = 0;
    UserInterface* ui = userInterface;
    if (soundSystem) {
        // Music carries on from one arena to the next. It is faded for a deathmatch only when the
        // players come from character select and slot 0 has no track name.
        const bool keepMatchMusic =
            subState == SUB_TO_DEATHMATCH &&
            (previousState != STATE_CHARSELECT || soundSystem->musicSlots[0].name[0] != 0);
        if (!keepMatchMusic) soundSystem->FadeOutAllMusic();
    }
    irisRadius = kIrisClosed;
    rebuildBackgroundBatch = rebuildTileBatch = 1;
    // The quad indices are not asked for again; a request still pending (no
    // frame was drawn since start-up or a device reset) stays.
    if (ui) ui->hudSlide = 5.0f;
    std::fill(std::begin(ambientLight), std::end(ambientLight), 0.0f);
    std::fill(std::begin(flashLight), std::end(flashLight), 0.0f);
    // A nonzero fixed seed makes levels repeatable yet different from each other: 1000 gives 1003
    // for level 3. The seeding must come before anything is built. The random arena was drawn in
    // the earlier step, so this seed does not govern it.
    if (fixedBuildSeed != 0) {
        SeedRandom(fixedBuildSeed + static_cast<uint32_t>(levelNumber));
    } else {
        SeedRandom(platform::IsInstalled() ? static_cast<uint32_t>(platform::Current().GetClock().Counter())
                                           : NextRandom());
    }

    switch (subState) {
        case SUB_TO_ENDING:
            state = STATE_ENDING_INSIDE;
            break;
        case SUB_TO_TUNNEL:
            // A dark level's flag would otherwise last into the tunnel and keep the camera light
            // below from being created.
            darkLevel = 0;
            BuildScene();
            state = STATE_TUNNEL;
            break;
        case SUB_TO_LOBBY: {
            int32_t ready = 0;
            for (int n = 0; n < kMaxPlayers && ui; ++n) {
                const CharSelectSlot& slot = ui->charSlots[n];
                if (slot.ready && !slot.bot && playerRecords[n].health > 0) ++ready;
            }
            playersSpawned = ready;
            // BuildScene chooses what to build by subState, so it must run before subState is
            // reset.
            BuildScene();
            state = STATE_LOBBY;
            subState = SUB_NORMAL;
            if (ui) {
                if (ui->fadeOverlay) ui->fadeOverlay->alpha = 0.0f;
                ui->fadeTarget = 0.0f;
            }
            break;
        }
        case SUB_NORMAL:
            BuildAdventureLevel();
            previousState = STATE_LOADING;
            state = STATE_PLAYING;
            break;
        case SUB_TO_DEATHMATCH: {
            // Theme 100 itself counts as dark. The flag is set before the build and also decides
            // below whether the camera gets a light.
            if (level && level->ArenaAt(arenaIndex).theme >= kDarkArenaThemes) darkLevel = 1;
            BuildScene();
            if (ui) {
                if (ui->fadeOverlay) ui->fadeOverlay->alpha = 0.0f;
                ui->fadeTarget = 0.0f;
            }
            state = STATE_DEATHMATCH;
            break;
        }
        case SUB_TO_TUTORIAL:
            slothDamsel = ui && ui->dogClicks >= kDogClicksForSloth ? 2 : 0;
            BuildScene();
            state = STATE_TUTORIAL;
            break;
        default:
            break;
    }

    // Players need the finished scene, and the camera is updated after they exist. The light is
    // then created at the camera's new position.
    SpawnPlayers();
    if (ui) ui->Update();
    if (gCamera) gCamera->Update();

    if (!darkLevel && gCamera) {
        Entity* light = CreateEntity(gCamera->x, gCamera->y, TYPE_LIGHT, true);
        cameraLight = light;
        // The kind is checked because the cast to EntityItem is unchecked.
        if (light && light->kind == KIND_ITEM)
            static_cast<EntityItem*>(light)->stage = 1;  // it follows the camera
        if (light) {
            if (state == STATE_LOBBY && joinedPlayers == 1 && saveData.campProgress <= 1) {
                light->lightColor[0] = light->lightColor[1] = 0.1f;
                light->lightColor[2] = 0.2f;
                light->lightRadius = 9.0f;
            } else if (wormLevel) {
                // Colour and radius are packed into one record of four floats, with the radius
                // last, to be scaled together. The worm is tested before the level range, so its
                // scaling wins.
                float record[4] = {light->lightColor[0], light->lightColor[1], light->lightColor[2],
                                   light->lightRadius};
                float scaled[4];
                ScaleLight(record, 0.75f, scaled);
                std::copy(scaled, scaled + 3, light->lightColor);
                light->lightRadius = scaled[3];
            } else if (levelNumber >= 17 && levelNumber <= 20) {
                light->lightColor[0] = 0.175f;
                light->lightColor[1] = 0.15f;
                light->lightColor[2] = 0.125f;
                light->lightRadius = 20.0f;
            }
        }
    } else {
        cameraLight = nullptr;
    }
    AppState::stepAccumulator = 0.0;
}

void Game::BuildAdventureLevel() {
    if (levelNumber == 5 || levelNumber == 13) darkLevelUsed = 0;
    if (levelNumber >= 2 && levelNumber <= 4 && !lockedChestPlaced) {
        // The odds rise as levels run out: 1 in 3 on level 2, 1 in 2 on level 3, and certain on
        // level 4 if no chest has been placed. The range check above also keeps the divisor from
        // reaching zero at level 5.
        if (NextRandom() % static_cast<uint32_t>(5 - levelNumber) == 0) lockedChestLevel = 1;
    }
    // The roll is drawn even where darkness is ruled out, so this step takes one number from the
    // seeded sequence either way.
    const bool darkRoll = NextRandom() % kDarkLevelChance == 0;
    const bool specialLevel =
        darkLevelUsed || lockedChestLevel || cityOfGold || wormLevel || mothership || hauntedCastle;
    const bool darkAllowed = levelNumber != 1 && levelNumber < 16 && !IsIceCaves();
    // darkLevelUsed allows one dark level until it is cleared at level 5 or 13. The previous level
    // must also have lasted at least 20 seconds.
    if (darkRoll && !specialLevel && darkAllowed && lastLevelTimeMs >= kDarkLevelMinimumMs) {
        darkLevel = darkLevelUsed = 1;
    } else {
        darkLevel = 0;
    }
    BuildScene();

    if (!level) return;
    // Generation comes first, so these are the coordinates of the new level's entrance.
    const float ex = level->entranceX;
    const float ey = level->entranceY;
    if (darkLevel) {
        Entity* torch = CreateEntity(ex, ey - 0.4f, TYPE_TORCH, true);
        Entity* flame = CreateEntity(ex, ey - 0.4f, TYPE_TORCH_FLAME, true);
        if (torch && flame) {
            torch->linkedEntity = flame;
            flame->linkedEntity = torch;
            // The cast is valid only for active kinds. Background is ruled out by name because the
            // range test alone does not exclude it.
            if (torch->kind == KIND_ITEM && flame->kind >= KIND_ACTIVE && flame->kind != KIND_BACKGROUND)
                static_cast<EntityItem*>(torch)->partner = static_cast<EntityActive*>(flame);
            if (flame->kind == KIND_ITEM && torch->kind >= KIND_ACTIVE && torch->kind != KIND_BACKGROUND)
                static_cast<EntityItem*>(flame)->partner = static_cast<EntityActive*>(torch);
        }
        if (userInterface) userInterface->ShowMessage(GetString(L"IDS_LEVELFEELING_DARK"));
    }
    if (anubisPortalPending) {
        // The first portal is given the second as its partner; no link is made the other way.
        Entity* first = CreateEntity(ex, ey + 2.0f, TYPE_SUMMONING_PORTAL, true);
        Entity* second = CreateEntity(ex, ey + 2.0f, TYPE_SUMMONING_PORTAL, true);
        if (first && second && first->kind == KIND_ITEM && second->kind >= KIND_ACTIVE &&
            second->kind != KIND_BACKGROUND)
            static_cast<EntityItem*>(first)->partner = static_cast<EntityActive*>(second);
    }
    // The grudge is lowered later, in UpdateLevelFadeIn, so a grudge of 1 still brings a
    // shopkeeper to this level's exit before it drops to 0.
    if (levelNumber != 16 && levelNumber != 20 && shopkeeperGrudge > 0)
        CreateEntity(level->exitX, level->exitY, TYPE_SHOPKEEPER, true);
}

void Game::BuildScene() {
    if (!level) return;
    if (subState == SUB_NORMAL || subState == SUB_TO_TUTORIAL) {
        level->Generate();
    } else if (subState == SUB_TO_DEATHMATCH) {
        level->BuildArena();
        level->BuildBackdrop();
        // Jungle and temple arenas get tiki traps over the arena's extent.
        if (IsJungle() || IsTemple()) level->PlaceTikiTraps(19, 11);
        // The backdrop was already built above, ahead of the traps, and leaving here avoids
        // building it a second time.
        return;
    } else if (subState == SUB_TO_TUNNEL) {
        level->BuildTunnelScene();
    } else if (subState == SUB_TO_LOBBY) {
        level->BuildLobbyScene();
    }
    level->BuildBackdrop();
}

// Calls return early while tutorial pages are showing or the iris is still opening. The part after
// that starts music, names the level and adjusts counters, so it is meant to run once, with the
// change of state ending the fade-in.
void Game::UpdateLevelFadeIn() {
    UserInterface* ui = userInterface;
    if (subState == SUB_ENTER) subState = SUB_TO_TUTORIAL;

    const bool tutorialPages =
        subState == SUB_TO_TUTORIAL || (subState == SUB_TO_LOBBY && previousState == STATE_TUTORIAL);
    if (tutorialPages && tutorialPictureCounter < kPicturesDone && ui) {
        RunTutorialPictures();
        return;
    }
    // These arrivals fade from black instead of opening the iris. The radius is set fully open so
    // that the block below is skipped, and the overlay goes from 1 to 0 in steps of 0.025, which
    // is 40 steps.
    if (ui &&
        ((subState == SUB_TO_LOBBY && saveData.campProgress == 1) || previousState == STATE_CHARSELECT)) {
        irisRadius = kIrisOpen;
        if (ui->fadeOverlay) ui->fadeOverlay->alpha = 1.0f;
        ui->fadeTarget = 0.0f;
        ui->fadeStep = 0.025f;
    }
    if (irisRadius < kIrisOpen) {
        // Equality with the closed radius holds only before the first step, so the sound plays
        // once per opening.
        if (irisRadius == kIrisClosed && soundSystem) {
            soundSystem->PlaySoundAt("fadein.wav", gCamera ? gCamera->x : 0.0f, gCamera ? gCamera->y : 0.0f);
        }
        irisRadius += kIrisStep;
        if (ui) ui->Update();
        return;
    }

    switch (subState) {
        case SUB_TO_TUNNEL:
        case SUB_TUNNEL_TALK:
            state = STATE_TUNNEL;
            break;
        case SUB_NORMAL:
            if (soundSystem) soundSystem->PlayMusic(0, LevelMusic(*this), false, true, false);
            state = STATE_PLAYING;
            ShowLevelName(*this);
            AddLevelJournalPlace();
            break;
        case SUB_TO_LOBBY:
            state = STATE_LOBBY;
            if (soundSystem) soundSystem->FadeOutAllMusic();
            tutorialPictureCounter = 0;
            break;
        case SUB_TO_DEATHMATCH:
            state = STATE_DEATHMATCH;
            break;
        case SUB_TO_TUTORIAL:
            if (soundSystem) soundSystem->PlayMusic(0, "A01_C.ogg", false, true, false);
            state = STATE_TUTORIAL;
            ShowLevelName(*this);
            // The starting supplies are recorded for the menu player. The index is clamped to a
            // valid slot, and a missing player or record leaves the old values.
            if (EntityPlayer* p = players[std::clamp(menuPlayer, 0, kMaxPlayers - 1)]; p && p->record) {
                tutorialStartBombs = p->record->bombs;
                tutorialStartRopes = p->record->ropes;
                tutorialStartMoney = p->record->runMoney;
            }
            break;
        default:
            break;
    }
    if (subState == SUB_NORMAL || subState == SUB_TO_LOBBY) {
        runRecorded = allDeadSoundStopped = 0;
        // A grudge of 1 to 98 wears off by one per level or camp visit; 99 and above stays.
        if (shopkeeperGrudge >= 1 && shopkeeperGrudge <= kGrudgeForGood - 1) --shopkeeperGrudge;
        if (ui) ui->tallyTime = 0.0f;
    }
    // This comes after the switch because slot 0 must already have its track when the side tracks
    // are opened.
    if (subState == SUB_NORMAL || subState == SUB_TO_TUTORIAL) OpenSideMusic(*this);
    if (ui) ui->Update();
}

void Game::RunTutorialPictures() {
    UserInterface& ui = *userInterface;
    // The last page of each tutorial level's pictures, and the first.
    const bool toCamp = subState == SUB_TO_LOBBY;
    // The pages run 0 to 3 before the first tutorial level, 4 to 6 before the second, 7 to 9
    // before any other, and 10 to 13 on the way to the camp.
    const int32_t firstPage = toCamp ? 10 : levelNumber == 1 ? 0 : levelNumber == 2 ? 4 : 7;
    const int32_t lastPage = toCamp ? 13 : levelNumber == 1 ? 3 : levelNumber == 2 ? 6 : 9;
    // The counter is also the stage: 0 sets up the first page behind black, 1 shows pages and
    // waits for the button, and 2 or more fades out and counts up to 100. The caller has already
    // checked that userInterface is not null.
    if (tutorialPictureCounter == 0) {
        if (ui.fadeOverlay) ui.fadeOverlay->alpha = 1.0f;
        ui.fadeTarget = 1.0f;
        irisRadius = kIrisClosed;
        ui.journalSection = kTutorialJournalSection;
        ui.journalPage = firstPage;
        if (soundSystem) soundSystem->PlayMusic(0, "Title_stripped.ogg", false, true, false);
        tutorialPictureCounter = 1;
    } else if (tutorialPictureCounter == 1) {
        ui.fadeTarget = 0.0f;
        ui.fadeStep = 0.025f;
        irisRadius = 1200.0f;
        // Presses are ignored until the overlay has cleared. A press that counts is consumed, so
        // one press cannot turn two pages.
        if (inputManager && FadeAlpha() <= 0.0f) {
            PlayerInput& in = inputManager->players[std::clamp(menuPlayer, 0, kMaxPlayers - 1)];
            if (inputManager->WasPressed(BUTTON_A, in)) {
                inputManager->Consume(BUTTON_A, in);
                if (ui.journalPage < lastPage) {
                    ui.journalTurnRequest = 1;
                } else {
                    tutorialPictureCounter = 2;
                    ui.fadeTarget = 1.0f;
                    ui.fadeStep = 0.025f;
                    if (soundSystem) soundSystem->FadeOutAllMusic();
                }
            }
        }
    } else if (FadeAlpha() >= 0.99f) {
        // Counting starts once the screen is black. From 2, ten updates lead through 12 and 92 to
        // 102, which is cut to 100.
        tutorialPictureCounter += 10;
        if (tutorialPictureCounter >= kPicturesDone) {
            tutorialPictureCounter = kPicturesDone;
            // With the iris closed and the overlay gone, the next UpdateLevelFadeIn call plays the
            // opening sound and begins the iris from the start.
            irisRadius = kIrisClosed;
            if (ui.fadeOverlay) ui.fadeOverlay->alpha = 0.0f;
            ui.fadeTarget = 0.0f;
        }
    }
    ui.Update();
    if (inputManager) inputManager->Update();
}

void Game::UpdateLevelFadeOut() {
    UserInterface* ui = userInterface;
    if (ui) ui->ClearMessages();
    if (irisRadius > kIrisClosed) {
        if (irisRadius == kIrisFadeOutSound && soundSystem) {
            soundSystem->PlaySoundAt("fadeout.wav", gCamera ? gCamera->x : 0.0f, gCamera ? gCamera->y : 0.0f);
            soundSystem->FadeOutAllMusic();
        }
        irisRadius -= kIrisStep;
        if (ui) ui->Update();
        return;
    }
    if (subState == SUB_TO_GAMEOVER) {
        state = STATE_GAMEOVER;
        subState = SUB_ENTER;
        if (textureManager) textureManager->LoadGroup("GAMEOVER");
        if (ui) {
            if (ui->fadeOverlay) ui->fadeOverlay->alpha = 1.0f;
            ui->fadeTarget = 0.0f;
            ui->fadeStep = 0.2f;
        }
    } else if (subState == SUB_TO_DEATHMATCH) {
        // A deathmatch goes to the arena selection here and not to the loader.
        if (ui) ui->UpdateArenaLocks();
        state = STATE_ARENA_SELECT;
        subState = SUB_ENTER;
        previousState = STATE_MAINMENU;
        if (textRenderer) textRenderer->DeleteAll();
        if (ui) {
            ui->fadeTarget = 0.0f;
            ui->fadeStep = 0.025f;
        }
    } else {
        // subState is left alone, since it tells UpdateLoading where to go. loadProgress must be 0
        // at this point, as BuildDestination leaves it.
        state = STATE_LOADING;
    }
    if (ui) ui->Update();
}

// The state changes only after the iris has closed, so the title sequence is reset out of sight.
void Game::UpdateTitleReturn() {
    if (irisRadius > kIrisClosed) {
        irisRadius -= kIrisStep;
        if (userInterface) userInterface->Update();
        return;
    }
    state = STATE_TITLE;
    if (userInterface) {
        userInterface->ResetTitleSequence();
        userInterface->Update();
    }
}

// The change is immediate, with no iris. Entities and particles are not cleared here;
// UpdateLoading clears them at the next load.
void Game::GoToMainMenu() {
    state = STATE_MAINMENU;
    subState = SUB_ENTER;
    if (textRenderer) textRenderer->DeleteAll();
    if (userInterface) {
        userInterface->screenTicks = 0;
        userInterface->zoomTarget = 0.0f;
    }
    if (gCamera) gCamera->zoom = gCamera->savedZoom = 0.0f;
    if (level) level->Clear();
}
