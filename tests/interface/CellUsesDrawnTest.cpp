// Every cell the interface really draws from a sheet of the cell-use table is
// listed there: the screens are drawn on the recording device, each draw's
// texture rectangle is turned back into (grid, frame) of its sheet, and the
// table must know that cell (so no drawn cell is left to filler).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "creatures/EntityPlayer.h"
#include "game/EntityList.h"
#include "tests/interface/InterfaceFixture.h"
#include "tools/datagen/CellUses.h"

namespace {

// One loaded sheet: its file, its size in pixels and each distinct cell size that texture records
// cut it into. Several records can share one texture with different cells, so a drawn rectangle
// alone does not say which grid it came from; Note picks the grid by size.
struct SheetGrids {
    std::string file;
    int width = 0, height = 0;
    std::vector<std::pair<int, int>> grids;
};

// A named state to draw. setUp runs after the test has put the common defaults back, so it states
// only what differs, and its changes to those defaults win. The name also shows up in failure
// messages, and the word "gear" in it makes the test add player bodies.
struct Screen {
    const char* name;
    std::function<void(UserInterface&, Game&)> setUp;
};

}  // namespace

class CellUsesDrawnTest : public InterfaceTest {
protected:
    // Builds the lookup from device texture to sheet that Collect relies on. The table's files are
    // loaded before the records are walked, because a record without a texture is skipped and its
    // draws would then go unnoticed.
    void SetUp() override {
        InterfaceTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the code below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        TextureManager& textures = *game().textureManager;
        std::set<std::string> files;
        for (const datagen::CellUse& use : datagen::CellUses()) files.insert(use.file);
        for (const std::string& f : files) textures.LoadFile(f.c_str());
        for (int i = 0; i < textures.recordCount; ++i) {
            const TextureRecord& r = textures.records[i];
            // The cell width becomes a divisor in Note, so records without a positive one must
            // stay out.
            if (!files.count(r.file) || !r.texture || r.cellWidth <= 0) continue;
            // The first record of a texture creates the entry; later ones on the same texture
            // write the file and size again and may add a grid.
            SheetGrids& s = sheets[DeviceTextureOf(r.texture)];
            s.file = r.file;
            s.width = r.textureWidth;
            s.height = r.textureHeight;
            // Each entry ends up with at least one grid and no repeats, so Note has something to
            // choose from for any sheet it is given.
            if (std::find(s.grids.begin(), s.grids.end(), std::pair{r.cellWidth, r.cellHeight}) ==
                s.grids.end())
                s.grids.push_back({r.cellWidth, r.cellHeight});
        }
    }

    // Marks the first slots as ready and leaves the rest unready, but fills health, bombs and
    // ropes for all the records. It must run after RemoveBodies, which sets the records back to
    // their defaults.
    void Join(int players) {
        game().joinedPlayers = players;
        for (int i = 0; i < kMaxPlayers; ++i) {
            ui().charSlots[i].ready = i < players ? 1 : 0;
            ui().charSlots[i].character = i;
            PlayerRecord& r = game().playerRecords[i];
            r.health = r.shownHealth = 4;
            r.bombs = r.ropes = 4;
        }
        ui().hudSlide = 0.0f;
        // The shown and last amounts are set equal to the real one, so the HUD starts with no
        // difference between them.
        game().money = ui().hudMoneyShown = ui().hudLastMoney = 12345;
    }

