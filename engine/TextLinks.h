// What the text renderer asks of the rest of the game: whether a player plays
// on a pad, which key the keyboard player has on a button and its name, the
// button a markup character stands for, the defaults of new items, the mouse
// hotspots of clickable icons, and the drawing itself (glyph quads, key caps,
// pad icons, pass switches). The Game installs links to the real input,
// interface and renderer; the base class answers for a game without them
// (keyboard player without keys, nothing clickable, nothing drawn), which is
// what tools and most tests want.
#pragma once

#include <cstdint>
#include <string>

struct Font;
struct TextItem;

class TextLinks {
public:
    virtual ~TextLinks() = default;

    // Input.
    virtual bool IsPadPlayer(int32_t /*playerIndex*/) const { return false; }
    virtual int32_t KeyForButton(int32_t /*playerIndex*/, int32_t /*button*/) const { return -1; }
    virtual std::wstring KeyName(int32_t /*key*/) const { return {}; }
    // The button of a markup character in '-' to '}', -1 for none.
    virtual int32_t GlyphToButton(wchar_t /*character*/) const { return -1; }
    // The hotspot kind of a markup character in '-' to '}', -1 for none.
    virtual int32_t GlyphToButtonIndex(wchar_t /*character*/) const { return -1; }

    // Defaults of a new item.
    virtual int32_t MenuPlayer() const { return 0; }
    virtual bool ClickableGlyphs() const { return false; }

    // Hotspots of clickable icons: registers one over the item's only '@' and
    // tells whether the mouse is on it; pulse is the interface's hover pulse.
    virtual bool HoverGlyphHotspot(TextItem& /*item*/, int32_t /*buttonIndex*/) { return false; }
    virtual float HoverPulse() const { return 0; }
    virtual void AddTextGlyphHotspots(TextItem& /*item*/, int32_t /*count*/) {}

    // Drawing. Passes are the effect's pass numbers.
    virtual int32_t CurrentPass() const { return 1; }
    virtual void SwitchPass(int32_t /*pass*/) {}
    virtual void DrawGlyph(Font& /*font*/) {}
    // A key cap of the widget sheet: frame, size in tiles, alpha, top-left
    // corner in screen tiles; worldSpace draws it as a lit world sprite.
    virtual void DrawKeyCap(int32_t /*frame*/, float /*width*/, float /*height*/, float /*alpha*/,
                            float /*x*/, float /*y*/, bool /*worldSpace*/, float /*worldTint*/) {}
    // A pad-button icon of the markup character, centred at (x, y).
    virtual void DrawPadIcon(wchar_t /*character*/, float /*x*/, float /*y*/, float /*size*/,
                             float /*alpha*/) {}
};
