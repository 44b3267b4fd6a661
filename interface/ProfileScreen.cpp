// The player profile: the saved statistics on the two pages of the book (the
// totals of every run on the left, the last run with its level, score, killer
// and equipment on the right), with X to erase the save behind a dialog and B
// to go back to the menu the profile was opened from.
#include <algorithm>
#include <cwchar>
#include <string>

#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "game/DeathCause.h"
#include "game/EntityDraw.h"
#include "game/Game.h"
#include "interface/JournalEntries.h"
#include "interface/UserInterface.h"
#include "interface/UserInterfaceDraw.h"
#include "level/Level.h"

using namespace ui_draw;

namespace {

// DrawPlayerProfile borrows the shared icon sprite for the equipment row, and this is the sheet it
// must put back afterwards.
constexpr int32_t kItemsSheet = 7;  // items.png, the icon sprite's sheet at rest

// The journal picture of each equipment piece, in the save's order.
struct EquipmentIcon {
    int32_t frame;
    float raise;  // drawn this much higher
};
// Read with the same index as save.lastEquipment, so the order may not change on one side alone.
// If kEquipmentRecordBytes grew past the sixteen rows here, the extra pieces would silently get
// frame 0.
constexpr EquipmentIcon kEquipmentIcons[kEquipmentRecordBytes] = {
    {22, 0.0f}, {21, 0.0f}, {32, 0.0f}, {4, 0.0f},   {5, 0.0f},  {6, 0.0f},  {9, 0.0f},  {20, 0.0f},
    {7, 0.0f},  {3, 0.15f}, {8, 0.0f},  {13, 0.15f}, {33, 0.0f}, {26, 0.0f}, {29, 0.0f}, {28, 0.0f},
};

// Causes with a text of their own rather than their journal entry's name.
struct CauseText {
    int32_t cause;
    const wchar_t* key;
};
constexpr int32_t kSpikeBallType = 178;
// Searched before the journal tables, so a row here wins over a journal entry that covers the same
// cause.
constexpr CauseText kCauseTexts[] = {
    {CAUSE_KINGYAMA_HAND, L"IDS_JOURNAL_KINGYAMA"}, {CAUSE_SHOPKEEPER_SHOT, L"IDS_JOURNAL_SHOPKEEPER"},
    {CAUSE_SCEPTRE_SHOT, L"IDS_JOURNAL_SCEPTRE"},   {CAUSE_BLASTED, L"IDS_JOURNAL_FORCEFIELD"},
    {kSpikeBallType, L"IDS_JOURNAL_SPIKEBALL"},     {CAUSE_BRAINDAMAGE, L"IDS_GAMEOVER_BRAINDAMAGE"},
    {CAUSE_LONGFALL, L"IDS_GAMEOVER_LONGFALL"},     {CAUSE_EXPLOSION, L"IDS_GAMEOVER_BLOWNUP"},
    {CAUSE_CRUSHED, L"IDS_GAMEOVER_CRUSHED"},       {CAUSE_SHATTERED, L"IDS_GAMEOVER_SHATTERED"},
    {CAUSE_ABYSS, L"IDS_GAMEOVER_ABYSS"},           {CAUSE_OLDAGE, L"IDS_GAMEOVER_OLDAGE"},
    {CAUSE_SACRIFICED, L"IDS_GAMEOVER_SACRIFICED"},
};

// Monsters and traps whose journal name is not told as a killer: they kill
// only by accident or through something else.
constexpr int32_t kUnknownKillers[] = {1005, 1015, 1022, 1024, 1038, 1046,
                                       1050, 1102, 1106, 1107, 1108, 1109};

// The alignment is set after the text has been made, so Relayout must run again to apply it. Null
// comes back when no text item could be made.
TextItem* Label(const wchar_t* key, float x, float y, float size) {
    TextItem* item = AddText(Text(key), x, y, false, size, kFontKid);
    if (!item) return nullptr;
    item->rightAligned = 1;
    Relayout(item);
    SetColour(item, 0.0f, 0.0f, 0.0f);
    return item;
}

void Number(int32_t value, float x, float y) {
    if (TextRenderer* texts = Texts()) texts->AddInteger(value, x, y, true, 0.5f, kFontMain);
}

}  // namespace

