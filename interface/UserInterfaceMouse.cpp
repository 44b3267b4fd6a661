// The mouse: the screens register the rectangles that can be clicked while
// they draw (at most 32 a frame); in the next step, after the devices are
// polled, the input manager runs the hover test, the clicks and the clearing
// of the hotspots. A click becomes a press of a virtual button of the menu
// player, so the menus see it as a new press in the following step.
#include <algorithm>
#include <cmath>
#include <cwchar>

#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/SoundSystem.h"
#include "engine/TextRenderer.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "interface/UserInterfaceDraw.h"
#include "platform/Platform.h"

using namespace ui_draw;

namespace {

// This bit of a button byte is set while that button is held; HandleMouseClicks tests it for both
// buttons.
constexpr uint8_t kMouseButtonDown = 0x80;
constexpr int32_t kDogDamsel = 2;
constexpr int32_t kDogClicksForSecret = 100;
// Rows of the current menu that a click on a damsel or a language selects again once its choice
// list has closed.
constexpr int32_t kDamselRow = 4;
constexpr int32_t kLanguageRow = 3;

// Null without a game or input manager, or when menuPlayer lies outside 0 to kInputPlayers - 1, so
// callers test the result before they use it.
PlayerInput* MenuInput() {
    if (!gGame || !gGame->inputManager) return nullptr;
    const int32_t p = gGame->menuPlayer;
    return p >= 0 && p < kInputPlayers ? &gGame->inputManager->players[p] : nullptr;
}

// A non-null input already proves that gGame and its input manager exist, so they are not tested
// again here.
void PressForMenuPlayer(int32_t button) {
    PlayerInput* input = MenuInput();
    if (input) gGame->inputManager->SetDown(button, *input);
}

void SetMenuStick(int32_t x) {
    if (PlayerInput* input = MenuInput()) input->stickX = x;
}

// The glyph characters that a click presses a button for.
struct GlyphButton {
    wchar_t character;
    int32_t button;
};
constexpr GlyphButton kGlyphButtons[] = {
    {L'-', BUTTON_BACK}, {L'<', BUTTON_LEFT}, {L'=', BUTTON_START}, {L'>', BUTTON_RIGHT},
    {L'A', BUTTON_A},    {L'B', BUTTON_B},    {L'X', BUTTON_X},     {L'Y', BUTTON_Y},
    {L'[', BUTTON_LT},   {L']', BUTTON_RT},   {L'{', BUTTON_LB},    {L'}', BUTTON_RB},
};

// First and last laid-out character of an item's text (skipped records have no character).
bool TextSpan(const TextItem& item, int& first, int& last) {
    // The scan covers the text up to its terminator, so a shortened copy of an item gives the span
    // of the shortened part.
    const int length = static_cast<int>(std::wcslen(item.text));
    first = -1;
    last = -1;
    for (int i = 0; i < length; ++i) {
        // An '@' counts even when its glyph record has no character, so a span can begin or end on
        // a button marker.
        if (!item.glyphs[i].character && item.text[i] != L'@') continue;
        if (first < 0) first = i;
        last = i;
    }
    // False for an empty text or one with nothing laid out; first and last are then -1 and must
    // not be used as indices.
    return first >= 0;
}

}  // namespace

int32_t GlyphToButtonIndex(wchar_t character) {
    for (const GlyphButton& g : kGlyphButtons)
        if (g.character == character) return g.button;
    return -1;
}

// x and y are the centre of the rectangle and the edges count as inside: centre 10 with width 2
// accepts mouseX from 9 to 11. Both sides are in world units.
bool UserInterface::CursorInside(const MouseHotspot& h) const {
    return mouseY >= h.y - h.height / 2.0f && mouseY <= h.y + h.height / 2.0f &&
           mouseX >= h.x - h.width / 2.0f && mouseX <= h.x + h.width / 2.0f;
}

// Takes the centre in world units, and height comes before width. The hotspot belongs to the
// hotspots array and lives until ClearHotspots, so callers may keep the pointer no longer than
// that. Null means nothing was registered.
MouseHotspot* UserInterface::AddHotspot(int32_t kind, float x, float y, float height, float width,
                                        int32_t value) {
    // Gameplay states register nothing, with one exception: a BUTTON_B hotspot on the character
    // select screen.
    if (IsGameplayState() && !(kind == BUTTON_B && CurrentState() == STATE_CHARSELECT)) return nullptr;
    if (hotspotCount >= kMaxHotspots) return nullptr;
    auto* h = new MouseHotspot();
    h->x = x;
    h->y = y;
    h->height = height;
    h->width = width;
    h->value = value;
    h->kind = kind;
    hotspots[hotspotCount++] = h;
    return h;
}

