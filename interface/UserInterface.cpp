// The interface object itself: construction and teardown, the language
// rebuild, the per-step update with the title sequence, the screen transitions
// by fade and camera zoom, the prop layers, the attract screens of the title
// and main menu, the brightness layer and the mouse cursor. The overlay, the
// menus, the HUD, the messages, the dialog and the hotspots have files of their
// own (UserInterfaceOverlay.cpp, MenuEngine.cpp, Hud.cpp, Messages.cpp,
// UserInterfaceDialog.cpp, UserInterfaceMouse.cpp).
#include "interface/UserInterface.h"

#include <cmath>
#include <cstring>
#include <cwchar>

#include "creatures/EntityPlayer.h"
#include "engine/AppState.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/EntityQuads.h"
#include "engine/InputManager.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/SoundSystem.h"
#include "engine/TextRenderer.h"
#include "game/EffectPresets.h"
#include "game/EntityActive.h"
#include "game/EntityDraw.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "interface/JournalBook.h"
#include "interface/UserInterfaceDraw.h"
#include "level/EntityBackground.h"
#include "level/Level.h"
#include "level/PropTypes.h"
#include "platform/Platform.h"

using namespace ui_draw;

namespace {

constexpr int32_t kFadeWhiteFrame = 33;
constexpr int32_t kCursorFrame = 64;
constexpr int32_t kCursorHiddenTicks = 400;
// The cursor fades over the 50 ticks between this and kCursorHiddenTicks. DrawMouseCursor has that
// 50 and its step of 0.02 written out, so the two constants and the formula must change together.
constexpr int32_t kCursorFadeTicks = 350;

void SetAmbient(float level) {
    if (!gGame) return;
    for (float& c : gGame->ambientLight) c = level;
}

}  // namespace

bool OverlayTrace::Has(const char* step) const {
    return IndexOf(step) >= 0;
}

// Compares the text rather than the pointers and returns the first match. The loop stops at count
// because Clear resets only the count and leaves old pointers in the array.
int32_t OverlayTrace::IndexOf(const char* step) const {
    for (int32_t i = 0; i < count; ++i)
        if (std::strcmp(steps[i], step) == 0) return i;
    return -1;
}

bool IsGameplayState() {
    return StateIn({STATE_PLAYING, STATE_LEVEL_FADE_IN, STATE_LEVEL_FADE_OUT, STATE_TUNNEL, STATE_CHARSELECT,
                    STATE_ENDING_INSIDE, STATE_LOBBY, STATE_DEATHMATCH, STATE_TUTORIAL, STATE_GAMEOVER,
                    STATE_ENDING_TREASURE});
}

// Screen coordinates have their origin at the top left with y growing downward, while world y
// grows upward. The unzoomed view is 20 by 11.25 units, so (10, 5.625) is the camera itself. With
// the camera at (30, 12), screen (4, 10) becomes world (24, 7.625).
void PlaceOnScreen(Entity& entity, float sx, float sy) {
    const float cx = gCamera ? gCamera->x : 0.0f;
    const float cy = gCamera ? gCamera->y : 0.0f;
    entity.x = cx - 10.0f + sx;
    entity.y = cy + 5.625f - sy;
}

UserInterface::UserInterface()
    : fullscreen(Config::windowed ? 0 : 1),
      fullscreenEffects(Config::fullscreenEffects),
      dynamicShadows(Config::dynamicShadows),
      proHud(Config::proHud) {
    // The member initialiser zeroes these toggles, so having every crate item switched on by
    // default depends on this loop.
    for (uint8_t& on : deathmatchItems) on = 1;
}

UserInterface::~UserInterface() {
    // All slots are walked, not just the first propCount. Props and figures are used as derived
    // types but deleted through Entity pointers, which requires a virtual destructor in Entity.
    for (Entity*& prop : props) {
        delete prop;
        prop = nullptr;
    }
    propCount = 0;
    for (Entity*& figure : selectFigures) {
        delete figure;
        figure = nullptr;
    }
    ClearHotspots();
    for (Entity*& sprite : screenSprites) {
        delete sprite;
        sprite = nullptr;
    }
    for (Entity** owned : {&widgetSprite, &fadeOverlay, &markerSprite, &itemIconSprite, &monsterIconSprite,
                           &messageBox, &titleTorch}) {
        delete *owned;
        *owned = nullptr;
    }
    FreeMenus();
    delete journalBook;
    journalBook = nullptr;
}

