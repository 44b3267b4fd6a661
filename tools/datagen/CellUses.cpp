// The cell-use table (see CellUses.h), taken from the drawing code: the frame
// boxes, glyphs, cursors and flats of the interface sheet, the HUD's panels,
// the journal's item pictures, the markers of the character
// sheets, the menus' bars and the main menu's scene pieces, the intro's moon,
// the ending's stars and the particle cells of the effect sheets.
#include "tools/datagen/CellUses.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/TextureTable.h"

namespace datagen {

namespace {

// Named once because the long first run of kUses repeats it. A CellUse holds just the pointer, so
// a file name must be a literal or something else that lives as long as the table. Names are
// compared by their characters and not by address, so a row that spelled this name out would match
// equally well.
constexpr const char* kWidgets = "hudelements.png";
// The optional sixth value of a row. Within kUses just frame 63 of the interface sheet, the one
// for dimming and fades, carries this look. Rows that stop after the text leave the look to the
// default that CellUse gives it.
constexpr CellLook kBlack = CellLook::FlatBlack;
// Within kUses just interface frame 33 carries this look, and that cell does two jobs: it is the
// inside of the white speech box and also the white flash. A change made to the cell for one use
// therefore shows in the other.
constexpr CellLook kWhite = CellLook::FlatWhite;

// A row is keyed by file, cell width, cell height and frame, and the frame counts on that row's
// own grid. Interface rows lie 8 frames of 64 pixels apart, so that sheet is 512 wide. One
// 448-pixel strip fits across it: strip 7 starts at y = 7 * 64 = 448 and covers the 64-pixel cells
// 56 to 62, hence the jump from 55 to 63. Flag 26 in 128-pixel cells is row 6, column 2, so it
// starts at y = 768, just below 64-pixel row 11. Work out a new row's pixels this way before
// adding it.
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

    // The coffins an explorer waits in, shut and opened, and the rope down
    // the middle of the character room.
    {"coffin.png", 128, 128, 0, "coffin, shut"},
    {"coffin.png", 128, 128, 1, "coffin, opened"},
    {"coffincryo.png", 128, 128, 0, "mothership sleeping pod, shut"},
    {"coffincryo.png", 128, 128, 1, "mothership sleeping pod, shattered"},
    {"coffinworm.png", 128, 128, 0, "worm's sac with someone inside"},
    {"coffinworm.png", 128, 128, 1, "worm's sac, burst"},
    {"csrope.png", 32, 1024, 0, "character room: the rope between the halves"},

    // The game-show shop's wheel.
    {"shopwheel.png", 256, 256, 0, "game-show wheel: prize, money, jackpot and losing sectors"},

    // The holes torn through the caves.
    {"holes.png", 320, 320, 0, "hole the worm bursts through the wall"},
    {"holes.png", 320, 320, 1, "hole in the ceiling the idol's boulder falls from"},
    {"holes.png", 320, 320, 2, "hole the worm bursts through the wall, ice caves"},

    // The stone head of the temple's last level and the casing it wakes in.
    {"olmec.png", 512, 512, 0, "the stone head"},
    {"olmecpieces.png", 512, 512, 0, "stone head's casing, whole"},
    {"olmecpieces.png", 512, 512, 1, "stone head's casing, top left fallen"},
    {"olmecpieces.png", 512, 512, 2, "stone head's casing, top fallen"},

    // The giant worm's maw, from wide open to shut.
    {"worm.png", 512, 512, 0, "giant worm: mouth wide open"},
    {"worm.png", 512, 512, 1, "giant worm: mouth half open"},
    {"worm.png", 512, 512, 2, "giant worm: mouth opening"},
    {"worm.png", 512, 512, 3, "giant worm: mouth shut"},

    // The makers' emblem of the start-up; the title screen's backdrop and the
    // wingbeat of its bats.
    {"quillbarn.png", 1024, 256, 0, "start-up: the makers' emblem"},
    {"temptitle.jpg", 1024, 512, 0, "title screen backdrop: the cavern and the idol in the daylight"},
    {"titlebat.png", 256, 256, 0, "title bat: wings up"},
    {"titlebat.png", 256, 256, 1, "title bat: wings coming down"},
    {"titlebat.png", 256, 256, 2, "title bat: wings level"},
    {"titlebat.png", 256, 256, 3, "title bat: wings down"},
    {"titlebat.png", 256, 256, 4, "title bat: wings rising"},
    {"titlebat.png", 256, 256, 5, "title bat: wings nearly up"},

