/*
 * Keeps the list of texts on screen, lays each one out into per-character quads, draws them,
 * animates them and removes them when their time is up. The Add calls all end in AddWrapped, which
 * fills an item, runs Layout and appends it to the list; DrawAll draws the list and Update ages it
 * once per step. Button icons written as '@' plus a character make Layout and DrawItem call
 * MeasureButtonIcon, which lays out the key's name as a nested text with markup switched off
 * through the shared iconsEnabled. Items go back to a small free list when deleted, so a pointer
 * kept by a caller ends with the item's lifetime.
 */
#include "engine/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

#include "engine/DeviceResources.h"
#include "engine/Files.h"
#include "engine/LineBreak.h"
#include "engine/TextureManager.h"

namespace {

constexpr float kAdvanceFactor = 0.01640625f;  // 1.05 / 64: glyphs sit 5 % wider than the font's advance
constexpr float kNestedKeySize = 0.8f;         // key names at 0.8 of the text size (x 1.15 in the kid font)
constexpr int32_t kArrowKeys[4] = {200, 208, 203, 205};  // up, down, left, right
constexpr int32_t kKeyCapFrame = 73;
// In the order of kArrowKeys, because ArrowIndex's result indexes both: key 203 gives index 2 and
// so frame 80.
constexpr int32_t kArrowCapFrames[4] = {82, 83, 80, 81};
constexpr int32_t kPassText = 1;
constexpr int32_t kPassKeyCaps = 6;
constexpr int32_t kPassWorldKeyCaps = 3;

// The two halves of an icon pair: the '@' gets ROLE_ICON_AT and the character after it
// ROLE_ICON_BUTTON. Each half advances the pen by half the icon's width.
enum GlyphRole : uint8_t { ROLE_PLAIN = 0, ROLE_ICON_AT = 1, ROLE_ICON_BUTTON = 2 };

// Stops at 1,023 even when no terminator is found, so the result plus one is still a valid record
// count.
int TextLength(const wchar_t* text) {
    int n = 0;
    while (n < kTextItemCapacity - 1 && text[n]) ++n;
    return n;
}

// A null source gives an empty text, and a longer one is cut at 1,023 characters without notice.
void CopyText(wchar_t (&dst)[kTextItemCapacity], const wchar_t* src) {
    int n = 0;
    for (; src && n < kTextItemCapacity - 1 && src[n]; ++n) dst[n] = src[n];
    dst[n] = 0;
}

int ArrowIndex(int32_t key) {
    for (int i = 0; i < 4; ++i)
        if (kArrowKeys[i] == key) return i;
    return -1;
}

// Moves value toward target by step, snapping when within step; true once there.
bool Approach(float& value, float target, float step) {
    // Snapping inside one step keeps the value from swinging around the target for ever.
    if (std::fabs(target - value) <= step) {
        value = target;
        return true;
    }
    value += value < target ? step : -step;
    return false;
}

// The first and last records that hold a character.
bool GlyphSpan(const TextItem& item, int length, int& first, int& last) {
    // Both are -1 when no record holds a character; callers must test the result before they index
    // with them.
    first = last = -1;
    for (int i = 0; i < length; ++i)
        if (item.glyphs[i].character) {
            if (first < 0) first = i;
            last = i;
        }
    return first >= 0;
}

}  // namespace

namespace {

// Sets back every glyph record the item may have written: those before its
// extent or its text's end, whichever lies further.
void ClearWrittenGlyphs(TextItem& item) {
    // The extent matters when a text was shortened since its last layout: going from 40 characters
    // to 10 still clears 40 records, where the new length alone would leave 29 old ones behind.
    const int written = std::max(item.glyphExtent, TextLength(item.text) + 1);
    std::fill(item.glyphs, item.glyphs + std::min(written, kTextItemCapacity), GlyphQuad{});
}

}  // namespace

void ClearTextItem(TextItem& item) {
    // Must come first, since it reads the text and glyphExtent that are reset below.
    ClearWrittenGlyphs(item);
    std::fill(std::begin(item.text), std::end(item.text), L'\0');
    item.x = item.y = 0;
    item.leftAligned = item.rightAligned = 0;
    item.size = 0;
    item.wrapWidth = kNoWrap;
    item.font = 0;
    item.lifetime = item.age = 0;
    item.animated = item.clickableGlyphs = 0;
    item.playerIndex = 0;
    item.alpha = 1;
    item.colour[0] = item.colour[1] = item.colour[2] = 1;
    item.glyphExtent = 0;
}

TextRenderer::TextRenderer() = default;

// Hands out a recycled item when there is one. Clearing happens here, on reuse, and not in
// Recycle, so an item waiting in the free list still holds its old content.
TextItem* TextRenderer::NewItem() {
    if (freeItems.empty()) return new TextItem;
    TextItem* item = freeItems.back().release();
    freeItems.pop_back();
    ClearTextItem(*item);
    return item;
}

