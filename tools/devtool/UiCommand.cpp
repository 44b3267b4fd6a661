// ui: draws one interface screen or overlay and prints the overlay's blocks,
// its draws by sheet and its text items; with --out it draws through the real
// OpenGL backend (offscreen driver) and writes the frame to a PNG. The menu
// screens (language, title, mainmenu, help and options with its pages, the
// profile, charselect, pause, journal, the tutorial's note pages) are reached
// through the game's own handlers with scripted pad presses and drawn by the
// game's own frame; the others (the HUD with N players, the play menu, the
// dialog, the messages, the arena choice and its rules) are set up directly
// over an empty view. With --cells (and no --out) the frames are drawn on the
// headless device under the census of drawn cells, which is printed at the
// end; the journal then leafs through every spread of every section, every
// entry known.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/InputManager.h"
#include "engine/Renderer.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "game/Entity.h"
#include "game/Game.h"
#include "interface/JournalSection.h"
#include "interface/UserInterface.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/PngFile.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackend.h"
#include "tools/devlib/CellCensusReport.h"
#include "tools/devlib/CensusDrawing.h"
#include "tools/devtool/Commands.h"
#include "tools/devtool/MenuScreens.h"

namespace devtool {

namespace {

// A section of the journal opened as its index menu opens one: the index's
// menu is put away while another section shows (and taken out again on the
// index), or its rows and the last run's summary stay drawn over the spread.
void OpenJournalSection(UserInterface& ui, int32_t section) {
    if (section != SECTION_INDEX && ui.currentMenu) {
        ui.previousMenu = ui.currentMenu;
        ui.currentMenu = nullptr;
    } else if (section == SECTION_INDEX && !ui.currentMenu && ui.previousMenu) {
        ui.currentMenu = ui.previousMenu;
        ui.previousMenu = nullptr;
    }
    ui.journalSection = section;
}

// The screens the game reaches through its own handlers and draws with its own frame.
bool IsDrivenScreen(const std::string& screen) {
    for (const char* name :
         {"language", "title", "mainmenu", "mainmenu-opening", "options", "howtoplay", "controls", "keys",
          "settings", "graphics", "profile", "charselect", "charselect-left", "pause", "journal",
          "journal-monsters", "level-dialog", "level-hud", "tutorial-pages"})
        if (screen == name) return true;
    return false;
}

// Puts the game into the state the screen is shown in.
bool Prepare(const std::string& screen, int players, bool pro) {
    Game& game = *gGame;
    UserInterface& ui = *game.userInterface;
    game.irisRadius = kIrisOpen;
    game.subState = SUB_NORMAL;
    ui.fadeOverlay->alpha = ui.fadeTarget = 0.0f;
    gCamera->zoom = ui.zoomTarget = 0.0f;
    ui.titleReveal = 0.0f;
    ui.proHud = pro ? 1 : 0;
    game.joinedPlayers = players;
    for (int i = 0; i < kMaxPlayers; ++i) {
        ui.charSlots[i].ready = i < players ? 1 : 0;
        ui.charSlots[i].character = i;
        PlayerRecord& r = game.playerRecords[i];
        r.health = r.shownHealth = 4;
        r.bombs = r.ropes = 4;
    }
    ui.hudSlide = 0.0f;
    game.money = ui.hudMoneyShown = ui.hudLastMoney = 12345;
    game.levelNumber = 6;
    if (screen == "hud") {
        game.state = STATE_PLAYING;
    } else if (screen == "dialog") {
        game.state = STATE_PAUSED;
        game.previousState = STATE_PLAYING;
        ui.currentMenu = ui.pauseMenu;
        game.pendingDialog = DIALOG_UNSAVED;
    } else if (screen == "play") {
        game.state = STATE_MAINMENU;
        ui.currentMenu = ui.playMenu;
        ui.menuAlpha = 1.0f;
    } else if (screen == "help") {
        game.state = STATE_PAUSED;
        game.previousState = STATE_PLAYING;
        ui.currentMenu = ui.helpMenu;
    } else if (screen == "message") {
        game.state = STATE_PLAYING;
        ui.ShowMessage(game.GetString(L"IDS_WARNING_UNSAVED"));
        ui.ShowNotification(game.GetString(L"IDS_JOURNAL_ENTRY_ADDED"), 0);
        ui.SetHint(game.GetString(L"IDS_TITLEGUIDE"));
        ui.hintAlpha = 1.0f;
    } else if (screen == "arenaselect" || screen == "rules" || screen == "crates") {
        // A fresh save: the first group open, the next four locked; --players
        // above 1 shows the second group (locked) in the arena choice.
        game.textureManager->LoadGroup("DEATHMATCH");
        ui.UpdateArenaLocks();
        ui.arenaPack = screen == "arenaselect" && players > 1 ? 1 : 0;
        ui.currentMenu = ui.arenaMenus[ui.arenaPack];
        ui.currentMenu->selected = 2;
        game.state = screen == "arenaselect" ? STATE_ARENA_SELECT : STATE_DEATHMATCH_SETUP;
        ui.itemTogglesOpen = screen == "crates" ? 1 : 0;
        ui.deathmatchItems[3] = ui.deathmatchItems[9] = 0;
        ui.rulesRow = 1;
    } else {
        std::fprintf(stderr,
                     "ui: unknown screen '%s' (language, title, mainmenu, mainmenu-opening, options, "
                     "howtoplay, controls, keys, settings, graphics, "
                     "profile, charselect, charselect-left, pause, journal, journal-monsters, level-dialog, "
                     "level-hud, tutorial-pages, hud, "
                     "dialog, play, help, message, "
                     "arenaselect, rules, crates)\n",
                     screen.c_str());
        return false;
    }
    return true;
}

void Report(const std::string& screen, platform::RecordingDevice* recording) {
    UserInterface& ui = *gGame->userInterface;
    std::printf("ui %s: overlay blocks:", screen.c_str());
    for (int i = 0; i < ui.overlayTrace.count; ++i) std::printf(" %s", ui.overlayTrace.steps[i]);
    std::printf("\n");
    if (recording) {
        std::map<platform::TextureId, std::string> names;
        for (const menu_screens::Sheet& sheet : menu_screens::kSheets)
            if (const TextureRecord* r = gGame->textureManager->FindById(sheet.id); r && r->texture)
                names[DeviceTextureOf(r->texture)] = sheet.file;
        std::map<std::string, int> byTexture;
        for (const platform::RecordedDraw& d : recording->draws)
            ++byTexture[names.count(d.diffuse) ? names[d.diffuse] : "(fonts and other sheets)"];
        std::printf("draws: %zu\n", recording->draws.size());
        for (const auto& [name, count] : byTexture) std::printf("  %-20s %d\n", name.c_str(), count);
    }
    const TextRenderer& texts = *gGame->textRenderer;
    std::printf("text items: %d\n", texts.itemCount);
    for (int i = 0; i < texts.itemCount; ++i) {
        const TextItem& t = *texts.items[i];
        std::printf("  (%6.2f, %6.2f) size %.2f font %d%s \"%ls\"\n", t.x, t.y, t.size, t.font,
                    t.rightAligned  ? " right"
                    : t.leftAligned ? " left"
                                    : "",
                    t.text);
    }
}

}  // namespace

int RunUi(const Args& args) {
    const std::string screen = Option(args, "--screen", "hud");
    const int players = std::atoi(Option(args, "--players", "1").c_str());
    const bool pro = Flag(args, "--pro");
    const std::string out = Option(args, "--out", "");
    const bool cells = Flag(args, "--cells") && out.empty();
    if (players < 1 || players > 4) {
        std::fprintf(stderr, "ui: --players takes 1 to 4\n");
        return 2;
    }
    if (!InScratchRoot()) {
        std::fprintf(stderr, "ui: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    std::unique_ptr<menu_screens::ScriptedInputBackend> gl;
    std::unique_ptr<platform::HeadlessBackend> headless;
    platform::ScriptedInput* pads = nullptr;
    if (!out.empty()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::unique_ptr<platform::Backend> sdl = platform::CreateSdlBackend();
        if (!sdl) return 1;
        // The real window and device; the pads are pressed by the screen driver.
        gl = std::make_unique<menu_screens::ScriptedInputBackend>(std::move(sdl));
        pads = &gl->input;
        platform::Install(gl.get());
    } else {
        headless = std::make_unique<platform::HeadlessBackend>();
        pads = &headless->input;
        platform::Install(headless.get());
    }
    pads->PlugPad(0);
    Config::ResetToBuiltIn();
    Config::language = 0;  // no language choice: the game's texts in English
    Config::screenWidth = 1280;
    Config::screenHeight = 720;
    Config::windowed = 1;
    RenderState::drawEnabled = 1;
    platform::WindowDesc desc;
    desc.title = "tarvtool ui";
    if (cells ? !census::OpenDrawing(*headless)
              : !platform::Current().GetWindow().Open(desc) || InitDirect3D() != 0 || InitScene() != 0) {
        std::fprintf(stderr, "ui: no graphics device\n");
        platform::Install(nullptr);
        return 1;
    }
    if (cells) census::SetFrameEvery(std::atoi(Option(args, "--cells-every", "1").c_str()));
    std::unique_ptr<CellCensus> cellCensus;
    if (cells) cellCensus = std::make_unique<CellCensus>();
    gCamera = new Camera();
    gCamera->x = 10.0f;
    gCamera->y = 6.0f;
    gGame = new Game();
    // The textures the start-up loads (fonts included), then the sheets the
    // screens draw that no start-up group holds.
    menu_screens::LoadStartUpTextures();
    gCamera->x = 10.0f;
    gCamera->y = 6.0f;
    int status = 0;
    const bool driven = IsDrivenScreen(screen);
    if (!driven && !Prepare(screen, players, pro)) {
        status = 2;
    } else if (driven && !menu_screens::DriveTo(screen, *pads)) {
        std::fprintf(stderr, "ui: the game did not reach the %s screen\n", screen.c_str());
        status = 1;
    } else if (driven) {
        // --journal-page S,P: in the journal, every entry known, section S
        // opened at its spread of page P.
        int section = -1, page = 0;
        if (screen == "journal" &&
            std::sscanf(Option(args, "--journal-page", "").c_str(), "%d,%d", &section, &page) == 2) {
            UserInterface& ui = *gGame->userInterface;
            for (JournalSection& s : ui.journalSections)
                for (int i = 0; i < s.count; ++i) s.entries[i].seen = 1;
            OpenJournalSection(ui, std::clamp(section, 0, kJournalSectionCount - 1));
            ui.journalPage = std::max(0, page) / 2 * 2;
            for (int i = 0; i < 4; ++i) menu_screens::Step();
        } else if (screen == "journal" && cells) {
            // Every spread of every section, each drawn once it has settled.
            UserInterface& ui = *gGame->userInterface;
            for (JournalSection& s : ui.journalSections)
                for (int i = 0; i < s.count; ++i) s.entries[i].seen = 1;
            for (int s = 0; s < kJournalSectionCount; ++s)
                for (int page = 0; page < std::max(1, ui.journalSections[s].count); page += 2) {
                    OpenJournalSection(ui, s);
                    ui.journalPage = page;
                    for (int i = 0; i < 4; ++i) menu_screens::Step();
                    census::DrawFrame();
                }
        }
        if (headless) headless->device.ClearLog();
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        const bool read = menu_screens::DrawFrame(width, height, rgba);
        Report(screen, headless ? &headless->device : nullptr);
        if (!out.empty()) {
            if (!read || !platform::SavePng(out, width, height, rgba)) {
                std::fprintf(stderr, "ui: cannot read the frame or write %s\n", out.c_str());
                status = 1;
            } else {
                std::printf("-> %s (%d x %d)\n", out.c_str(), width, height);
            }
        }
    } else {
        if (headless) headless->device.ClearLog();
        BeginFrame();
        SetSceneTarget(-1, 1);
        BeginEffectPass(kPassOverlay);
        gGame->userInterface->DrawOverlay();
        EndEffectPass();
        BeginEffectPass(kPassOverlay);
        gGame->userInterface->DrawBrightnessOverlay(true);
        EndEffectPass();
        EndFrame();
        Report(screen, headless ? &headless->device : nullptr);
        if (!out.empty()) {
            int width = 0, height = 0;
            std::vector<uint8_t> rgba;
            if (!RenderState::device->ReadPixels(RenderState::altSceneTarget, width, height, rgba) ||
                !platform::SavePng(out, width, height, rgba)) {
                std::fprintf(stderr, "ui: cannot read the frame or write %s\n", out.c_str());
                status = 1;
            } else {
                std::printf("-> %s (%d x %d)\n", out.c_str(), width, height);
            }
        }
    }
    if (cellCensus) census::Print(*cellCensus);
    delete gGame;
    gGame = nullptr;
    delete gCamera;
    gCamera = nullptr;
    cellCensus.reset();
    if (cells) {
        census::CloseDrawing();
    } else {
        ReleaseRenderTargets();
        ReleaseSceneResources(true);
    }
    platform::Install(nullptr);
    return status;
}

}  // namespace devtool