// Measures the laid-out text and registers a rectangle around it. The argument order differs from
// AddHotspot: here value comes before kind.
MouseHotspot* UserInterface::AddGlyphHotspot(const TextItem* item, int32_t value, int32_t kind) {
    if (!item) return nullptr;
    int first = 0, last = 0;
    if (!TextSpan(*item, first, last)) return nullptr;
    const GlyphQuad& a = item->glyphs[first];
    const GlyphQuad& b = item->glyphs[last];
    // A glyph's x is its left edge, so the right end of the span needs the last glyph's scaled
    // width added.
    float right = b.x + b.size * b.width;
    const int length = static_cast<int>(std::wcslen(item->text));
    // Applies to a text whose last two characters are '@' and a known button character, shown to a
    // player whose device is not a pad.
    if (length >= 2 && item->text[length - 2] == L'@' && ::GlyphToButton(item->text[length - 1], -1) >= 0 &&
        gGame && gGame->inputManager && item->playerIndex >= 0 && item->playerIndex < kInputPlayers &&
        gGame->inputManager->players[item->playerIndex].deviceKind != DEVICE_PAD && gGame->textRenderer) {
        // A keyboard player's glyph is a key name: the span ends where it does.
        TextItem copy = *item;
        // The measuring call takes a writable item, so it gets a copy and the caller's const item
        // stays untouched.
        const float capWidth = gGame->textRenderer->MeasureButtonIcon(
            ::GlyphToButton(item->text[length - 1], -1), length - 1, &copy, false, nullptr);
        right = item->glyphs[length - 1].x + capWidth;
    }
    const float left = a.x;
    const float centreX = (left + right) / 2.0f;
    const float centreY = a.y + item->size * 0.5f;
    // Text positions run down from the top left of the screen while world y runs up, hence plus
    // for x and minus for y. With the camera at 0, 0 a centre of 10, 7.3 becomes 0, -1.675.
    return AddHotspot(kind, ScreenLeft() + centreX, ScreenTop() - centreY, 0.75f * item->size,
                      std::fabs(right - left), value);
}

// Makes one hotspot for each of the first count segments and tests it against the cursor at once.
// "@A Yes @B No" splits at 0 and 7 into "@A Yes " and "@B No". Text before the first '@' is a
// segment too and uses up one of count.
void UserInterface::AddTextGlyphHotspots(TextItem* item, int32_t count) {
    if (!item) return;
    const int length = static_cast<int>(std::wcslen(item->text));
    // Segments start at each '@' and run to the next one; the first from the start.
    int starts[kTextItemCapacity];
    int segments = 0;
    starts[segments++] = 0;
    // Starts at 1 because index 0 is already a start; a leading '@' would otherwise add an empty
    // segment.
    for (int i = 1; i < length; ++i)
        if (item->text[i] == L'@') starts[segments++] = i;
    auto* copy = new TextItem();
    for (int s = 0; s < segments && s < count; ++s) {
        const int begin = starts[s];
        const int end = s + 1 < segments ? starts[s + 1] : length;
        *copy = *item;
        // The segment moves to the front of the copy, where TextSpan begins its scan. The glyph
        // positions are kept, so the hotspot still lies where the segment is drawn.
        for (int i = 0; i < end - begin; ++i) {
            copy->text[i] = item->text[begin + i];
            copy->glyphs[i] = item->glyphs[begin + i];
        }
        // Cuts off the rest of the full text, which the copy still holds behind the segment.
        copy->text[end - begin] = 0;
        // Stays -1 when the segment has no '@' or an unknown character behind it. Such a segment
        // can still be highlighted.
        int32_t kind = -1;
        for (int i = begin; i + 1 < end; ++i)
            if (item->text[i] == L'@') {
                kind = GlyphToButtonIndex(item->text[i + 1]);
                break;
            }
        // The value -1 keeps the hover from moving the menu selection and makes a click use kind
        // instead of pressing A.
        MouseHotspot* h = AddGlyphHotspot(copy, -1, kind);
        if (!h) continue;
        HoverTest(h);
        // HoverTest leaves testedHotspot alone when the cursor is outside, so it may still point
        // to an earlier hotspot; only equality with h means this one was hit.
        if (testedHotspot != h) continue;
        // The segment under the cursor is highlighted in the drawn item.
        const float size = item->size + 0.1f + 0.015f * pulse;
        int first = 0, last = 0;
        if (!TextSpan(*copy, first, last)) continue;
        const float centre = (copy->glyphs[first].x + copy->glyphs[last].x) / 2.0f;
        for (int i = begin; i < end; ++i) {
            GlyphQuad& g = item->glyphs[i];
            // Spreads the glyphs around the segment's centre by the growth in size: from 0.6 to
            // 0.7, a glyph 1.2 left of the centre moves to 1.4 left. It needs the old size, so it
            // must run before g.size is overwritten; a size of zero would divide by zero.
            if (g.size != 0.0f) g.x = centre + (size / g.size) * (g.x - centre);
            g.size = size;
            g.colour[0] = 1.0f;
            g.colour[1] = 0.82f;
            g.colour[2] = 0.0f;
        }
    }
    delete copy;
}