void TextRenderer::Recycle(TextItem* item) {
    // Enough for a busy screen's worth of one-frame texts; the rest are freed.
    constexpr size_t kKeptItems = 64;
    if (freeItems.size() < kKeptItems)
        freeItems.emplace_back(item);
    else
        delete item;
}

// The list holds plain pointers and is freed by hand, as are the fonts.
TextRenderer::~TextRenderer() {
    for (int i = 0; i < itemCount; ++i) delete items[i];
    for (Font*& font : fonts) {
        delete font;
        font = nullptr;
    }
}

// ---------------------------------------------------------------- fonts

void TextRenderer::LoadFonts() {
    // A slot keeps its Font object even when its description cannot be read; Layout then works
    // with an empty glyph table. Only a file that was found but not understood leaves an error
    // text to print, since a missing one leaves lastFontError empty.
    for (int slot = 0; slot < 3; ++slot) {
        if (!fonts[slot]) fonts[slot] = new Font;
        if (!ReadFontFile(slot, kFontSlotFiles[slot].description) && !lastFontError.empty())
            std::fprintf(stderr, "font %s: %s\n", kFontSlotFiles[slot].description, lastFontError.c_str());
    }
}

void TextRenderer::BindFontTextures() {
    // LoadFonts has to run before this, because a slot without a Font object is passed over.
    if (!textures) return;
    for (int slot = 0; slot < 3; ++slot)
        if (fonts[slot]) fonts[slot]->texture = textures->FindById(kFontSlotFiles[slot].pageRecord);
}

bool TextRenderer::ReadFontFile(int slot, const char* name) {
    lastFontError.clear();
    if (slot < 0 || slot >= kFontSlots) return false;
    FontGlyphTable& table = glyphTables[slot];
    // Cleared before the file is opened, so a failed load does not leave the glyphs of the
    // previous font in the slot.
    table.Clear();
    std::vector<uint8_t> bytes;
    size_t size = 0;
    // A missing description is not an error: the font simply has no glyphs.
    if (LoadFile(dataFolder + "/Textures/" + name, bytes, &size) < 0) return false;
    std::string error;
    const bool ok = table.Parse(bytes.data(), size, error);
    lastFontError = error;
    if (!ok) return false;
    // The glyph table is filled even without a Font object; only the line height and widths need
    // one.
    if (Font* font = fonts[slot]) {
        font->yOffset = table.lineHeight;
        // Widths at size 1 in tiles, as the layout advances, for callers that
        // measure texts by character.
        std::fill(std::begin(font->charWidths), std::end(font->charWidths), 0.0f);
        // The first glyph with a non-zero advance wins when an id appears twice. An xadvance of 32
        // is stored as 32 x 0.01640625 = 0.525 tiles.
        for (const FontGlyph& glyph : table.glyphs)
            if (glyph.id >= 0 && glyph.id < 256 && font->charWidths[glyph.id] == 0)
                font->charWidths[glyph.id] = static_cast<float>(glyph.xadvance) * kAdvanceFactor;
    }
    return true;
}

// ---------------------------------------------------------------- creation

TextItem* TextRenderer::AddText(const wchar_t* text, float x, float y, bool leftAligned, float size,
                                int32_t font) {
    return AddWrapped(text, x, y, leftAligned, kNoWrap, size, font);
}

// The common end of the Add calls. The size is scaled for two fonts before it is stored, so
// item->size differs from the argument: 0.6 becomes 0.69 in the kid font and 0.75 in the HUD font.
// Callers that fill an item by hand, as MeasureButtonIcon does, must apply the factor themselves.
TextItem* TextRenderer::AddWrapped(const wchar_t* text, float x, float y, bool leftAligned, float wrapWidth,
                                   float size, int32_t font) {
    if (font == kFontKid) size *= 1.15f;
    if (font == kFontHud) size *= 1.25f;
    TextItem* item = nullptr;
    const bool full = itemCount >= kMaxTextItems;
    if (full) {
        // Past the list's capacity the text is dropped, but the caller still
        // gets an item to write to: a spare that is never drawn.
        if (!spareItem) spareItem = std::make_unique<TextItem>();
        ClearTextItem(*spareItem);
        item = spareItem.get();
        // Every refused text shares this one spare, so the next refusal overwrites what an earlier
        // caller wrote to it.
        ++refusedItems;
    } else {
        item = NewItem();
    }
    CopyText(item->text, text);
    item->x = x;
    item->y = y;
    item->leftAligned = leftAligned ? 1 : 0;
    item->rightAligned = 0;
    item->size = size;
    item->font = font;
    item->lifetime = 0;
    item->age = 0;
    item->wrapWidth = wrapWidth;
    item->animated = 0;
    item->alpha = 1;
    item->colour[0] = item->colour[1] = item->colour[2] = 1;
    item->clickableGlyphs = Links().ClickableGlyphs() ? 1 : 0;
    item->playerIndex = Links().MenuPlayer();
    // With drawing off the glyph records stay unset, which is why StartSlideIn and StartJiggle run
    // the layout themselves in that case.
    if (RenderState::drawEnabled) Layout(*item);
    if (!full) {
        items[itemCount] = item;
        ++itemCount;
        drawCount = itemCount;
    }
    return item;
}

