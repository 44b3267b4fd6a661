// The help-and-options screen: the list of its five pages with the leave
// transition and the way back from every page, the settings page (three
// sliders, the language flags and the rescue character), the graphics page
// (display mode, full screen, HUD style, screen effects, shadows) and the
// slider widget. The language flags also make the first-start language screen.
// All of it runs once per step from the overlay, reading the menu player.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/InputManager.h"
#include "engine/SoundSystem.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "game/EntityDraw.h"
#include "game/Game.h"
#include "interface/MenuPlayerInput.h"
#include "interface/UserInterface.h"
#include "interface/UserInterfaceDraw.h"
#include "level/Level.h"

using namespace ui_draw;

namespace {

// Cell the fade overlay is switched to while it dims the background behind the list; its own cell
// is put back afterwards.
constexpr int32_t kFadeBlackFrame = 63;
constexpr float kListDimAlpha = 0.66f;
constexpr int32_t kLanguages = 5;
constexpr int32_t kDamselChoices = 4;
constexpr int32_t kHowToPlayPages = 4;
// This and the next constant are compared with the selected row of the settings menu, so they have
// to follow that menu's order. The three sliders are not tested by row here.
constexpr int32_t kLanguageRow = 3;
constexpr int32_t kDamselRow = 4;
constexpr int32_t kDogChoice = 2;
constexpr int32_t kDogClicksForSecret = 100;
// Number of calls that ignore left and right after a move. A press that begins during the wait is
// not remembered.
constexpr int32_t kSliderRepeatSteps = 4;
constexpr int32_t kChoiceRepeatSteps = 8;
constexpr int32_t kRowRepeatReady = 9;  // a move needs the counter above this
// Has to stay above kRowRepeatReady: the counter is capped here, and with a cap of 9 the test
// "above 9" could never pass. After a move resets it to 0, the tenth call is the first that may
// move again.
constexpr int32_t kRowRepeatMax = 10;
// Doubles as the mark that a leave is under way: the B handling compares zoomTarget with it, which
// works exactly because the same constant was assigned.
constexpr float kLeaveZoom = 3.0f;

// Flag cell of each language (English, French, Italian, German, Spanish).
constexpr int32_t kFlagFrames[kLanguages] = {26, 29, 28, 27, 30};

// Rescue-character icons of the journal's monster sheet: female, male, dog,
// random; the dog and random icons change once the dog has been chosen often.
constexpr int32_t kDamselFrames[kDamselChoices] = {4, 62, 63, 61};
constexpr int32_t kDamselFramesAfterSecret[kDamselChoices] = {4, 62, 60, 59};

using menuinput::MenuPlayerInput;
using menuinput::Pressed;
using menuinput::TakePress;

float ListRamp(float alpha) {
    return 50.0f * alpha * alpha;
}

// Accepts null, so it can wrap AddText directly. The flag is set first, as Relayout is what places
// the text by it.
void RightAligned(TextItem* item) {
    if (!item) return;
    item->rightAligned = 1;
    Relayout(item);
}

}  // namespace

// Gives true only in the frame in which a direction starts: left held for three frames reads true,
// false, false. A second caller in the same frame gets the same stored answer.
void UserInterface::HorizontalPresses(bool& left, bool& right) {
    // The stick reads as held for as long as it is deflected; a step needs a
    // new deflection, so the last frame's directions are kept here, once per
    // overlay frame however many pages ask.
    if (horizontalEdgeFrame != screenTicks) {
        horizontalEdgeFrame = screenTicks;
        const bool leftHeld = Pressed(BUTTON_LEFT);
        const bool rightHeld = Pressed(BUTTON_RIGHT);
        leftEdge = leftHeld && !leftWasHeld;
        rightEdge = rightHeld && !rightWasHeld;
        // The held state is stored after the edges were worked out from the old one. Stored
        // earlier, it would equal the current state and no edge would ever be seen.
        leftWasHeld = leftHeld ? 1 : 0;
        rightWasHeld = rightHeld ? 1 : 0;
    }
    left = leftEdge != 0;
    right = rightEdge != 0;
}