    // Player bodies for the panels' item row and the off-screen markers:
    // slots 0 and 1 in the view, 2 and 3 far outside it (3 long enough to be
    // alarmed), every piece of gear owned (skins 2 and 3 are green and blue).
    void Bodies(int players) {
        TextureManager& textures = *game().textureManager;
        for (int i = 0; i < players; ++i) {
            // Offsets from the camera: player 0 at (0, 0), 1 at (1, 0), 2 at (40, 30) and 3 at
            // (40, 60).
            const float dx = i < 2 ? float(i) : 40.0f, dy = i < 2 ? 0.0f : 30.0f * float(i - 1);
            auto* p = new EntityPlayer(gCamera->x + dx, gCamera->y + dy);
            p->hitPoints = 4;
            // If the skin id has no record, the body keeps the texture it was constructed with.
            if (TextureRecord* skin = textures.FindById(textures.skinIds[i])) {
                textures.LoadFile(skin->file);
                p->texture = skin;
            }
            p->offscreenTicks = i == 3 ? 6 * 60 : 0;
            game().entityList->Add(p);
            game().players[i] = p;
            PlayerRecord& r = game().playerRecords[i];
            // Walks the gear flags through pointers to members, so a new uint8_t flag needs just
            // one more entry in this list.
            for (uint8_t PlayerRecord::*gear :
                 {&PlayerRecord::climbingGloves, &PlayerRecord::pitchersMitt, &PlayerRecord::springShoes,
                  &PlayerRecord::compass, &PlayerRecord::parachute, &PlayerRecord::spikeShoes,
                  &PlayerRecord::spectacles, &PlayerRecord::paste, &PlayerRecord::crysknife,
                  &PlayerRecord::vladsAmulet, &PlayerRecord::kapala, &PlayerRecord::hedjet,
                  &PlayerRecord::ankh, &PlayerRecord::udjatEye, &PlayerRecord::bookOfDead})
                r.*gear = 1;
            // Gives each player a different amount, 0 to 3, so that one pass with four players
            // covers four values.
            r.kapalaBlood = i;
        }
    }
    // Clears the player pointers as well as the entity list, so that no slot refers to a body that
    // has left the list. Resetting the records takes the gear away again, or it would show on the
    // screens that follow.
    void RemoveBodies() {
        for (EntityPlayer*& p : game().players) p = nullptr;
        game().entityList->Clear();
        for (PlayerRecord& r : game().playerRecords) r = PlayerRecord{};
    }

    // The cells the last frames drew from the table's sheets, as
    // (file, cell width, cell height, frame).
    // A run of sprites drawn at once (a frame box's tiles) carries each
    // sprite's rectangle in its vertices, six to a sprite, and passes them
    // through the whole texture.
    static bool IsSpriteRun(const platform::RecordedDraw& d) {
        // The rectangle (0, 1, 1, 0) is the whole texture with v flipped. A vertex is five floats
        // with u and v last, so six vertices make the 30 floats of one sprite, and a run of three
        // sprites holds 90.
        return d.fromUserMemory && d.tileUVs[0] == 0 && d.tileUVs[1] == 1 && d.tileUVs[2] == 1 &&
               d.tileUVs[3] == 0 && !d.vertices.empty() && d.vertices.size() % 30 == 0;
    }
    // Turns the logged draws into cells under this screen's name, then empties the log so that
    // they are not counted again for the next screen. Draws from textures outside the table's
    // sheets are passed over.
    void Collect(const char* screen) {
        for (const platform::RecordedDraw& d : device().draws) {
            auto it = sheets.find(d.diffuse);
            if (it == sheets.end()) continue;
            if (!IsSpriteRun(d)) {
                Note(it->second, d.tileUVs, screen);
                continue;
            }
            for (size_t q = 0; q < d.vertices.size(); q += 30) {
                // Starts inside out, so the first vertex sets all four sides. The order is least
                // u, least v, greatest u, greatest v, which Note reads the same way as a draw's
                // own tileUVs.
                float rect[4] = {1e9f, 1e9f, -1e9f, -1e9f};
                for (size_t v = q; v < q + 30; v += 5) {
                    rect[0] = std::min(rect[0], d.vertices[v + 3]),
                    rect[2] = std::max(rect[2], d.vertices[v + 3]);
                    rect[1] = std::min(rect[1], d.vertices[v + 4]),
                    rect[3] = std::max(rect[3], d.vertices[v + 4]);
                }
                Note(it->second, rect, screen);
            }
        }
        device().ClearLog();
    }
    // Finds the cell from a texture rectangle. On a 512 by 512 sheet with 64 by 64 cells, u and v
    // from 0.125 to 0.25 measure 64 by 64 pixels with the centre at (96, 96): row 1, column 1,
    // eight columns to a row, so frame 9.
    void Note(const SheetGrids& s, const float (&tileUVs)[4], const char* screen) {
        // Mirrored or flipped sprites have their sides swapped; sorting them gives the same cell
        // either way.
        const float u0 = std::min(tileUVs[0], tileUVs[2]), u1 = std::max(tileUVs[0], tileUVs[2]);
        const float v0 = std::min(tileUVs[1], tileUVs[3]), v1 = std::max(tileUVs[1], tileUVs[3]);
        const float w = (u1 - u0) * float(s.width), h = (v1 - v0) * float(s.height);
        std::pair<int, int> best{0, 0};
        float bestError = 1e9f;
        for (const auto& g : s.grids) {
            // The nearest size wins rather than an exact match, since the size comes from float
            // coordinates. On a tie the grid added first is kept.
            const float e = std::fabs(float(g.first) - w) + std::fabs(float(g.second) - h);
            if (e < bestError) bestError = e, best = g;
        }
        // The centre is used because an edge lies on the border of two cells, where a small
        // rounding error would give the neighbour's frame.
        const float cx = (u0 + u1) / 2 * float(s.width), cy = (v0 + v1) / 2 * float(s.height);
        const int frame = int(cy) / best.second * (s.width / best.first) + int(cx) / best.first;
        drawn[{s.file, best.first, best.second, frame}].insert(screen);
    }