TextItem* TextRenderer::AddWrappedArgs(int32_t font, const wchar_t* text, float x, float y, float wrapWidth,
                                       float size) {
    return AddWrapped(text, x, y, true, wrapWidth, size, font);
}

// Two items, the black one added first so that it is drawn beneath the other. At y = 5 and size 1
// the shadow lies at 5.05 and the coloured text at 4.95, as y grows downward. Only the upper item
// is returned.
TextItem* TextRenderer::AddTextShadowed(const wchar_t* text, int32_t font, float x, float y, float size) {
    TextItem* shadow = AddText(text, x, y + 0.05f * size, false, size, font);
    shadow->colour[0] = shadow->colour[1] = shadow->colour[2] = 0;
    TextItem* top = AddText(text, x, y - 0.05f * size, false, size, font);
    top->colour[0] = 1.0f;
    top->colour[1] = 0.75f;
    top->colour[2] = 0.4f;
    return top;
}

TextItem* TextRenderer::AddTextUtf8(const char* text, float x, float y, bool leftAligned, float size) {
    wchar_t wide[kTextItemCapacity];
    int n = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(text ? text : "");
    while (*s && n < kTextItemCapacity - 1) {
        uint32_t c = *s++;
        int more = 0;
        // The lead byte tells how many continuation bytes follow, and the mask leaves its payload
        // bits. For C3 A9, c becomes 3 with one more byte, then (3 << 6) | 0x29 = 0xE9.
        if (c >= 0xF0)
            c &= 0x07, more = 3;
        else if (c >= 0xE0)
            c &= 0x0F, more = 2;
        else if (c >= 0xC0)
            c &= 0x1F, more = 1;
        else if (c >= 0x80)
            c = L'?';  // a stray continuation byte
        for (; more > 0; --more) {
            // The terminating zero fails this test too, so a sequence cut off by the end of the
            // text does not read past it. The offending byte is not consumed and is decoded next
            // as a character of its own.
            if ((*s & 0xC0) != 0x80) {
                c = L'?';
                break;
            }
            c = (c << 6) | (*s++ & 0x3F);
        }
        wide[n++] = static_cast<wchar_t>(c);
    }
    wide[n] = 0;
    return AddText(wide, x, y, leftAligned, size, kFontMain);
}

TextItem* TextRenderer::AddInteger(int32_t value, float x, float y, bool leftAligned, float size,
                                   int32_t font) {
    // Room for the longest value, "-2147483648", at 11 characters and the terminator.
    wchar_t text[16];
    std::swprintf(text, 16, L"%d", value);
    return AddText(text, x, y, leftAligned, size, font);
}

TextItem* TextRenderer::AddTime(int32_t minutes, int32_t seconds, int32_t milliseconds, float x, float y,
                                float size, int32_t font, bool withMilliseconds) {
    // Each part is limited on its own with no carry: 75 seconds show as 59 and do not add a
    // minute. With milliseconds, 1, 5 and 7 give "1:05.007".
    minutes = std::clamp(minutes, 0, 99);
    seconds = std::clamp(seconds, 0, 59);
    milliseconds = std::clamp(milliseconds, 0, 999);
    wchar_t text[32];
    if (withMilliseconds)
        std::swprintf(text, 32, L"%d:%02d.%03d", minutes, seconds, milliseconds);
    else
        std::swprintf(text, 32, L"%d:%02d", minutes, seconds);
    return AddText(text, x, y, true, size, font);
}

// ---------------------------------------------------------------- layout

int32_t TextRenderer::ButtonOf(wchar_t character) {
    // The links accept only characters in this range, so others are answered here.
    if (character < L'-' || character > L'}') return -1;
    return Links().GlyphToButton(character);
}

void TextRenderer::LayoutItem(TextItem* item) {
    if (item) Layout(*item);
}

