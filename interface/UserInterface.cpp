#include "interface/UserInterface.h"

#include <cmath>
#include <cwchar>

#include "creatures/EntityPlayer.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/Device.h"
#include "engine/Random.h"
#include "engine/TextRenderer.h"
#include "game/EntityActive.h"
#include "game/Game.h"
#include "level/EntityBackground.h"
#include "level/Level.h"
#include "platform/Platform.h"

namespace {

void CopyText(wchar_t (&to)[kMessageLength], const wchar_t* text) {
    std::wcsncpy(to, text ? text : L"", kMessageLength - 1);
    to[kMessageLength - 1] = 0;
}

int32_t CurrentState() {
    return gGame ? gGame->state : -1;
}

bool StateIn(std::initializer_list<int32_t> states) {
    const int32_t state = CurrentState();
    for (int32_t s : states)
        if (s == state) return true;
    return false;
}

bool ShowsMessages() {
    return StateIn({STATE_PLAYING, STATE_LOADING, STATE_LOBBY, STATE_DEATHMATCH, STATE_TUTORIAL});
}

// Steps of the fade and zoom eases move toward a target without passing it.
float Approach(float value, float target, float step) {
    if (target > value) value = std::fmin(value + step, target);
    if (target < value) value = std::fmax(value - step, target);
    return value;
}

// Ends a text item at the text renderer's next update; the renderer then clears
// the interface's pointer to it.
void EndItem(TextItem* item) {
    if (item && gGame && gGame->textRenderer) gGame->textRenderer->Expire(item);
}

}  // namespace

bool IsGameplayState() {
    return StateIn({STATE_PLAYING, STATE_LEVEL_FADE_IN, STATE_LEVEL_FADE_OUT, STATE_TUNNEL, STATE_CHARSELECT,
                    STATE_ENDING_INSIDE, STATE_LOBBY, STATE_DEATHMATCH, STATE_TUTORIAL, STATE_GAMEOVER,
                    STATE_ENDING_TREASURE});
}

UserInterface::UserInterface()
    : fullscreen(Config::windowed ? 0 : 1),
      fullscreenEffects(Config::fullscreenEffects),
      dynamicShadows(Config::dynamicShadows),
      proHud(Config::proHud) {
    for (uint8_t& on : deathmatchItems) on = 1;
}

UserInterface::~UserInterface() {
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
    currentMenu = previousMenu = nullptr;
}

void UserInterface::BuildMenus() {
    FreeMenus();
    pauseMenu = new Menu();
    mainMenu = new Menu();
    playMenu = new Menu();
    helpMenu = new Menu();
    journalMenu = new Menu();
    remapMenu = new Menu();
    settingsMenu = new Menu();
    graphicsMenu = new Menu();
    mainMenu->alpha = 0.0f;
}

void UserInterface::BuildArenaMenus() {
    for (int g = 0; g < kArenaMenuCount; ++g) {
        delete arenaMenus[g];
        Menu* menu = arenaMenus[g] = new Menu();
        menu->boxWidth = 7;
        menu->x = 14.75f;
        menu->y = 5.85f;
        menu->drawFrame = 0;
        menu->drawTitle = 0;
        menu->centred = 1;
        if (g > 8) continue;
        for (int j = 0; j < kArenasPerGroup; ++j) {
            MenuItem* item = new MenuItem();
            if (gGame && gGame->level) {
                std::wcsncpy(item->text, gGame->level->arenaGroups[g].arenas[j].name, 127);
                item->text[127] = 0;
            }
            item->action = MENU_ARENA;
            item->value = 100 + 8 * g + j;
            item->enabled = g >= 6 || (g == 0 && j < 4);
            menu->AppendItem(item);
        }
    }
    UpdateArenaLocks();
}

void UserInterface::UpdateArenaLocks() {
    if (!gGame || !gGame->level) return;
    const SaveData& save = gGame->saveData;
    ArenaGroup* groups = gGame->level->arenaGroups;
    for (int g = 0; g < kArenaGroupSlots; ++g)
        for (ArenaDef& arena : groups[g].arenas) arena.enabled = 0;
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
                    open = save.deepestLevel > 16;
                    break;
                case 5:
                    open = j < 4 ? save.wormVisited == 1 : save.mothershipVisited == 1;
                    break;
                default:
                    open = save.bossesKilled[g - 6] == 1;
                    break;
            }
            MenuItem* item = menu ? menu->ItemAt(j) : nullptr;
            if (item) item->enabled = open;
            if (open) groups[g].arenas[j].enabled = 1;
            if (open && g >= 6) groups[g].enabled = 1;
        }
    }
}