// Draws one icon with a single shared entity that is dressed up for the call and reset afterwards.
// Does nothing without the entity or a texture manager.
void UserInterface::DrawWidget(int32_t sheetId, int32_t frame, float sx, float sy, float width, float height,
                               float shade, float alpha, bool mirrored) {
    if (!widgetSprite || !gGame || !gGame->textureManager) return;
    Entity& widget = *widgetSprite;
    TextureRecord* kept = widget.texture;
    widget.texture = gGame->textureManager->FindById(sheetId);
    widget.SetFrame(frame);
    widget.width = width;
    widget.height = height;
    widget.alpha = alpha;
    widget.facingLeft = mirrored ? 1 : 0;
    widget.tint[0] = widget.tint[1] = widget.tint[2] = shade;
    PlaceOnScreen(widget, sx, sy);
    DrawEntity(widget);
    // Only the texture goes back to what it was. Frame, size, alpha, tint and facing return to
    // fixed defaults, so a value set on the entity elsewhere does not survive a call.
    widget.tint[0] = widget.tint[1] = widget.tint[2] = 1.0f;
    widget.facingLeft = 0;
    widget.texture = kept;
    widget.SetFrame(0);
    widget.width = widget.height = 1.0f;
    widget.alpha = 1.0f;
}

// One step of the screen: finish a leave that has arrived, move the page slide, draw the page and
// the menu, and read B last. gGame must be set, as it is used without a test, while camera, texts
// and overlay may be missing.
void UserInterface::DrawHelpAndOptions() {
    Game& game = *gGame;
    const float zoom = gCamera ? gCamera->zoom : 0.0f;

    // The leave zoom has arrived: on to the screen this one was opened from.
    if (zoomTarget == zoom && zoomTarget > 0.0f) {
        // The target must also be above zero to get here, since a camera at rest on a target of 0
        // would otherwise count as having arrived and end the screen at once.
        game.state = nextState;
        game.subState = SUB_ENTER;
        if (TextRenderer* texts = Texts()) texts->DeleteAll();
        currentMenu = previousMenu;
        previousMenu = nullptr;
        screenTicks = 0;
        // With the target back at 0, the next screen begins with its zoom still away from the
        // target.
        if (gCamera) gCamera->zoom = gCamera->savedZoom = -4.0f;
        zoomTarget = 0.0f;
        // Only the way to the main menu empties the level. On the way back to the pause state it
        // is the level being played and has to stay.
        if (game.state == STATE_MAINMENU && game.level) game.level->Clear();
        if (game.textureManager) game.textureManager->UnloadGroup("HELPNOPTIONS");
        // Nothing may be drawn after this point, because the texture group of this screen has just
        // been unloaded.
        return;
    }

    const float toward = helpPage == -1 ? 1.0f : 0.0f;
    // The step shrinks with the alpha, from 0.06 at 1 to 0.01 near 0, so an opened page rushes in
    // and settles gently. The clamp then holds the alpha at 0 while the page stays open.
    const float change = std::fabs(helpPageAlpha) * 0.05f + 0.01f;
    helpPageAlpha = std::clamp(helpPageAlpha + (toward > helpPageAlpha ? change : -change), 0.0f, 1.0f);

    const bool zooming = gCamera && gCamera->zoom != zoomTarget;
    if ((currentMenu == helpMenu || currentMenu == remapMenu) && fadeOverlay) {
        // The overlay is borrowed: its alpha and frame are saved and put back, since the same
        // entity is also used with other values. It is drawn before the menu layer, so the dimming
        // lies behind the page.
        const float kept = fadeOverlay->alpha;
        const int32_t keptFrame = fadeOverlay->frame;
        fadeOverlay->SetFrame(kFadeBlackFrame);
        fadeOverlay->alpha = kListDimAlpha;
        DrawEntity(*fadeOverlay);
        fadeOverlay->alpha = kept;
        fadeOverlay->SetFrame(keptFrame);
    }
    if (helpPage == -1 && !zooming)
        RightAligned(AddText(Text(L"IDS_GUIDE_BACK"), 18.5f, 10.2f, false, 0.6f, 0));

    DrawLayer(LAYER_MENU_BG, false);
    // A page runs before the B test at the end of this method, so an open slider or choice gets
    // the first go at the button and B closes that and not the whole page. The list itself is page
    // -1 and lands in the default.
    switch (helpPage) {
        case 0:
            DrawHowToPlay();
            break;
        case 1:
            DrawControls();
            break;
        case 2:
            DrawSettings();
            break;
        case 3:
            DrawCreditsPage();
            break;
        case 4:
            DrawGraphicsOptions();
            break;
        default:
            break;
    }

    if (currentMenu) {
        // The list waits until the zoom has settled, while the menus of the other pages are drawn
        // at once. The graphics menu is shifted by 0.25 for drawing only; its stored position
        // stays.
        if (currentMenu == helpMenu && helpPage == -1 && !zooming)
            DrawMenu(currentMenu->x, currentMenu->y, currentMenu);
        else if (currentMenu == remapMenu || currentMenu == settingsMenu)
            DrawMenu(currentMenu->x, currentMenu->y, currentMenu);
        else if (currentMenu == graphicsMenu)
            DrawMenu(currentMenu->x, currentMenu->y + 0.25f, currentMenu);
    }

    if (helpPage == 0 && game.state == STATE_HELPNOPTIONS) {
        if (TakePress(BUTTON_LB)) {
            // Adding the page count before the modulo keeps the result from going negative: from
            // page 0, (0 + 4 - 1) % 4 gives 3.
            howToPlayPage = (howToPlayPage + kHowToPlayPages - 1) % kHowToPlayPages;
            PlayAtListener("menu_hor_l.wav");
        } else if (TakePress(BUTTON_RB)) {
            howToPlayPage = (howToPlayPage + 1) % kHowToPlayPages;
            PlayAtListener("menu_hor_r.wav");
        }
    }

    // B counts only while A is up and no leave is running. TakePress stands last so that the press
    // is not taken when one of the other tests already ends the step.
    if (Pressed(BUTTON_A) || zoomTarget == kLeaveZoom || !TakePress(BUTTON_B)) return;
    if (helpPage == 3)
        if (TextRenderer* texts = Texts()) texts->DeleteAll();
    if (helpPage == -1 && currentMenu == helpMenu) {
        // Back to where the screen was opened from; the main menu when that is unknown.
        nextState = previousMenu == pauseMenu ? STATE_PAUSED : STATE_MAINMENU;
        // Only starts the leave. The state changes at the top of this method in a later step, once
        // the zoom has reached this target.
        zoomTarget = kLeaveZoom;
        fadeTarget = 1.0f;
        fadeStep = 0.025f;
        PlayAtListener("menu_ret.wav");
    } else if (remapMenu && currentMenu == remapMenu) {
        PlayAtListener("menu_ret.wav");
        // Gives the menus back to the player who had them before the remapping. helpPage is left
        // alone, so B goes up one level to the controls page and not to the list.
        game.menuPlayer = game.savedMenuPlayer;
        currentMenu = nullptr;
        padRemapAction = -1;
    } else if (keyCaptureArmed && !keyCaptureActive) {
        PlayAtListener("menu_ret.wav");
        keyCaptureArmed = 0;
        keyCaptureRow = 0;
    } else if (keyCaptureActive) {
        // A capture takes the next key; B cannot leave it.
    } else {
        // The controls, settings and graphics pages clear this flag on the way out; how-to-play
        // and credits leave it as it is.
        if (helpPage == 1 || helpPage == 2 || helpPage == 4) game.saveDone = 0;
        // Page and menu have to change together: the list is drawn, and B leaves the screen, only
        // when both say so.
        helpPage = -1;
        currentMenu = helpMenu;
        PlayAtListener("menu_ret.wav");
    }
}