// Uses the cursor position that UpdateMouseHover stored last. The excluded kinds carry a rules row
// or an arrow direction in value, which must not become the selected menu row.
void UserInterface::HoverTest(MouseHotspot* h) {
    if (!h || !CursorInside(*h)) return;
    if (h->value >= 0 && h->kind != HOTSPOT_RULES_ROW && h->kind != HOTSPOT_ARROW &&
        h->kind != HOTSPOT_PAGE_ARROW && currentMenu)
        currentMenu->selected = h->value;
    testedHotspot = h;
}

void UserInterface::UpdateMouseHover() {
    if (!gCamera) return;
    int32_t mx = 0, my = 0;
    GetMousePosition(mx, my);
    // 64 mouse units make one world unit, so a mouse x of 640 is 10 units, the middle of the view.
    const float sx = static_cast<float>(mx) / 64.0f;
    const float sy = static_cast<float>(my) / 64.0f;
    bool moved = false;
    // The distance is taken from the last accepted position, so slow movement adds up until it
    // counts. A resting mouse stays below 0.1 and does not pull the selection back from another
    // device.
    if (std::fabs(sx - lastMouseX) > 0.1f || std::fabs(sy - lastMouseY) > 0.1f) {
        lastMouseX = sx;
        lastMouseY = sy;
        cursorIdleTicks = 0;
        moved = true;
    }
    // Recomputed even for a still mouse, because the camera may have moved under it. The y axis
    // flips, as mouse y grows downwards.
    mouseX = gCamera->x - 10.0f + sx;
    mouseY = gCamera->y + 5.625f - sy;
    // The loop does not stop at a hit, so where hotspots overlap the one registered last becomes
    // hoveredHotspot.
    for (int i = 0; i < hotspotCount; ++i) {
        MouseHotspot* h = hotspots[i];
        if (!CursorInside(*h)) continue;
        hovering = 1;
        hoveredHotspot = h;
        // A still cursor keeps its hotspot clickable, but only a moving one changes the selections
        // below.
        if (!moved) continue;
        switch (h->kind) {
            case HOTSPOT_RULES_ROW:
                rulesRow = h->value;
                break;
            case HOTSPOT_ITEM_CELL:
                itemToggleCursor = h->value;
                break;
            case HOTSPOT_KEY_ROW:
                // The row follows the mouse only while the key list is armed and no capture is
                // running, so a capture keeps its row.
                if (!keyCaptureActive && keyCaptureArmed) keyCaptureRow = h->value;
                break;
            case HOTSPOT_INVERT_RUN:
                // The value -99 marks the invert-run entry, which is not one of the key rows; the
                // click handler sets the same value.
                if (!keyCaptureActive && keyCaptureArmed) keyCaptureRow = -99;
                break;
            case 0:
                if (h->value >= 0 && currentMenu) currentMenu->selected = h->value;
                break;
            case HOTSPOT_LANGUAGE:
                // The comparison makes the sound play once per change instead of on each movement
                // over the same language. The strings are not reloaded until the click.
                if (CurrentState() == STATE_LANGUAGE_SELECT && gGame && h->value != gGame->language) {
                    gGame->language = gGame->confirmedLanguage = h->value;
                    PlayAtListener("menu_hor_r.wav");
                }
                break;
            default:
                break;
        }
    }
}