// Places every character in two passes, first the icon widths and then the pen's walk, and
// afterwards shifts the lines for alignment. All earlier records are reset, so running animation
// values are lost when an item is laid out again. Returns how far the pen moved down, which is 0
// for a single line and for a slot without a font.
float TextRenderer::Layout(TextItem& item) {
    const int length = TextLength(item.text);
    ClearWrittenGlyphs(item);
    item.glyphExtent = length;
    if (item.font < 0 || item.font >= kFontSlots || !fonts[item.font]) return 0;
    const FontGlyphTable& table = glyphTables[item.font];
    const bool markup = iconsEnabled != 0;
    const bool pad = IsPadPlayer(item);
    const float size = item.size;
    const float lineStep = item.font == kFontKid ? 0.65f : 0.8f;
    float penX = item.x;
    float penY = item.y;
    float lineCount = 0;

    // Which characters are '@' icon pairs.
    uint8_t role[kTextItemCapacity] = {};
    bool keyCap[kTextItemCapacity] = {};  // the pair shows a key cap, as wide as its stored width
    for (int i = 0; i < length; ++i) {
        if (markup && item.text[i] == L'@' && i + 1 < length) {
            role[i] = ROLE_ICON_AT;
            role[i + 1] = ROLE_ICON_BUTTON;
            // A pad player, or a character without a button, gets a square icon as wide as the
            // text size instead of a key cap.
            keyCap[i] = keyCap[i + 1] = ButtonOf(item.text[i + 1]) >= 0 && !pad;
            ++i;
        }
    }

    // First pass: sizes, and the width of every icon.
    for (int i = 0; i < length; ++i) {
        // The size has to be set before the measuring call below, which reads it from this record.
        item.glyphs[i].size = size;
        if (role[i] == ROLE_ICON_BUTTON) {
            item.glyphs[i].width = MeasureButtonIcon(ButtonOf(item.text[i]), i, &item, false, nullptr);
        }
    }
    // A key cap's width is stored in the button's record only, so asking at the '@' looks one
    // record further.
    auto iconWidth = [&](int at) {
        return keyCap[at] ? item.glyphs[role[at] == ROLE_ICON_AT ? at + 1 : at].width : size;
    };

    for (int i = 0; i < length; ++i) {
        GlyphQuad& quad = item.glyphs[i];
        const float glyphSize = quad.size;
        // a. Wrapping: measure the word after a break opportunity.
        if (MayBreakBefore(item.text, i) && item.x + item.wrapWidth > 0) {
            // The character at the break itself is not counted. An icon pair inside the word
            // counts once with its full width, and a character missing from the font adds nothing.
            // kNoWrap fails the test above for usual positions: 10 - 99 is below zero.
            float word = 0;
            for (int j = i + 1; j < length; ++j) {
                const wchar_t c = item.text[j];
                if (c == L' ' || (markup && c == L'*') || MayBreakBefore(item.text, j)) break;
                if (role[j] == ROLE_ICON_AT) {
                    word += iconWidth(j);
                    ++j;
                } else if (role[j] == ROLE_PLAIN) {
                    if (const FontGlyph* glyph = table.Find(c))
                        word += static_cast<float>(glyph->xadvance) * size / 64.0f;
                }
            }
            if (item.x + item.wrapWidth < penX + word) {
                penX = item.x;
                penY += size * lineStep;
                lineCount += lineStep;
                // A space that caused the break is dropped, so the new line starts flush with
                // item.x.
                if (item.text[i] == L' ') {
                    quad = GlyphQuad{};
                    continue;
                }
            }
        }
        wchar_t c = item.text[i];
        if (role[i] == ROLE_PLAIN && markup) {
            // b. '*' starts a new line.
            if (c == L'*') {
                penX = item.x;
                penY += size + 0.05f;
                lineCount += 0.2f;
                quad = GlyphQuad{};
                continue;
            }
            // c. '#' shows as a double quote.
            if (c == L'#') c = item.text[i] = L'"';
        }
        // d. The glyph.
        const FontGlyph* glyph = table.Find(c);
        quad.character = c;
        // The button's record keeps the width measured in the first pass; only the '@' gets one
        // here.
        if (role[i] != ROLE_PLAIN) {
            // Icons sit at the pen whether or not the font has the character.
            quad.x = penX;
            quad.y = penY;
            if (role[i] == ROLE_ICON_AT) quad.width = 0.5f;
            quad.height = 0.5f;
        } else if (glyph) {
            quad.x = penX + static_cast<float>(glyph->xoffset) * glyphSize / 64.0f;
            quad.y = penY + static_cast<float>(glyph->yoffset) * glyphSize / 64.0f;
            // Widths and heights are kept per unit of size, unlike x and y, and are multiplied by
            // the size when used. A glyph 32 page pixels wide has width 0.5 and covers 0.3 tiles
            // at size 0.6.
            quad.width = static_cast<float>(glyph->width) / 64.0f;
            quad.height = static_cast<float>(glyph->height) / 64.0f;
        } else {
            quad.x = penX;
            quad.y = penY;
            quad.width = quad.height = 1;
        }
        if (glyph) {
            const float w = static_cast<float>(table.scaleW), h = static_cast<float>(table.scaleH);
            quad.uv[0] = static_cast<float>(glyph->x) / w;
            quad.uv[1] = static_cast<float>(glyph->y) / h;
            quad.uv[2] = quad.uv[0] + static_cast<float>(glyph->width) / w;
            quad.uv[3] = quad.uv[1] + static_cast<float>(glyph->height) / h;
            quad.page = static_cast<float>(glyph->page);
        }
        // The alignment below recognises the characters of one line by this value, so it takes the
        // bare pen position without the glyph's own yoffset.
        quad.lineY = penY;
        // Here position and target agree; the animations move x, y and size away and bring them
        // back to these targets.
        quad.targetX = quad.x;
        quad.targetY = quad.y;
        quad.size = quad.targetSize = size;
        quad.alpha = item.alpha;
        // e. Advance.
        if (role[i] != ROLE_PLAIN)
            penX += iconWidth(i) * 0.5f;
        else if (glyph)
            penX += static_cast<float>(glyph->xadvance) * size * kAdvanceFactor;
    }

    // Alignment, line by line.
    if (!item.leftAligned || item.rightAligned) {
        int start = 0;
        while (start < length) {
            if (!item.glyphs[start].character) {
                ++start;
                continue;
            }
            int end = start;  // last record of the line
            for (int j = start + 1; j < length; ++j) {
                if (!item.glyphs[j].character) continue;
                if (item.glyphs[j].lineY != item.glyphs[start].lineY) break;
                end = j;
            }
            const GlyphQuad& first = item.glyphs[start];
            const GlyphQuad& last = item.glyphs[end];
            float width = last.x + size * last.width - first.x;
            // A key cap at the line's end is measured from its '@', where the cap begins, and its
            // stored width is already in tiles, so it must not be multiplied by the size again.
            if (role[end] == ROLE_ICON_BUTTON && keyCap[end])
                width = item.glyphs[end - 1].x + last.width - first.x;
            const float shift = item.rightAligned ? width : width / 2;
            for (int j = start; j <= end; ++j) {
                if (!item.glyphs[j].character) continue;
                item.glyphs[j].x -= shift;
                item.glyphs[j].targetX = item.glyphs[j].x;
            }
            start = end + 1;
        }
    }
    // A wrapped centred text is centred vertically too.
    if (item.wrapWidth > 0 && !item.leftAligned && !item.rightAligned) {
        for (int i = 0; i < length; ++i) {
            // With two wraps in the main font lineCount is 1.6, so a text of size 1 moves up by
            // 0.8 tiles, half the height the wraps added.
            item.glyphs[i].y -= size * lineCount * 0.5f;
            item.glyphs[i].targetY = item.glyphs[i].y;
        }
    }
    return penY - item.y;
}

