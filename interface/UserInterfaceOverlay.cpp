// The overlay dispatcher: once per frame (once per step, with drawing off
// before a catch-up step) it decides what is drawn over the world for the
// current state and sub-state, in a fixed order: the pause dimming, the hint,
// the HUD and its panels, the backdrops, the messages, the camp's start
// sequence, the state's screen or the modal dialog, the current menu, and
// last every text item that is due. Each block it runs is named in
// UserInterface::overlayTrace.
#include <algorithm>
#include <cmath>
#include <cwchar>

#include "engine/Camera.h"
#include "engine/DeviceResources.h"
#include "engine/Renderer.h"
#include "engine/SoundSystem.h"
#include "engine/TextRenderer.h"
#include "game/EntityDraw.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "interface/UserInterfaceDraw.h"
#include "level/EntityBackground.h"
#include "level/PropTypes.h"

using namespace ui_draw;

namespace {

// Alpha the pause dimming borrows for a single draw. It is not the overlay's own fade level, which
// DrawOverlay saves and puts back.
constexpr float kDimAlpha = 0.66f;
constexpr int32_t kFadeBlackFrame = 63;
// Values of introTicks at which the three opening lines are added, matched by index with
// introLines. The lines get a huge lifetime, so kIntroLinesGone is what ends them.
constexpr int32_t kIntroLineSteps[3] = {100, 250, 400};
constexpr int32_t kIntroLinesGone = 625;
// The start-sequence artwork of the camp, shown from its second step.
constexpr int32_t kCampStartPropTypes[] = {414, 451, 411, 412, 413};

// Answers false when there is no game, so a caller testing for "not previous state X" gets true in
// that case.
bool PreviousStateIs(int32_t state) {
    return gGame && gGame->previousState == state;
}

}  // namespace

// Decides whether a pending dialog may take the screen this frame. It changes nothing, so a dialog
// held back here stays pending and is asked about again on the next call. It reads gGame without a
// check, so callers must have made sure that it exists, as DrawOverlay does.
bool UserInterface::DialogShown() const {
    const Game& game = *gGame;
    if (game.pendingDialog == DIALOG_NONE) return false;
    if (StateIn({STATE_LOADING, STATE_LEVEL_FADE_IN, STATE_LEVEL_FADE_OUT, STATE_INTRO,
                 STATE_AUTOSAVE_WARNING, STATE_LANGUAGE_SELECT}))
        return false;
    // On the title screen the dialog waits until titleReveal is exactly 0.
    if (game.state == STATE_TITLE && titleReveal != 0.0f) return false;
    if (game.subState == SUB_ENTER || game.subState == SUB_LEAVE) return false;
    // The iris must be open past kIrisDialogs and the fade overlay fully clear, so a dialog does
    // not appear in the middle of a transition.
    return game.irisRadius > kIrisDialogs && (!fadeOverlay || fadeOverlay->alpha <= 0.0f);
}