void UserInterface::FreeMenus() {
    for (Menu** menu : {&pauseMenu, &mainMenu, &playMenu, &helpMenu, &journalMenu, &remapMenu, &settingsMenu,
                        &graphicsMenu, &titleMenu}) {
        delete *menu;
        *menu = nullptr;
    }
    for (Menu*& menu : arenaMenus) {
        delete menu;
        menu = nullptr;
    }
    for (MenuSlider*& slider : sliders) {
        delete slider;
        slider = nullptr;
    }
    // These point into the menus and sliders just deleted and own nothing, so they must be cleared
    // with them.
    currentMenu = previousMenu = nullptr;
    activeSlider = nullptr;
}

void UserInterface::RebuildTexts() {
    // The row and the menu we came from are read before FreeMenus, which deletes the menus and
    // clears both pointers. Afterwards only these two plain values can still be used.
    const int32_t row = currentMenu ? currentMenu->selected : 0;
    const bool fromMainMenu = previousMenu && previousMenu == mainMenu;
    FreeMenus();
    BuildMenus();
    // The arena catalogue is renewed first because BuildArenaMenus copies the arena names and
    // titles out of it.
    if (gGame && gGame->level) gGame->level->InitArenaCatalogue();
    BuildArenaMenus();
    // The rebuild ends on the new settings menu, with its way back leading to the new main menu
    // or, if we did not come from there, to the pause menu.
    currentMenu = settingsMenu;
    previousMenu = fromMainMenu ? mainMenu : pauseMenu;
    // The sections are emptied before the journal is built again, and the flags are loaded last so
    // that they apply to the new entries.
    ClearJournalSections();
    BuildJournal();
    LoadJournalFlags();
    BuildCredits();
    if (currentMenu) currentMenu->selected = row;
}

void UserInterface::BuildArenaMenus() {
    for (int g = 0; g < kArenaMenuCount; ++g) {
        // Deleting the old menu first lets this run again without FreeMenus; after FreeMenus the
        // slot is null and the delete does nothing.
        delete arenaMenus[g];
        Menu* menu = arenaMenus[g] = new Menu();
        menu->Init();
        menu->boxWidth = 7;
        menu->x = 14.75f;
        menu->y = 5.85f;
        menu->drawFrame = 0;
        menu->drawTitle = 0;
        menu->centred = 1;
        // Only groups 0 to 8 get items. The remaining menus exist but stay empty.
        if (g > 8) continue;
        for (int j = 0; j < kArenasPerGroup; ++j) {
            const wchar_t* name = gGame && gGame->level ? gGame->level->arenaGroups[g].arenas[j].name : L"";
            // The item id packs group and arena: group 2, arena 3 gives 100 + 16 + 3 = 119. Ids
            // stay distinct only while a group has at most eight arenas.
            MenuItem* item = menu->AddItem(name, MENU_ARENA, 100 + 8 * g + j);
            // A provisional lock state. UpdateArenaLocks replaces it from the save, except when
            // there is no level and it returns early.
            item->enabled = g >= 6 || (g == 0 && j < 4);
        }
    }
    UpdateArenaLocks();
}