    // The camp's great door: open, and the pieces of its breaking on the
    // first visit; the frieze over it and the tutorial's doorway; the
    // pictures of the start sequence down through it; the frames round the
    // caves' doors, exit and entrance of each area.
    {"maindoor.png", 256, 256, 0, "camp door, open"},
    {"maindoor.png", 256, 256, 1, "camp door: sealed slab"},
    {"maindoor.png", 256, 256, 2, "camp door: first cracks"},
    {"maindoor.png", 256, 256, 3, "camp door: glow from the seams"},
    {"maindoor.png", 256, 256, 4, "camp door: runes lit"},
    {"maindoor.png", 256, 256, 5, "camp door: halo"},
    {"maindoor.png", 256, 256, 6, "camp door: slab bursting"},
    {"lobbyart.png", 704, 256, 0, "frieze over the camp's great door and the inside ending's"},
    {"lobbyart.png", 256, 256, 3, "the tutorial's doorway by the camp's gate"},
    // The tutorial's sheet on its two grids: the rooms' signs in 512 x 256
    // cells, the cave-wall paintings in 256-pixel cells of the board grid's
    // empty cell 5.
    {"tutorialcave.png", 512, 256, 0, "tutorial sign: jump up to a ledge"},
    {"tutorialcave.png", 512, 256, 1, "tutorial sign: the whip"},
    {"tutorialcave.png", 512, 256, 2, "tutorial sign: jump, then whip the snake"},
    {"tutorialcave.png", 512, 256, 3, "tutorial sign: a bomb thrown at the rock"},
    {"tutorialcave.png", 512, 256, 4, "tutorial sign: a rope thrown up to a ledge"},
    {"tutorialcave.png", 512, 256, 6, "tutorial sign: the rope up, a bomb at the rock"},
    {"tutorialcave.png", 512, 256, 7, "tutorial sign: the whip at a bat"},
    {"tutorialcave.png", 256, 256, 10, "tutorial cave painting: the whip at a snake"},
    {"tutorialcave.png", 256, 256, 11, "tutorial cave painting: a jump up to a ledge"},
    {"lobbyartcolor.png", 320, 320, 0, "start sequence: the great eye lit (middle, turning)"},
    {"lobbyartcolor.png", 320, 320, 1, "start sequence: the golden idol (left)"},
    {"lobbyartcolor.png", 320, 320, 2, "start sequence: the treasure (right)"},
    {"lobbyring.png", 512, 512, 0, "start sequence: the ring of runes turning behind"},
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
    // The particle cells of the two effect sheets, each with the effect that
    // draws it (the effect presets, the explosion and the items born on these
    // sheets); 9 and 10 are the jetpack flame's strip.
    {"effects.png", 64, 64, 0, "particle: blood drop's trail"},
    {"effects.png", 64, 64, 1, "particle: dust of a hard landing"},
    {"effects.png", 64, 64, 2, "particle: spray of a splash, snow off frost"},
    {"effects.png", 64, 64, 3, "particle: bubble in water"},
    {"effects.png", 64, 64, 4, "particle: crown of a splash"},
    {"effects.png", 64, 64, 5, "particle: flame tongue of a burning body"},
    {"effects.png", 64, 64, 6, "particle: ball of fire (torches, jetpack, lava)"},
    {"effects.png", 64, 64, 7, "particle: pale twinkle (glowing rubble, ghost)"},
    {"effects.png", 64, 64, 9, "particle: jetpack flame, frame 1"},
    {"effects.png", 64, 64, 10, "particle: jetpack flame, frame 2"},
    {"effects.png", 64, 64, 11, "particle: smoke puff"},
    {"effects.png", 64, 64, 12, "particle: lamp flame, menu sparkles at first"},
    {"effects.png", 64, 64, 13, "particle: ember of a flame, spell spark"},
    {"effects.png", 64, 64, 14, "particle: dark smoke over a lamp flame"},
    {"effects.png", 64, 64, 15, "particle: drop or mote (droplets, lava bubbles, motes, mud)"},
    {"effects.png", 64, 64, 16, "particle: ghost's mist wisp"},
    {"effects.png", 64, 64, 17, "particle: spring's bounce ring"},
    {"effects.png", 64, 64, 18, "particle: small cyan twinkle"},
    {"effects.png", 64, 64, 19, "particle: haze round a fly"},
    {"effects.png", 64, 64, 20, "particle: star of light"},
    {"effects.png", 64, 64, 21, "particle: teleporter flash"},
    {"effects.png", 64, 64, 22, "particle: golden glitter"},
    {"effects.png", 64, 64, 23, "particle: spark of a blow or a blast"},
    {"effects.png", 64, 64, 26, "particle: bright spark (rocket, character room)"},
    {"effects.png", 64, 64, 27, "stone head's burning blast, flicker 1; particle: sacrifice's fleck of fire"},
    {"effects.png", 64, 64, 28, "stone head's burning blast, flicker 2; particle: shard of a burst"},
    {"effects.png", 64, 64, 29, "stone head's burning blast, flicker 3; particle: bit of a burst shot"},
    {"effects.png", 64, 64, 30, "particle: heart off the HUD"},
    {"effects.png", 64, 64, 31, "particle: white streak (shards, turret bolt, fireworks)"},
    {"effects.png", 64, 64, 32, "particle: heat glow of hell's air"},
    {"effects.png", 64, 64, 33, "particle: soft glow"},
    {"effects.png", 64, 64, 34, "particle: money sparkle"},
    {"effects.png", 64, 64, 35, "particle: puff ring of a harmless hit"},
    {"effects.png", 64, 64, 36, "particle: bright drop (drips, tears)"},
    {"effects.png", 64, 64, 37, "particle: flash of a hit"},
    {"effects.png", 64, 64, 38, "particle: spark of a crushed thing"},
    {"effects.png", 64, 64, 39, "particle: snow off a snowball"},
    {"effects.png", 64, 64, 40, "particle: snowflake"},
    {"effects.png", 64, 64, 41, "particle: burst of a blow that hurt"},
    {"effects.png", 64, 64, 42, "particle: spirit of a summoning"},
    {"effects.png", 64, 64, 43, "particle: freeze shot, frame 1"},
    {"effects.png", 64, 64, 44, "particle: freeze shot, frame 2"},
    {"effects.png", 64, 64, 45, "particle: bone bit"},
    {"effects.png", 64, 64, 46, "particle: steam over acid"},
    {"effects.png", 64, 64, 47, "particle: bubble in the worm's juices"},
    {"effects.png", 64, 64, 48, "particle: force field beam"},
    {"effects.png", 64, 64, 49, "particle: force field beam, flicker"},
    {"effects.png", 64, 64, 50, "particle: force field beam, bright"},
    {"effects.png", 64, 64, 51, "particle: laser shot, frame 1"},
    {"effects.png", 64, 64, 52, "particle: laser shot, frame 2"},
    {"effects.png", 64, 64, 53, "particle: laser shot, frame 3"},
    {"effects.png", 64, 64, 54, "particle: cold glow behind a freeze shot"},
    {"effects.png", 64, 64, 55, "particle: stars of a blow to the stone head"},
    {"effects.png", 64, 64, 56, "particle: glass breaking"},
    {"effects.png", 64, 64, 57, "particle: confetti, red"},
    {"effects.png", 64, 64, 58, "particle: confetti, yellow"},
    {"effects.png", 64, 64, 59, "particle: confetti, blue"},
    {"effects.png", 64, 64, 60, "particle: vomit drop's trail"},
    {"effects.png", 64, 64, 61, "particle: burst of a stomp that hurt"},
    {"effects.png", 64, 64, 62, "particle: small dust puff"},
    {"effects.png", 64, 64, 63, "particle: dust of a harmless stomp"},
    {"effectsbig.png", 128, 128, 0, "big particle: mist over a haunted level"},
    {"effectsbig.png", 128, 128, 1, "big particle: flame rising from a sacrifice"},
    {"effectsbig.png", 128, 128, 2, "big particle: falling snow"},
    {"effectsbig.png", 128, 128, 3, "big particle: camera flash"},
    {"effectsbig.png", 128, 128, 4, "big particle: dust of a giant hand's slam"},
    {"effectsbig.png", 128, 128, 6, "big particle: volcano's glowing ash"},
    {"effectsbig.png", 128, 128, 7, "big particle: alien queen's pulse"},
    {"effectsbig.png", 128, 128, 8, "big particle: blowing sand"},
    {"effectsbig.png", 128, 128, 10, "big particle: summoning portal"},
    {"effectsbig.png", 128, 128, 11, "big particle: alien queen's blast"},
    {"effectsbig.png", 128, 128, 12, "big particle: glow of an explosion or a zap"},
    {"effectsbig.png", 128, 128, 13, "big particle: smoke drifting through hell"},
    {"effectsbig.png", 128, 128, 14, "big particle: alien queen's aim, outer mark"},
    {"effectsbig.png", 128, 128, 15, "big particle: alien queen's aim, inner mark"},
    // The areas' far-background decorations (the mines' with their two
    // pictures built of four cells, 16 and 18 in 256-pixel cells, the narrow
    // 128 x 256 pieces, the hell's 512 carving, the ice chamber).
    {"minesmallbg.png", 256, 256, 0, "mines wall: old adit shored with timber"},
    {"minesmallbg.png", 256, 256, 1, "mines wall: fossils in the rock"},
    {"minesmallbg.png", 256, 256, 2, "mines wall: ore vein with a pick"},
    {"minesmallbg.png", 256, 256, 3, "spider lair wall: great web"},
    {"minesmallbg.png", 256, 256, 5, "mines floor: broken mine cart"},
    {"minesmallbg.png", 256, 256, 6, "mines floor: an explorer's bones"},
    {"minesmallbg.png", 256, 256, 7, "the idol trap's rolling boulder"},
    {"minesmallbg.png", 256, 256, 8, "mines idol altar shrine: top left"},
    {"minesmallbg.png", 256, 256, 9, "mines idol altar shrine: top right"},
    {"minesmallbg.png", 256, 256, 10, "mines altar picture: top left"},
    {"minesmallbg.png", 256, 256, 11, "mines altar picture: top right"},
    {"minesmallbg.png", 256, 256, 12, "mines idol altar shrine: bottom left"},
    {"minesmallbg.png", 256, 256, 13, "mines idol altar shrine: bottom right"},
    {"minesmallbg.png", 256, 256, 14, "mines altar picture: bottom left"},
    {"minesmallbg.png", 256, 256, 15, "mines altar picture: bottom right"},
    {"lushsmallbg.png", 256, 256, 0, "jungle wall: old stone face"},
    {"lushsmallbg.png", 256, 256, 1, "jungle wall: hanging roots"},
    {"lushsmallbg.png", 256, 256, 2, "jungle wall: great leaves"},
    {"lushsmallbg.png", 256, 256, 3, "jungle wall: fallen carved stone"},
    {"lushsmallbg.png", 256, 256, 4, "haunted castle altar: tomb front"},
    {"lushsmallbg.png", 256, 256, 5, "jungle floor: ferns"},
    {"lushsmallbg.png", 256, 256, 6, "jungle floor: idol on a stump"},
    {"lushsmallbg.png", 256, 256, 7, "hanging vine strand (swaying)"},
    {"lushsmallbg.png", 256, 256, 8, "haunted castle wall: portrait"},
    {"lushsmallbg.png", 256, 256, 9, "jungle door ornament, waterfall spout"},
    {"lushsmallbg.png", 256, 256, 10, "jungle altar picture: top left"},
    {"lushsmallbg.png", 256, 256, 11, "jungle altar picture: top right"},
    {"lushsmallbg.png", 256, 256, 12, "jungle: the worm's hole"},
    {"lushsmallbg.png", 256, 256, 13, "jungle tunnel exit: overgrown doorway"},
    {"lushsmallbg.png", 256, 256, 14, "jungle altar picture: bottom left"},
    {"lushsmallbg.png", 256, 256, 15, "jungle altar picture: bottom right"},
    {"icesmallbg.png", 256, 256, 0, "ice wall: crystals"},
    {"icesmallbg.png", 256, 256, 1, "ice wall: icicles"},
    {"icesmallbg.png", 256, 256, 2, "ice wall: beast frozen in a block"},
    {"icesmallbg.png", 256, 256, 3, "ice wall: skeleton frozen in a block"},
    {"icesmallbg.png", 256, 256, 5, "glow inside an ice block"},
    {"icesmallbg.png", 256, 256, 6, "glow inside an ice block, with a glint"},
    {"icesmallbg.png", 256, 256, 7, "ice floor: spires"},
    {"icesmallbg.png", 256, 256, 9, "ice door ornament: arch"},
    {"icesmallbg.png", 256, 256, 10, "ice altar picture: top left"},
    {"icesmallbg.png", 256, 256, 11, "ice altar picture: top right"},
    {"icesmallbg.png", 256, 256, 12, "ice caves: the worm's hole"},
    {"icesmallbg.png", 256, 256, 13, "ice tunnel exit: arch"},
    {"icesmallbg.png", 256, 256, 14, "ice altar picture: bottom left"},
    {"icesmallbg.png", 256, 256, 15, "ice altar picture: bottom right"},
    {"icesmallbg.png", 64, 64, 128, "ice chamber wall: row 1, left"},
    {"icesmallbg.png", 64, 64, 129, "ice chamber wall: row 1, middle"},
    {"icesmallbg.png", 64, 64, 130, "ice chamber wall: row 1, right"},
    {"icesmallbg.png", 64, 64, 144, "ice chamber wall: row 2, left"},
    {"icesmallbg.png", 64, 64, 145, "ice chamber wall: row 2, middle"},
    {"icesmallbg.png", 64, 64, 146, "ice chamber wall: row 2, right"},
    {"icesmallbg.png", 64, 64, 160, "ice chamber wall: row 3, left"},
    {"icesmallbg.png", 64, 64, 161, "ice chamber wall: row 3, middle"},
    {"icesmallbg.png", 64, 64, 162, "ice chamber wall: row 3, right"},
    {"icesmallbg.png", 64, 64, 176, "ice chamber wall: row 4, left"},
    {"icesmallbg.png", 64, 64, 177, "ice chamber wall: row 4, middle"},
    {"icesmallbg.png", 64, 64, 178, "ice chamber wall: row 4, right"},
    {"templesmallbg.png", 256, 256, 0, "temple wall: carved relief"},
    {"templesmallbg.png", 256, 256, 1, "temple wall: seated idol"},
    {"templesmallbg.png", 256, 256, 2, "temple wall: pillars"},
    {"templesmallbg.png", 256, 256, 5, "temple entrance: sun disc"},
    {"templesmallbg.png", 256, 256, 6, "temple floor: seated idol"},
    {"templesmallbg.png", 256, 256, 7, "temple floor: altar block with braziers"},
    {"templesmallbg.png", 256, 256, 8, "stone head's arena: serpent post by the doors"},
    {"templesmallbg.png", 256, 256, 9, "temple door ornament, city of gold gate"},
    {"templesmallbg.png", 256, 256, 10, "temple altar picture: top left"},
    {"templesmallbg.png", 256, 256, 11, "temple altar picture: top right"},
    {"templesmallbg.png", 256, 256, 13, "temple tunnel exit: doorway"},
    {"templesmallbg.png", 256, 256, 14, "temple altar picture: bottom left"},
    {"templesmallbg.png", 256, 256, 15, "temple altar picture: bottom right"},
    {"templesmallbg.png", 128, 256, 6, "temple: the lava stream's spout"},
    {"templesmallbg.png", 128, 256, 7, "temple floor: guardian statue"},
    {"templesmallbg.png", 128, 256, 8, "temple floor: obelisk"},
    {"templesmallbg.png", 128, 256, 9, "temple floor: urn on a plinth"},
    {"hellsmallbg.png", 256, 256, 0, "hell wall: bones in the rock"},
    {"hellsmallbg.png", 256, 256, 1, "hell wall: chains"},
    {"hellsmallbg.png", 256, 256, 2, "hell wall: demon carving"},
    {"hellsmallbg.png", 256, 256, 3, "castle in hell: tall window, top"},
    {"hellsmallbg.png", 256, 256, 5, "hell floor: fire bowl on skulls"},
    {"hellsmallbg.png", 256, 256, 6, "hell door ornament: horned gate"},
    {"hellsmallbg.png", 256, 256, 7, "castle in hell: tall window, bottom"},
    {"hellsmallbg.png", 256, 256, 10, "hell altar picture: top left"},
    {"hellsmallbg.png", 256, 256, 11, "hell altar picture: top right"},
    {"hellsmallbg.png", 256, 256, 14, "hell altar picture: bottom left"},
    {"hellsmallbg.png", 256, 256, 15, "hell altar picture: bottom right"},
    {"hellsmallbg.png", 512, 512, 2, "the judge's seat: demon carving (idol altar picture on the last level)"},
    {"hellsmallbg.png", 128, 256, 8, "castle lord's banner"},
    {"hellsmallbg.png", 128, 256, 9, "hell: the lava stream's spout"},
    {"wormsmallbg.png", 256, 256, 0, "worm's insides: ribbed folds"},
    {"wormsmallbg.png", 256, 256, 1, "worm's insides: veins"},
    {"wormsmallbg.png", 256, 256, 2, "worm's insides: sacs"},
    {"wormsmallbg.png", 256, 256, 3, "worm's insides: pucker"},
    {"wormsmallbg.png", 256, 256, 4, "the worm's gullet, seen from its mouth"},
    {"wormsmallbg.png", 256, 256, 5, "mothership wall: pipes"},
    {"wormsmallbg.png", 256, 256, 6, "mothership wall: panel"},
    {"wormsmallbg.png", 256, 256, 7, "city of gold: the gold stream's spout"},
    {"wormsmallbg.png", 256, 256, 8, "city of gold: relief (idol altar picture, top left)"},
    {"wormsmallbg.png", 256, 256, 9, "golden gate: door ornament (idol altar picture, top right)"},
    {"wormsmallbg.png", 256, 256, 10, "city of gold floor: relief"},
    {"wormsmallbg.png", 256, 256, 11, "city of gold: seated idol"},
    {"wormsmallbg.png", 256, 256, 12, "city of gold: sun disc"},
    {"wormsmallbg.png", 256, 256, 13, "city of gold: pillars"},
    {"wormsmallbg.png", 256, 256, 14, "mothership window: frame and glass"},
    {"wormsmallbg.png", 256, 256, 15, "mothership window: the view of space"},
};

// The rows every character sheet holds for the interface, then the parts'
// rows; split into the cell rows and the animation rows.
struct Table {
    // The two lists are kept apart because their keys differ. Rows in cells have a file name and
    // are sorted by it; rows in animations have a null file and are sorted by animation group,
    // then animation number. Each row lands in exactly one of them. Code that reads file as a
    // string can therefore work on cells without a null check, but must not be pointed at
    // animations.
    std::vector<CellUse> cells, animations;
};

// Gives every lookup below the same table, built on the first call and kept until the program
// ends. That lifetime is what lets the public functions hand out spans and row pointers instead of
// copies. Nothing changes the table afterwards, so a row's address stays valid. To add rows,
// extend kUses or one of the steps inside the builder; there is no way to add them later.
const Table& AllUses() {
    // The lambda is called on the spot by the parentheses after it, so a table that takes several
    // steps to fill can still be const. A function-local static is initialised once, even when
    // several threads arrive together. The functions called in here must not ask for CellUses,
    // AnimationUses or a Find function, because entering this initialisation again before it has
    // finished is undefined behaviour.
    static const Table kAll = [] {
        // Starts from a copy because kUses is a fixed array and the steps below need to append.
        // Being first matters: the sorts are stable, so for one file these rows stay ahead of the
        // rows appended later, and a lookup that finds two rows with the same key returns the one
        // from here.
        std::vector<CellUse> all(std::begin(kUses), std::end(kUses));
        // Turns texture registrations into rows, so a character sheet gets its interface cells by
        // being registered and needs no entry in kUses. It appends to all through the reference
        // capture and is used for two lists of records below. The records are only read, but their
        // file pointers are stored in the rows, so those names have to outlive the table.
        auto skins = [&](std::span<const TextureRegistration> records) {
            // Works record by record, not sheet by sheet. A file that has one record with 80-pixel
            // cells and another with 160-pixel cells gets the marker rows from the first and the
            // heart row from the second. Two records of the same file and width would append the
            // same rows twice; nothing here removes duplicates, and a lookup then returns the
            // earlier one.
            for (const TextureRegistration& r : records) {
                // Compares the first five characters, the length of the prefix, so the rest of the
                // name is free. A name like "char_x.png" passes, while "chars.png" is skipped
                // because its fifth character is s and not an underscore. A name shorter than the
                // prefix fails at its terminating zero, so nothing is read past its end. Upper and
                // lower case count as different, and the name must not be null. A different prefix
                // needs a different length here.
                if (std::strncmp(r.file, "char_", 5) != 0) continue;
                // Only the width is tested, while the rows below are written with a height equal
                // to it, so the character sheets are taken to have square cells. A record of any
                // other width adds nothing and raises no error. If the sheets move to another cell
                // size, both the tests and the frame numbers have to change, since a frame number
                // depends on its grid.
                if (r.cellWidth == 80) {
                    // The three marker cells are neighbours, frames 132 to 134 on the 80-pixel
                    // grid. The same numbers on the 160-pixel grid would mean other places, which
                    // is why these rows hang on the width of the record. The pointer in r.file is
                    // passed on as it is, without a copy of the text.
                    all.push_back({r.file, 80, 80, 132, "off-screen marker: face"});
                    all.push_back({r.file, 80, 80, 133, "off-screen marker: alarmed face"});
                    all.push_back({r.file, 80, 80, 134, "off-screen marker: pointer"});
                } else if (r.cellWidth == 160) {
                    // Counted on the 160-pixel grid, where one cell covers the area of four
                    // 80-pixel cells. Frame 35 here is thus not the 35 of the smaller grid, and a
                    // lookup has to pass 160 for both the width and the height to reach this row.
                    all.push_back({r.file, 160, 160, 35, "HUD heart"});
                }
            }
        };
        // Must run before the split below, because rows appended to all after that would not reach
        // either list. Whether this list or the next is read first has no effect on the order of
        // different files, which the sort decides. It only matters when both lists hold the same
        // file: the rows from this one then stay in front.
        skins(BaseTextureRegistrations());
        // The extra skins go through the same filter and get the same rows as the base sheets, so
        // their marker and heart cells can be looked up in just the same way. A skin whose file
        // name lacks the prefix is passed over here too.
        skins(ExtraSkinRegistrations());
        // This call and the next two return nothing that is used, so what they contribute has to
        // arrive through the vector passed in. Appending may move the vector's storage, so no
        // pointer or iterator into all may be held across these calls. No row in kUses and no row
        // from skins lacks a file, which leaves these three calls as the source of the animation
        // rows.
        AddItemCellUses(all);
        AddTileCellUses(all);
        // Last of the sources. A cell row added here with a key that is already present does not
        // replace the older row: both stay in the table, and FindCellUse returns the older one
        // because it comes first within its file.
        AddCreatureCellUses(all);
        // A local that is still changeable, filled and sorted below before it becomes the const
        // table. Both lists start empty, so if no source supplied an animation row, that list
        // would simply stay empty and its lookup would answer null.
        Table table;
        // A null file marks an animation row. Both branches name a vector of the same type, so the
        // choice yields the vector itself and the row goes into the table, not into a temporary
        // copy. The interface rows, for example, have a name and go to cells. This test must come
        // before the sort by name, since strcmp may not be given a null pointer.
        for (const CellUse& u : all) (u.file ? table.cells : table.animations).push_back(u);
        // The stable sort brings all rows of a file together and keeps the order in which they
        // were added within it. In kUses the desert2.png rows come in two runs with desert.png
        // between them; afterwards they form one run. The order is by byte value: a dot is lower
        // than the digit 2, so desert.png comes before desert2.png, and TU_exitdoors.png comes
        // before ankh.png because capitals are lower than small letters.
        std::stable_sort(table.cells.begin(), table.cells.end(),
                         [](const CellUse& a, const CellUse& b) { return std::strcmp(a.file, b.file) < 0; });
        // Pairs compare by their first part and look at the second only on a tie, so group 2 with
        // animation 9 comes before group 3 with animation 0, and group 3 with animation 0 before
        // group 3 with animation 1. Rows with the same group and number keep the order in which
        // they were added, so the earliest is the one a lookup finds. The file is left out because
        // it is null in all of these rows.
        std::stable_sort(table.animations.begin(), table.animations.end(), [](const CellUse& a, const CellUse& b) {
            return std::pair{a.animationGroup, a.animation} < std::pair{b.animationGroup, b.animation};
        });
        // The two sorted lists become the static table, while the working vector all is dropped
        // with its copies of the rows. Pointers to rows may be taken only from the finished table;
        // one taken from all in the steps above would be left dangling here.
        return table;
    }();
    // Returned by reference, so asking for the table on every lookup costs no copy. The public
    // functions rely on this: a span over a copied table would point into memory that is gone as
    // soon as they return.
    return kAll;
}

}  // namespace