// Gives the width in tiles of the icon for a button: 0.5 for pad players or no button, 0.8 of the
// text size for arrow keys, otherwise the laid-out width of the key's name. Layout calls it only
// to measure; DrawItem passes keepNested and gets the name as an item of its own to draw.
float TextRenderer::MeasureButtonIcon(int32_t button, int glyphIndex, TextItem* item, bool keepNested,
                                      TextItem** outNested) {
    if (!item || button == -1 || IsPadPlayer(*item)) return 0.5f;
    const GlyphQuad& glyph = item->glyphs[glyphIndex];
    const int32_t key = Links().KeyForButton(item->playerIndex, button);
    if (ArrowIndex(key) >= 0) return glyph.size * kNestedKeySize;
    const std::wstring name = Links().KeyName(key);
    const float nestedSize = glyph.size * kNestedKeySize;
    // A key's name is shown as it stands, never read as markup.
    const uint8_t markup = iconsEnabled;
    // Also ends the recursion: the nested layout finds no icons, so it never gets back here while
    // nestedScratch is in use. The old value must be put back on the way out.
    iconsEnabled = 0;
    TextItem* nested = nullptr;
    if (keepNested) {
        nested = AddText(name.c_str(), glyph.x, glyph.y, false, nestedSize, kFontKid);
        if (nested == spareItem.get())
            nested = nullptr;  // no room in the list: the cap is drawn without its name
    }
    if (!nested) {
        // Only measured: laid out aside, never entering the list.
        if (!nestedScratch) nestedScratch = std::make_unique<TextItem>();
        nested = nestedScratch.get();
        ClearTextItem(*nested);
        CopyText(nested->text, name.c_str());
        nested->x = glyph.x;
        nested->y = glyph.y;
        // AddText applies the kid font's 1.15 itself; the scratch item bypasses it and needs the
        // factor here so that measured and drawn names are equally large.
        nested->size = nestedSize * 1.15f;
        nested->font = kFontKid;
        nested->playerIndex = item->playerIndex;
        Layout(*nested);
    }
    iconsEnabled = markup;
    nested->colour[0] = nested->colour[1] = nested->colour[2] = 0;
    nested->alpha = glyph.alpha;
    int first = 0, last = 0;
    // At least a square cap. For a one-letter name in a text of size 1 the nested size is 0.8 x
    // 1.15 = 0.92, and the span 0 + 0.8 x 0.92 = 0.736 loses against it.
    float width = nested->size;
    if (GlyphSpan(*nested, TextLength(nested->text), first, last))
        width = std::max(nested->size,
                         std::fabs(nested->glyphs[last].x - nested->glyphs[first].x) + 0.8f * nested->size);
    // A name laid out in the scratch item is not handed out, so outNested stays null and the
    // caller draws an empty cap. A listed one is laid out once more because the layout copies the
    // item's alpha into the glyphs, and the alpha was set only after AddText.
    if (keepNested && nested != nestedScratch.get()) {
        if (outNested && *outNested != item) {
            iconsEnabled = 0;
            Layout(*nested);
            iconsEnabled = markup;
            *outNested = nested;
        } else {
            Expire(nested);
        }
    }
    return width;
}