void UserInterface::UpdateArenaLocks() {
    if (!gGame || !gGame->level) return;
    const SaveData& save = gGame->saveData;
    ArenaGroup* groups = gGame->level->arenaGroups;
    // Arena flags are recomputed from nothing: all are cleared here and the open ones set below.
    // The flag of a whole group is only ever set in this method, not cleared.
    for (int g = 0; g < kArenaGroupSlots; ++g)
        for (ArenaDef& arena : groups[g].arenas) arena.enabled = 0;
    for (int g = 0; g < kArenaMenuCount; ++g) {
        Menu* menu = arenaMenus[g];
        if (!menu) continue;
        // The last regular group keeps its name a secret until its area is reached.
        const wchar_t* title = g == 4 && save.deepestLevel <= 16 ? L"???" : groups[g].name;
        // Longer titles are cut at 127 characters. wcsncpy writes no terminator when it cuts,
        // hence the explicit one after it.
        std::wcsncpy(menu->title, title, 127);
        menu->title[127] = 0;
    }
    // Groups 0 to 4 open by depth, so a deepestLevel of 9 opens groups 0, 1 and 2 but not 3, which
    // needs more than 12.
    for (int g = 0; g <= 8; ++g) {
        Menu* menu = arenaMenus[g];
        for (int j = 0; j < kArenasPerGroup; ++j) {
            bool open = false;
            switch (g) {
                case 0:
                    open = save.deepestLevel >= 0;
                    break;
                case 1:
                    open = save.deepestLevel > 4;
                    break;
                case 2:
                    open = save.deepestLevel > 8;
                    break;
                case 3:
                    open = save.deepestLevel > 12;
                    break;
                case 4:
                    // The exact opposite of the test that hides this group's title, so the name
                    // appears together with its arenas.
                    open = save.deepestLevel > 16;
                    break;
                case 5:
                    // This group is split: its first four arenas depend on the worm, the others on
                    // the mothership.
                    open = j < 4 ? save.wormVisited == 1 : save.mothershipVisited == 1;
                    break;
                default:
                    // Groups 6 to 8 map to bosses 0 to 2.
                    open = save.bossesKilled[g - 6] == 1;
                    break;
            }
            MenuItem* item = menu ? menu->ItemAt(j) : nullptr;
            if (item) item->enabled = open;
            // The catalogue is unlocked even when the menu or its item is absent.
            if (open) groups[g].arenas[j].enabled = 1;
            if (open && g >= 6) groups[g].enabled = 1;
        }
    }
}

void UserInterface::Update() {
    // The step is largest in the middle and smallest at the ends, so the pulse slows as it turns.
    // Rising from 0 it goes 0.55, 0.825, 0.9625, then is held at 1. The added 0.05 is needed
    // because the first term is zero at either end and the pulse would stop there.
    const float swing = (1.0f - std::fabs(pulse)) * 0.5f + 0.05f;
    if (!pulseFalling) {
        pulse += swing;
        if (pulse >= 1.0f) {
            pulse = 1.0f;
            pulseFalling = 1;
        }
    } else {
        pulse -= swing;
        if (pulse <= -1.0f) {
            pulse = -1.0f;
            pulseFalling = 0;
        }
    }
    if (gGame && gGame->textRenderer) gGame->textRenderer->Update();

    if (CurrentState() == STATE_TITLE) {
        SetAmbient(0.0f);
        previousMenu = nullptr;
        TitleSequence();
    } else {
        // Held at the start in every other state, so the title always begins anew. This also
        // undoes the tick that DrawAttractScreens adds in the main menu.
        titleReveal = 2.0f;
        titleTicks = 0;
    }

    if (currentMenu &&
        StateIn({STATE_PAUSED, STATE_MAINMENU, STATE_ARENA_SELECT, STATE_HELPNOPTIONS, STATE_JOURNAL}))
        MenuInput();

    // An arena pack unlocked in play is announced once nothing else is shown.
    if (arenaUnlockNotice != -1 && CurrentState() == STATE_PLAYING && !notificationItem &&
        notificationText.empty()) {
        // The notice stays pending until play is running with no notification up, then is set to
        // -1 so that it shows once.
        ShowNotification(gGame->GetString(L"IDS_ARENAS_UNLOCKED"), 2);
        arenaUnlockNotice = -1;
    }
}

void UserInterface::TitleSequence() {
    Game& game = *gGame;
    SoundSystem* sound = game.soundSystem;
    // castsLight works as the guard that lets this run once. The music is started but paused at
    // once; DrawTitleScene releases it near the end of the reveal. The countdown must be 0, or the
    // torch would be lit again after it is put out below.
    if (titleTorch && !titleTorch->castsLight && titleCountdown == 0) {
        titleTorch->castsLight = 1;
        titleTorch->lightRadius = 0.0f;
        if (game.entityList) game.entityList->AddLight(titleTorch);
        if (sound) {
            sound->PlayMusic(0, "title.ogg", false, true, true);
            if (sound->system) sound->system->SetPaused(sound->musicSlots[0].channel, true);
        }
    }
    // The value 99 is tested before the decrement, 90 and 50 after it. Counting from 99, the torch
    // goes out on the ninth step and the state changes on the forty-ninth.
    if (titleTorch && titleTorch->castsLight && titleCountdown == 99) {
        if (sound) sound->PlayMusic(0, "", false, false, false);
        PlayAtCamera("torchgust.wav");
    }
    if (titleCountdown > 0) --titleCountdown;
    if (titleCountdown == 90 && titleTorch) {
        titleTorch->castsLight = 0;
        if (game.entityList) game.entityList->RemoveLight(titleTorch);
        if (game.particleSystem) game.particleSystem->RemoveAttachedTo(titleTorch);
        SetAmbient(0.0f);
    }
    if (titleCountdown == 50) {
        // Alpha and target are both set, since EaseFadeOverlay would otherwise start drawing the
        // cover back toward the old target.
        if (fadeOverlay) fadeOverlay->alpha = 1.0f;
        fadeTarget = 1.0f;
        game.state = STATE_TO_MAINMENU;
        screenTicks = 0;
        if (gCamera) gCamera->zoom = gCamera->savedZoom = 0.0f;
        zoomTarget = 0.0f;
    }
}

