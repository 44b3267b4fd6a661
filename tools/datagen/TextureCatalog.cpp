// The catalogue of texture files and the dispatch to their painters.
#include <cstring>
#include <map>

#include "engine/TextureTable.h"
#include "tools/datagen/Art.h"
#include "tools/datagen/CoffinArt.h"
#include "tools/datagen/GiantWormArt.h"
#include "tools/datagen/HoleArt.h"
#include "tools/datagen/LobbyArt.h"
#include "tools/datagen/MinesDecorArt.h"
#include "tools/datagen/PrizeWheelArt.h"
#include "tools/datagen/StartupLogoArt.h"
#include "tools/datagen/StoneHeadArt.h"
#include "tools/datagen/TitleBackdropArt.h"
#include "tools/datagen/TutorialSignArt.h"

namespace datagen {

// Folds the registrations into one entry per file name, in first-seen order. RunJob sizes its
// canvas from the entry's width and height, and the pack keeps this order.
std::vector<TextureFile> TextureFiles() {
    std::vector<TextureFile> files;
    std::map<std::string, size_t> index;
    auto add = [&](const TextureRegistration& r) {
        // The first character is read before anything else, so r.file must not be null. The .dds
        // test matches anywhere in the name.
        if (!r.file[0] || std::strstr(r.file, ".dds")) return;
        auto it = index.find(r.file);
        if (it == index.end()) {
            // The map holds positions, not pointers, because a later push_back may move the
            // elements of files.
            index[r.file] = files.size();
            TextureFile f;
            f.name = r.file;
            // Size and normal map come from the first registration of a file; later ones can only
            // add grids.
            f.width = r.textureWidth;
            f.height = r.textureHeight;
            f.normalMap = r.normalFile;
            files.push_back(f);
            it = index.find(r.file);
        }
        TextureFile& f = files[it->second];
        bool known = false;
        // Several registrations may cut one sheet alike: cells of 128x128, 128x128 and 64x64 leave
        // two grids.
        for (const Grid& g : f.grids) known |= g.cellWidth == r.cellWidth && g.cellHeight == r.cellHeight;
        if (!known) f.grids.push_back({r.cellWidth, r.cellHeight});
    };
    // Base registrations go first, so a file named in both lists keeps the base size and normal
    // map.
    for (const TextureRegistration& r : BaseTextureRegistrations()) add(r);
    for (const TextureRegistration& r : ExtraSkinRegistrations()) add(r);
    // Reflections and the flat normal map of every record without one.
    files.push_back({kIceTextureFile, 256, 256, {{256, 256}}, ""});
    files.push_back({kShineTextureFile, 256, 256, {{256, 256}}, ""});
    // These three entries bypass the index, so nothing merges them with a registration of the same
    // name. The empty normalMap makes RunJob write only the picture itself.
    files.push_back({kNoNormalMap, 64, 64, {{64, 64}}, ""});
    return files;
}

namespace {
bool StartsWith(const std::string& s, const char* prefix) {
    // Searching backwards from position 0 can only match at the start, so the rest of the string
    // is not scanned.
    return s.rfind(prefix, 0) == 0;
}
}  // namespace

// Runs on several threads at once, each with its own canvas, so a painter must not change shared
// state without synchronisation.
void PaintTexture(const TextureFile& file, Canvas& canvas) {
    const std::string& n = file.name;
    // The first painter to return true ends the dispatch. One that returns false must leave the
    // canvas as it was, since the next paints on the same one.
    if (PaintMenuArt(file, canvas)) return;
    if (PaintDesert(file, canvas)) return;
    if (PaintDecorSheet(file, canvas)) return;
    if (PaintLobbyArt(file, canvas)) return;
    if (PaintMinesDecor(file, canvas)) return;
    if (PaintTitleBackdrop(file, canvas)) return;
    if (PaintCoffins(file, canvas)) return;
    if (PaintHoles(file, canvas)) return;
    if (PaintStoneHead(file, canvas)) return;
    if (PaintGiantWorm(file, canvas)) return;
    if (PaintStartupLogo(file, canvas)) return;
    if (PaintPrizeWheel(file, canvas)) return;
    if (PaintTutorialSigns(file, canvas)) return;
    if (n == "shadows.png") {
        PaintShadowPatches(file, canvas);
        return;
    }
    // The underscore matters: "char_" does not catch the "charselect" names, which are tested
    // further down.
    if (StartsWith(n, "char_") || StartsWith(n, "monsters")) {
        PaintSpriteSheet(file, canvas);
    } else if (n == "hudelements.png") {
        PaintWidgetSheet(file, canvas);
    } else if (n == "items.png") {
        PaintItemSheet(file, canvas);
    } else if (n == "journalmons.png" || n == "journalitems.png") {
        PaintJournalSheet(file, canvas);
    } else if (n == "journalbgs.png") {
        // This name contains "bg", so its test has to stay ahead of the find("bg") branch, which
        // would otherwise take it.
        PaintJournalBackgrounds(file, canvas);
    } else if (n == "howtoplay.png") {
        PaintHowToPlay(file, canvas);
    } else if (n == "tutorialpics1.png" || n == "tutorialpics2.png") {
        PaintTutorialPictures(file, canvas);
    } else if (n == "tunnelguy.png") {
        PaintTunnelGuy(file, canvas);
    } else if (n == "tarvoxenlogo.png") {
        PaintLogo(file, canvas);
    } else if (n == "alltiles.png") {
        // The atlas has 32 cells of 64 pixels a row, so the canvas must be 2048 wide; cell 33
        // lands at (64, 64).
        PaintTileAtlas(canvas);
    } else if (n == "rubble.png") {
        PaintRubbleSheet(file, canvas);
    } else if (n == "water.png" || n == "acid.png" || n == kIceTextureFile || n == kShineTextureFile ||
               n == kNoNormalMap) {
        // PaintTileExtras tests the name again and has no fallback: a name added only here would
        // leave the canvas unpainted.
        PaintTileExtras(file, canvas);
    } else if (n == "effects.png" || n == "effectsbig.png" || n == "explosion.jpg" ||
               n == "shotgunblast.jpg" || n == "doorburst.png") {
        PaintEffects(file, canvas);
    } else if (n.find("bg") != std::string::npos || StartsWith(n, "desert") || StartsWith(n, "mainmenu_") ||
               StartsWith(n, "olmec") || StartsWith(n, "lobby") || StartsWith(n, "charselect") ||
               StartsWith(n, "coffin") || n == "worm.png" || n == "holes.png" || n == "volcano.png" ||
               n == "finaltreasure.png" || n == "maindoor.png" || n == "TU_exitdoors.png" ||
               n == "temptitle.jpg" || n == "titlelayers.png" || n == "titlebat.png" ||
               n == "quillbarn.png" || n == "shopwheel.png" || n == "dustring.png" || n == "csrope.png" ||
               n == "genericmenu.jpg" || n == "deathmatchmenu.jpg" || n == "stoneframe1.png" ||
               n == "stoneframe2.png") {
        // The lobby and coffin prefixes above matter only for files that PaintLobbyArt and
        // PaintCoffins declined.
        if (!PaintTitleArt(file, canvas)) PaintScene(file, canvas);
    } else {
        // Any unmatched name ends here, so a misspelt one raises no error in the dispatch.
        PaintInterface(file, canvas);
    }
}

}  // namespace datagen
