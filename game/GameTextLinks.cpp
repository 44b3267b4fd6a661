/*
 * Answers the text renderer's questions by passing each one on to the Game's current input
 * manager, interface or texture manager, or to the engine's free drawing functions. It keeps only
 * a reference to the Game, which must outlive it. The Game's parts are looked up anew at each call
 * and may be absent: queries then give a neutral answer and drawing is skipped. Key caps borrow a
 * sprite shared with the interface, so its changed size and colour are put back after use.
 */
#include "game/GameTextLinks.h"

#include "engine/EntityQuads.h"
#include "engine/InputManager.h"
#include "engine/KeyNames.h"
#include "engine/Renderer.h"
#include "engine/TextItem.h"
#include "engine/TextureManager.h"
#include "game/Entity.h"
#include "game/EntityDraw.h"
#include "game/Game.h"
#include "interface/UserInterface.h"

namespace {
constexpr int32_t kInterfaceSheet = 402;  // the key caps are cells of the interface sheet
}  // namespace

// An unknown player counts as a keyboard player.
bool GameTextLinks::IsPadPlayer(int32_t playerIndex) const {
    if (!game.inputManager || playerIndex < 0 || playerIndex >= kInputPlayers) return false;
    return game.inputManager->players[playerIndex].deviceKind == DEVICE_PAD;
}

// -1 means no key can be named, for want of an input manager or a valid player.
int32_t GameTextLinks::KeyForButton(int32_t playerIndex, int32_t button) const {
    if (!game.inputManager || playerIndex < 0 || playerIndex >= kInputPlayers) return -1;
    return game.inputManager->KeyForButton(playerIndex, button);
}

std::wstring GameTextLinks::KeyName(int32_t key) const {
    return GetKeyName(key);
}

int32_t GameTextLinks::GlyphToButton(wchar_t character) const {
    return ::GlyphToButton(static_cast<int32_t>(character), -1);
}

int32_t GameTextLinks::MenuPlayer() const {
    return game.menuPlayer;
}

bool GameTextLinks::ClickableGlyphs() const {
    return game.userInterface && game.userInterface->clickableGlyphs != 0;
}

int32_t GameTextLinks::CurrentPass() const {
    return game.currentPass;
}

void GameTextLinks::SwitchPass(int32_t pass) {
    // The running pass must be closed before the next one begins.
    EndEffectPass();
    BeginEffectPass(pass);
}

void GameTextLinks::DrawGlyph(Font& font) {
    ::DrawGlyph(font);
}

int32_t GameTextLinks::GlyphToButtonIndex(wchar_t character) const {
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::GlyphToButtonIndex(character);
}

void GameTextLinks::DrawKeyCap(int32_t frame, float width, float height, float alpha, float x, float y,
                               bool worldSpace, float worldTint) {
    Entity* cap = game.userInterface ? game.userInterface->widgetSprite : nullptr;
    if (!cap) return;
    if (game.textureManager) cap->texture = game.textureManager->FindById(kInterfaceSheet);
    cap->SetFrame(frame);
    cap->width = width;
    cap->height = height;
    cap->alpha = alpha;
    if (worldSpace) cap->tint[0] = cap->tint[1] = cap->tint[2] = worldTint;
    PlaceOnScreen(*cap, x, y);
    if (worldSpace)
        ::DrawEntity(*cap);
    else
        ::DrawSprite(*cap);
    // The next user of the shared sprite expects full size, full alpha and no tint; texture and
    // frame are left as set.
    cap->width = cap->height = cap->alpha = 1.0f;
    for (float& c : cap->tint) c = 1.0f;
}

void GameTextLinks::DrawPadIcon(wchar_t character, float x, float y, float size, float alpha) {
    if (game.userInterface) game.userInterface->DrawButtonGlyph(character, x, y, size, alpha);
}

bool GameTextLinks::HoverGlyphHotspot(TextItem& item, int32_t buttonIndex) {
    UserInterface* ui = game.userInterface;
    if (!ui) return false;
    MouseHotspot* hotspot = ui->AddGlyphHotspot(&item, -1, buttonIndex);
    if (!hotspot) return false;
    // The test leaves its result in testedHotspot, so the comparison must follow it directly.
    ui->HoverTest(hotspot);
    return ui->testedHotspot == hotspot;
}

float GameTextLinks::HoverPulse() const {
    return game.userInterface ? game.userInterface->pulse : 0.0f;
}

void GameTextLinks::AddTextGlyphHotspots(TextItem& item, int32_t count) {
    if (game.userInterface) game.userInterface->AddTextGlyphHotspots(&item, count);
}
