// The texture painters of the data generator, one family per file, and the
// catalogue of every texture file the pack holds (the registration table's
// files at their registered sizes, their normal maps and the three singles).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/Canvas.h"

namespace datagen {

struct Grid {
    int cellWidth, cellHeight;
};

struct TextureFile {
    std::string name;
    int width = 0, height = 0;
    std::vector<Grid> grids;  // every cell size the records address this file with
    std::string normalMap;    // the normal map made from this file's height, or ""
};

// Every colour file of the pack, in registration order, plus the singles.
std::vector<TextureFile> TextureFiles();

// Paints a file (the canvas has the registered size).
void PaintTexture(const TextureFile& file, Canvas& canvas);
// The normal map of a painted file, from its height (alpha and brightness).
void PaintNormalMap(const Canvas& colour, Canvas& normals, float strength);

// Families (each in its own file).
void PaintSpriteSheet(const TextureFile& file, Canvas& canvas);  // characters and monsters
void PaintItemSheet(const TextureFile& file, Canvas& canvas);    // items.png
void PaintTileAtlas(Canvas& canvas);                             // alltiles.png
// A cell of the shop's tile set (walls, shelf wares, signs); false for a frame it does not hold.
bool PaintShopPiece(Canvas& canvas, int x0, int y0, int frame);
// A cell of the trim tile set (pieces on tiles, camp trophies); false for a frame it does not hold.
bool PaintTrimPiece(Canvas& canvas, int x0, int y0, int frame);
// The sign over a shop's door with the emblem of its kind (0 to 7).
void PaintShopSign(Canvas& canvas, int x0, int y0, int kind);
void PaintTileExtras(const TextureFile& file, Canvas& canvas);     // water, acid, ice, shine
void PaintRubbleSheet(const TextureFile& file, Canvas& canvas);    // rubble.png
void PaintEffects(const TextureFile& file, Canvas& canvas);        // effects, explosions, bursts
void PaintScene(const TextureFile& file, Canvas& canvas);          // backgrounds and set pieces
void PaintShadowPatches(const TextureFile& file, Canvas& canvas);  // soft dark patches on the far wall
bool PaintTitleArt(const TextureFile& file, Canvas& canvas);       // the title's dust ring and rock layers
// The areas' far-background decoration sheets (the small background sheets but
// the mines'); false for another file.
bool PaintDecorSheet(const TextureFile& file, Canvas& canvas);
// The desert of the intro and the endings: dunes, palms, rocks and night sky.
bool PaintDesert(const TextureFile& file, Canvas& canvas);
// The camp's great door, the caves' door frames and the camp's pictures.
bool PaintDoorArt(const TextureFile& file, Canvas& canvas);
// One of the great door's portal runes (kind taken modulo 5) centred on a point,
// drawn in strokes of the given width: the door's and the camp frieze's.
void PortalRune(Canvas& c, Vec2 at, int kind, float width, Color colour);
// The menu screens' frames, pad picture, place sketches and character room.
bool PaintMenuArt(const TextureFile& file, Canvas& canvas);
void PaintInterface(const TextureFile& file, Canvas& canvas);    // HUD, menus, books, banners
void PaintWidgetSheet(const TextureFile& file, Canvas& canvas);  // hudelements.png, cell by cell
// The HUD's panels and the menu, pause and dialog headers; false for another file.
bool PaintHudSheet(const TextureFile& file, Canvas& canvas);
// The tally's money (frame 3) and clock (frame 15) of hudicons.png.
void PaintMarkerIcons(Canvas& canvas);

// One item of the item sheet's fixed frames, drawn into any cell (journal pages).
void PaintItemPortrait(Canvas& canvas, CellArea cell, int index);
// The picture of an item sheet frame (a fixed frame), drawn into any cell.
void PaintItemCell(Canvas& canvas, CellArea cell, int frame);
// The journal's portrait sheets of monsters and items.
void PaintJournalSheet(const TextureFile& file, Canvas& canvas);
void PaintJournalBackgrounds(const TextureFile& file, Canvas& canvas);  // journalbgs.png: places and traps
void PaintTunnelGuy(const TextureFile& file, Canvas& canvas);           // the digger of the shortcut dialogue
void PaintHowToPlay(const TextureFile& file, Canvas& canvas);           // the pictures of the help pages
void PaintTutorialPictures(const TextureFile& file, Canvas& canvas);    // the tutorial notes' pictures
// The game's name in carved gold letters.
void PaintLogo(const TextureFile& file, Canvas& canvas);

// Coverage (0..1) of a text in the bold face, centred in a w x h mask (empty
// when the font is missing).
std::vector<float> TextMask(const char* text, int w, int h, int pixelHeight);

// No pixel of the box has been drawn yet.
bool CellIsEmpty(const Canvas& canvas, int x, int y, int w, int h);

}  // namespace datagen