void UserInterface::UpdateLayer(int32_t layer) {
    for (int i = 0; i < propCount && i < kMaxProps; ++i) {
        auto* prop = static_cast<EntityBackground*>(props[i]);
        if (prop && prop->layer == layer) prop->Update();
    }
}

void UserInterface::SetPropPhaseByType(int32_t type, int32_t phase, int32_t slot) {
    for (int i = 0; i < propCount && i < kMaxProps; ++i) {
        auto* prop = static_cast<EntityBackground*>(props[i]);
        if (!prop || prop->type != type) continue;
        if (slot != -99 && prop->slot != slot) continue;
        // A hidden name scroll keeps its phase.
        if (prop->layer == LAYER_NAME_SCROLL && prop->phase == 2) continue;
        prop->phase = phase;
    }
}

void UserInterface::ResetCharacterSelect() {
    for (int i = 0; i < 4; ++i) {
        charSlots[i] = CharSelectSlot{};
        if (gGame) {
            charSlots[i].character = gGame->saveData.chosenCharacters[i];
            // Only the pointers are dropped; the players are not deleted here.
            gGame->players[i] = nullptr;
        }
    }
    // The doors go back to where they stood, closed.
    for (int i = 0; i < propCount && i < kMaxProps; ++i) {
        auto* prop = static_cast<EntityBackground*>(props[i]);
        if (prop && prop->type == PROP_CHARSELECT_DOOR) prop->ResetToBase();
    }
    SetAmbient(0.0f);
    screenTicks = 0;
    // The camera starts at 5 with a target of 0, so EaseCameraZoom glides it in from there, 4.74
    // after the first step.
    if (gCamera) gCamera->zoom = gCamera->savedZoom = 5.0f;
    charSelectStarting = 0;
    zoomTarget = 0.0f;
}

// With nobody joined the answer is false. A joined slot without a figure depends on its ready flag
// alone.
bool UserInterface::AllPlayersReady() const {
    bool anyJoined = false;
    for (int i = 0; i < 4; ++i) {
        const CharSelectSlot& slot = charSlots[i];
        if (!slot.joined) continue;
        anyJoined = true;
        if (!slot.ready) return false;
        // A figure still stepping out of its door is not ready yet.
        const auto* figure = static_cast<const EntityActive*>(selectFigures[i]);
        if (figure && figure->animation != 0) return false;
    }
    return anyJoined;
}

void UserInterface::ResetTitleSequence() {
    titleReveal = 2.0f;
    titleTicks = 0;
    // A countdown of 0 is also what allows TitleSequence to light the torch and start the music
    // again.
    titleCountdown = 0;
    titleTorchGlow = 0.0f;
    SetAmbient(1.0f);
    if (gGame) gGame->irisRadius = kIrisOpen;
    if (gCamera) gCamera->x = gCamera->y = 0.0f;
}

void UserInterface::ResetPageCursor() {
    if (currentMenu) currentMenu->selected = 0;
}

void UserInterface::ShowSavingIndicator(bool show) {
    savingIndicator = show ? 1 : 0;
    SetPropPhaseByType(PROP_SAVING_ICON, show ? 1 : 0, 0);
    // The layer is stepped right away, so the icon's script sees its new phase without waiting for
    // the next update of the layer.
    UpdateLayer(LAYER_SAVING);
}

// ---------------------------------------------------------------- frame operations

