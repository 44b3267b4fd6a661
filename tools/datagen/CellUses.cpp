// The cell-use table (see CellUses.h), taken from the drawing code: the frame
// boxes, glyphs, cursors and flats of the interface sheet, the HUD's panels,
// the item cells of the HUD and journal, the markers of the character
// sheets, the menus' bars and the main menu's scene pieces, the intro's moon
// and the ending's stars.
#include "tools/datagen/CellUses.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/TextureTable.h"

namespace datagen {

namespace {

constexpr const char* kWidgets = "hudelements.png";
constexpr CellLook kBlack = CellLook::FlatBlack;
constexpr CellLook kWhite = CellLook::FlatWhite;

const CellUse kUses[] = {
    // The interface sheet in 64-pixel cells. Frame boxes are 3 x 3 sets with
    // rows 8 frames apart: the dark box of menus, dialogs and hints at 0, the
    // white speech box at 24 and the sunk field box at 35.
    {kWidgets, 64, 64, 0, "box: top-left corner"},
    {kWidgets, 64, 64, 1, "box: top edge"},
    {kWidgets, 64, 64, 2, "box: top-right corner"},
    {kWidgets, 64, 64, 8, "box: left edge"},
    {kWidgets, 64, 64, 9, "box: inside"},
    {kWidgets, 64, 64, 10, "box: right edge"},
    {kWidgets, 64, 64, 16, "box: bottom-left corner"},
    {kWidgets, 64, 64, 17, "box: bottom edge"},
    {kWidgets, 64, 64, 18, "box: bottom-right corner"},
    {kWidgets, 64, 64, 3, "pad button A"},
    {kWidgets, 64, 64, 4, "pad button B"},
    {kWidgets, 64, 64, 5, "pad start button"},
    {kWidgets, 64, 64, 6, "pad left shoulder"},
    {kWidgets, 64, 64, 7, "pad right shoulder"},
    {kWidgets, 64, 64, 11, "pad button X"},
    {kWidgets, 64, 64, 12, "pad button Y"},
    {kWidgets, 64, 64, 13, "journal glyph"},
    {kWidgets, 64, 64, 14, "pad left trigger"},
    {kWidgets, 64, 64, 15, "pad right trigger"},
    {kWidgets, 64, 64, 19, "menu cursor"},
    {kWidgets, 64, 64, 20, "pad left stick"},
    {kWidgets, 64, 64, 21, "choice arrow (right, mirrored left)"},
    {kWidgets, 64, 64, 22, "money glyph"},
    {kWidgets, 64, 64, 23, "cannot-afford mark"},
    {kWidgets, 64, 64, 24, "speech box: top-left corner"},
    {kWidgets, 64, 64, 25, "speech box: top edge"},
    {kWidgets, 64, 64, 26, "speech box: top-right corner"},
    {kWidgets, 64, 64, 32, "speech box: left edge"},
    {kWidgets, 64, 64, 33, "speech box inside, white flash", kWhite},
    {kWidgets, 64, 64, 34, "speech box: right edge"},
    {kWidgets, 64, 64, 40, "speech box: bottom-left corner"},
    {kWidgets, 64, 64, 41, "speech box: bottom edge"},
    {kWidgets, 64, 64, 42, "speech box: bottom-right corner"},
    {kWidgets, 64, 64, 28, "slider: left end"},
    {kWidgets, 64, 64, 29, "slider: track"},
    {kWidgets, 64, 64, 30, "slider: right end"},
    {kWidgets, 64, 64, 31, "slider: knob"},
    {kWidgets, 64, 64, 35, "field box: top-left corner"},
    {kWidgets, 64, 64, 36, "field box: top edge"},
    {kWidgets, 64, 64, 37, "field box: top-right corner"},
    {kWidgets, 64, 64, 43, "field: left end"},
    {kWidgets, 64, 64, 44, "field: middle (key rows)"},
    {kWidgets, 64, 64, 45, "field: right end"},
    {kWidgets, 64, 64, 51, "field box: bottom-left corner"},
    {kWidgets, 64, 64, 52, "field box: bottom edge"},
    {kWidgets, 64, 64, 53, "field box: bottom-right corner"},
    {kWidgets, 64, 64, 48, "speech tail"},
    {kWidgets, 64, 64, 49, "bomb request"},
    {kWidgets, 64, 64, 50, "rope request"},
    {kWidgets, 64, 64, 55, "clock"},
    {kWidgets, 64, 64, 63, "black: dimming and fades", kBlack},
    {kWidgets, 64, 64, 64, "mouse pointer"},
    {kWidgets, 64, 64, 65, "no device"},
    {kWidgets, 64, 64, 66, "keyboard device"},
    {kWidgets, 64, 64, 67, "pad device"},
    {kWidgets, 64, 64, 68, "player 1 badge"},
    {kWidgets, 64, 64, 69, "player 2 badge"},
    {kWidgets, 64, 64, 70, "player 3 badge"},
    {kWidgets, 64, 64, 71, "player 4 badge"},
    {kWidgets, 64, 64, 72, "device arrow (right, mirrored left)"},
    {kWidgets, 64, 64, 73, "key cap"},
    {kWidgets, 64, 64, 74, "keyboard glyph"},
    {kWidgets, 64, 64, 76, "leader crown"},
    {kWidgets, 64, 64, 77, "key cap on a sign"},
    {kWidgets, 64, 64, 78, "highlight: top-left corner"},
    {kWidgets, 64, 64, 79, "highlight: bottom-left corner"},
    {kWidgets, 64, 64, 80, "key cap: left arrow"},
    {kWidgets, 64, 64, 81, "key cap: right arrow"},
    {kWidgets, 64, 64, 82, "key cap: up arrow"},
    {kWidgets, 64, 64, 83, "key cap: down arrow"},
    {kWidgets, 64, 64, 84, "sign key cap: left arrow"},
    {kWidgets, 64, 64, 85, "sign key cap: right arrow"},
    {kWidgets, 64, 64, 86, "sign key cap: up arrow"},
    {kWidgets, 64, 64, 87, "sign key cap: down arrow"},
    {kWidgets, 64, 64, 91, "pad page left"},
    {kWidgets, 64, 64, 92, "pad page right"},
    {kWidgets, 64, 64, 93, "check box: off"},
    {kWidgets, 64, 64, 94, "check box: on"},
    // The same sheet in 448 x 64 strips and 128-pixel cells.
    {kWidgets, 448, 64, 7, "message banner"},
    {kWidgets, 128, 128, 26, "flag: English"},
    {kWidgets, 128, 128, 27, "flag: German"},
    {kWidgets, 128, 128, 28, "flag: Italian"},
    {kWidgets, 128, 128, 29, "flag: French"},
    {kWidgets, 128, 128, 30, "flag: Spanish"},
    {kWidgets, 128, 128, 31, "player row plate"},

    // The HUD's panels and the headers.
    {"playerhud.png", 512, 128, 0, "player panel: heart place, bomb and rope icons"},
    {"playerhud.png", 512, 128, 1, "player panel of a dead player"},
    {"moneyhud.png", 512, 128, 0, "money box"},
    {"shopbox.png", 256, 128, 0, "price bubble"},
    {"menuheader.png", 512, 128, 0, "menu title banner"},
    {"pauseheader.png", 512, 256, 0, "pause crest"},
    {"errordec.png", 1024, 192, 0, "dialog crest"},
    {"errordec.png", 1024, 64, 3, "dialog base rail"},
    {"playerhudPRO.png", 256, 32, 0, "pro player bar (tinted)"},
    {"playerhudPRO.png", 256, 32, 1, "pro time bar"},
    {"playerhudPRO.png", 256, 32, 4, "pro player bar: rim and count icons"},
    {"playerhudPRO.png", 160, 32, 2, "pro money bar"},
    {"playerhudPRO.png", 160, 32, 5, "pro level bar"},
    {"playerhudPRO.png", 32, 32, 21, "pro icon: spectacles"},
    {"playerhudPRO.png", 32, 32, 22, "pro icon: paste"},
    {"playerhudPRO.png", 32, 32, 23, "pro icon: hedjet"},
    {"playerhudPRO.png", 32, 32, 24, "pro icon: compass"},
    {"playerhudPRO.png", 32, 32, 25, "pro icon: climbing gloves"},
    {"playerhudPRO.png", 32, 32, 26, "pro icon: pitcher's mitt"},
    {"playerhudPRO.png", 32, 32, 27, "pro icon: parachute"},
    {"playerhudPRO.png", 32, 32, 28, "pro icon: spike shoes"},
    {"playerhudPRO.png", 32, 32, 29, "pro icon: spring shoes"},
    {"playerhudPRO.png", 32, 32, 30, "pro icon: Vlad's amulet"},
    {"playerhudPRO.png", 32, 32, 31, "pro icon: crysknife"},
    {"hudicons.png", 64, 64, 0, "HUD icon sprite's first frame"},
    {"hudicons.png", 64, 64, 3, "tally money"},
    {"hudicons.png", 64, 64, 4, "digit 0"},
    {"hudicons.png", 64, 64, 5, "digit 1"},
    {"hudicons.png", 64, 64, 6, "digit 2"},
    {"hudicons.png", 64, 64, 7, "digit 3"},
    {"hudicons.png", 64, 64, 8, "digit 4"},
    {"hudicons.png", 64, 64, 9, "digit 5"},
    {"hudicons.png", 64, 64, 10, "digit 6"},
    {"hudicons.png", 64, 64, 11, "digit 7"},
    {"hudicons.png", 64, 64, 12, "digit 8"},
    {"hudicons.png", 64, 64, 13, "digit 9"},
    {"hudicons.png", 64, 64, 14, "exit arrow"},
    {"hudicons.png", 64, 64, 15, "tally clock"},

    // The arena minimap's pieces; a piece of several cells names each cell
    // after it.
    {"dmicons.png", 32, 32, 0, "minimap: terrain"},
    {"dmicons.png", 32, 32, 1, "minimap: push block"},
    {"dmicons.png", 32, 32, 2, "minimap: crate"},
    {"dmicons.png", 32, 32, 3, "minimap: start"},
    {"dmicons.png", 32, 32, 4, "minimap: spikes"},
    {"dmicons.png", 32, 32, 5, "minimap: liquid"},
    {"dmicons.png", 32, 32, 6, "minimap: ladder"},
    {"dmicons.png", 32, 32, 7, "minimap: tiki head"},
    {"dmicons.png", 32, 32, 8, "minimap: spring"},
    {"dmicons.png", 32, 32, 9, "minimap: ice"},
    {"dmicons.png", 32, 32, 10, "minimap: pickup"},
    {"dmicons.png", 32, 32, 11, "minimap: falling block"},
    {"dmicons.png", 32, 32, 12, "minimap: tree trunk"},
    {"dmicons.png", 32, 32, 13, "minimap: tree top"},
    {"dmicons.png", 32, 32, 14, "minimap: vines"},
    {"dmicons.png", 32, 32, 15, "minimap: tiki post"},
    {"dmicons.png", 32, 32, 16, "minimap: giant spider (left)"},
    {"dmicons.png", 32, 32, 17, "minimap: giant spider (right)"},
    {"dmicons.png", 32, 32, 18, "minimap: boulder"},
    {"dmicons.png", 32, 32, 19, "minimap: boulder"},
    {"dmicons.png", 32, 32, 26, "minimap: boulder"},
    {"dmicons.png", 32, 32, 27, "minimap: boulder"},
    {"dmicons.png", 32, 32, 20, "minimap: force field"},
    {"dmicons.png", 32, 32, 21, "minimap: spike ball"},
    {"dmicons.png", 32, 32, 22, "minimap: chain"},
    {"dmicons.png", 32, 32, 23, "minimap: worm ladder"},
    {"dmicons.png", 32, 32, 24, "minimap: empty"},
    {"dmicons.png", 32, 32, 25, "minimap: mine"},
    {"dmicons.png", 32, 32, 28, "minimap: crush trap"},
    {"dmicons.png", 32, 32, 29, "minimap: flesh block"},
    {"dmicons.png", 32, 32, 30, "minimap: turret"},
    {"dmicons.png", 32, 32, 31, "minimap: moving platform"},
    {"dmicons.png", 32, 32, 32, "minimap: jetpack"},
    {"dmicons.png", 32, 32, 33, "minimap: powder keg"},
    {"dmicons.png", 32, 32, 34, "minimap: alien queen"},
    {"dmicons.png", 32, 32, 35, "minimap: alien queen"},
    {"dmicons.png", 32, 32, 36, "minimap: alien queen"},
    {"dmicons.png", 32, 32, 37, "minimap: alien queen"},
    {"dmicons.png", 32, 32, 42, "minimap: alien queen"},
    {"dmicons.png", 32, 32, 43, "minimap: alien queen"},
    {"dmicons.png", 32, 32, 44, "minimap: alien queen"},
    {"dmicons.png", 32, 32, 45, "minimap: alien queen"},
    {"dmicons.png", 32, 32, 50, "minimap: alien queen"},
    {"dmicons.png", 32, 32, 51, "minimap: alien queen"},
    {"dmicons.png", 32, 32, 52, "minimap: alien queen"},
    {"dmicons.png", 32, 32, 53, "minimap: alien queen"},
    {"dmicons.png", 32, 32, 38, "minimap: altar"},
    {"dmicons.png", 32, 32, 39, "minimap: altar"},
    {"dmicons.png", 32, 32, 46, "minimap: altar"},
    {"dmicons.png", 32, 32, 47, "minimap: altar"},
    {"dmicons.png", 32, 32, 54, "minimap: altar"},
    {"dmicons.png", 32, 32, 55, "minimap: altar"},
    {"dmicons.png", 32, 32, 62, "minimap: altar"},
    {"dmicons.png", 32, 32, 63, "minimap: altar"},
    {"dmicons.png", 32, 32, 40, "minimap: mattock"},
    {"dmicons.png", 32, 32, 41, "minimap: wooden floor"},
    {"dmicons.png", 32, 32, 48, "minimap: mammoth"},
    {"dmicons.png", 32, 32, 49, "minimap: mammoth"},
    {"dmicons.png", 32, 32, 56, "minimap: mammoth"},
    {"dmicons.png", 32, 32, 57, "minimap: mammoth"},
    {"dmicons.png", 32, 32, 58, "minimap: ceiling trap"},
    {"dmicons.png", 32, 32, 59, "minimap: idol"},
    {"dmicons.png", 32, 32, 60, "minimap: ice platform"},

    // The deathmatch results: each player's column and the score's digits on it.
    {"stonepillar.png", 256, 512, 0, "result column"},
    {"dmscore.png", 80, 80, 0, "result digit 0"},
    {"dmscore.png", 80, 80, 1, "result digit 1"},
    {"dmscore.png", 80, 80, 2, "result digit 2"},
    {"dmscore.png", 80, 80, 3, "result digit 3"},
    {"dmscore.png", 80, 80, 4, "result digit 4"},
    {"dmscore.png", 80, 80, 5, "result digit 5"},
    {"dmscore.png", 80, 80, 6, "result digit 6"},
    {"dmscore.png", 80, 80, 7, "result digit 7"},
    {"dmscore.png", 80, 80, 8, "result digit 8"},
    {"dmscore.png", 80, 80, 9, "result digit 9"},

    // The journal's item pictures (also the deathmatch crate toggles), by item
    // type from 500, and the other cells of that sheet.
    {"journalitems.png", 128, 128, 0, "journal picture: rope pile"},
    {"journalitems.png", 128, 128, 1, "journal picture: bomb bag"},
    {"journalitems.png", 128, 128, 2, "journal picture: bomb box"},
    {"journalitems.png", 128, 128, 3, "journal picture: spectacles"},
    {"journalitems.png", 128, 128, 4, "journal picture: climbing gloves"},
    {"journalitems.png", 128, 128, 5, "journal picture: pitcher's mitt"},
    {"journalitems.png", 128, 128, 6, "journal picture: spring shoes"},
    {"journalitems.png", 128, 128, 7, "journal picture: spike shoes"},
    {"journalitems.png", 128, 128, 8, "journal picture: paste"},
    {"journalitems.png", 128, 128, 9, "journal picture: compass"},
    {"journalitems.png", 128, 128, 10, "journal picture: mattock"},
    {"journalitems.png", 128, 128, 11, "journal picture: boomerang"},
    {"journalitems.png", 128, 128, 12, "journal picture: machete"},
    {"journalitems.png", 128, 128, 13, "journal picture: crysknife"},
    {"journalitems.png", 128, 128, 14, "journal picture: web gun"},
    {"journalitems.png", 128, 128, 15, "journal picture: shotgun"},
    {"journalitems.png", 128, 128, 16, "journal picture: freeze ray"},
    {"journalitems.png", 128, 128, 17, "journal picture: laser gun"},
    {"journalitems.png", 128, 128, 18, "journal picture: camera"},
    {"journalitems.png", 128, 128, 19, "journal picture: teleporter"},
    {"journalitems.png", 128, 128, 20, "journal picture: parachute"},
    {"journalitems.png", 128, 128, 21, "journal picture: cape"},
    {"journalitems.png", 128, 128, 22, "journal picture: jetpack"},
    {"journalitems.png", 128, 128, 23, "journal picture: shield"},
    {"journalitems.png", 128, 128, 24, "journal picture: royal jelly"},
    {"journalitems.png", 128, 128, 25, "journal picture: idol"},
    {"journalitems.png", 128, 128, 26, "journal picture: kapala"},
    {"journalitems.png", 128, 128, 27, "journal picture: udjat eye"},
    {"journalitems.png", 128, 128, 28, "journal picture: ankh"},
    {"journalitems.png", 128, 128, 29, "journal picture: hedjet"},
    {"journalitems.png", 128, 128, 30, "journal picture: sceptre"},
    {"journalitems.png", 128, 128, 31, "journal picture: book of the dead"},
    {"journalitems.png", 128, 128, 32, "journal picture: Vlad's wings"},
    {"journalitems.png", 128, 128, 33, "journal picture: Vlad's amulet"},
    {"journalitems.png", 128, 128, 48, "journal counts' box"},
    {"journalitems.png", 128, 128, 49, "saving notice"},
    {"journalitems.png", 128, 128, 50, "character selection shadow"},

    // The item cells of the HUD's row, the level tally and the notices.
    {"items.png", 80, 80, 4, "emerald"},
    {"items.png", 80, 80, 5, "sapphire"},
    {"items.png", 80, 80, 6, "ruby"},
    {"items.png", 80, 80, 7, "big treasure"},
    {"items.png", 80, 80, 8, "gold bar"},
    {"items.png", 80, 80, 9, "gold bars"},
    {"items.png", 80, 80, 11, "gold nugget"},
    {"items.png", 80, 80, 12, "idol"},
    {"items.png", 80, 80, 13, "cursed idol, arenas notice"},
    {"items.png", 80, 80, 16, "hedjet"},
    {"items.png", 80, 80, 27, "climbing gloves"},
    {"items.png", 80, 80, 28, "pitcher's mitt"},
    {"items.png", 80, 80, 30, "parachute"},
    {"items.png", 80, 80, 32, "ankh"},
    {"items.png", 80, 80, 34, "compass"},
    {"items.png", 80, 80, 35, "spring shoes"},
    {"items.png", 80, 80, 36, "spike shoes"},
    {"items.png", 80, 80, 37, "paste"},
    {"items.png", 80, 80, 38, "jetpack"},
    {"items.png", 80, 80, 45, "spectacles"},
    {"items.png", 80, 80, 53, "udjat eye"},
    {"items.png", 80, 80, 56, "crysknife"},
    {"items.png", 80, 80, 58, "Vlad's amulet"},
    {"items.png", 80, 80, 69, "udjat eye blinking"},
    {"items.png", 80, 80, 71, "journal notice page"},
    {"items.png", 80, 80, 83, "kapala, empty"},
    {"items.png", 80, 80, 84, "kapala, 1 drop"},
    {"items.png", 80, 80, 85, "kapala, 2 drops"},
    {"items.png", 80, 80, 86, "kapala, 3 drops"},
    {"items.png", 80, 80, 87, "kapala, 4 drops"},
    {"items.png", 80, 80, 88, "kapala, 5 drops"},
    {"items.png", 80, 80, 89, "kapala, 6 drops"},
    {"items.png", 80, 80, 90, "kapala, 7 drops"},
    {"items.png", 80, 80, 193, "cape on the HUD"},
    {"items.png", 80, 80, 194, "Vlad's wings on the HUD"},
    {"items.png", 80, 80, 230, "book of the dead, page 1"},
    {"items.png", 80, 80, 231, "book of the dead, page 2"},
    {"items.png", 80, 80, 232, "book of the dead, page 3"},
    {"items.png", 80, 80, 233, "book of the dead, page 4"},
    {"items.png", 80, 80, 238, "gilded skull (tally)"},
    {"items.png", 80, 80, 249, "scarab (tally)"},
    // The menus' two bars, the main menu's guardians, ground and cave walls.
    {"charselectbars.png", 1024, 128, 0, "menu title band"},
    {"charselectbars.png", 1024, 128, 1, "menu guide bar"},
    {"mainmenu_statuesanddirt.png", 512, 768, 0, "main menu: left guardian"},
    {"mainmenu_statuesanddirt.png", 512, 768, 1, "main menu: right guardian"},
    {"mainmenu_statuesanddirt.png", 1024, 256, 3, "main menu: ground before the door"},
    {"mainmenu_cavesides.png", 256, 768, 0, "main menu: left cave wall"},
    {"mainmenu_cavesides.png", 256, 768, 1, "main menu: right cave wall"},
    // The main menu's doorway: the arch, the round door in its five-part
    // frame, the passage behind, the dust curtains, the sign, its chain and
    // the spears with their charms.
    {"mainmenu_arch.png", 1024, 512, 0, "main menu: stone arch"},
    {"mainmenu_doorback.png", 512, 512, 0, "main menu: passage behind the door"},
    {"mainmenu_doorandrocks.png", 320, 320, 0, "main menu door: frame, upper left"},
    {"mainmenu_doorandrocks.png", 320, 320, 1, "main menu door: frame, upper right"},
    {"mainmenu_doorandrocks.png", 320, 320, 2, "main menu door: sill"},
    {"mainmenu_doorandrocks.png", 320, 320, 3, "main menu door: frame, lower left"},
    {"mainmenu_doorandrocks.png", 320, 320, 4, "main menu door: frame, lower right"},
    {"mainmenu_doorandrocks.png", 320, 320, 5, "main menu door: round door"},
    {"mainmenu_doorandrocks.png", 320, 320, 6, "main menu: dust curtain"},
    {"mainmenu_doorandrocks.png", 320, 320, 7, "main menu: dust curtain"},
    {"mainmenu_doorandrocks.png", 320, 320, 8, "main menu: dust curtain"},
    {"mainmenu_chainsign.png", 384, 128, 0, "main menu sign"},
    {"mainmenu_chainsign.png", 384, 128, 2, "play menu sign"},
    {"mainmenu_chainsign.png", 128, 256, 3, "sign chain"},
    {"mainmenu_menuspear.png", 512, 64, 0, "menu spear"},
    {"mainmenu_menuspear.png", 64, 64, 8, "spear charm: red feathers"},
    {"mainmenu_menuspear.png", 64, 64, 9, "spear charm: blue feathers"},
    {"mainmenu_menuspear.png", 64, 64, 10, "spear charm: skull"},
    {"mainmenu_menuspear.png", 64, 64, 11, "spear charm: tooth"},
    {"mainmenu_menuspear.png", 64, 64, 12, "spear charm: bone"},
    {"mainmenu_menuspear.png", 64, 64, 13, "spear charm: shell"},
    {"mainmenu_menuspear.png", 64, 64, 14, "spear charm: beads"},
    {"mainmenu_menuspear.png", 64, 64, 15, "spear charm: green feather"},
    // The journal book, its pages and entry frames, the game over's and the
    // profile's books, the turning page's shadow and the pick-up picture; the
    // notice strips, the level tally's title, scroll paper and roll, the
    // menus' name scroll; the tutorial signs' pad buttons by icon index
    // (the interface sheet's pictures of the same buttons).
    {"book.png", 1024, 512, 0, "journal index: book, title plate"},
    {"book.png", 1024, 512, 1, "journal book under an open section"},
    {"bookpages.png", 1024, 512, 0, "journal's open pages"},
    {"bookentries.png", 1024, 512, 0, "entry frames: section tab, name plates"},
    {"bookgameover.png", 1024, 512, 0, "game over book: the grave picture"},
    {"bookprofile.png", 1024, 512, 0, "profile book"},
    {"shadowpage.png", 64, 256, 0, "turning page's shadow"},
    {"journal.png", 512, 512, 0, "journal pick-up picture"},
    {"noticebar.png", 512, 64, 0, "notice strip"},
    {"tunneltitle.png", 512, 128, 0, "level tally title plaque"},
    {"scrollpaper.png", 512, 512, 0, "tally scroll paper"},
    {"scrollroll.png", 512, 128, 0, "tally scroll roll"},
    {"namecardscroll.png", 512, 128, 0, "menus' name scroll"},
    {"tutbuttons.png", 64, 64, 0, "pad button A"},
    {"tutbuttons.png", 64, 64, 1, "pad button B"},
    {"tutbuttons.png", 64, 64, 2, "pad button X"},
    {"tutbuttons.png", 64, 64, 3, "pad button Y"},
    {"tutbuttons.png", 64, 64, 4, "pad left trigger"},
    {"tutbuttons.png", 64, 64, 5, "pad right trigger"},
    {"tutbuttons.png", 64, 64, 6, "pad left shoulder"},
    {"tutbuttons.png", 64, 64, 7, "pad right shoulder"},
    // The character choice's ready bubble, the ankh's flash, glow, broken
    // ankh and heartbeat, the deathmatch round's banner and the winner's
    // pennant, the ending friend's portraits and the loading ring.
    {"readybubble.png", 128, 128, 0, "ready bubble"},
    {"ankh.png", 256, 256, 0, "ankh flash"},
    {"breakankh.png", 128, 128, 0, "ankh glow"},
    {"breakankh.png", 128, 128, 1, "broken ankh"},
    {"breakankh.png", 128, 128, 3, "ankh revival heartbeat"},
    {"dmsplash.png", 512, 256, 0, "deathmatch round banner"},
    {"dmbanner.png", 256, 256, 0, "deathmatch winner pennant"},
    {"yangpic.png", 128, 128, 0, "ending friend portrait"},
    {"yangpic.png", 128, 128, 1, "ending friend portrait, astonished"},
    {"loadring.png", 256, 256, 0, "loading ring"},
    // The intro's moon and the stars of the ending's night.
    {"desert2.png", 256, 256, 15, "intro moon"},
    {"desert2.png", 128, 128, 48, "ending star, blue"},
    {"desert2.png", 128, 128, 49, "ending star, blue, six points"},
    {"desert2.png", 128, 128, 56, "ending star, warm"},
    {"desert2.png", 128, 128, 57, "ending star, warm, six points"},
    // The desert of the intro and the outdoor endings.
    {"desert.png", 256, 256, 0, "ending cloud"},
    {"desert.png", 1024, 256, 1, "far dunes"},
    {"desert.png", 1024, 256, 2, "middle dunes"},
    {"desert.png", 1024, 256, 3, "near dunes, the ground"},
    {"deserttrees.png", 256, 512, 0, "palm"},
    {"deserttrees.png", 256, 512, 1, "palm, leaning left"},
    {"deserttrees.png", 256, 512, 2, "short palm"},
    {"deserttrees.png", 256, 512, 4, "two palms"},
    {"deserttrees.png", 256, 512, 5, "three palms"},
    {"desert2.png", 512, 256, 0, "far mesa"},
    {"desert2.png", 512, 256, 1, "far buttes"},
    {"desert2.png", 512, 256, 2, "far rock arch"},
    {"desert2.png", 512, 256, 3, "far spires"},
    {"desert2.png", 512, 256, 4, "near sand mound"},
    {"desert2.png", 512, 256, 5, "near sand mound, two humps"},
    {"desert2.png", 256, 256, 13, "skull by the cave mouth"},
    {"volcano.png", 512, 512, 0, "volcano of the ending"},
    {"volcano.png", 512, 512, 1, "volcano of the ending, hell"},
    {"finaltreasure.png", 256, 256, 0, "final chest, open"},
    {"finaltreasure.png", 256, 256, 1, "final chest"},
    {"finaltreasure.png", 256, 256, 2, "the treasure"},
    {"finaltreasure.png", 256, 256, 3, "the treasure, hell"},

    // The camp's great door: open, and the pieces of its breaking on the
    // first visit; the frames round the caves' doors, exit and entrance of
    // each area.
    {"maindoor.png", 256, 256, 0, "camp door, open"},
    {"maindoor.png", 256, 256, 1, "camp door: sealed slab"},
    {"maindoor.png", 256, 256, 2, "camp door: first cracks"},
    {"maindoor.png", 256, 256, 3, "camp door: glow from the seams"},
    {"maindoor.png", 256, 256, 4, "camp door: runes lit"},
    {"maindoor.png", 256, 256, 5, "camp door: halo"},
    {"maindoor.png", 256, 256, 6, "camp door: slab bursting"},
    {"TU_exitdoors.png", 256, 256, 0, "door frame: mines exit"},
    {"TU_exitdoors.png", 256, 256, 1, "door frame: mines entrance"},
    {"TU_exitdoors.png", 256, 256, 2, "door frame: jungle exit"},
    {"TU_exitdoors.png", 256, 256, 3, "door frame: jungle entrance"},
    {"TU_exitdoors.png", 256, 256, 4, "door frame: ice caves exit"},
    {"TU_exitdoors.png", 256, 256, 5, "door frame: ice caves entrance"},
    {"TU_exitdoors.png", 256, 256, 6, "door frame: temple exit"},
    {"TU_exitdoors.png", 256, 256, 7, "door frame: temple, castle and endings entrance"},
    {"TU_exitdoors.png", 256, 256, 8, "door frame: hell exit"},
    {"TU_exitdoors.png", 256, 256, 9, "door frame: hell entrance"},
    {"TU_exitdoors.png", 256, 256, 10, "door frame: worm exit"},
    {"TU_exitdoors.png", 256, 256, 11, "door frame: worm entrance"},
    {"TU_exitdoors.png", 256, 256, 12, "door frame: mothership exit, door in the ice"},
    {"TU_exitdoors.png", 256, 256, 13, "door frame: mothership entrance"},
    {"TU_exitdoors.png", 256, 256, 14, "door frame: city of gold exit"},
    {"TU_exitdoors.png", 256, 256, 15, "door frame: city of gold entrance"},
};

// The table with the cells every character sheet holds for the interface.
const std::vector<CellUse>& AllUses() {
    static const std::vector<CellUse> kAll = [] {
        std::vector<CellUse> all(std::begin(kUses), std::end(kUses));
        auto skins = [&](std::span<const TextureRegistration> records) {
            for (const TextureRegistration& r : records) {
                if (std::strncmp(r.file, "char_", 5) != 0) continue;
                if (r.cellWidth == 80) {
                    all.push_back({r.file, 80, 80, 132, "off-screen marker: face"});
                    all.push_back({r.file, 80, 80, 133, "off-screen marker: alarmed face"});
                    all.push_back({r.file, 80, 80, 134, "off-screen marker: pointer"});
                } else if (r.cellWidth == 160) {
                    all.push_back({r.file, 160, 160, 35, "HUD heart"});
                }
            }
        };
        skins(BaseTextureRegistrations());
        skins(ExtraSkinRegistrations());
        return all;
    }();
    return kAll;
}

}  // namespace

std::span<const CellUse> CellUses() {
    return AllUses();
}

const CellUse* FindCellUse(const std::string& file, int cellWidth, int cellHeight, int frame) {
    for (const CellUse& u : AllUses())
        if (file == u.file && u.cellWidth == cellWidth && u.cellHeight == cellHeight && u.frame == frame) return &u;
    return nullptr;
}

bool FileHasCellUses(const std::string& file) {
    const auto& all = AllUses();
    return std::any_of(all.begin(), all.end(), [&](const CellUse& u) { return file == u.file; });
}

}  // namespace datagen