// Later blocks land over earlier ones, so moving a block changes what covers what. There are two
// ways out after the drawing starts: the dialog branch draws its own texts and returns, while the
// normal path goes on to the state's screen, the menu and the shared text pass at the end.
void UserInterface::DrawOverlay() {
    overlayTrace.Clear();
    if (!gGame) return;
    Game& game = *gGame;
    const int32_t state = game.state;
    // Stays true until a state's own screen claims the frame; the current menu is then skipped.
    bool menuDrawn = true;

    // Counts calls, not time. CampStartSequence compares this counter with exact values, so it has
    // to advance by one per step or some of its events would be missed.
    ++screenTicks;

    if (state == STATE_PAUSED) {
        overlayTrace.Add("pause-dim");
        if (fadeOverlay) {
            // The overlay entity is shared with the state fades, so its alpha is only borrowed.
            // Left at 0.66 it would make DialogShown, the journal hint and the name scroll check
            // below believe that a fade is still running, and they would stay hidden for the whole
            // pause.
            const float kept = fadeOverlay->alpha;
            fadeOverlay->SetFrame(kFadeBlackFrame);
            fadeOverlay->alpha = kDimAlpha;
            DrawEntity(*fadeOverlay);
            fadeOverlay->alpha = kept;
        }
        // With no menu open, a pause shows the journal hint if it came from the camp and the note
        // pages otherwise. Neither is drawn once the game is on its way to the main menu.
        if (!currentMenu && nextState != STATE_MAINMENU) {
            if (PreviousStateIs(STATE_LOBBY)) {
                overlayTrace.Add("journal-pickup-hint");
                DrawJournalPickupHint();
            } else {
                overlayTrace.Add("tutorial-pages");
                DrawTutorialPages();
            }
        }
    }

    if (state == STATE_LOADING) {
        overlayTrace.Add("loading-layer");
        DrawLayer(LAYER_LOADING, false);
    }

    if (state == STATE_LEVEL_FADE_IN &&
        (game.subState == SUB_TO_TUTORIAL ||
         (game.subState == SUB_TO_LOBBY && PreviousStateIs(STATE_TUTORIAL))) &&
        game.tutorialPictureCounter < 99) {
        overlayTrace.Add("tutorial-pictures");
        if (fadeOverlay) {
            const float kept = fadeOverlay->alpha;
            // The pages need a fully black ground whatever stage the level fade has reached, so
            // the overlay is drawn once at full alpha and then given its real value back.
            fadeOverlay->alpha = 1.0f;
            DrawEntity(*fadeOverlay);
            fadeOverlay->alpha = kept;
        }
        DrawTutorialPages();
    }

    if (StateIn({STATE_PLAYING, STATE_LOBBY, STATE_TUTORIAL})) {
        // The hint fades by 0.05 a step, about 20 steps from hidden to full. Clearing hintText
        // starts the fade-out, and DrawHint goes on being called until hintAlpha has run down to
        // 0.
        if (hintText[0] && hintAlpha < 1.0f) hintAlpha += 0.05f;
        if (!hintText[0] && hintAlpha > 0.0f) hintAlpha -= 0.05f;
        if (hintAlpha > 0.0f) {
            overlayTrace.Add("hint");
            DrawHint();
        }
    }

    // The description follows the highlighted entry of the play menu: entry 0 is the adventure,
    // every other entry gets the deathmatch text. It shares menuAlpha so that it fades together
    // with the menu.
    if (state == STATE_MAINMENU && currentMenu && currentMenu == playMenu) {
        overlayTrace.Add("play-description");
        const wchar_t* key =
            playMenu->selected == 0 ? L"IDS_MAINMENU_ADVENTUREDESC" : L"IDS_MAINMENU_DEATHMATCHDESC";
        SetTextAlpha(AddWrapped(Text(key), 10.0f, 7.75f, false, 4.5f, 0.45f, 0), menuAlpha);
    }

    if (state == STATE_DEATHMATCH) {
        overlayTrace.Add("dm-splash-layer");
        DrawLayer(LAYER_DM_SPLASH, false);
    }

    if (state == STATE_LOBBY) {
        overlayTrace.Add("offscreen-markers");
        DrawOffscreenMarkers();
    }

    // The money HUD stays up through a fade-out or a pause that began in a level. It is left out
    // when the fade-out came from the tunnel or the camp, and when the pause came from the camp.
    const bool hud =
        StateIn({STATE_PLAYING, STATE_TUTORIAL}) ||
        (state == STATE_LEVEL_FADE_OUT && !PreviousStateIs(STATE_TUNNEL) && !PreviousStateIs(STATE_LOBBY)) ||
        (state == STATE_PAUSED && !PreviousStateIs(STATE_LOBBY));
    if (hud) {
        overlayTrace.Add("hud-money");
        // A change in money, up or down, restarts the hold at 60. hudLastMoney is updated only
        // after the counters are drawn, so they can still compare the old amount with the new one.
        if (hudLastMoney != game.money) hudMoneyHold = 60;
        if (proHud)
            DrawProHudMoney();
        else
            DrawMoneyCounter();
        UpdateShopPrompts();
        DrawLayer(LAYER_HUD, false);
        DrawExitMarker();
        hudLastMoney = game.money;
    }

    if (StateIn({STATE_PLAYING, STATE_TUTORIAL, STATE_DEATHMATCH, STATE_TUNNEL, STATE_LOBBY,
                 STATE_LEVEL_FADE_OUT, STATE_PAUSED})) {
        // The slide eases the HUD in during play and out while the level fades
        // or the game pauses; the two boss introductions hold it where it is.
        const bool leaving = StateIn({STATE_LEVEL_FADE_OUT, STATE_PAUSED});
        const bool bossScene = game.subState == SUB_OLMEC_SCENE || game.subState == SUB_YAMA_SCENE;
        // Easing in multiplies the offset by 0.8 a step. That alone would never reach zero, so it
        // snaps there at 0.01: from the full 5.0 this takes 28 steps.
        if (hudSlide > 0.0f && !leaving && !bossScene) {
            hudSlide *= 0.8f;
            if (hudSlide <= 0.01f) hudSlide = 0.0f;
        } else if (hudSlide < 5.0f && leaving) {
            // The added 0.0625 gets the slide moving, since multiplying 0 would leave it at 0.
            // From rest it goes 0.0625, 0.1406, 0.2383 and so on, and meets the cap of 5 on the
            // 14th step.
            hudSlide = std::fmin(hudSlide * 1.25f + 0.0625f, 5.0f);
        }
        // The tunnel and the camp have no player panels, and neither does a fade-out or pause
        // entered from them as listed here. Deathmatch does get panels, although it is left out of
        // the money HUD above.
        const bool noPanels = StateIn({STATE_TUNNEL, STATE_LOBBY}) ||
                              (state == STATE_LEVEL_FADE_OUT &&
                               (PreviousStateIs(STATE_TUNNEL) || PreviousStateIs(STATE_LOBBY))) ||
                              (state == STATE_PAUSED && PreviousStateIs(STATE_LOBBY));
        if (!noPanels) {
            overlayTrace.Add("player-panels");
            for (int32_t i = 0; i < kMaxPlayers; ++i) {
                if (proHud)
                    DrawPlayerPanelPro(i);
                else
                    DrawPlayerPanel(i);
            }
        }
        overlayTrace.Add("offscreen-markers");
        DrawOffscreenMarkers();
    }

    if (state == STATE_ENDING_INSIDE) {
        overlayTrace.Add("hud-layer");
        DrawLayer(LAYER_HUD, false);
    }

    if (state == STATE_HELPNOPTIONS) {
        overlayTrace.Add("menu-backdrop");
        DrawLayer(LAYER_MENU_BACKDROP, true);
    } else if (StateIn({STATE_ARENA_SELECT, STATE_DEATHMATCH_SETUP})) {
        overlayTrace.Add("dm-backdrop");
        DrawLayer(LAYER_DM_BACKDROP, true);
    }

    overlayTrace.Add("messages");
    DrawMessages();

    // Runs only while the camp is being left for a fresh start. Opening the journal or pausing
    // also leaves the camp state, so those two targets are ruled out.
    if (state == STATE_LOBBY && game.subState == SUB_LEAVE && nextState != STATE_JOURNAL &&
        nextState != STATE_PAUSED && freshStart) {
        overlayTrace.Add("camp-start");
        CampStartSequence();
    }

    if (game.subState == SUB_ENDING_DIALOGUE) {
        overlayTrace.Add("yang-ending");
        DrawYangEnding();
    }

    if (state == STATE_JOURNAL) {
        overlayTrace.Add("journal-screen");
        DrawJournalScreen();
    } else if (state == STATE_GAMEOVER) {
        overlayTrace.Add("game-over");
        DrawGameOver();
    }

    // A dialog owns the frame. The profile is drawn first so that it lies beneath, then every text
    // queued so far is deleted, leaving only what DrawDialog adds to be drawn. The return skips
    // the state's screen and the menu, which would otherwise put their texts over the dialog.
    if (DialogShown()) {
        if (state == STATE_PROFILE) DrawPlayerProfile();
        if (TextRenderer* texts = Texts()) texts->DeleteAll();
        overlayTrace.Add("dialog");
        DrawDialog(game.pendingDialog);
        SwitchPass(kPassTextNow);
        if (TextRenderer* texts = Texts()) texts->DrawAll();
        overlayTrace.Add("texts");
        return;
    }

    // Doubles as the trace name and as the sign that the state has its own screen. Setting it,
    // even without drawing anything here as for the character select, keeps the current menu from
    // being drawn.
    const char* screen = nullptr;
    switch (state) {
        case STATE_CHARSELECT:
            screen = "char-select";  // drawn under the world layers by DrawAttractScreens
            break;
        case STATE_ARENA_SELECT:
        case STATE_DEATHMATCH_SETUP:
            screen = "deathmatch-setup";
            DrawDeathmatchSetup();
            break;
        case STATE_DEATHMATCH_RESULTS:
            screen = "deathmatch-results";
            DrawDeathmatchResults();
            break;
        case STATE_INTRO:
            screen = "intro-lines";
            IntroLines();
            break;
        case STATE_TUNNEL:
            screen = "level-complete";
            DrawLevelComplete();
            break;
        case STATE_LEVEL_FADE_OUT:
            // The level-complete screen has to stay up while the tunnel fades away. Other
            // fade-outs leave the name null, so a current menu may still be drawn.
            if (PreviousStateIs(STATE_TUNNEL)) {
                screen = "level-complete";
                DrawLevelComplete();
            }
            break;
        case STATE_ENDING_OUTSIDE:
            screen = "ending-scroll";
            DrawEndingScroll();
            break;
        case STATE_ENDING_TREASURE:
            screen = "end-credits";
            DrawEndCredits();
            break;
        case STATE_PROFILE:
            screen = "profile";
            DrawPlayerProfile();
            break;
        case STATE_AUTOSAVE_WARNING:
            screen = "autosave-warning";
            DrawAutosaveWarning();
            break;
        case STATE_LANGUAGE_SELECT:
            screen = "language-choice";
            DrawLanguageChoice(10.0f, 5.625f);
            break;
        case STATE_HELPNOPTIONS:
            screen = "help-and-options";
            DrawHelpAndOptions();
            break;
        default:
            break;
    }
    if (screen) {
        overlayTrace.Add(screen);
        menuDrawn = false;
    }

    if (currentMenu && menuDrawn) {
        overlayTrace.Add("menu");
        DrawMenu(currentMenu->x, currentMenu->y, currentMenu);
    }

    // The name scroll shows on the settled menu screens only.
    const bool settled =
        gCamera && gCamera->zoom == zoomTarget && (!fadeOverlay || fadeOverlay->alpha <= 0.0f);
    const bool scrollState =
        StateIn({STATE_PAUSED, STATE_PROFILE, STATE_HELPNOPTIONS, STATE_JOURNAL, STATE_MAINMENU});
    // Set on every frame that gets this far, so the scroll goes back to phase 0 as soon as the
    // zoom leaves its target, a fade begins or the state changes.
    SetPropPhaseByType(PROP_NAME_SCROLL, scrollState && settled ? 1 : 0, 0);

    overlayTrace.Add("texts");
    SwitchPass(kPassTextNow);
    // Text is drawn with light1_color at plain white, whatever value the earlier draws left in it.
    SetEffectVector(EffectParams::light1_color, 1, 1, 1, 1);
    if (TextRenderer* texts = Texts()) texts->DrawAll();
    EndEffectPass();
}