void UserInterface::Update() {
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
        gGame->ambientLight[0] = gGame->ambientLight[1] = gGame->ambientLight[2] = 0.0f;
        previousMenu = nullptr;
        // The title sequence: a started countdown leads to the main menu at 50.
        if (titleCountdown > 0) --titleCountdown;
        if (titleCountdown == 50) {
            if (fadeOverlay) fadeOverlay->alpha = 1.0f;
            fadeTarget = 1.0f;
            gGame->state = STATE_TO_MAINMENU;
            screenTicks = 0;
            if (gCamera) gCamera->zoom = gCamera->savedZoom = 0.0f;
            zoomTarget = 0.0f;
        }
    } else {
        titleReveal = 2.0f;
        titleTicks = 0;
    }

    // An arena pack unlocked in play is announced once nothing else is shown.
    if (arenaUnlockNotice != -1 && CurrentState() == STATE_PLAYING && !notificationItem &&
        notificationText.empty()) {
        ShowNotification(gGame->GetString(L"IDS_ARENAS_UNLOCKED"), 2);
        arenaUnlockNotice = -1;
    }
}

void UserInterface::UpdateLayer(int32_t layer) {
    for (int i = 0; i < propCount; ++i) {
        auto* prop = static_cast<EntityBackground*>(props[i]);
        if (prop && prop->layer == layer) prop->Update();
    }
}

void UserInterface::SetPropPhaseByType(int32_t type, int32_t phase, int32_t slot) {
    for (int i = 0; i < propCount; ++i) {
        auto* prop = static_cast<EntityBackground*>(props[i]);
        if (!prop || prop->type != type) continue;
        if (slot != -99 && prop->slot != slot) continue;
        // A hidden name scroll keeps its phase.
        if (prop->layer == LAYER_NAME_SCROLL && prop->phase == 2) continue;
        prop->phase = phase;
    }
}

void UserInterface::UpdateShopPrompts() {
    if (!gGame) return;
    for (EntityPlayer* player : gGame->players) {
        if (!player || !player->heldItem) continue;
        EntityActive* item = player->heldItem;
        if (item->forSale) {
            if (item->priceBubble < 10) ++item->priceBubble;
        } else if (item->priceBubble > 0) {
            --item->priceBubble;
        }
    }
}

void UserInterface::ResetCharacterSelect() {
    for (int i = 0; i < 4; ++i) {
        charSlots[i] = CharSelectSlot{};
        if (gGame) {
            charSlots[i].character = gGame->saveData.chosenCharacters[i];
            gGame->players[i] = nullptr;
        }
    }
    if (gGame) gGame->ambientLight[0] = gGame->ambientLight[1] = gGame->ambientLight[2] = 0.0f;
    screenTicks = 0;
    if (gCamera) gCamera->zoom = gCamera->savedZoom = 5.0f;
    charSelectStarting = 0;
    zoomTarget = 0.0f;
}

bool UserInterface::AllPlayersReady() const {
    bool anyJoined = false;
    for (const CharSelectSlot& slot : charSlots) {
        if (!slot.joined) continue;
        anyJoined = true;
        if (!slot.ready) return false;
    }
    return anyJoined;
}

void UserInterface::ResetTitleSequence() {
    titleReveal = 2.0f;
    titleTicks = 0;
    titleCountdown = 0;
    titleTorchGlow = 0.0f;
    if (gGame) {
        gGame->ambientLight[0] = gGame->ambientLight[1] = gGame->ambientLight[2] = 1.0f;
        gGame->irisRadius = kIrisOpen;
    }
    if (gCamera) gCamera->x = gCamera->y = 0.0f;
}

void UserInterface::ResetPageCursor() {
    if (currentMenu) currentMenu->selected = 0;
}

void UserInterface::DrawAttractScreens() {
    if (!RenderState::drawEnabled) ++undrawnFrames;
}

void UserInterface::DrawWorldButtonPrompts() {
    // The sign prompts come with the interface's button glyphs.
}

void UserInterface::DrawOverlay() {
    ++screenTicks;
}

void UserInterface::EaseCameraZoom() {
    if (!gCamera) return;
    float z = gCamera->zoom;
    const float t = zoomTarget;
    if (t > z) z = z + std::fabs(z) * 0.05f + 0.01f;
    if (t < z) z = z - (std::fabs(z) * 0.05f + 0.01f);
    if (std::fabs(z - t) < 0.01f) z = t;
    gCamera->zoom = gCamera->savedZoom = z;
}

void UserInterface::EaseFadeOverlay() {
    if (!fadeOverlay) return;
    if (gCamera) {
        fadeOverlay->x = gCamera->x;
        fadeOverlay->y = gCamera->y;
    }
    fadeOverlay->alpha = Approach(fadeOverlay->alpha, fadeTarget, fadeStep);
    if (AppState::quitRequested) fadeOverlay->alpha = 1.0f;
}