// Each slider is filled from the live setting, drawn and perhaps moved, and then written back to
// the setting and the save, all in one pass. A change made elsewhere therefore shows at once.
void UserInterface::DrawSettings() {
    Game& game = *gGame;
    SoundSystem* sound = game.soundSystem;
    const float s = ListRamp(helpPageAlpha);

    for (int i = 0; i < kSliderCount; ++i) {
        MenuSlider* slider = sliders[i];
        if (!slider) continue;
        // The live settings are fractions and the save holds percent, hence the factor 0.01.
        // Without a sound system the saved percentages stand in, so the volume sliders still work.
        float live = 0.0f;
        if (i == 0)
            live = sound ? sound->sfxVolume : static_cast<float>(game.saveData.sfxVolume) * 0.01f;
        else if (i == 1)
            live = sound ? sound->musicVolume : static_cast<float>(game.saveData.musicVolume) * 0.01f;
        else
            live = brightness;
        // Rounded, not cut: 0.29 x 100 is 28.99 in floats, and cutting would
        // lower the setting by one every frame the page is shown.
        slider->value = static_cast<int32_t>(std::lround(live * 100.0f));
        // May change slider->value, so the value for the setting is worked out only after this
        // call.
        DrawSlider(*slider, i);
        const float value = static_cast<float>(slider->value) * 0.01f;
        if (i == 0) {
            if (sound) sound->sfxVolume = value;
            game.saveData.sfxVolume = slider->value;
        } else if (i == 1) {
            if (sound) {
                // The music level needs a call besides the field, where the effects volume is just
                // stored.
                sound->musicVolume = value;
                sound->SetCurrentMusicLevel(value);
            }
            game.saveData.musicVolume = slider->value;
        } else {
            brightness = value;
            game.saveData.brightness = slider->value;
        }
    }

    DrawLanguageChoice(13.0f, 7.0f);
    DrawDamselChoice();

    const int32_t row = settingsMenu ? settingsMenu->selected : 0;
    // Moving off the row with the choice still open drops the language that was only being tried
    // and returns to the confirmed one. The rescue character below is merely closed and keeps the
    // icon reached.
    if (row != kLanguageRow && languageChoiceOpen) {
        languageChoiceOpen = 0;
        game.language = game.confirmedLanguage;
    }
    if (row != kDamselRow && damselChoiceOpen) damselChoiceOpen = 0;

    if (TextRenderer* texts = Texts())
        texts->AddTextShadowed(Text(L"IDS_SETTINGS"), 0, 10.0f, 1.1f - s, 1.0f);
    // The three hints form one string, so a single right-aligned item holds them whatever their
    // length in the chosen language.
    std::wstring guide = Text(L"IDS_GUIDE_SELECT");
    guide += L"   ";
    guide += Text(L"IDS_GUIDE_RESET_SETTINGS");
    guide += L"   ";
    guide += Text(L"IDS_GUIDE_BACK");
    RightAligned(AddText(guide.c_str(), 16.5f, 10.2f + s, false, 0.6f, 0));

    // Sets the live values and the saved ones together; the sliders pick them up at the next call.
    // The language is not part of the reset.
    if (TakePress(BUTTON_X)) {
        if (sound) {
            sound->sfxVolume = 1.0f;
            sound->musicVolume = kDefaultMusicVolume;
            sound->SetCurrentMusicLevel(kDefaultMusicVolume);
        }
        game.saveData.sfxVolume = 100;
        game.saveData.musicVolume = kDefaultMusicPercent;
        game.damselSetting = 0;
        brightness = 0.5f;
        game.saveData.brightness = 50;
        PlayAtListener("menu_enter.wav");
    }
}