void UserInterface::DrawAttractScreens() {
    if (!RenderState::drawEnabled) ++undrawnFrames;
    if (!gGame) return;
    Game& game = *gGame;
    switch (game.state) {
        case STATE_SPLASH:
            SetAmbient(1.0f);
            if (splashPicture) {
                PlaceOnScreen(*splashPicture, 10.0f, 5.6f);
                splashPicture->width = splashPicture->height = 20.0f;
                splashPicture->depth = 30.0f;
                DrawEntity(*splashPicture);
            }
            break;
        case STATE_TITLE: {
            // The title's timeline is counted here rather than in Update. Frame operations also
            // run in steps with drawing off, so the count keeps pace with the game.
            ++titleTicks;
            const int32_t t = titleTicks;
            if (titleTorch) {
                Entity& torch = *titleTorch;
                // One of two frames and a random mirroring each tick make the flame flicker.
                torch.SetFrame(24 + static_cast<int32_t>(NextRandom() & 1));
                torch.width = torch.height = 0.75f;
                torch.facingLeft = static_cast<uint8_t>(NextRandom() & 1);
                if (t == 40) {
                    PlayAtCamera("match.wav");
                    PlaceOnScreen(torch, 4.0f, 10.0f);
                }
                if (t > 35 && t < 50) {
                    torch.x += 0.1f;
                    torch.y += 0.02f;
                    torch.angle = 2.0f;
                    // Overrides the 0.75 set above while the match flares up: nothing until tick
                    // 40, then 0.1 more per tick to 0.9 at tick 49. Movement before tick 40 has no
                    // effect, as the torch is placed anew on that tick.
                    torch.width = torch.height = std::fmax(0.0f, static_cast<float>(t - 40) * 0.1f);
                    torch.lightRadius = torch.width * 0.5f;
                }
                if (t == 50) torch.angle = 0.0f;
                if (t > 100 && t < 140) {
                    torch.x -= 0.025f;
                    torch.y += 0.08f;
                }
                if (t == 140) {
                    SpawnTitleTorchFire(&torch);
                    PlayAtCamera("torchlight.wav");
                }
                if (t > 140 && t < 163) {
                    // Twenty-two ticks add 16.5 to the radius. The flicker below changes the same
                    // field by up to 0.6 either way, so its jitter carries into the next tick's
                    // sum until titleTorchGlow stops following.
                    torch.lightRadius += 0.75f;
                    titleTorchGlow = torch.lightRadius;
                }
                if (t > 140)
                    torch.lightRadius = titleTorchGlow +
                                        0.3f * static_cast<float>(static_cast<int32_t>(NextRandom() % 5) - 2);
            }
            DrawTitleLogo();
            DrawTitleScene();
            if (titleTorch) {
                SwitchPass(kPassAdditive);
                DrawEntity(*titleTorch);
                SwitchPass(kPassNear);
            }
            break;
        }
        case STATE_MAINMENU: {
            // The first channel stands for all of them: from darkness the scene brightens by 0.2 a
            // frame, in about five frames.
            if (game.ambientLight[0] < 1.0f)
                for (float& c : game.ambientLight) c += 0.2f;
            ++titleTicks;
            DrawLayer(LAYER_SCENE, true);
            TextItem* guide = AddText(Text(L"IDS_GUIDE_BACK"), 18.5f, 10.2f, false, 0.6f, 0);
            if (guide) {
                guide->rightAligned = 1;
                guide->alpha = mainMenu ? mainMenu->alpha : 1.0f;
                Relayout(guide);
            }
            break;
        }
        case STATE_CHARSELECT:
            DrawCharacterSelect();
            break;
        case STATE_DEATHMATCH_RESULTS:
            DrawLayer(LAYER_DM_RESULTS, false);
            break;
        default:
            break;
    }
}

namespace {

// The title's rings of dust turn over the whole frame, and only a band of
// each holds anything: the clear rest of them is left out.
void DrawTurningRing(const Entity& ring) {
    if (gGame && QuadFadesWithOpacity(gGame->currentPass))
        DrawEntityClearLeftOut(QuadSourceOf(ring));
    else
        DrawEntity(ring);
}

}  // namespace

