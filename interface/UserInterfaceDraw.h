// Small helpers the interface's files share: the state tests, the string
// table, text items through the game's text renderer, effect pass switches,
// interface sounds and the widget sprite drawn at a screen point. Only the
// interface's own .cpp files include this.
#pragma once

#include <cstdint>
#include <cwchar>
#include <initializer_list>

#include "engine/Camera.h"
#include "engine/Renderer.h"
#include "engine/SoundSystem.h"
#include "engine/TextRenderer.h"
#include "game/Entity.h"
#include "game/EntityDraw.h"
#include "game/Game.h"

namespace ui_draw {

inline int32_t CurrentState() {
    return gGame ? gGame->state : -1;
}

inline bool StateIn(std::initializer_list<int32_t> states) {
    const int32_t state = CurrentState();
    for (int32_t s : states)
        if (s == state) return true;
    return false;
}

// Copies with truncation to the buffer, always terminated.
template <int N>
void CopyText(wchar_t (&to)[N], const wchar_t* text) {
    std::wcsncpy(to, text ? text : L"", N - 1);
    to[N - 1] = 0;
}

inline const wchar_t* Text(const wchar_t* key) {
    return gGame ? gGame->GetString(key) : key;
}

inline TextRenderer* Texts() {
    return gGame ? gGame->textRenderer : nullptr;
}

// A text item of this frame; null without a text renderer.
inline TextItem* AddText(const wchar_t* text, float x, float y, bool leftAligned, float size, int32_t font) {
    TextRenderer* texts = Texts();
    return texts ? texts->AddText(text, x, y, leftAligned, size, font) : nullptr;
}

inline TextItem* AddWrapped(const wchar_t* text, float x, float y, bool leftAligned, float wrap, float size,
                            int32_t font) {
    TextRenderer* texts = Texts();
    return texts ? texts->AddWrapped(text, x, y, leftAligned, wrap, size, font) : nullptr;
}

// Lays an item out again after its alignment or size changed.
inline void Relayout(TextItem* item) {
    if (TextRenderer* texts = Texts(); texts && item) texts->LayoutItem(item);
}

// Sets an item's alpha. A drawn frame lays a text out as it is added and the
// glyphs take the alpha only when laid out again, so an item not at full
// strength is laid out again (or it would stand at full strength).
inline void SetTextAlpha(TextItem* item, float alpha) {
    if (!item) return;
    item->alpha = alpha;
    if (alpha != 1.0f) Relayout(item);
}

inline void SetColour(TextItem* item, float r, float g, float b) {
    if (!item) return;
    item->colour[0] = r;
    item->colour[1] = g;
    item->colour[2] = b;
}

// Ends the current effect pass and begins another (nothing while drawing is off).
inline void SwitchPass(int pass) {
    EndEffectPass();
    BeginEffectPass(pass);
}

inline void PlayAtCamera(const char* name) {
    if (!gGame || !gGame->soundSystem) return;
    const float x = gCamera ? gCamera->x : 0.0f;
    const float y = gCamera ? gCamera->y : 0.0f;
    gGame->soundSystem->PlaySound(name, x, y, false);
}

inline void PlayAtListener(const char* name) {
    if (gGame && gGame->soundSystem) gGame->soundSystem->PlaySoundAtListener(name);
}

// The screen origin in world units: left edge and top edge of the view.
inline float ScreenLeft() {
    return (gCamera ? gCamera->x : 0.0f) - 10.0f;
}
inline float ScreenTop() {
    return (gCamera ? gCamera->y : 0.0f) + 5.625f;
}

}  // namespace ui_draw
