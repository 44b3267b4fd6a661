// What the text renderer asks of the running game, answered from the Game's
// input manager, interface and renderer: pad or keyboard player, key names for
// '@' icons, the menu player and clickable icons for new items, and the glyph
// drawing with its pass switches. Made and installed by Game::InitScene.
#pragma once

#include "engine/TextLinks.h"

class Game;

class GameTextLinks : public TextLinks {
public:
    explicit GameTextLinks(Game& game) : game(game) {}

    bool IsPadPlayer(int32_t playerIndex) const override;
    int32_t KeyForButton(int32_t playerIndex, int32_t button) const override;
    std::wstring KeyName(int32_t key) const override;
    int32_t GlyphToButton(wchar_t character) const override;
    int32_t GlyphToButtonIndex(wchar_t character) const override;
    int32_t MenuPlayer() const override;
    bool ClickableGlyphs() const override;
    int32_t CurrentPass() const override;
    void SwitchPass(int32_t pass) override;
    void DrawGlyph(Font& font) override;
    // Key caps and pad icons go through the interface's widget sprite; the
    // clickable icons register the interface's hotspots.
    void DrawKeyCap(int32_t frame, float width, float height, float alpha, float x, float y, bool worldSpace,
                    float worldTint) override;
    void DrawPadIcon(wchar_t character, float x, float y, float size, float alpha) override;
    bool HoverGlyphHotspot(TextItem& item, int32_t buttonIndex) override;
    float HoverPulse() const override;
    void AddTextGlyphHotspots(TextItem& item, int32_t count) override;

private:
    Game& game;
};