void UserInterface::DrawTitleScene() {
    const float left = (gCamera ? gCamera->x : 0.0f) - 10.0f;
    const float top = (gCamera ? gCamera->y : 0.0f) + 5.625f;
    // While the cover shows, the menu is held just below zero alpha, so it cannot be seen before
    // the cover is gone.
    if (fadeOverlay && fadeOverlay->alpha > 0.0f && mainMenu) mainMenu->alpha = -0.1f;
    if (titleTicks > 140) {
        // From 2 down at 0.02 a tick the reveal takes about a hundred ticks. It is then clamped to
        // exactly 0, which the prompt's equality test relies on.
        titleReveal -= 0.02f;
        if (titleReveal > 0.0f) {
            if (titleTorch) {
                titleTorch->x += 0.02f;
                titleTorch->y += 0.02f;
            }
        } else {
            titleReveal = 0.0f;
        }
    }
    SoundSystem* sound = gGame ? gGame->soundSystem : nullptr;
    // The reveal is a sum of rounded steps, so a narrow window is tested instead of equality. Only
    // the step near 0.04 falls inside, which releases the music once.
    if (sound && titleReveal > 0.03f && titleReveal < 0.05f) {
        if (sound->system) sound->system->SetPaused(sound->musicSlots[0].channel, false);
        sound->FadeInMusicSlot(0);
    }
    if (titleCountdown == 0 && titleReveal == 0.0f) {
        wchar_t prompt[256];
        std::wcsncpy(prompt, Text(L"IDS_TITLEGUIDE"), 255);
        prompt[255] = 0;
        if (TextItem* item = AddText(prompt, 18.0f, 9.0f, false, 0.7f, 0)) {
            item->rightAligned = 1;
            Relayout(item);
        }
    }
    const float r = titleReveal;
    if (titleRingBack) {
        titleRingBack->x = gCamera ? gCamera->x : 0.0f;
        titleRingBack->y = top;
        titleRingBack->angle += 0.002f;
        DrawTurningRing(*titleRingBack);
    }
    // Each layer is two cells side by side: the second is drawn by raising the frame.
    static std::vector<KeptQuad> hills;
    // The list is static so that its storage is reused; last frame's quads must be dropped first.
    hills.clear();
    auto addLayer = [&](Entity* layer, float offset) {
        if (!layer) return;
        const float w = layer->width;
        // The offset shifts a layer left and down. With the back layer given half the offset, it
        // starts 1 unit away and the front one 2, and both settle as the reveal reaches 0.
        layer->x = left + 0.5f * w - offset;
        layer->y = top - 7.25f - offset;
        hills.push_back({QuadSourceOf(*layer), false});
        const int32_t frame = layer->frame;
        const float x = layer->x;
        layer->SetFrame(frame + 1);
        layer->x = x + w;
        hills.push_back({QuadSourceOf(*layer), false});
        // Without putting the frame back, it would climb by one with each drawn frame.
        layer->SetFrame(frame);
        layer->x = x;
    };
    addLayer(titleLayerBack, 0.5f * r);
    addLayer(titleLayerFront, r);
    titleOver.Draw(hills);
    if (titleRingFront) {
        titleRingFront->x = gCamera ? gCamera->x : 0.0f;
        titleRingFront->y = top;
        titleRingFront->angle += 0.004f;
        DrawTurningRing(*titleRingFront);
    }
}

void UserInterface::EaseCameraZoom() {
    if (!gCamera) return;
    float z = gCamera->zoom;
    const float t = zoomTarget;
    if (t > z) z = z + std::fabs(z) * 0.05f + 0.01f;
    if (t < z) z = z - (std::fabs(z) * 0.05f + 0.01f);
    // Snapping onto the target matters beyond looks: PrepareLayer compares zoom and target for
    // equality before it changes state.
    if (std::fabs(z - t) < 0.01f) z = t;
    gCamera->zoom = gCamera->savedZoom = z;
}

void UserInterface::EaseFadeOverlay() {
    if (!fadeOverlay) return;
    if (gCamera) {
        fadeOverlay->x = gCamera->x;
        fadeOverlay->y = gCamera->y;
    }
    float alpha = fadeOverlay->alpha;
    // The alpha moves by fadeStep and stops at the target without passing it: 0 to 1 at 0.2 takes
    // about five steps.
    if (fadeTarget > alpha) alpha = std::fmin(alpha + fadeStep, fadeTarget);
    if (fadeTarget < alpha) alpha = std::fmax(alpha - fadeStep, fadeTarget);
    // Once quitting is requested the screen stays covered, whatever the target.
    fadeOverlay->alpha = AppState::quitRequested ? 1.0f : alpha;
}