void UserInterface::DrawSlider(MenuSlider& slider, int32_t index) {
    const bool adjusting = slider.dragging != 0;
    const float shade = adjusting ? 1.0f : 0.5f;
    for (int k = 0; k < 7; ++k) {
        // The track is seven cells from x - 3 to x + 3: an end piece on either side and five
        // middle pieces.
        const int32_t frame = k == 0 ? 28 : k == 6 ? 30 : 29;
        DrawWidget(kWidgetSheet, frame, slider.x + static_cast<float>(k) - 3.0f, slider.y, 1.0f, 1.0f, shade);
    }
    // At least 1, so that a slider with equal ends does not divide by zero.
    const float range = static_cast<float>(std::max(1, slider.max - slider.min));
    // The knob travels 6 units around the centre: 75 in a range of 0 to 100 gives 0.75 * 6 - 3,
    // which is 1.5 to the right.
    const float knobX = slider.x + static_cast<float>(slider.value - slider.min) / range * 6.0f - 3.0f;
    DrawWidget(kWidgetSheet, 31, knobX, slider.y, 1.0f, 1.0f, shade);
    // Screen y runs down and world y runs up, so the height is subtracted from the top edge. The
    // hotspot sits on the knob and moves with it.
    AddHotspot(HOTSPOT_SLIDER, ScreenLeft() + knobX, ScreenTop() - slider.y, 1.0f, 1.0f, index);

    if (!adjusting) return;
    bool left = false, right = false;
    HorizontalPresses(left, right);
    if (sliderRepeatTicks > 0) {
        --sliderRepeatTicks;
    } else if (left || right) {
        // Four percent of the range: 4 for 0 to 100, and the clamp turns 98 + 4 into 100. A range
        // below 13 would round to a step of 0 and the knob would not move.
        const int32_t step =
            static_cast<int32_t>(std::lround(static_cast<float>(slider.max - slider.min) * 0.04f));
        const int32_t before = slider.value;
        slider.value = std::clamp(slider.value + (left ? -step : step), slider.min, slider.max);
        if (slider.value != before) PlayAtListener(left ? "down.wav" : "up.wav");
        sliderRepeatTicks = kSliderRepeatSteps;
    }
    const bool done = TakePress(BUTTON_A);
    // A goes first, and B is not taken in the same step. Both keep the value reached; they differ
    // only in the sound.
    const bool back = !done && TakePress(BUTTON_B);
    if (!done && !back) return;
    PlayAtListener(done ? "menu_selection2.wav" : "menu_ret.wav");
    slider.dragging = 0;
    activeSlider = nullptr;
    sliderRepeatTicks = 0;
}

