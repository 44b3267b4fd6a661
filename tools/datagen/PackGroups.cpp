#include "tools/datagen/PackGroups.h"

#include <set>

namespace datagen {

const std::vector<PackGroup>& PackGroups() {
    static const std::vector<PackGroup> kGroups = {
        {"ALLTILES", {"alltiles.png", "alltilesN.jpg"}},
        {"MONSTERS",
         {"monsters.png", "monsters2.png", "monsters3.png", "monsters4.png", "monsters5.png",
          "monstersbig.png", "monstersbig2.png", "monstersbig3.png", "monstersbig4.png", "monstersbig5.png",
          "monstersbig6.png", "olmec.png", "olmecN.jpg", "olmecpieces.png", "char_slave.png"}},
        {"ATSTART",
         {"noN.png", "icetile.jpg", "shine.jpg", "effects.png", "effectsbig.png", "explosion.jpg",
          "shotgunblast.jpg", "doorburst.png", "rubble.png", "shadows.png", "water.png", "acid.png",
          "hudicons.png", "hudelements.png", "playerhud.png", "playerhudPRO.png", "moneyhud.png",
          "namecardscroll.png", "ai.png", "testgrid.png", "loadring.png", "errordec.png", "noticebar.png",
          "readybubble.png", "menuheader.png", "pauseheader.png", "popuppaper.png", "genericmenu.jpg",
          "book.png", "bookpages.png", "shadowpage.png", "journalitems.png", "tutbuttons.png", "dmicons.png",
          "shopbox.png", "stoneframe1.png", "stoneframe2.png", "leaderbar.png", "breakankh.png", "ankh.png",
          "tarvoxenlogo.png",
          // Drawn on more than one screen: the bars of the character selection
          // and of the help pages, the sketches of the profile and the arena choice.
          "charselectbars.png", "levelsketch.png"}},
        {"FONTS", {"fontmain_0.dds", "fontkid_0.dds", "fonthud_0.dds"}},
        {"INTRO",
         {"desert.png", "desertsky.jpg", "desertskynight.jpg", "deserttrees.png", "desert2.png",
          "quillbarn.png"}},
        {"ITEMS",
         {"items.png", "itemsN.jpg", "coffin.png", "coffincryo.png", "coffinworm.png", "shopwheel.png"}},
        {"ANYLEVEL", {"TU_exitdoors.png", "exitdoorsN.jpg", "maindoor.png", "holes.png"}},
        // The tutorial's note pages lie on the journal's backdrop.
        {"TUTORIALPICS", {"tutorialpics1.png", "tutorialpics2.png", "bookbg.png"}},
        // The hell ending's speaker is the deathmatch's portrait of him.
        {"ENDING", {"volcano.png", "finaltreasure.png", "finaltreasureN.png", "yangpic.png"}},
        // The tally's kill icons are the journal's portraits.
        {"TUNNEL",
         {"tunneltitle.png", "scrollroll.png", "scrollpaper.png", "tunnelguy.png", "journalmons.png"}},
        // Every round's splash ring at its start is the lobby's.
        {"DEATHMATCH",
         {"deathmatchmenu.jpg", "dmresultsbg.jpg", "dmscore.png", "dmbanner.png", "dmsplash.png",
          "yangpic.png", "stonepillar.png", "lobbyring.png"}},
        // The camp's dust rings are the title's and the main menu's.
        {"LOBBY", {"lobbyart.png", "lobbyring.png", "lobbyartcolor.png", "dustring.png"}},
        {"TUTORIAL", {"tutorialcave.png"}},
        {"MINE", {"minebg.jpg", "minesmallbg.png"}},
        // A sheet drawn outside its own area is packed in that area's group
        // too: the giant worm bursting out of levels 5 and 9, the temple's
        // back wall behind the haunted castle, the cemetery and Vlad's
        // castle and level 20's rooms, the worm level's decorations that the
        // mothership uses.
        {"LUSH", {"lushbg.jpg", "lushsmallbg.png", "beehivebg.jpg", "worm.png", "templebg.jpg"}},
        {"ICE", {"icebg.png", "icesmallbg.png", "icesmallbgN.jpg", "worm.png"}},
        {"MSHIP", {"mothershipbg.jpg", "wormsmallbg.png", "cogsmallbgN.jpg"}},
        {"TEMPLE", {"templebg.jpg", "templesmallbg.png"}},
        {"COG", {"cogbg.png", "cogbgN.png", "wormsmallbg.png", "cogsmallbgN.jpg"}},
        {"HELL", {"hellbg.jpg", "hellsmallbg.png", "templebg.jpg"}},
        // The room between levels after the worm stands still in the worm's
        // run, with the back wall of the area it swallowed the run in.
        {"WORM",
         {"wormbg.png", "wormbgN.jpg", "worm.png", "wormsmallbg.png", "cogsmallbgN.jpg", "lushbg.jpg",
          "icebg.png"}},
        // The game over's and the profile's books lie on the journal's backdrop.
        {"GAMEOVER", {"bookgameover.png", "bookbg.png"}},
        {"JOURNAL", {"journal.png", "journalbgs.png", "journalmons.png", "bookentries.png", "bookbg.png"}},
        {"TITLE", {"temptitle.jpg", "titlelayers.png", "titlebat.png", "dustring.png"}},
        {"MAINMENU",
         {"mainmenu_arch.png", "mainmenu_doorback.png", "mainmenu_doorandrocks.png",
          "mainmenu_statuesanddirt.png", "mainmenu_menuspear.png", "mainmenu_chainsign.png",
          "mainmenu_cavesides.png", "dustring.png"}},
        {"HELPNOPTIONS", {"controller.png", "howtoplay.png"}},
        {"PROFILE", {"bookprofile.png", "bookbg.png"}},
        {"LEADERBOARD", {"TU_leaderpics.png"}},
        {"CHARSELECT", {"charselectbg.png", "charselectdoor.png", "csrope.png"}},
        {"PLAYERS",
         {"char_orange.png", "char_red.png",    "char_green.png", "char_blue.png",   "char_white.png",
          "char_pink.png",   "char_yellow.png", "char_brown.png", "char_purple.png", "char_black.png",
          "char_cyan.png",   "char_lime.png",   "char_dlc1.png",  "char_dlc2.png",   "char_dlc3.png",
          "char_dlc4.png",   "char_dlc5.png",   "char_dlc6.png",  "char_dlc7.png",   "char_dlc8.png"}},
    };
    return kGroups;
}

bool GroupOfFileKnown(const std::string& file) {
    static const std::set<std::string> kKnown = [] {
        std::set<std::string> known;
        for (const PackGroup& g : PackGroups())
            for (const std::string& f : g.files) known.insert(f);
        return known;
    }();
    return kKnown.count(file) > 0;
}

}  // namespace datagen