void UserInterface::DrawLayer(int32_t layer, bool parallax) {
    PrepareLayer(layer);
    DrawLayerProps(layer, parallax);
}

void UserInterface::PrepareLayer(int32_t layer) {
    if (gGame && gCamera) {
        if (zoomTarget != gCamera->zoom && mainMenu) mainMenu->alpha = -0.1f;
        // The main menu leaves by zooming out to a negative target.
        if (gGame->state == STATE_MAINMENU && gCamera->zoom == zoomTarget && zoomTarget < 0.0f) {
            // The screen is covered at once as the state changes, and the old state's texts are
            // deleted so that none carry over into the next one.
            if (fadeOverlay) fadeOverlay->alpha = 1.0f;
            fadeTarget = 1.0f;
            gGame->subState = SUB_ENTER;
            gGame->state = nextState;
            if (gGame->textRenderer) gGame->textRenderer->DeleteAll();
        }
        // The camp's start door zooms out into the first level.
        if (gGame->state == STATE_LOBBY && gCamera->zoom == zoomTarget && zoomTarget <= -2.0f) {
            gGame->state = STATE_LOADING;
            gGame->irisRadius = kIrisClosed;
            gGame->subState = SUB_NORMAL;
        }
    }
    UpdateLayer(layer);
}

bool UserInterface::LayerQuads(int32_t layer, std::vector<KeptQuad>& out) const {
    // Remembers where the caller's own quads end, so that a failure removes just what this call
    // added.
    const size_t first = out.size();
    for (int i = 0; i < propCount && i < kMaxProps; ++i) {
        const auto* prop = static_cast<const EntityBackground*>(props[i]);
        if (!prop || prop->layer != layer || prop->hidden) continue;
        // An additive prop needs a change of pass in the middle of the layer, which a plain list
        // of quads cannot express.
        if (prop->isAdditive) {
            out.resize(first);
            return false;
        }
        out.push_back({QuadSourceOf(*prop), gGame && QuadFadesWithOpacity(gGame->currentPass)});
    }
    return true;
}

void UserInterface::DrawLayerProps(int32_t layer, bool parallax) {
    // With parallax each prop is projected by the camera zoom for drawing (the
    // flatter its depth, the less it moves) and put back afterwards.
    auto layerProp = [&](int i) -> EntityBackground* {
        auto* prop = static_cast<EntityBackground*>(props[i]);
        return prop && prop->layer == layer ? prop : nullptr;
    };
    if (parallax)
        for (int i = 0; i < propCount && i < kMaxProps; ++i)
            if (EntityBackground* prop = layerProp(i)) prop->ApplyParallax();
    const bool fades = gGame && QuadFadesWithOpacity(gGame->currentPass);
    // The main menu's scene: a run of props that stand still from step to
    // step (all but the turning rings and drifting curtains of dust) is drawn
    // through a kept layer, which lights it out of its target while the run
    // is drawn as the frame before drew it.
    int run = 0;
    static std::vector<KeptQuad> still;
    auto drawRun = [&] {
        // A single quad, or a run beyond the available kept layers, is drawn directly. An empty
        // run draws nothing and uses up no kept layer, so calling this between neighbouring moving
        // props costs nothing.
        if (still.size() >= 2 && run < kKeptSceneRuns)
            sceneRuns[run++].Draw(still);
        else
            for (const KeptQuad& q : still) DrawEntityClearLeftOut(q.quad);
        still.clear();
    };
    still.clear();
    const bool runs = layer == LAYER_SCENE && fades;
    for (int i = 0; i < propCount && i < kMaxProps; ++i) {
        EntityBackground* prop = layerProp(i);
        if (!prop || prop->hidden) continue;
        if (runs && !prop->isAdditive && prop->type != PROP_DUST_RING && prop->type != PROP_DUST_CURTAIN) {
            // A prop faded to nothing draws nothing: it leaves the run as it is.
            if (prop->alpha * prop->tint[3] > 0) still.push_back({QuadSourceOf(*prop), true});
            continue;
        }
        // The collected run is drawn before a prop that breaks it, which keeps the drawing order
        // of the props array.
        if (runs) drawRun();
        if (prop->isAdditive) {
            SwitchPass(kPassAdditive);
            DrawEntity(*prop);
            SwitchPass(kPassNear);
        } else if (gGame && QuadFadesWithOpacity(gGame->currentPass)) {
            // The clear parts of a large prop are left out, which leaves the
            // frame as drawing them would.
            DrawEntityClearLeftOut(QuadSourceOf(*prop));
        } else {
            DrawEntity(*prop);
        }
    }
    // Props after the last moving one are still waiting in the list and are drawn here.
    if (runs) drawRun();
    // A run this frame did not draw is drawn anew when it comes back.
    for (int k = run; k < kKeptSceneRuns && layer == LAYER_SCENE; ++k) sceneRuns[k].Forget();
    if (parallax)
        for (int i = 0; i < propCount && i < kMaxProps; ++i)
            if (EntityBackground* prop = layerProp(i)) {
                prop->x = prop->unprojectedX;
                prop->y = prop->unprojectedY;
            }
}