void UserInterface::DrawLayer(int32_t layer, bool /*parallax*/) {
    if (gGame && gCamera) {
        if (zoomTarget != gCamera->zoom && mainMenu) mainMenu->alpha = -0.1f;
        // The main menu leaves by zooming out to a negative target.
        if (gGame->state == STATE_MAINMENU && gCamera->zoom == zoomTarget && zoomTarget < 0.0f) {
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

void UserInterface::DrawMouseCursor() {
    if (displayResetPending || cursorIdleTicks >= 400) return;
    if (IsGameplayState()) cursorIdleTicks += 2;
}

void UserInterface::DrawBrightnessOverlay(bool /*apply*/) {}

int32_t UserInterface::ButtonGlyphFrame(wchar_t c) {
    struct Glyph {
        wchar_t character;
        int32_t frame;
    };
    static constexpr Glyph kGlyphs[] = {
        {L'A', 3}, {L'B', 4},  {L'X', 11}, {L'Y', 12}, {L'{', 6},  {L'}', 7},  {L'[', 14}, {L']', 15},
        {L'=', 5}, {L'-', 13}, {L'<', 91}, {L'>', 92}, {L'L', 20}, {L'$', 22}, {L'Q', 23}, {L'K', 74}};
    for (const Glyph& g : kGlyphs)
        if (g.character == c) return g.frame;
    return 0;
}

void UserInterface::ShowMessage(const wchar_t* text) {
    if (!ShowsMessages()) return;
    EndItem(messageItem1);
    EndItem(messageItem2);
    messageLine2[0] = 0;
    CopyText(messageLine1, text);
}

void UserInterface::SetMessageLine2(const wchar_t* text) {
    if (ShowsMessages()) CopyText(messageLine2, text);
}

void UserInterface::ShowNotification(const wchar_t* text, int32_t kind) {
    if (!StateIn({STATE_PLAYING, STATE_ENDING_INSIDE, STATE_LOBBY, STATE_DEATHMATCH, STATE_TUTORIAL})) return;
    EndItem(notificationItem);
    notificationText.assign(text ? text : L"");
    if (notificationText.size() > kMessageLength - 1) notificationText.resize(kMessageLength - 1);
    notificationKind = kind;
}

void UserInterface::ShowTopNotification(const wchar_t* text) {
    if (!StateIn({STATE_PLAYING, STATE_LOBBY, STATE_DEATHMATCH, STATE_TUTORIAL})) return;
    EndItem(topNotificationItem);
    CopyText(topNotificationText, text);
}

void UserInterface::ClearMessages() {
    messageLine1[0] = messageLine2[0] = 0;
    notificationText.clear();
    EndItem(notificationItem);
    EndItem(topNotificationItem);
}

void UserInterface::ExpirePopups() {
    for (TextItem* item : {messageItem1, messageItem2, notificationItem, topNotificationItem}) EndItem(item);
    if (messageBox) {
        messageBox->alpha = 0.0f;
        static_cast<EntityBackground*>(messageBox)->phase = 2;
    }
}

void UserInterface::ShowSavingIndicator(bool show) {
    savingIndicator = show ? 1 : 0;
    SetPropPhaseByType(427, show ? 1 : 0, 0);
    UpdateLayer(LAYER_SAVING);
}

bool UserInterface::IsJournalBookTurning() const {
    return journalBook && journalBook->turning;
}

void UserInterface::UpdateMouseHover() {
    if (!platform::IsInstalled() || !gCamera) return;
    platform::Window& window = platform::Current().GetWindow();
    int width = 0, height = 0, cx = 0, cy = 0;
    window.GetClientSize(width, height);
    window.GetCursorPosition(cx, cy);
    if (width <= 0 || height <= 0) return;
    // Screen units of the 20 x 11.25 view, then world units around the camera.
    const float sx = static_cast<float>(cx) * 20.0f / static_cast<float>(width);
    const float sy = static_cast<float>(cy) * 11.25f / static_cast<float>(height);
    if (std::fabs(sx - lastMouseX) > 0.1f || std::fabs(sy - lastMouseY) > 0.1f) {
        lastMouseX = sx;
        lastMouseY = sy;
        cursorIdleTicks = 0;
    }
    mouseX = gCamera->x - 10.0f + sx;
    mouseY = gCamera->y + 5.625f - sy;
    hovering = 0;
    for (int i = 0; i < hotspotCount; ++i) {
        MouseHotspot* h = hotspots[i];
        if (std::fabs(mouseX - h->x) <= h->width * 0.5f && std::fabs(mouseY - h->y) <= h->height * 0.5f) {
            hoveredHotspot = h;
            hovering = 1;
            if (h->value >= 0 && currentMenu) currentMenu->selected = h->value;
        }
    }
}

void UserInterface::HandleMouseClicks() {}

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

MouseHotspot* UserInterface::AddHotspot(float x, float y, float width, float height, int32_t value,
                                        int32_t kind) {
    if (hotspotCount >= kMaxHotspots) return nullptr;
    MouseHotspot* h = new MouseHotspot{x, y, width, height, value, kind};
    hotspots[hotspotCount++] = h;
    return h;
}

void UserInterface::HoverTest(MouseHotspot* h) {
    if (!h) return;
    if (std::fabs(mouseX - h->x) > h->width * 0.5f || std::fabs(mouseY - h->y) > h->height * 0.5f) return;
    testedHotspot = h;
    if (h->value >= 0 && h->kind != 102 && h->kind != 103 && h->kind != 112 && currentMenu)
        currentMenu->selected = h->value;
}