// Places the middle flag at x, with two flags on each side 1.5 apart, so an x of 13 gives 10 to
// 16. Flags and hotspots appear with the choice closed too; left, right, A and B count only while
// it is open.
void UserInterface::DrawLanguageChoice(float x, float y) {
    Game& game = *gGame;
    const bool firstStart = game.state == STATE_LANGUAGE_SELECT;
    for (int32_t j = 0; j < kLanguages; ++j) {
        const bool current = j == game.language;
        const float shade = current ? (languageChoiceOpen ? 1.0f : 0.7f) : 0.3f;
        float size = 1.25f;
        float alpha = 1.0f;
        if (firstStart) {
            if (current) size += pulse * 0.05f;
            alpha = static_cast<float>(introTicks) / 100.0f;
        }
        const float sx = x - 3.0f + 1.5f * static_cast<float>(j);
        DrawWidget(kWidgetSheetLarge, kFlagFrames[j], sx, y, size, size, shade, alpha);
        AddHotspot(HOTSPOT_LANGUAGE, ScreenLeft() + sx, ScreenTop() - y, size, size, j);
    }
    if (!languageChoiceOpen) return;

    bool left = false, right = false;
    HorizontalPresses(left, right);
    if (sliderRepeatTicks > 0) {
        --sliderRepeatTicks;
    } else if (left || right) {
        const int32_t before = game.language;
        // Stops at either end without wrapping. The new language is only highlighted at this
        // point; its strings are loaded once A is pressed.
        game.language = std::clamp(game.language + (left ? -1 : 1), 0, kLanguages - 1);
        if (game.language != before) PlayAtListener("down.wav");
        sliderRepeatTicks = kChoiceRepeatSteps;
    }
    if (TakePress(BUTTON_A)) {
        languageChoiceOpen = 0;
        sliderRepeatTicks = 0;
        if (firstStart) {
            PlayAtListener("menu_selection.wav");
            game.confirmedLanguage = game.language;
        } else {
            PlayAtListener("menu_selection2.wav");
        }
        // The strings have to be loaded before the texts are rebuilt, or the rebuilt ones would
        // still show the old language.
        game.LoadStrings();
        RebuildTexts();
        return;
    }
    // The first-start screen ignores B, so the choice there is closed with A only.
    if (!firstStart && TakePress(BUTTON_B)) {
        languageChoiceOpen = 0;
        sliderRepeatTicks = 0;
        PlayAtListener("menu_ret.wav");
        game.language = game.confirmedLanguage;
    }
}