float TextRenderer::MeasureWrapped(int32_t fontSlot, const wchar_t* text) {
    // Measured by the same layout that draws the text, so a message box always
    // fits the lines it will show.
    if (!measureScratch) measureScratch = std::make_unique<TextItem>();
    TextItem& scratch = *measureScratch;
    ClearTextItem(scratch);
    CopyText(scratch.text, text);
    // Size and wrap width are fixed here, so the result holds for a box that shows its text with
    // the same values. Three lines in the main font give 2 x 0.6 x 0.8 = 0.96 tiles.
    scratch.size = 0.6f;
    scratch.wrapWidth = 8;
    scratch.leftAligned = 1;
    scratch.font = fontSlot;
    scratch.playerIndex = Links().MenuPlayer();
    return Layout(scratch);
}

// ---------------------------------------------------------------- drawing

void TextRenderer::DrawAll() {
    // Drawing a key cap appends its name to the list while this loop runs. Such names are expired
    // as soon as they are drawn, so their age of 99 exceeds the lifetime and the loop passes over
    // them.
    for (int i = 0; i < drawCount && i < itemCount; ++i)
        if (items[i]->age <= items[i]->lifetime) DrawItem(items[i]);
}

void TextRenderer::DrawItem(TextItem* item) {
    if (!item || !RenderState::drawEnabled) return;
    if (item->font < 0 || item->font >= kFontSlots || !fonts[item->font]) return;
    TextLinks& link = Links();
    const int length = TextLength(item->text);
    const float savedSize = item->size;
    float savedColour[3] = {item->colour[0], item->colour[1], item->colour[2]};
    const bool markup = iconsEnabled != 0;

    int icons = 0;
    int iconAt = -1;
    for (int i = 0; i < length; ++i) {
        // Copied on every draw, so a caller may change the item's colour without a new layout.
        item->glyphs[i].colour[0] = item->colour[0];
        item->glyphs[i].colour[1] = item->colour[1];
        item->glyphs[i].colour[2] = item->colour[2];
        if (markup && item->text[i] == L'@' && i + 1 < length) {
            if (iconAt < 0) iconAt = i;
            ++icons;
            ++i;
            item->glyphs[i].colour[0] = item->colour[0];
            item->glyphs[i].colour[1] = item->colour[1];
            item->glyphs[i].colour[2] = item->colour[2];
        }
    }
    if (item->clickableGlyphs && icons == 1) {
        const wchar_t c = item->text[iconAt + 1];
        const int32_t index = c >= L'-' && c <= L'}' ? link.GlyphToButtonIndex(c) : -1;
        if (link.HoverGlyphHotspot(*item, index)) {
            // Enlarges the whole text around its middle while the mouse is on the icon. At size
            // 0.6 and pulse 0 the new size is 0.7, and a glyph 1 tile from the centre moves to
            // about 1.17. Setting g.size to the new value keeps a repeated call at the same pulse
            // from enlarging it again.
            const float hovered = item->size + 0.1f + 0.02f * link.HoverPulse();
            int first = 0, last = 0;
            if (GlyphSpan(*item, length, first, last)) {
                const float centre = hovered * 0.25f + (item->glyphs[first].x + item->glyphs[last].x) / 2;
                for (int i = 0; i < length; ++i) {
                    GlyphQuad& g = item->glyphs[i];
                    if (g.size != 0) g.x = centre + (hovered / g.size) * (g.x - centre);
                    g.size = hovered;
                    g.colour[0] = 1.0f;
                    g.colour[1] = 0.82f;
                    g.colour[2] = 0.0f;
                }
            }
        }
    } else if (item->clickableGlyphs && icons > 1) {
        link.AddTextGlyphHotspots(*item, icons);
    }

    Font& font = *fonts[item->font];
    const bool pad = IsPadPlayer(*item);
    for (int i = 0; i < length; ++i) {
        GlyphQuad& g = item->glyphs[i];
        if (markup && item->text[i] == L'@' && i + 1 < length) {
            ++i;
            // The icon is drawn from the button character's record; the '@' record only holds a
            // place in the line.
            GlyphQuad& icon = item->glyphs[i];
            const wchar_t c = item->text[i];
            const int32_t button = ButtonOf(c);
            if (button >= 0 && !pad) {
                TextItem* nested = nullptr;
                const float width = MeasureButtonIcon(button, i, item, true, &nested);
                link.SwitchPass(worldSpaceText ? kPassWorldKeyCaps : kPassKeyCaps);
                const int arrow = ArrowIndex(link.KeyForButton(item->playerIndex, button));
                int32_t frame = arrow >= 0 ? kArrowCapFrames[arrow] : kKeyCapFrame;
                // The caps for world space lie four frames further on: 77 instead of 73 for the
                // plain cap, 86 instead of 82 for the up arrow.
                if (worldSpaceText) frame += 4;
                link.DrawKeyCap(frame, width, icon.size * 0.9f, icon.alpha, icon.x, icon.y,
                                worldSpaceText != 0, worldTint);
                // Back to the text pass before anything else, because the plain glyphs after the
                // icon are drawn without choosing a pass.
                link.SwitchPass(kPassText);
                if (nested) DrawNow(nested);
            } else {
                link.SwitchPass(kPassKeyCaps);
                link.DrawPadIcon(c, icon.x, icon.y, icon.size * 0.9f, icon.alpha);
                link.SwitchPass(kPassText);
            }
            continue;
        }
        if (!g.character) continue;
        // The Font object is shared by all items of its slot, and a key name drawn just before may
        // have used it, so these values are written anew for each glyph.
        font.outline = item->font != kFontKid ? 1 : 0;
        font.x = g.x;
        font.y = g.y;
        font.scale = g.size;
        std::memcpy(font.uv, g.uv, sizeof font.uv);
        font.quadScale[0] = g.width;
        font.quadScale[1] = g.height;
        font.alpha = g.alpha;
        std::memcpy(font.tint, g.colour, sizeof font.tint);
        link.DrawGlyph(font);
    }
    item->size = savedSize;
    std::memcpy(item->colour, savedColour, sizeof savedColour);
}

