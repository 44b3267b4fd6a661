// The text renderer's links to the game's renderer and input: glyphs with
// DrawGlyph, key caps as sprites of the interface sheet, pass switches with
// the effect's passes, and the pad-or-keyboard questions answered by the
// InputManager. The interface's questions (hotspots, pad icons, item
// defaults) keep the TextLinks defaults until the interface derives from this.
// The developer tool and the pixel tests use it as it stands.
#pragma once

#include "engine/TextLinks.h"

struct TextureRecord;

constexpr int kKeyCapSheetId = 402;  // the interface sheet (64-pixel cells)

class InputManager;

class RendererTextLinks : public TextLinks {
public:
    bool IsPadPlayer(int32_t playerIndex) const override;
    int32_t KeyForButton(int32_t playerIndex, int32_t button) const override;
    std::wstring KeyName(int32_t key) const override;
    int32_t GlyphToButton(wchar_t character) const override;

    int32_t CurrentPass() const override;
    void SwitchPass(int32_t pass) override;
    void DrawGlyph(Font& font) override;
    void DrawKeyCap(int32_t frame, float width, float height, float alpha, float x, float y, bool worldSpace,
                    float worldTint) override;

    // The interface sheet; key caps are not drawn while it is null.
    const TextureRecord* keyCapSheet = nullptr;
    // The players' devices and bindings; without it every player is a
    // keyboard player without keys.
    const InputManager* input = nullptr;
};