void GetMousePosition(int32_t& x, int32_t& y) {
    x = y = 0;
    if (!platform::IsInstalled()) return;
    int cx = 0, cy = 0;
    platform::Current().GetWindow().GetCursorPosition(cx, cy);
    // The window is scaled to 1280 wide and the band above a 16:9 picture is taken off y. In a
    // 1280 by 800 window the band is (800 - 720) / 2 = 40, so a cursor at y 40 gives 0.
    const float w = Config::screenWidth > 0 ? static_cast<float>(Config::screenWidth) : 1280.0f;
    const float h = static_cast<float>(Config::screenHeight);
    const float scale = 1280.0f / w;
    x = static_cast<int32_t>(scale * static_cast<float>(cx));
    const int32_t y1 = static_cast<int32_t>(scale * static_cast<float>(cy));
    y = y1 - static_cast<int32_t>(scale * (h - 0.5625f * w) / 2.0f);
}

void UserInterface::DrawMouseCursor() {
    if (!gGame || !gGame->inputManager || !gGame->inputManager->mousePresent) return;
    if (displayResetPending || cursorIdleTicks >= kCursorHiddenTicks) return;
    // Only gameplay states age the cursor, by 2 a frame: it begins to fade after 175 frames and is
    // gone after 200.
    if (IsGameplayState()) cursorIdleTicks += 2;
    int32_t mx = 0, my = 0;
    GetMousePosition(mx, my);
    const float sx = static_cast<float>(mx) / 64.0f;
    const float sy = static_cast<float>(my) / 64.0f;
    // The cursor may lie up to one unit outside the 20 by 11.25 view before it is skipped.
    if (std::fabs(10.0f - sx) >= 11.0f || std::fabs(5.625f - sy) >= 6.625f || !widgetSprite) return;
    Entity& cursor = *widgetSprite;
    cursor.SetFrame(kCursorFrame);
    cursor.width = cursor.height = 0.85f;
    // Full at 350 ticks, half at 375 and zero at 400.
    cursor.alpha = cursorIdleTicks >= kCursorFadeTicks
                       ? static_cast<float>(50 - (cursorIdleTicks - kCursorFadeTicks)) * 0.02f
                       : 1.0f;
    PlaceOnScreen(cursor, sx + 0.3f, sy + 0.3f);
    DrawSprite(cursor);
    // The widget sprite is shared, so the faded alpha must not stay on it.
    cursor.alpha = 1.0f;
}

void UserInterface::DrawBrightnessOverlay(bool apply) {
    if (!apply || !fadeOverlay) return;
    Entity& overlay = *fadeOverlay;
    // The fade's own sprite is borrowed, so its alpha is kept and put back. Otherwise
    // EaseFadeOverlay would go on from the brightness value.
    const float kept = overlay.alpha;
    const int32_t keptFrame = overlay.frame;
    if (displayResetPending) {
        overlay.alpha = 1.0f;
        DrawEntity(overlay);
    } else if (brightness > 0.5f) {
        overlay.SetFrame(kFadeWhiteFrame);
        // At most 0.175 of white at full brightness. The darkening below uses the sprite's own
        // frame and goes up to 0.425; at exactly 0.5 nothing is drawn.
        overlay.alpha = (brightness - 0.5f) * 0.35f;
        DrawEntity(overlay);
        overlay.SetFrame(keptFrame);
    } else if (brightness < 0.5f) {
        overlay.alpha = (0.5f - brightness) * 0.85f;
        DrawEntity(overlay);
    }
    overlay.alpha = kept;
}