// Draws an item at once, outside the order of the list, and puts the effect's pass back
// afterwards. Expiring it keeps DrawAll from drawing it a second time; the next Update can then
// remove it.
void TextRenderer::DrawNow(TextItem* item) {
    if (!item) return;
    TextLinks& link = Links();
    const int32_t pass = link.CurrentPass();
    link.SwitchPass(kPassText);
    DrawItem(item);
    link.SwitchPass(pass);
    Expire(item);
}

// ---------------------------------------------------------------- animation

void TextRenderer::StartSlideIn(TextItem* item, float sizeFactor, float delayFactor) {
    if (!item) return;
    if (!RenderState::drawEnabled) Layout(*item);
    item->animated = 1;
    // Only the text's own records: those past its end are never drawn.
    const int length = TextLength(item->text);
    for (int i = 0; i < length; ++i) {
        GlyphQuad& g = item->glyphs[i];
        // Keeps the full size for the exit, so the letters leave by fading without changing size.
        g.exitSize = g.size;
        g.size = sizeFactor * g.size;
        g.alpha = 0;
        // The delay drops by 2 per step, so letters start one after the other: with a factor of 1
        // the first waits 10 steps, the second 11.
        g.enterDelay = delayFactor * static_cast<float>(2 * i + 20);
        g.exitDelay = 0;
    }
}

void TextRenderer::StartJiggle(TextItem* item) {
    if (!item) return;
    if (!RenderState::drawEnabled) Layout(*item);
    item->animated = 1;
    const int length = TextLength(item->text);
    for (int i = 0; i < length; ++i) {
        GlyphQuad& g = item->glyphs[i];
        // On leaving, the letters grow to five times their size while they fade.
        g.exitSize = 5 * g.size;
        g.alpha = 0;
        g.enterDelay = g.exitDelay = 0;
        // Neighbouring letters start a tile below and above their place and close in by 0.1 per
        // step, about ten steps in all.
        g.y += (i % 2 == 0) ? 1.0f : -1.0f;
    }
}

// Moves each letter one step toward its laid-out place, size and full opacity, and returns true
// once all have arrived. Calling it again after that changes nothing.
bool TextRenderer::StepEnterAnimation(TextItem* item) {
    bool settled = true;
    const int length = TextLength(item->text);
    for (int i = 0; i < length; ++i) {
        GlyphQuad& g = item->glyphs[i];
        if (g.enterDelay > 0) {
            g.enterDelay -= 2;
            settled = false;
            continue;
        }
        bool here = Approach(g.x, g.targetX, 0.1f);
        // The call stands before "&& here" so that it runs even when an earlier value has not
        // arrived; the other way round the values would move one after another.
        here = Approach(g.y, g.targetY, 0.1f) && here;
        here = Approach(g.size, g.targetSize, 0.25f) && here;
        here = Approach(g.alpha, 1.0f, 0.1f) && here;
        if (!here) settled = false;
    }
    return settled;
}