// Turns a saved cause of death into a text key by trying, in order, the causes with their own
// text, the untold killers and the journal tables. A number that fits none of them still gets the
// unknown text, so an odd value in a save needs no check by the caller.
std::wstring KilledByTextKey(int32_t cause) {
    for (const CauseText& c : kCauseTexts)
        if (c.cause == cause) return c.key;
    // Has to come before the journal search: 1005, for example, must end here even if the monster
    // table has an entry for it.
    for (int32_t unknown : kUnknownKillers)
        if (unknown == cause) return L"IDS_GAMEOVER_UNKNOWN";
    const bool monster = cause >= kFirstMonsterCause && cause <= kLastJournalMonsterCause;
    const bool trap = cause >= kFirstTrapCause && cause <= kLastTrapCause;
    if (monster || trap) {
        // Trap causes are stored shifted by kTrapCauseOffset, which is taken off to get the
        // journal id. Monster causes are journal ids as they stand.
        const int32_t id = trap ? cause - kTrapCauseOffset : cause;
        for (const JournalEntryDef& def : JournalEntryTable(trap ? SECTION_TRAPS : SECTION_MONSTERS))
            if (def.id == id) return JournalNameKey(def);
    }
    return L"IDS_GAMEOVER_UNKNOWN";
}

// Runs in three phases told apart by the camera zoom. While zoom and zoomTarget differ, only the
// two prop layers are drawn. Once they meet at a target of zero or less, the text is added and X
// is read. B sets the target to 3, and when the zoom arrives there the screen hands over to
// nextState.
void UserInterface::DrawPlayerProfile() {
    if (!gGame) return;
    Game& game = *gGame;
    const SaveData& save = game.saveData;
    DrawLayer(LAYER_BOOK, false);
    DrawLayer(LAYER_PROFILE, false);
    const float zoom = gCamera ? gCamera->zoom : 0.0f;

    // An exact float comparison, so leaving depends on the camera landing on the very value B
    // stored. It comes before the text is added, so nothing is written after DeleteAll on the way
    // out.
    if (zoomTarget == zoom && zoomTarget > 0.0f) {
        game.state = nextState;
        game.subState = SUB_ENTER;
        if (TextRenderer* texts = Texts()) texts->DeleteAll();
        currentMenu = previousMenu;
        screenTicks = 0;
        // The next screen starts at -4 with a target of 0, which leaves it a zoom of its own to
        // run. Clearing the target also keeps this leaving branch from matching again.
        if (gCamera) gCamera->zoom = gCamera->savedZoom = -4.0f;
        zoomTarget = 0.0f;
        // Only the way to the main menu clears the level. A profile opened from the pause menu
        // returns to a run that still needs it.
        if (game.state == STATE_MAINMENU && game.level) game.level->Clear();
        if (game.textureManager) game.textureManager->UnloadGroup("PROFILE");
        return;
    }

    if (zoom == zoomTarget) {
        if (TextItem* title =
                AddText(Text(L"IDS_MAINMENU_PLAYERPROFILE"), 6.6f, 2.65f, false, 0.6f, kFontKid))
            SetColour(title, 0.0f, 0.0f, 0.0f);
        Label(L"IDS_PLAYERPROFILE_PLAYS", 6.9f, 3.7f, 0.4f);
        Label(L"IDS_PLAYERPROFILE_DEATHS", 6.9f, 4.35f, 0.4f);
        Label(L"IDS_PLAYERPROFILE_WINS", 6.9f, 5.0f, 0.4f);
        Number(save.plays, 7.2f, 3.7f);
        Number(save.deaths, 7.2f, 4.36f);
        // Special wins are wins too, and are also told apart.
        Number(save.wins + save.specialWins, 7.2f, 5.02f);
        if (save.specialWins > 0) {
            Label(L"IDS_PLAYERPROFILE_SPECIALWINS", 6.9f, 5.65f, 0.4f);
            Number(save.specialWins, 7.2f, 5.66f);
        }
        Label(L"IDS_PLAYERPROFILE_AVGSCORE", 6.35f, 7.0f, 0.4f);
        Label(L"IDS_PLAYERPROFILE_BESTSCORE", 6.35f, 7.65f, 0.4f);
        Number(save.averageScore, 7.0f, 7.0f);
        Number(save.bestScore, 7.0f, 7.65f);
        // Zero stands for no time recorded, and the whole row is then left out.
        if (save.bestTimeMs > 0) {
            Label(L"IDS_PLAYERPROFILE_BESTTIME", 6.35f, 8.3f, 0.4f);
            // 125430 ms is shown as 2 minutes, 5 seconds and 430 thousandths: 125430 / 60000 = 2,
            // 125 % 60 = 5 and 125430 % 1000 = 430. Minutes are not wrapped into hours.
            const int32_t ms = save.bestTimeMs;
            int32_t seconds = ms / 1000;
            if (seconds > 59) seconds %= 60;
            if (TextItem* time = Texts() ? Texts()->AddTime(ms / 60000, seconds, ms % 1000, 7.0f, 8.3f, 0.5f,
                                                            kFontMain, true)
                                         : nullptr) {
                time->leftAligned = 1;
                Relayout(time);
            }
        }

        if (TextItem* last =
                AddText(Text(L"IDS_PLAYERPROFILE_LASTGAMEPLAYED"), 13.4f, 5.675f, false, 0.5f, kFontKid))
            SetColour(last, 0.0f, 0.0f, 0.0f);
        Label(L"IDS_PLAYERPROFILE_LEVEL", 13.2f, 6.375f, 0.4f);
        Label(L"IDS_PLAYERPROFILE_SCORE", 13.2f, 7.025f, 0.4f);
        Label(L"IDS_GAMEOVER_KILLEDBY", 13.2f, 7.675f, 0.4f);
        // Before the first run the labels above stand alone, with no values beside them.
        if (save.plays > 0) {
            // Without the lower bound a stored level of 0 would be shown as 1-0.
            const int32_t level = std::max(1, save.lastLevel);
            // Four levels make an area. Level 7 gives area 6 / 4 + 1 = 2 and level 7 - 4 = 3,
            // shown as 2-3, while level 8 is still 2-4.
            const int32_t area = (level - 1) / 4 + 1;
            const std::wstring shown = std::to_wstring(area) + L"-" + std::to_wstring(level - 4 * (area - 1));
            AddText(shown.c_str(), 13.5f, 6.385f, true, 0.5f, kFontMain);
            Number(save.lastScore, 13.9f, 7.055f);
            const std::wstring key = KilledByTextKey(save.lastKilledBy);
            AddText(Text(key.c_str()), 13.5f, 7.725f, true, 0.4f, kFontMain);

            // The pieces are counted before any is drawn, because both the spacing and the start
            // of the centred row depend on the total.
            int32_t count = 0;
            for (uint8_t piece : save.lastEquipment) count += piece ? 1 : 0;
            if (count > 0 && itemIconSprite && game.textureManager) {
                const float c = static_cast<float>(count);
                // Up to six pieces stand 0.7 apart. From seven on the row tightens: 0.677 for
                // seven, and about 0.26 for all sixteen.
                const float d = std::min(0.7f, (13.0f - c + 0.4f * c) / 13.0f);
                // Centres the row on 13.43. Three pieces stand at 12.73, 13.43 and 14.13.
                float x = 13.43f - d * (c - 1.0f) / 2.0f;
                Entity& icon = *itemIconSprite;
                icon.texture = game.textureManager->FindById(kItemJournalSheet);
                icon.width = icon.height = 0.8f;
                for (int i = 0; i < kEquipmentRecordBytes; ++i) {
                    if (!save.lastEquipment[i]) continue;
                    icon.SetFrame(kEquipmentIcons[i].frame);
                    PlaceOnScreen(icon, x, 8.55f - kEquipmentIcons[i].raise);
                    DrawEntity(icon);
                    // Moves on only after a drawn piece, so missing equipment leaves no gap.
                    x += d;
                }
                // The sprite is shared, so its sheet and size must be put back or its next user
                // would draw from the journal sheet at 0.8.
                icon.texture = game.textureManager->FindById(kItemsSheet);
                icon.width = icon.height = 1.0f;
            }
        }

        // Only the player who controls the menu is heard. The index is checked because it is used
        // directly on the players array, and a null here simply turns the button off.
        PlayerInput* own = game.inputManager && game.menuPlayer >= 0 && game.menuPlayer < kInputPlayers
                               ? &game.inputManager->players[game.menuPlayer]
                               : nullptr;
        if (own && game.inputManager->WasPressed(BUTTON_X, *own)) {
            game.inputManager->Consume(BUTTON_X, *own);
            // Nothing is erased here; the screen only asks for the dialog. This sits inside the
            // block for a resting camera, so X does nothing during a zoom.
            game.pendingDialog = DIALOG_RESET_SAVE;
            PlayAtListener("menu_selection.wav");
        }
        std::wstring guide = Text(L"IDS_RESET_SAVE");
        guide += L"   ";
        guide += Text(L"IDS_GUIDE_BACK");
        if (TextItem* item = AddText(guide.c_str(), 18.5f, 10.2f, false, 0.6f, kFontMain)) {
            item->rightAligned = 1;
            Relayout(item);
        }
    }

    PlayerInput* own = game.inputManager && game.menuPlayer >= 0 && game.menuPlayer < kInputPlayers
                           ? &game.inputManager->players[game.menuPlayer]
                           : nullptr;
    // The test on the target stops a second B from restarting the exit. Unlike X, B also works
    // while the opening zoom is still running.
    if (zoomTarget != 3.0f && own && game.inputManager->WasPressed(BUTTON_B, *own)) {
        game.inputManager->Consume(BUTTON_B, *own);
        PlayAtListener("menu_ret.wav");
        // Decided now and kept in nextState, since the switch itself happens in a later call, once
        // the zoom has reached 3.
        nextState = previousMenu == pauseMenu ? STATE_PAUSED : STATE_MAINMENU;
        zoomTarget = 3.0f;
        fadeTarget = 1.0f;
        fadeStep = 0.2f;
    }
}