// Needs the hover result of the same step and must run before ClearHotspots, since it reads
// hoveredHotspot. A click on a hotspot comes first, then a running slider drag, then a click
// anywhere on the title screen.
void UserInterface::HandleMouseClicks() {
    if (!gGame || !gGame->inputManager) return;
    Game& game = *gGame;
    const platform::MouseState& mouse = game.inputManager->mouseState;
    const uint8_t left = (mouse.buttons[0] & kMouseButtonDown) ? 1 : 0;
    const uint8_t right = (mouse.buttons[1] & kMouseButtonDown) ? 1 : 0;
    // True only in the step where the button goes down; holding it does not repeat the click.
    const bool click = left && !prevLeftButton;

    if (click && hovering && hoveredHotspot) {
        MouseHotspot& h = *hoveredHotspot;
        switch (h.kind) {
            case HOTSPOT_DAMSEL:
                game.damselSetting = h.value;
                damselChoiceOpen = 0;
                activeSlider = nullptr;
                if (currentMenu) currentMenu->selected = kDamselRow;
                if (h.value == 0) {
                    PlayAtListener("damsel_female.wav");
                } else if (h.value == 1) {
                    PlayAtListener("damsel_male.wav");
                } else if (h.value == kDogDamsel) {
                    // The 100th click plays the dog and the secret sound together; from the 101st
                    // on the sloth sound replaces the dog.
                    ++dogClicks;
                    // Enough fondness for the dog turns it into another animal.
                    PlayAtListener(dogClicks > kDogClicksForSecret ? "damsel_sloth.wav" : "damsel_dog.wav");
                    if (dogClicks == kDogClicksForSecret) PlayAtListener("secret.wav");
                } else {
                    PlayAtListener("menu_selection2.wav");
                }
                break;
            case HOTSPOT_LANGUAGE:
                game.language = h.value;
                languageChoiceOpen = 0;
                activeSlider = nullptr;
                if (currentMenu) currentMenu->selected = kLanguageRow;
                // The selection screen also confirms the language; elsewhere the click changes
                // game.language alone.
                if (game.state == STATE_LANGUAGE_SELECT) {
                    game.confirmedLanguage = h.value;
                    PlayAtListener("menu_selection.wav");
                } else {
                    PlayAtListener("menu_selection2.wav");
                }
                // The new language is already set when the strings load, and the texts are rebuilt
                // after that.
                game.LoadStrings();
                RebuildTexts();
                break;
            case HOTSPOT_KEY_ROW:
                // The first click on a key row only arms the list and picks the row; a click while
                // armed starts the capture.
                if (keyCaptureArmed) keyCaptureActive = 1;
                keyCaptureArmed = 1;
                keyCaptureRow = h.value;
                break;
            case HOTSPOT_INVERT_RUN:
                // remapPlayer indexes the saved settings, so it is range-checked before the flag
                // is toggled.
                if (remapPlayer >= 0 && remapPlayer < kMaxPlayers) {
                    int32_t& invert = game.saveData.invertRun[remapPlayer];
                    invert = invert ? 0 : 1;
                }
                keyCaptureArmed = 1;
                keyCaptureRow = -99;
                break;
            case HOTSPOT_REMAP_ROW:
                remapPlayer = h.value;
                // Another player's keys start unarmed at row 0, with any running capture dropped.
                keyCaptureArmed = 0;
                keyCaptureRow = 0;
                keyCaptureActive = 0;
                break;
            case HOTSPOT_REMAP_ARROW:
                // Value 0 pushes the stick right and other values push it left, as for the other
                // arrows.
                SetMenuStick(h.value == 0 ? kStickRange : -kStickRange);
                keyCaptureArmed = 0;
                keyCaptureRow = 0;
                keyCaptureActive = 0;
                break;
            case HOTSPOT_ARROW:
            case HOTSPOT_PAGE_ARROW:
                SetMenuStick(h.value == 0 ? kStickRange : -kStickRange);
                break;
            case HOTSPOT_ITEM_CELL:
                PressForMenuPlayer(BUTTON_A);
                break;
            case HOTSPOT_SLIDER:
                sliderDragging = 1;
                // The value serves both as index into sliders and as menu row. The drag itself
                // starts in the next step, in the branch for a held button.
                if (h.value >= 0 && h.value < kSliderCount) {
                    activeSlider = sliders[h.value];
                    if (activeSlider) activeSlider->dragging = 1;
                }
                if (currentMenu) currentMenu->selected = h.value;
                break;
            default:
                if (h.value >= 0) {
                    PressForMenuPlayer(BUTTON_A);
                } else if (h.kind == HOTSPOT_STICK_LEFT) {
                    SetMenuStick(-kStickRange);
                } else if (h.kind == HOTSPOT_STICK_RIGHT) {
                    SetMenuStick(kStickRange);
                } else if (h.kind >= 0 && h.kind < kVirtualButtonCount) {
                    // A glyph that names no button (kind -1) presses nothing.
                    PressForMenuPlayer(h.kind);
                }
                // The press may change the screen, so the hover is dropped. Zeroing the last
                // position makes the next hover update count as a movement, unless the cursor is
                // near the top left corner, so what then lies under the cursor gets selected.
                hoveredHotspot = nullptr;
                hovering = 0;
                lastMouseX = lastMouseY = 0.0f;
                break;
        }
    } else if (sliderDragging) {
        // Dragging does not depend on the hover, so the cursor may leave the slider; only
        // releasing the button ends it.
        if (!left && prevLeftButton) {
            sliderDragging = 0;
            if (activeSlider) activeSlider->dragging = 0;
            activeSlider = nullptr;
        } else if (left && activeSlider) {
            MenuSlider& slider = *activeSlider;
            const float range = static_cast<float>(slider.max - slider.min);
            // The track starts at world x 10 and is 6 units wide: with a range of 0 to 100, mouseX
            // 13 gives 50.
            int32_t v =
                static_cast<int32_t>(range * (mouseX - 10.0f) / 6.0f + static_cast<float>(slider.min));
            const float step = 0.04f * range;
            // Values snap towards zero to multiples of 4 percent of the range, so 50 becomes 48
            // with a step of 4. An empty range has step 0 and skips the division.
            if (step > 0.0f)
                v = static_cast<int32_t>(step * static_cast<float>(static_cast<int32_t>(v / step)));
            // A cursor beyond either end of the track gives a value outside the range, so it is
            // limited after snapping.
            v = std::clamp(v, slider.min, slider.max);
            slider.value = v;
            SoundSystem* sound = game.soundSystem;
            // The slider's place in the array decides its setting: 0 effects, 1 music, 2
            // brightness. The save keeps the whole number while the live setting takes a fraction,
            // 48 becoming 0.48.
            if (&slider == sliders[0]) {
                if (sound) sound->sfxVolume = static_cast<float>(v) / 100.0f;
                game.saveData.sfxVolume = v;
            } else if (&slider == sliders[1]) {
                if (sound) {
                    sound->musicVolume = static_cast<float>(v) / 100.0f;
                    sound->SetCurrentMusicLevel(sound->musicVolume);
                }
                game.saveData.musicVolume = v;
            } else if (&slider == sliders[2]) {
                brightness = static_cast<float>(v) / 100.0f;
                game.saveData.brightness = v;
            }
        }
    } else if (click && game.state == STATE_TITLE) {
        PressForMenuPlayer(BUTTON_A);
    }
    // Independent of the left button's branches, so a right click presses B even during a slider
    // drag.
    if (!IsGameplayState() && right && !prevRightButton) PressForMenuPlayer(BUTTON_B);
    // Stored last, because the tests above compare against the previous step.
    prevLeftButton = left;
    prevRightButton = right;
}

// Frees what AddHotspot allocated and resets the pointers into it, which would otherwise dangle.
// Slider drag state is left alone, so a drag continues although the hotspot that started it is
// gone.
void UserInterface::ClearHotspots() {
    for (int i = 0; i < hotspotCount; ++i) {
        delete hotspots[i];
        hotspots[i] = nullptr;
    }
    hotspotCount = 0;
    hovering = 0;
    hoveredHotspot = nullptr;
    testedHotspot = nullptr;
}
