/*
 * Maps a texture file's name to an area, and an area to its five colors. AreaOfFile searches the
 * name for known fragments, and its result can be passed to PaletteOf. Both fall back to Stone
 * when nothing matches. AreaOfFile does not return Castle for any name, so that palette has to be
 * asked for directly.
 */
#include "tools/datagen/Palette.h"

namespace datagen {

AreaPalette PaletteOf(Area area) {
    // Each list is positional and must follow the field order of AreaPalette: rock, dark, light,
    // accent, glow.
    switch (area) {
        case Area::Mine:
            return {Rgb(0x8a6040), Rgb(0x3a2618), Rgb(0xc09060), Rgb(0x8a9a50), Rgb(0xffc070)};
        case Area::Lush:
            return {Rgb(0x5a6a3a), Rgb(0x223018), Rgb(0x8aa060), Rgb(0x50b040), Rgb(0xd0ff90)};
        case Area::Ice:
            return {Rgb(0x7aa8d0), Rgb(0x28405a), Rgb(0xd0ecff), Rgb(0xf4faff), Rgb(0xa0e0ff)};
        case Area::Temple:
            return {Rgb(0xb89a68), Rgb(0x4a3a22), Rgb(0xe8d0a0), Rgb(0xc0a050), Rgb(0xffd890)};
        case Area::Hell:
            return {Rgb(0x6a2a22), Rgb(0x200a08), Rgb(0xa04a30), Rgb(0xff6020), Rgb(0xff8040)};
        case Area::Worm:
            return {Rgb(0xc06a7a), Rgb(0x4a1a28), Rgb(0xf0a0b0), Rgb(0xe06080), Rgb(0xffb0c0)};
        case Area::Gold:
            return {Rgb(0xd0a030), Rgb(0x5a4010), Rgb(0xfff0a0), Rgb(0xffe060), Rgb(0xfff0c0)};
        case Area::Mothership:
            return {Rgb(0x707a88), Rgb(0x242a34), Rgb(0xb0bccc), Rgb(0x40e0c0), Rgb(0x80fff0)};
        case Area::Hive:
            return {Rgb(0xc07828), Rgb(0x4a2a0c), Rgb(0xf0b050), Rgb(0xffb020), Rgb(0xffe0a0)};
        case Area::Castle:
            return {Rgb(0x5a5060), Rgb(0x1a1620), Rgb(0x8a8090), Rgb(0x7a60a0), Rgb(0xc0a0ff)};
        case Area::Desert:
            return {Rgb(0xd8a868), Rgb(0x6a4a28), Rgb(0xf8d8a0), Rgb(0xe8c080), Rgb(0xfff0c0)};
        case Area::Stone:
            return {Rgb(0x8a8478), Rgb(0x2e2a26), Rgb(0xc0b8a8), Rgb(0x7a9a60), Rgb(0xffd080)};
        case Area::Menu:
            return {Rgb(0x6a5a48), Rgb(0x221a14), Rgb(0xa8987c), Rgb(0xd0a040), Rgb(0xffd080)};
    }
    // Catches values without a case. The recursion ends after one step because Stone has its own
    // case, which must therefore stay.
    return PaletteOf(Area::Stone);
}

Area AreaOfFile(const std::string& n) {
    // Matches anywhere in the name and is case-sensitive.
    auto has = [&](const char* s) { return n.find(s) != std::string::npos; };
    // The first match wins, so the order of these tests matters: a name such as "iceworm.png"
    // would give Ice, because that test comes before the one for "worm".
    if (has("mine") || has("tutorial")) return Area::Mine;
    if (has("lush")) return Area::Lush;
    if (has("ice")) return Area::Ice;
    if (has("temple") || has("olmec")) return Area::Temple;
    if (has("hell") || has("volcano")) return Area::Hell;
    if (has("worm")) return Area::Worm;
    if (has("cog") || has("finaltreasure")) return Area::Gold;
    if (has("mothership")) return Area::Mothership;
    if (has("beehive")) return Area::Hive;
    if (has("desert") || has("quill")) return Area::Desert;
    // Tested late, so a name that also holds an area's fragment keeps that area.
    if (has("mainmenu") || has("menu") || has("title")) return Area::Menu;
    return Area::Stone;
}

}  // namespace datagen
