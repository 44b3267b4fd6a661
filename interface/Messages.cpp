// The four ways gameplay tells the players things: the two-line message at the
// bottom with its sliding box, the notification at the left, the top
// notification and the hint box of a sign. The calls only store a text (each in
// the states that accept it); the overlay turns a stored text into a text item
// in its next frame. Also the '@' button icons inside any text, and the key
// prompts drawn over the tutorial's signs for a keyboard player.
#include <cmath>
#include <cwchar>

#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "game/EntityDraw.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "interface/UserInterfaceDraw.h"
#include "level/EntityBackground.h"
#include "level/Level.h"
#include "level/PropTypes.h"

using namespace ui_draw;

namespace {

constexpr int32_t kMessageLifetime = 200;
constexpr float kPromptReachSquared = 196.0f;

bool AcceptsMessages() {
    return StateIn({STATE_PLAYING, STATE_LOADING, STATE_LOBBY, STATE_DEATHMATCH, STATE_TUTORIAL});
}

// Ends an item at the text renderer's next update (its exit animation may
// still play); the renderer then clears the interface's pointer to it.
void EndItem(TextItem* item) {
    if (TextRenderer* texts = Texts()) texts->Expire(item);
}

// As EndItem, without the exit animation.
void EndItemAtOnce(TextItem* item) {
    TextRenderer* texts = Texts();
    if (!texts || !item || !texts->Contains(item)) return;
    texts->Expire(item);
    item->animated = 0;
}

TextItem* AddPopup(const wchar_t* text, float x, float y, bool leftAligned, float size) {
    TextItem* item = AddText(text, x, y, leftAligned, size, 0);
    if (!item) return nullptr;
    item->lifetime = kMessageLifetime;
    Texts()->StartSlideIn(item, 3.0f, 1.0f);
    return Texts()->Contains(item) ? item : nullptr;
}

// The icon frame of the pad button a game action is mapped onto.
int32_t PadButtonFrame(int32_t padButton) {
    static constexpr int32_t kFrames[kPadButtonCount] = {3, 4, 11, 12, 6, 7, 14, 15};
    return padButton >= 0 && padButton < kPadButtonCount ? kFrames[padButton] : 0;
}

}  // namespace

void UserInterface::ShowMessage(const wchar_t* text) {
    if (!AcceptsMessages()) return;
    EndItem(messageItem1);
    EndItem(messageItem2);
    messageLine2[0] = 0;
    CopyText(messageLine1, text);
}

void UserInterface::ShowMessageWhenShown(const wchar_t* text) {
    if (AcceptsMessages()) {
        ShowMessage(text);
        heldMessage[0] = 0;
    } else {
        CopyText(heldMessage, text);
    }
}

void UserInterface::SetMessageLine2(const wchar_t* text) {
    if (AcceptsMessages()) CopyText(messageLine2, text);
}

void UserInterface::ShowNotification(const wchar_t* text, int32_t kind) {
    if (!StateIn({STATE_PLAYING, STATE_ENDING_INSIDE, STATE_LOBBY, STATE_DEATHMATCH, STATE_TUTORIAL})) return;
    // The old item leaves, but no longer as the notification: the renderer
    // empties the notification text when it deletes that item, which would
    // lose the new text stored here.
    EndItem(notificationItem);
    notificationItem = nullptr;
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
    ShowMessage(L"");
    if (AcceptsMessages()) messageLine2[0] = 0;
    EndItem(notificationItem);
    EndItem(topNotificationItem);
}

void UserInterface::ExpirePopups() {
    for (TextItem* item : {messageItem1, messageItem2, notificationItem, topNotificationItem})
        EndItemAtOnce(item);
    if (messageBox) {
        messageBox->alpha = 0.0f;
        static_cast<EntityBackground*>(messageBox)->phase = 2;
    }
}

void UserInterface::SetHint(const wchar_t* text) {
    SetHintStyled(text, 0, 0);
}

void UserInterface::SetHintStyled(const wchar_t* text, int32_t font, int32_t frameStyle) {
    CopyText(hintText, text);
    if (!hintText[0]) return;  // the box fades out at the size it had
    if (TextRenderer* texts = Texts()) hintHeight = texts->MeasureWrapped(0, hintText);
    hintFont = font;
    hintFrameStyle = frameStyle;
}

void UserInterface::DrawHint() {
    TextItem* item = AddWrapped(hintText, 6.0f, 4.5f, true, 8.0f, 0.6f, hintFont);
    if (item) {
        if (hintFont == kFontKid) SetColour(item, 0.0f, 0.0f, 0.0f);
        if (hintAlpha < 1.0f) SetTextAlpha(item, 0.0f);  // the text shows once the box has grown
        const int length = static_cast<int>(std::wcslen(item->text));
        if (hintText[0] && length > 0) {
            // The block is centred on y 4.5 by its laid-out height, measured
            // between the lines of its first and last characters: a glyph's y
            // holds its font offset and an '@' icon's does not, so a one-line
            // hint ending in an icon would measure below zero.
            int first = 0, last = length - 1;  // skipped spaces and '*' breaks hold no line
            while (first < last && !item->glyphs[first].character) ++first;
            while (last > first && !item->glyphs[last].character) --last;
            hintHeight = item->glyphs[last].lineY - item->glyphs[first].lineY;
            for (int i = 0; i < length; ++i) {
                item->glyphs[i].y -= hintHeight * 0.5f;
                item->glyphs[i].targetY = item->glyphs[i].y;
            }
        }
    }
    DrawFrameBox(hintFrameStyle, 10.0f, 4.5f, 10.0f, std::floor(hintHeight + 2.0f), hintAlpha, hintAlpha);
}