// A timeline keyed to screenTicks: artwork and zoom reset at 2, music fade at 10, drum at 50, slow
// zoom drift from 101 to 399, message at 150, final zoom target at 400. The single events test for
// equality, so each needs a call on exactly that tick.
void UserInterface::CampStartSequence() {
    const int32_t t = screenTicks;
    if (t == 2) {
        for (int32_t type : kCampStartPropTypes) SetPropPhaseByType(type, 1, 0);
        // Camera zoom, saved zoom and target are set together, so the view jumps to 0 instead of
        // easing there from the camp's zoom.
        if (gCamera) gCamera->zoom = gCamera->savedZoom = 0.0f;
        zoomTarget = 0.0f;
    }
    if (t == 10 && gGame->soundSystem) {
        MusicSlot& slot = gGame->soundSystem->musicSlots[0];
        // fadingIn is cleared along with setting fadingOut, so the slot is not asked to fade both
        // ways at once.
        slot.fadingOut = 1;
        slot.fadingIn = 0;
        slot.releaseWhenSilent = 0;
    }
    if (t == 50) PlayAtCamera("lobbydrum.wav");
    if (t > 100 && t < 400) {
        // The drift lasts 299 steps of 0.001, ending near -0.299. The camera is moved along with
        // the target here; at tick 400 only the target changes.
        zoomTarget -= 0.001f;
        if (gCamera) gCamera->zoom = gCamera->savedZoom = zoomTarget;
    }
    if (t == 150) {
        wchar_t message[256];
        CopyText(message, Text(L"IDS_STARTMSG"));
        if (TextItem* item = AddText(message, 10.0f, 9.0f, false, 0.8f, 0)) {
            item->lifetime = 100;
            Texts()->StartSlideIn(item, 3.0f, 1.0f);
        }
    }
    if (t == 400) zoomTarget = -2.0f;
    DrawLayer(LAYER_LOBBY_INTRO, true);
}

