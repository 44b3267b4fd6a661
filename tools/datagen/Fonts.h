// The font module of the data generator: renders the game's three fonts with
// FreeType from the system's DejaVu faces into one page each. Each page is an
// uncompressed 32-bit DDS (white fill, a black rim for the outline, coverage in
// alpha) that the texture module stores in the pack; each text description, in
// the layout the game's positional reader expects, is a loose file
// (Data/Textures/fontmain.fnt and so on).
// WriteFonts is run by datagen's main.cpp; BuildFont is the same work in
// memory, for the tests and the developer tool.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/datagen/Generator.h"

namespace datagen {

struct FontRecipe {
    const char* name;      // "fontmain": gives fontmain.fnt and fontmain_0.dds
    const char* faceFile;  // under the system's DejaVu folder
    int pixelSize;         // em size in page pixels; the game draws 64 page pixels a tile at size 1
    int rim;               // width of the black outline ring in page pixels
    int pageWidth;
    int pageHeight;
};

// Slot 0 main, 1 kid, 2 HUD.
extern const FontRecipe kFontRecipes[3];

// The folder holding the faces (the DejaVu fonts of the system).
constexpr const char* kFontFaceFolder = "/usr/share/fonts/truetype/dejavu/";

struct BuiltFont {
    std::string description;  // the .fnt text
    int pageWidth = 0;
    int pageHeight = 0;
    std::vector<uint8_t> pageRgba;  // pageWidth x pageHeight x 4
    int glyphCount = 0;
    int usedHeight = 0;  // rows of the page the packing filled
};

// Renders every character the texts use (printable ASCII and the Latin-1
// range from U+00A0) and packs them on the page. Fails when the face cannot be
// read or the glyphs do not fit.
bool BuildFont(const FontRecipe& recipe, BuiltFont& font, std::string& error);

// The page file of a font ("fontmain_0.dds"), and every page encoded as the
// game reads it; the texture module puts them in the pack's FONTS group.
std::string FontPageFile(const FontRecipe& recipe);
bool BuildFontPages(std::vector<std::pair<std::string, std::vector<uint8_t>>>& pages, std::string& error);

// The text descriptions, which the game reads as loose files.
bool WriteFonts(const Options& options, std::string& error);

}  // namespace datagen