// The span looks straight into the static table, so callers neither own nor free anything and may
// keep it for the whole run. Rows of one file are next to each other, which lets a caller handle a
// sheet as one run. Inside a run the frames are not in number order: among the rows from kUses,
// desert2.png begins with the 256-pixel frame 15, then has the 128-pixel frames 48, 49, 56 and 57,
// and only then the 512 x 256 frames from 0.
std::span<const CellUse> CellUses() {
    return AllUses().cells;
}

// Every row here has a null file, so a loop written for CellUses that prints or compares the name
// cannot be reused as it is. The rows are identified by animationGroup and animation instead, and
// rows of one group follow each other in rising animation order. The span stays valid as long as
// the one from CellUses.
std::span<const CellUse> AnimationUses() {
    return AllUses().animations;
}

// All four parts of the key have to match exactly; nothing is converted from one grid to another.
// For templesmallbg.png, frame 6 at 256 x 256 is the seated idol on the floor, while frame 6 at
// 128 x 256 is the spout of the lava stream. Asking with the wrong cell size can therefore return
// another picture's row instead of null. The result points into the shared table and must not be
// freed.
const CellUse* FindCellUse(const std::string& file, int cellWidth, int cellHeight, int frame) {
    // Walks the rows from the front and stops at the first match, so with duplicate keys the row
    // added first wins. The comparison of file with u.file goes by content and needs a pointer
    // that is not null, which the split in AllUses guarantees for this list. The search makes no
    // use of the sorted order, so it would still work if the sort changed, apart from which of two
    // duplicates it returns.
    for (const CellUse& u : AllUses().cells)
        if (file == u.file && u.cellWidth == cellWidth && u.cellHeight == cellHeight && u.frame == frame) return &u;
    // Null is an ordinary answer that says no row has this key, and callers have to test for it
    // before reading the row. An unknown file, a cell size the sheet is not listed with and a
    // frame without a row all end here alike. Frame 27 of the interface sheet at 64 x 64, for
    // instance, has no row in kUses. FileHasCellUses tells the unknown file from the other cases.
    return nullptr;
}