// Four icons, 2 units apart from x = 10. The setting changes with each move, and B closes the
// choice without putting the earlier character back.
void UserInterface::DrawDamselChoice() {
    Game& game = *gGame;
    const bool secret = dogClicks >= kDogClicksForSecret;
    for (int32_t j = 0; j < kDamselChoices; ++j) {
        const bool current = j == game.damselSetting;
        const float shade = current ? (damselChoiceOpen ? 1.0f : 0.7f) : 0.3f;
        const float sx = 10.0f + 2.0f * static_cast<float>(j);
        const int32_t frame = secret ? kDamselFramesAfterSecret[j] : kDamselFrames[j];
        DrawWidget(kMonsterJournalSheet, frame, sx, 8.4f, 1.5f, 1.5f, shade);
        AddHotspot(HOTSPOT_DAMSEL, ScreenLeft() + sx, ScreenTop() - 8.4f, 1.5f, 1.5f, j);
    }
    if (!damselChoiceOpen) return;

    bool left = false, right = false;
    HorizontalPresses(left, right);
    if (sliderRepeatTicks > 0) {
        --sliderRepeatTicks;
    } else if (left || right) {
        const int32_t before = game.damselSetting;
        game.damselSetting = std::clamp(game.damselSetting + (left ? -1 : 1), 0, kDamselChoices - 1);
        if (game.damselSetting != before) PlayAtListener("down.wav");
        sliderRepeatTicks = kChoiceRepeatSteps;
    }
    if (TakePress(BUTTON_A)) {
        damselChoiceOpen = 0;
        sliderRepeatTicks = 0;
        switch (game.damselSetting) {
            case 0:
                PlayAtListener("damsel_female.wav");
                break;
            case 1:
                PlayAtListener("damsel_male.wav");
                break;
            case kDogChoice:
                if (dogClicks >= kDogClicksForSecret) {
                    PlayAtListener("damsel_sloth.wav");
                } else {
                    PlayAtListener("damsel_dog.wav");
                    // The hundredth confirmed dog still barks and plays the secret sound as well.
                    // From then on the branch above runs, so the count stays at 100 and the secret
                    // sound is not repeated.
                    if (++dogClicks == kDogClicksForSecret) PlayAtListener("secret.wav");
                }
                break;
            default:
                PlayAtListener("menu_selection2.wav");
                break;
        }
    } else if (TakePress(BUTTON_B)) {
        damselChoiceOpen = 0;
        sliderRepeatTicks = 0;
        PlayAtListener("menu_ret.wav");
    }
}