    std::map<platform::TextureId, SheetGrids> sheets;
    // Gathers over all screens and player counts; the set of names tells a failure where the cell
    // was drawn.
    std::map<std::tuple<std::string, int, int, int>, std::set<std::string>> drawn;
};

TEST_F(CellUsesDrawnTest, EveryCellTheScreensDrawIsInTheTable) {
    const Screen screens[] = {
        {"hud", [](UserInterface&, Game& g) { g.state = STATE_PLAYING; }},
        {"pro hud",
         [](UserInterface& ui, Game& g) {
             g.state = STATE_PLAYING;
             ui.proHud = 1;
         }},
        {"hud with gear", [](UserInterface&, Game& g) { g.state = STATE_PLAYING; }},
        {"pro hud with gear",
         [](UserInterface& ui, Game& g) {
             g.state = STATE_PLAYING;
             ui.proHud = 1;
         }},
        {"pause",
         [](UserInterface& ui, Game& g) {
             g.state = STATE_PAUSED;
             g.previousState = STATE_PLAYING;
             ui.currentMenu = ui.pauseMenu;
         }},
        {"dialog",
         [](UserInterface& ui, Game& g) {
             g.state = STATE_PAUSED;
             g.previousState = STATE_PLAYING;
             ui.currentMenu = ui.pauseMenu;
             g.pendingDialog = DIALOG_UNSAVED;
         }},
        {"help",
         [](UserInterface& ui, Game& g) {
             g.state = STATE_PAUSED;
             g.previousState = STATE_PLAYING;
             ui.currentMenu = ui.helpMenu;
         }},
        {"messages",
         [](UserInterface& ui, Game& g) {
             g.state = STATE_PLAYING;
             ui.ShowMessage(g.GetString(L"IDS_WARNING_UNSAVED"));
             ui.ShowNotification(g.GetString(L"IDS_JOURNAL_ENTRY_ADDED"), 0);
             // Puts many @ codes into one hint, so their key glyphs are drawn and checked in a
             // single screen.
             ui.SetHint(L"@A @B @X @Y @{ @} @[ @] @= @- @L @$ @Q @K @< @>");
             ui.hintAlpha = 1.0f;
         }},
        {"settings",
         [](UserInterface& ui, Game& g) {
             g.textureManager->LoadGroup("HELPNOPTIONS");
             g.state = STATE_HELPNOPTIONS;
             ui.previousMenu = ui.mainMenu;
             ui.currentMenu = ui.settingsMenu;
             ui.helpPage = 2;
             ui.helpPageAlpha = 0.0f;
         }},
        {"controls",
         [](UserInterface& ui, Game& g) {
             g.textureManager->LoadGroup("HELPNOPTIONS");
             g.state = STATE_HELPNOPTIONS;
             ui.previousMenu = ui.mainMenu;
             ui.currentMenu = ui.helpMenu;
             ui.helpPage = 1;
             ui.helpPageAlpha = 0.0f;
             g.inputManager->players[0].deviceKind = DEVICE_KEYBOARD;
             ui.remapPlayer = 0;
         }},
        {"arena select",
         [](UserInterface& ui, Game& g) {
             g.textureManager->LoadGroup("DEATHMATCH");
             ui.UpdateArenaLocks();
             ui.arenaPack = 0;
             ui.currentMenu = ui.arenaMenus[0];
             ui.currentMenu->selected = 2;
             g.state = STATE_ARENA_SELECT;
         }},
        {"crate toggles",
         [](UserInterface& ui, Game& g) {
             g.textureManager->LoadGroup("DEATHMATCH");
             ui.UpdateArenaLocks();
             ui.arenaPack = 0;
             ui.currentMenu = ui.arenaMenus[0];
             g.state = STATE_DEATHMATCH_SETUP;
             ui.itemTogglesOpen = 1;
         }},
        {"language",
         [](UserInterface& ui, Game& g) {
             g.state = STATE_LANGUAGE_SELECT;
             ui.languageChoiceOpen = 1;
             ui.introTicks = 100;
             ui.currentMenu = nullptr;
         }},
    };
    for (const Screen& screen : screens) {
        // One and four players, so each screen is drawn with a single slot ready and with four.
        for (int players : {1, 4}) {
            SettleIn(STATE_PLAYING);
            RemoveBodies();
            Join(players);
            // Only the name tells the gear screens from the plain ones, whose setUp is the same;
            // renaming them would drop the bodies without any error here.
            if (std::string(screen.name).find("gear") != std::string::npos) Bodies(players);
            // These defaults undo what an earlier screen set and have to come before setUp, which
            // may turn them on again.
            ui().itemTogglesOpen = 0;
            ui().proHud = 0;
            game().pendingDialog = DIALOG_NONE;
            screen.setUp(ui(), game());
            texts().DeleteAll();
            // Drops whatever was drawn while settling in, so that only the three frames below
            // count for this screen.
            device().ClearLog();
            for (int frame = 0; frame < 3; ++frame) {
                ui().EaseFadeOverlay();  // the fade and dimming sprite follows the camera
                OverlayFrame();
            }
            Collect(screen.name);
        }
    }
    RemoveBodies();
    // The gathering sees the draws: the box, the dimming, a glyph, a flag, the
    // panels, an item of the HUD's row and a marker's face.
    const std::tuple<std::string, int, int, int> seen[] = {
        {"hudelements.png", 64, 64, 0},    {"hudelements.png", 64, 64, 63},
        {"hudelements.png", 64, 64, 3},    {"hudelements.png", 128, 128, 26},
        {"playerhud.png", 512, 128, 0},    {"playerhudPRO.png", 256, 32, 4},
        {"items.png", 80, 80, 230},        {"char_green.png", 80, 80, 132},
        {"char_blue.png", 80, 80, 133},    {"dmicons.png", 32, 32, 0},
        {"journalitems.png", 128, 128, 15}};
    // Guards the check below, which would pass without testing anything if no draws had been
    // gathered or matched to a sheet.
    for (const auto& cell : seen)
        EXPECT_TRUE(drawn.count(cell))
            << std::get<0>(cell) << " frame " << std::get<3>(cell) << " was not seen drawn";
    // Checks one direction only: a table entry that no screen here draws is not reported. EXPECT
    // lets one run list every unknown cell.
    for (const auto& [cell, where] : drawn) {
        const auto& [file, w, h, frame] = cell;
        std::string screensText;
        for (const std::string& s : where) screensText += " " + s;
        EXPECT_NE(datagen::FindCellUse(file, w, h, frame), nullptr)
            << file << " " << w << "x" << h << " frame " << frame << " is drawn (" << screensText
            << ") but the table does not say what for";
    }
}
