#include "game/GameTextLinks.h"

#include "engine/EntityQuads.h"
#include "engine/InputManager.h"
#include "engine/KeyNames.h"
#include "engine/Renderer.h"
#include "game/Game.h"
#include "interface/UserInterface.h"

bool GameTextLinks::IsPadPlayer(int32_t playerIndex) const {
    if (!game.inputManager || playerIndex < 0 || playerIndex >= kInputPlayers) return false;
    return game.inputManager->players[playerIndex].deviceKind == DEVICE_PAD;
}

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
    EndEffectPass();
    BeginEffectPass(pass);
}

void GameTextLinks::DrawGlyph(Font& font) {
    ::DrawGlyph(font);
}