bool TextRenderer::StepExitAnimation(TextItem* item) {
    const int length = TextLength(item->text);
    // Nothing to animate, and the index length - 1 below would be invalid.
    if (length == 0) return true;
    const float centre = (item->glyphs[0].targetX + item->glyphs[length - 1].targetX) / 2;
    bool done = true;
    for (int i = 0; i < length; ++i) {
        GlyphQuad& g = item->glyphs[i];
        if (g.exitDelay > 0) {
            g.exitDelay -= 2;
            done = false;
            continue;
        }
        if (!Approach(g.size, g.exitSize, 0.5f)) done = false;
        // Spreads the letters in step with their growth, always from targetX and not from the last
        // x, so the factor does not pile up. A letter 2 tiles from the centre stands 4 tiles away
        // at twice its size.
        if (g.targetSize != 0) g.x = centre + std::fabs(g.size / g.targetSize) * (g.targetX - centre);
        if (g.alpha <= 0.05f)
            g.alpha = 0;
        else {
            g.alpha -= 0.1f;
            if (g.alpha < 0) g.alpha = 0;
        }
        if (g.alpha > 0) done = false;
    }
    return done;
}

// ---------------------------------------------------------------- lifetime

void TextRenderer::Update() {
    for (int i = 0; i < itemCount;) {
        TextItem* item = items[i];
        // Age stands still while the entrance runs, so the lifetime counts from the moment the
        // letters have settled.
        if (item->age < item->lifetime && item->animated && !StepEnterAnimation(item)) {
            ++i;
            continue;
        }
        // A plain item with lifetime 3 goes in its third Update, one with lifetime 0 in its first.
        // An animated one stays in the list until its exit animation reports that it is done.
        ++item->age;
        if (item->age >= item->lifetime) {
            if (item->animated && !StepExitAnimation(item)) {
                ++i;
                continue;
            }
            DeleteAt(i);  // the last item moves here and is examined next
            continue;
        }
        ++i;
    }
}

// Sets the outside pointer to this item back to null. It must run before the item is recycled, or
// its holder would go on writing to memory that is freed or reused for another text.
void TextRenderer::ClearReferences(const TextItem* item) {
    TextItemReferences& r = references;
    if (r.messageItem1 && *r.messageItem1 == item) {
        *r.messageItem1 = nullptr;
    } else if (r.messageItem2 && *r.messageItem2 == item) {
        *r.messageItem2 = nullptr;
    } else if (r.notificationItem && *r.notificationItem == item) {
        *r.notificationItem = nullptr;
        if (r.notificationText) r.notificationText->clear();
    } else if (r.topNotificationItem && *r.topNotificationItem == item) {
        *r.topNotificationItem = nullptr;
    }
}

void TextRenderer::DeleteAt(int index) {
    TextItem* item = items[index];
    ClearReferences(item);
    Recycle(item);
    // Fills the gap with the last item, so list order is not creation order after a deletion. For
    // the last index this copies the item onto itself and the next line clears it.
    items[index] = items[itemCount - 1];
    items[itemCount - 1] = nullptr;
    --itemCount;
    drawCount = itemCount;
}

// Compares addresses without reading the item, so it can be asked about a pointer whose item is
// already gone.
bool TextRenderer::Contains(const TextItem* item) const {
    for (int i = 0; i < itemCount; ++i)
        if (items[i] == item) return true;
    return false;
}

// Marks instead of deleting, so it can be called while the list is being drawn: an age above the
// lifetime hides the item from DrawAll, and Update removes it later. Items outside the list, such
// as the spare, are ignored.
void TextRenderer::Expire(TextItem* item) {
    if (!item || !Contains(item)) return;
    item->age = 99;
    item->lifetime = 0;
}

// Empties the list at once, without exit animations.
void TextRenderer::DeleteAll() {
    for (int i = 0; i < itemCount; ++i) {
        TextItemReferences& r = references;
        TextItem* item = items[i];
        if (r.messageItem1 && *r.messageItem1 == item) *r.messageItem1 = nullptr;
        if (r.messageItem2 && *r.messageItem2 == item) *r.messageItem2 = nullptr;
        if (r.notificationItem && *r.notificationItem == item) {
            *r.notificationItem = nullptr;
            if (r.notificationText) r.notificationText->clear();
        }
        if (r.topNotificationItem && *r.topNotificationItem == item) *r.topNotificationItem = nullptr;
        Recycle(item);
        items[i] = nullptr;
    }
    itemCount = drawCount = 0;
}
