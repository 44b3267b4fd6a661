// Every text on screen. The TextRenderer owns the fonts (three slots used: 0
// main, 1 kid, 2 HUD) with their glyph tables, and up to 512 live text items:
// the interface and the game add items (most for one frame, messages for
// longer, some sliding in and out glyph by glyph), the renderer lays each out
// once (wrapping by the line-break rules, alignment, '*' new lines, '@' button
// icons, '#' quotes), ages them in Update and draws them in DrawAll. Owned by
// the Game (Game::textRenderer).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Font.h"
#include "engine/FontGlyphTable.h"
#include "engine/TextItem.h"
#include "engine/TextLinks.h"

class Entity;
class TextureManager;

constexpr int kFontSlots = 16;
constexpr int kFontMain = 0;
constexpr int kFontKid = 1;
constexpr int kFontHud = 2;

// Font description files and page records of slots 0 to 2.
struct FontSlotFile {
    const char* description;
    int32_t pageRecord;
};
constexpr FontSlotFile kFontSlotFiles[3] = {
    {"fontmain.fnt", 2000}, {"fontkid.fnt", 2100}, {"fonthud.fnt", 2200}};

// The interface's references to live items, which the renderer clears when
// the item dies (the interface points them at its own fields).
struct TextItemReferences {
    TextItem** messageItem1 = nullptr;
    TextItem** messageItem2 = nullptr;
    TextItem** notificationItem = nullptr;
    std::wstring* notificationText = nullptr;  // emptied with notificationItem
    TextItem** topNotificationItem = nullptr;
};

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Fonts.
    void LoadFonts();
    void BindFontTextures();
    // Reads dataFolder/Textures/<name> into the slot's glyph table; a file that
    // cannot be read or used leaves the table empty (the font shows no glyphs).
    // Returns false then, with the reason in lastFontError.
    bool ReadFontFile(int slot, const char* name);

    // Creation; each returns the new item, already in the list. With the list
    // full (kMaxTextItems) the text is not shown: the item returned is a spare
    // outside the list that callers may change freely.
    TextItem* AddText(const wchar_t* text, float x, float y, bool leftAligned, float size, int32_t font);
    TextItem* AddWrapped(const wchar_t* text, float x, float y, bool leftAligned, float wrapWidth, float size,
                         int32_t font);
    TextItem* AddWrappedArgs(int32_t font, const wchar_t* text, float x, float y, float wrapWidth,
                             float size);
    TextItem* AddTextShadowed(const wchar_t* text, int32_t font, float x, float y, float size);
    TextItem* AddTextUtf8(const char* text, float x, float y, bool leftAligned, float size);
    TextItem* AddInteger(int32_t value, float x, float y, bool leftAligned, float size, int32_t font);
    TextItem* AddTime(int32_t minutes, int32_t seconds, int32_t milliseconds, float x, float y, float size,
                      int32_t font, bool withMilliseconds);

    // Layout and drawing.
    void LayoutItem(TextItem* item);
    void DrawAll();
    void DrawItem(TextItem* item);
    void DrawNow(TextItem* item);
    float MeasureButtonIcon(int32_t button, int glyphIndex, TextItem* item, bool keepNested,
                            TextItem** outNested);
    // The height a text takes in a message box: laid out at size 0.6, wrapped
    // at 8 tiles, left-aligned from (0, 0); the pen y after its last line.
    float MeasureWrapped(int32_t fontSlot, const wchar_t* text);

    // Animation and lifetime.
    void StartSlideIn(TextItem* item, float sizeFactor, float delayFactor);
    void StartJiggle(TextItem* item);
    bool StepEnterAnimation(TextItem* item);
    bool StepExitAnimation(TextItem* item);
    void Update();
    void Expire(TextItem* item);
    void DeleteAll();

    // Whether the item is in the list.
    bool Contains(const TextItem* item) const;

    Font* fonts[kFontSlots] = {};
    Entity* iconSprite = nullptr;  // the key-cap sprite; created by the Game, deleted with the renderer
    FontGlyphTable glyphTables[kFontSlots];
    TextItem* items[kMaxTextItems] = {};
    int32_t itemCount = 0;
    int32_t drawCount = 0;       // copy of itemCount for the draw loop
    uint8_t iconsEnabled = 1;    // 1: '@', '*' and '#' are markup
    uint8_t worldSpaceText = 0;  // key caps drawn as lit world sprites
    float worldTint = 1;         // grey of key caps in world-space mode
    TextureManager* textures = nullptr;

    // Our own: where the fonts are read from, what the renderer asks of the
    // rest of the game, and the interface's item references.
    std::string dataFolder = "Data";
    TextLinks* links = nullptr;  // null: the defaults of TextLinks
    TextItemReferences references;
    std::string lastFontError;
    int32_t refusedItems = 0;  // items not shown because the list was full

private:
    // The work of LayoutItem; returns the pen y after the last line, relative to the item's y.
    float Layout(TextItem& item);
    TextLinks& Links() { return links ? *links : defaultLinks; }
    bool IsPadPlayer(const TextItem& item) { return Links().IsPadPlayer(item.playerIndex); }
    int32_t ButtonOf(wchar_t character);
    void DeleteAt(int index);
    void ClearReferences(const TextItem* item);
    // A fresh item, as a new TextItem is, from the spare items if there are any.
    TextItem* NewItem();
    void Recycle(TextItem* item);

    TextLinks defaultLinks;
    std::unique_ptr<TextItem> spareItem;       // handed out while the list is full
    std::unique_ptr<TextItem> nestedScratch;   // key names only measured
    std::unique_ptr<TextItem> measureScratch;  // MeasureWrapped
    // Items gone from the list, kept for the next ones: most texts live for
    // one frame, and a new item is some 80 kB to clear.
    std::vector<std::unique_ptr<TextItem>> freeItems;
};

// Sets the item back to a new item's values.
void ClearTextItem(TextItem& item);
