/*
 * Answers the text renderer from the input manager, the current game and the camera, and forwards
 * its drawing to the engine. Where one of these is null a fallback applies: no pad, key -1,
 * kPassTextNow or a camera at zero. Key caps take the longest path, from a frame number to a cell
 * of the sheet to a quad.
 */
#include "tools/devlib/RendererTextLinks.h"

#include "engine/Camera.h"
#include "engine/EntityQuads.h"
#include "engine/InputManager.h"
#include "engine/KeyNames.h"
#include "engine/Renderer.h"
#include "engine/TextureRecord.h"
#include "game/Game.h"

bool RendererTextLinks::IsPadPlayer(int32_t playerIndex) const {
    if (!input || playerIndex < 0 || playerIndex >= kInputPlayers) return false;
    return input->players[playerIndex].deviceKind == DEVICE_PAD;
}

int32_t RendererTextLinks::KeyForButton(int32_t playerIndex, int32_t button) const {
    return input ? input->KeyForButton(playerIndex, button) : -1;
}

std::wstring RendererTextLinks::KeyName(int32_t key) const {
    return GetKeyName(key);
}

int32_t RendererTextLinks::GlyphToButton(wchar_t character) const {
    return ::GlyphToButton(static_cast<int32_t>(character), -1);
}

int32_t RendererTextLinks::CurrentPass() const {
    return gGame ? gGame->currentPass : kPassTextNow;
}

void RendererTextLinks::SwitchPass(int32_t pass) {
    EndEffectPass();
    BeginEffectPass(pass);
}

// Without the leading :: the call would find this method again and recurse forever.
void RendererTextLinks::DrawGlyph(Font& font) {
    ::DrawGlyph(font);
}

void RendererTextLinks::DrawKeyCap(int32_t frame, float width, float height, float alpha, float x, float y,
                                   bool worldSpace, float worldTint) {
    const TextureRecord* sheet = keyCapSheet;
    if (!sheet || sheet->cellWidth <= 0 || sheet->cellHeight <= 0 || sheet->textureWidth <= 0 ||
        sheet->textureHeight <= 0)
        return;
    const int columns = sheet->textureWidth / sheet->cellWidth;
    // A cell wider than the texture gives zero columns, which the % and / by columns below could
    // not take.
    if (columns <= 0) return;
    QuadSource cap;
    const float cameraX = gCamera ? gCamera->x : 0.0f;
    const float cameraY = gCamera ? gCamera->y : 0.0f;
    // The icon glyph sits at the cap's centre; the world has y upward.
    cap.x = cameraX - 10.0f + x;
    // Text y grows downward from 5.625 above the camera, so x = 10, y = 5.625 lands on the
    // camera's own position.
    cap.y = cameraY + 5.625f - y;
    cap.width = width;
    cap.height = height;
    cap.alpha = alpha;
    cap.texture = sheet;
    // Frames run row by row: with 64-pixel cells on a 512-pixel-wide sheet, frame 10 is column 2
    // of row 1, so u is 128 / 512 = 0.25.
    const float u =
        static_cast<float>((frame % columns) * sheet->cellWidth) / static_cast<float>(sheet->textureWidth);
    const float v =
        static_cast<float>((frame / columns) * sheet->cellHeight) / static_cast<float>(sheet->textureHeight);
    cap.uvRect[0] = u;
    cap.uvRect[1] = v;
    cap.uvRect[2] = u + static_cast<float>(sheet->cellWidth) / static_cast<float>(sheet->textureWidth);
    cap.uvRect[3] = v + static_cast<float>(sheet->cellHeight) / static_cast<float>(sheet->textureHeight);
    if (worldSpace) {
        cap.tint[0] = cap.tint[1] = cap.tint[2] = worldTint;
        DrawEntity(cap);
    } else {
        DrawSprite(cap);
    }
}