void UserInterface::DrawMessages() {
    TextRenderer* texts = Texts();
    auto* box = static_cast<EntityBackground*>(messageBox);
    if (box) {
        box->Update();
        DrawSprite(*box);
    }
    if (!texts) return;
    if (heldMessage[0] && !messageItem1 && !messageLine1[0] && AcceptsMessages() &&
        CurrentState() != STATE_LOADING) {
        ShowMessage(heldMessage);
        heldMessage[0] = 0;
    }
    if (messageItem1 && messageItem1->age > messageItem1->lifetime && box) box->phase = 2;
    if (!messageItem1 && messageLine1[0] && CurrentState() != STATE_LOADING &&
        gGame->pendingDialog == DIALOG_NONE) {
        messageItem1 = AddPopup(messageLine1, 10.0f, 9.5f, false, 0.75f);
        messageLine1[0] = 0;
        messageItem2 = AddPopup(messageLine2, 10.0f, 10.1f, false, 0.5f);
        messageLine2[0] = 0;
        if (box) box->phase = 1;
        PlayAtCamera("msgup.wav");
    }
    if (messageItem1 && messageItem2) messageItem2->age = messageItem1->age;

    if (!notificationItem && !notificationText.empty()) {
        PlayAtCamera("pageget.wav");
        const std::wstring text = notificationText;
        if (TextItem* item = AddText(text.c_str(), 6.9f, 3.8f, false, 0.5f, 0)) {
            item->rightAligned = 1;
            Relayout(item);
            item->lifetime = kMessageLifetime;
            texts->StartSlideIn(item, 3.0f, 1.0f);
            notificationItem = texts->Contains(item) ? item : nullptr;
        }
        notificationText.clear();
    }
    if (notificationItem && notificationKind == 0) {
        // The journal glyph follows the notification's last character in.
        if (TextItem* glyph = AddText(L"@-", 7.0f, 3.8f, true, 0.7f, 0)) {
            const int length = static_cast<int>(std::wcslen(notificationItem->text));
            if (length > 0) {
                const GlyphQuad& last = notificationItem->glyphs[length - 1];
                GlyphQuad& icon = glyph->glyphs[1];
                if (last.targetSize > 0.0f) icon.size = icon.targetSize * (last.size / last.targetSize);
                icon.alpha = last.alpha;
            }
        }
    }
    if (!topNotificationItem && topNotificationText[0]) {
        topNotificationItem = AddPopup(topNotificationText, 13.0f, 2.5f, true, 0.7f);
        topNotificationText[0] = 0;
    }
}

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
    if (c == L'S' && gGame && gGame->inputManager) {
        const int32_t p = gGame->menuPlayer;
        if (p >= 0 && p < kInputPlayers) return PadButtonFrame(gGame->inputManager->players[p].padMap[0]);
    }
    return 0;
}

void UserInterface::DrawButtonGlyph(wchar_t character, float x, float y, float size, float alpha) {
    if (!widgetSprite) return;
    Entity& icon = *widgetSprite;
    if (gGame && gGame->textureManager) icon.texture = gGame->textureManager->FindById(402);
    icon.SetFrame(ButtonGlyphFrame(character));
    icon.width = icon.height = size;
    icon.alpha = alpha;
    PlaceOnScreen(icon, x, y);
    DrawSprite(icon);
    icon.width = icon.height = 1.0f;
    icon.alpha = 1.0f;
}

void UserInterface::DrawWorldButtonPrompts() {
    if (!gGame || !gGame->level || !gGame->inputManager || !gGame->textRenderer || !gCamera) return;
    Game& game = *gGame;
    const int32_t lead = game.leadPlayer;
    if (lead < 0 || lead >= kInputPlayers) return;
    const PlayerInput& player = game.inputManager->players[lead];
    if (player.deviceKind != DEVICE_KEYBOARD) return;
    TextRenderer& texts = *game.textRenderer;
    Level& level = *game.level;
    for (int32_t i = 0; i < level.decorationCount && i < kMaxDecorations; ++i) {
        auto* sign = static_cast<EntityBackground*>(level.decorations[i]);
        if (!sign || sign->type != PROP_TUTORIAL_BUTTON) continue;
        const float dx = sign->baseX - gCamera->x;
        const float dy = sign->baseY - gCamera->y;
        if (dx * dx + dy * dy > kPromptReachSquared) continue;
        const wchar_t text[3] = {L'@', static_cast<wchar_t>(game.inputManager->GlyphChar(sign->slot, player)),
                                 0};
        texts.worldSpaceText = 1;
        texts.worldTint = sign->tint[0];
        const float sx = sign->x - (gCamera->x - 10.0f);
        const float sy = (gCamera->y + 5.625f) - sign->y;
        TextItem* item = texts.AddText(text, sx, sy, false, 1.0f, 0);
        item->playerIndex = lead;
        texts.LayoutItem(item);
        const float width = texts.MeasureButtonIcon(sign->slot, 1, item, false, nullptr);
        if (width > 1.0f) {
            // A key name wider than one unit is shrunk to fit the sign.
            item->size = 1.0f / width;
            texts.LayoutItem(item);
        }
        texts.DrawNow(item);
        texts.worldSpaceText = 0;
    }
}