namespace {

// A centred line wider than the screen (a long line in a wordy language) is
// drawn smaller until it fits, rather than running off both edges.
void FitAcrossTheScreen(TextItem* item) {
    // Widest line allowed, in screen units. The lines are centred on x = 10.
    constexpr float kWidest = 19.0f;
    Texts()->LayoutItem(item);  // measured even in a step drawn with drawing off
    // Measures the span from the glyphs' target positions, which is where the line will come to
    // rest. Glyphs without width are skipped so that they cannot stretch it.
    float left = 0.0f, right = 0.0f;
    bool any = false;
    for (int i = 0; i < kTextItemCapacity && item->text[i]; ++i) {
        const GlyphQuad& q = item->glyphs[i];
        if (q.width <= 0.0f) continue;
        const float l = q.targetX, r = q.targetX + q.width * q.targetSize;
        left = any ? std::min(left, l) : l;
        right = any ? std::max(right, r) : r;
        any = true;
    }
    if (!any || right - left <= kWidest) return;
    item->size *= kWidest / (right - left);
    Texts()->LayoutItem(item);
}

}  // namespace

// The counter advances before the sub-state test, so time runs on outside SUB_NORMAL. A line whose
// step falls there is not added later.
void UserInterface::IntroLines() {
    const int32_t n = ++introTicks;
    if (gGame->subState != SUB_NORMAL) return;
    if (n < 225 && gGame->saveData.campProgress >= 2) {
        // Added anew each step with its alpha worked out from n: full up to step 200, then 0.04
        // less per step, down to 0.04 at step 224, the last one on which it is added.
        if (TextItem* item = AddText(Text(L"IDS_QUICKSTART"), 0.5f, 10.625f, true, 0.5f, 0))
            item->alpha = 1.0f - 0.04f * static_cast<float>(std::max(0, n - 200));
    }
    for (int line = 0; line < 3; ++line) {
        if (n != kIntroLineSteps[line]) continue;
        TextItem* item = AddText(introLines[line], 10.0f, 4.0f + static_cast<float>(line), false, 0.8f, 0);
        if (!item) continue;
        // Must come before StartSlideIn, which should start from the final size and layout.
        FitAcrossTheScreen(item);
        item->lifetime = 999999;
        Texts()->StartSlideIn(item, 3.0f, 1.0f);
        // The text renderer owns its items, so the pointer is kept only while the renderer still
        // has the item, and it is checked again before use at the end.
        introLineItems[line] = Texts()->Contains(item) ? item : nullptr;
    }
    if (n == kIntroLinesGone) {
        for (TextItem*& item : introLineItems) {
            if (item && Texts()->Contains(item)) item->lifetime = 0;
            item = nullptr;
        }
    }
}