// Only the resolution is changed in here; the other rows just show their current values.
void UserInterface::DrawGraphicsOptions() {
    const float s = ListRamp(helpPageAlpha);
    rowRepeatTicks = std::min(rowRepeatTicks + 1, kRowRepeatMax);
    TextRenderer* texts = Texts();
    if (texts) texts->AddTextShadowed(Text(L"IDS_GRAPHICS"), 0, 10.0f, 1.1f - s, 1.0f);

    constexpr float kBoxX[2] = {10.25f, 14.75f};
    for (int i = 0; i < 2; ++i) {
        DrawWidget(kWidgetSheet, 44, kBoxX[i], 3.5f, 3.5f, 0.8f, 1.0f);
        AddHotspot(HOTSPOT_RESOLUTION_BOX, ScreenLeft() + kBoxX[i], ScreenTop() - 3.5f, 0.8f, 3.5f, i);
    }
    AddText(L"x", 12.575f, 3.5f, false, 0.8f, 0);

    const int32_t row = graphicsMenu ? graphicsMenu->selected : 0;
    // Leaving the first row closes the choice but keeps the size picked so far.
    if (row != 0) resolutionChoiceOpen = 0;

    // Capped so that the index stays within the array of modes.
    const int32_t modes = std::min(RenderState::modeCount, kMaxDisplayModes);
    if (resolutionChoiceOpen) {
        constexpr float kArrowX[2] = {17.25f, 7.75f};  // right (value 0), left (value 1)
        for (int i = 0; i < 2; ++i) {
            const float wx = ScreenLeft() + kArrowX[i], wy = ScreenTop() - 3.5f;
            // The result is tested before use, as no hotspot may come back; the arrow is then
            // drawn at its plain size.
            MouseHotspot* h = AddHotspot(HOTSPOT_PAGE_ARROW, wx, wy, 1.0f, 1.0f, i);
            const bool hovered = h && CursorInside(*h);
            const float size = hovered ? 1.1f + pulse * 0.045f : 1.0f;
            DrawWidget(kWidgetSheet, 21, kArrowX[i], 3.5f, size, size, 1.0f, 1.0f, i == 1);
        }
        bool left = false, right = false;
        HorizontalPresses(left, right);
        // The test for at least one mode also protects the modulo below from dividing by zero.
        if ((left || right) && rowRepeatTicks > kRowRepeatReady && modes > 0) {
            const int32_t direction = left ? -1 : 1;
            int32_t index = std::clamp(displayModeIndex, 0, modes - 1);
            // Wraps at both ends: with 8 modes, left from 0 gives (0 - 1 + 8) % 8 = 7. The loop
            // that follows skips modes of the current width in a window, and its count of tries
            // ends it when all modes share one width.
            index = (index + direction + modes) % modes;
            // A window takes its height from its width, so one mode per width is enough.
            for (int tries = 0;
                 !fullscreen && tries < modes && RenderState::modes[index].width == chosenWidth; ++tries)
                index = (index + direction + modes) % modes;
            displayModeIndex = index;
            chosenWidth = RenderState::modes[index].width;
            chosenHeight = RenderState::modes[index].height;
            rowRepeatTicks = 0;
            PlayAtListener("menu_selection.wav");
        }
        if (TakePress(BUTTON_B)) {
            resolutionChoiceOpen = 0;
            PlayAtListener("menu_ret.wav");
        }
    }

    // Greys a value unless its row is selected, and skips a text that was not created. The row
    // numbers passed in must match the order of the graphics menu.
    auto value = [&](TextItem* item, int32_t itemRow) {
        if (item && row != itemRow) SetColour(item, 0.5f, 0.5f, 0.5f);
    };
    if (texts) {
        // A window's height counts whole sixteenths of the width: 1280 gives 80 * 9 = 720, and
        // 1366 gives 85 * 9 = 765, as the division comes first.
        const int32_t shownHeight = fullscreen ? chosenHeight : chosenWidth / 16 * 9;
        value(texts->AddInteger(chosenWidth, 10.25f, 3.5f, false, 0.8125f, 0), 0);
        value(texts->AddInteger(shownHeight, 14.75f, 3.5f, false, 0.8125f, 0), 0);
    }
    value(AddText(Text(fullscreen ? L"IDS_DEATHMATCH_ON" : L"IDS_DEATHMATCH_OFF"), 12.575f, 4.5f, false, 0.8f,
                  kFontHud),
          1);
    value(AddText(Text(proHud ? L"IDS_HUD_PRO" : L"IDS_HUD_STANDARD"), 12.575f, 6.5f, false, 0.8f, kFontHud),
          3);
    // Two and above read high, 1 reads low and the rest reads off.
    const wchar_t* effects = fullscreenEffects >= 2   ? L"IDS_HIGH"
                             : fullscreenEffects == 1 ? L"IDS_LOW"
                                                      : L"IDS_DEATHMATCH_OFF";
    value(AddText(Text(effects), 12.575f, 7.5f, false, 0.8f, kFontHud), 4);
    value(AddText(Text(dynamicShadows ? L"IDS_DEATHMATCH_ON" : L"IDS_DEATHMATCH_OFF"), 12.575f, 8.5f, false,
                  0.8f, kFontHud),
          5);

    // Compares the choice with the running configuration, which stores "windowed" where this page
    // stores "full screen", hence the test against 0. The height counts only in full screen: in a
    // window an equal width is enough, whatever height the chosen mode has.
    const bool inUse = chosenWidth == Config::screenWidth && (fullscreen != 0) == (Config::windowed == 0) &&
                       (!fullscreen || chosenHeight == Config::screenHeight);
    if (inUse)
        SetColour(AddText(Text(L"IDS_UPDATED"), 12.575f, 5.5f, false, 0.7f, kFontHud), 0.1f, 0.8f, 0.1f);

    std::wstring guide = Text(L"IDS_GUIDE_SELECT");
    guide += L"   ";
    guide += Text(L"IDS_GUIDE_BACK");
    RightAligned(AddText(guide.c_str(), 16.5f, 10.2f + s, false, 0.6f, 0));
}