// The counterpart of FindCellUse for rows without a file. Both numbers are needed, because the
// same animation number may occur in several groups. The returned row belongs to the shared table
// and stays valid for the whole run, but its file is null, so a caller that handles rows from both
// functions has to check that before using the name.
const CellUse* FindAnimationUse(int group, int animation) {
    // Searches the animation list alone, so a cell row can never be returned here, whatever values
    // its group and animation fields happen to hold. Without the split in AllUses, cell rows with
    // matching field values could be mistaken for animations.
    for (const CellUse& u : AllUses().animations)
        if (u.animationGroup == group && u.animation == animation) return &u;
    // Reached when no row has this pair, including when the list is empty. No range check comes
    // first, because the numbers are only compared and are not used as an index; a negative or
    // very large value simply finds nothing.
    return nullptr;
}

// Asks about the file on any grid, without cell size or frame. The name playerhudPRO.png gives
// true although its rows are spread over 256 x 32, 160 x 32 and 32 x 32 cells. This lets a caller
// tell a sheet the table does not cover at all from a covered sheet in which one cell has no row,
// two cases in which FindCellUse returns the same null. The name must match in full and in case,
// just as it is written in the rows.
bool FileHasCellUses(const std::string& file) {
    // Bound as a reference so that the list is not copied for a yes or no answer. Both ends of the
    // range below are then taken from the same vector, which the algorithm requires. Animation
    // rows are left out on purpose of the lookup: their file is null and could not be compared
    // with a string.
    const auto& all = AllUses().cells;
    // Stops at the first row of the file, so a hit near the front is quick and a miss reads the
    // whole list. An empty list gives false. The lambda captures file by reference, which is fine
    // because it is used up before this function returns.
    return std::any_of(all.begin(), all.end(), [&](const CellUse& u) { return file == u.file; });
}

}  // namespace datagen
