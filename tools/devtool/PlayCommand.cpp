// play: starts a run as character selection leaves it (the chosen number of
// players joined, level 1 next, or the camp with --camp) and runs N fixed
// steps of the game, printing the state, the level and every player per step
// (or every K steps and at each change of state). Input can be scripted per
// step range for player 0; --exit-at makes the exit door's request at a step
// (the tunnel room is then left through its own door, by walking); --kill-at
// kills everyone with a blow past any health. --view A-B prints the cells
// around player 0 (and what stands on them) with each printed step from A to
// B; a whole run prints each blow its player takes and what stood near. With --png the run happens on the
// offscreen OpenGL device, every step is drawn through the main loop's frame path and the last frame is
// written (--ambient A lights that frame evenly, to see a dark level's terrain).
//
//   tarvtool play --steps 600 --seed 7 --input "0-300:right,100:jump" --exit-at 200
//   tarvtool play --camp --steps 300 --png camp.png
//   tarvtool play --tutorial --steps 600 (the camp's door into the tutorial)
//
// --level N starts the run at level N (the loader advances into it from
// N - 1), with --worm, --market, --castle, --mothership, --gold, --yeti,
// --lake, --restless or --chest as that special level, entered as a run
// enters it (the level tarvtool level and tarvtool world build for the seed,
// level and flag); --trace TYPE prints every entity of that type (a number or its
// TYPE_ name) beside each printed step: position, aiState, stage and
// counters, e.g. the temple boss's fight or the idol's trap:
//
//   tarvtool play --level 16 --steps 2000 --trace TYPE_OLMEC --every 10
//   tarvtool play --level 3 --seed 4 --trace TYPE_IDOL --every 1
//   tarvtool play --whole --steps 60000 --every 600   (a whole run to the ending, timed)
//   tarvtool play --whole --steps 60000 --sheet run.png (one frame per state change)
//   tarvtool play --whole --special castle --seed 8 --steps 30000 --every 100000
//     (off the main road into a special level by its own entrance, through it
//     and out into the next level: worm, castle, market, mothership, gold, yeti)
//   tarvtool play --whole --special market --to-ending --seed 3 --steps 80000 --every 100000
//     (and on from there by the main road to the ending)
//
// --cells draws the steps' frames on the headless device (every K-th step and
// each change of state with --cells-every K) and prints each drawn cell the
// cell-use table gives no use, one a line, and "N cells drawn, M without a use"
// (with --cells-list every drawn cell first, one a line, with its use):
//
//   tarvtool play --whole --hell --steps 80000 --every 100000 --cells --cells-every 4
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/InputManager.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/WorldRender.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/PngFile.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackend.h"
#include "tools/devlib/AsciiMap.h"
#include "tools/devlib/CellCensusReport.h"
#include "tools/devlib/CensusDrawing.h"
#include "tools/devlib/RunStart.h"
#include "tools/devlib/TutorialPilot.h"
#include "tools/devlib/WholeRunPilot.h"
#include "tools/devtool/Commands.h"
#include "tools/devtool/EndingDriver.h"

namespace devtool {

namespace {

// One scripted range: the buttons held for steps first..last.
struct Hold {
    int first = 0, last = 0;
    std::vector<std::string> buttons;
};

std::vector<Hold> ParseScript(const std::string& text) {
    std::vector<Hold> holds;
    std::stringstream all(text);
    for (std::string item; std::getline(all, item, ',');) {
        const size_t colon = item.find(':');
        if (colon == std::string::npos) continue;
        Hold h;
        const std::string range = item.substr(0, colon);
        const size_t dash = range.find('-');
        h.first = std::atoi(range.c_str());
        h.last = dash == std::string::npos ? h.first : std::atoi(range.c_str() + dash + 1);
        std::stringstream names(item.substr(colon + 1));
        for (std::string b; std::getline(names, b, '+');) h.buttons.push_back(b);
        holds.push_back(h);
    }
    return holds;
}

// What the pad shows this step, as the input manager would have read it.
struct PadPicture {
    uint8_t down[6] = {};
    uint8_t trigger[2] = {};
    uint8_t menu[2] = {};
    int32_t stickX = 0, stickY = 0;
};

void PressPad(PadPicture& pad, int32_t padButton) {
    if (padButton >= BUTTON_A && padButton <= BUTTON_RB) pad.down[padButton] = 1;
    if (padButton == BUTTON_LT) pad.trigger[0] = 1;
    if (padButton == BUTTON_RT) pad.trigger[1] = 1;
}

PadPicture PictureFor(const std::vector<Hold>& script, int step, const PlayerInput& input) {
    PadPicture pad;
    for (const Hold& h : script) {
        if (step < h.first || step > h.last) continue;
        for (const std::string& b : h.buttons) {
            if (b == "left")
                pad.stickX = -kStickRange;
            else if (b == "right")
                pad.stickX = kStickRange;
            else if (b == "up")
                pad.stickY = kStickRange;
            else if (b == "down")
                pad.stickY = -kStickRange;
            else if (b == "whip")
                PressPad(pad, input.padMap[0]);
            else if (b == "jump")
                PressPad(pad, input.padMap[1]);
            else if (b == "bomb")
                PressPad(pad, input.padMap[2]);
            else if (b == "rope")
                PressPad(pad, input.padMap[3]);
            else if (b == "run")
                PressPad(pad, input.padMap[4]);
            else if (b == "purchase")
                PressPad(pad, input.padMap[5]);
            else if (b == "start")
                pad.menu[0] = 1;
            else if (b == "back")
                pad.menu[1] = 1;
            else if (b == "a")
                PressPad(pad, BUTTON_A);
            else if (b == "x")
                PressPad(pad, BUTTON_X);
        }
    }
    return pad;
}

// Writes this step's and the last step's pictures into the record the entity
// pass reads next, so presses have their edges.
void Apply(PlayerInput& input, const PadPicture& now, const PadPicture& before) {
    for (int i = 0; i < 6; ++i) {
        input.down[i] = now.down[i];
        input.prevDown[i] = before.down[i];
    }
    for (int i = 0; i < 2; ++i) {
        input.triggerDown[i] = now.trigger[i];
        input.prevTriggerDown[i] = before.trigger[i];
        input.menuDown[i] = now.menu[i];
        input.prevMenuDown[i] = before.menu[i];
    }
    input.stickX = now.stickX;
    input.stickY = now.stickY;
    input.enabled = 1;
}

void PrintStep(const Game& g) {
    std::printf("%6u %-16s sub %2d  level %2d  iris %6.0f  entities %4d", g.stepsRun, GameStateName(g.state),
                g.subState, g.levelNumber, g.irisRadius, g.entityList ? g.entityList->count : 0);
    for (int n = 0; n < kMaxPlayers; ++n) {
        const EntityPlayer* p = g.players[n];
        if (p) std::printf("  p%d (%6.2f, %6.2f) hp %d", n, p->x, p->y, p->hitPoints);
    }
    if (g.deathCause) std::printf("  cause %d", g.deathCause);
    std::printf("\n");
}

// A type by number or by its catalogue name; 0 for none, -1 for no such type.
int32_t TracedType(const std::string& text) {
    if (text.empty()) return 0;
    if (std::isdigit(static_cast<unsigned char>(text[0])))
        return FindCatalogueEntry(std::atoi(text.c_str())) ? std::atoi(text.c_str()) : -1;
    return FindTypeByName(text.c_str());
}

// The cells around player 0 as an ASCII map (the legend of AsciiMap.h), the
// active entities over them: 'P' the player, 'O' Olmec, 'm' a monster, 'r' a
// rope, '*' a blast, 'i' any other item; a half-tile hitbox marks its cell.
void PrintView(const Game& g) {
    const EntityPlayer* p = g.players[0];
    if (!p || !g.level) return;
    constexpr int kColumns = 30, kRows = 16;
    const int column0 = std::clamp(int(std::floor(p->x + 0.5f)) - kColumns / 2, 0, kGridColumns - kColumns);
    const int row0 = std::clamp(int(std::floor(102.5f - p->y)) - kRows / 2, 0, kGridRows - kRows);
    std::vector<std::string> rows = ascii_level::Render(*g.level, column0, row0, kColumns, kRows);
    auto mark = [&](const EntityActive& e, char glyph) {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const float cx = float(column0 + c), cy = 102.0f - float(row0 + r);
                if (cx + 0.5f > e.Left() && cx - 0.5f < e.Right() && cy + 0.5f > e.Bottom() &&
                    cy - 0.5f < e.Top())
                    rows[size_t(r)][size_t(c)] = glyph;
            }
    };
    std::string near;
    for (int32_t i = 0; g.entityList && i < g.entityList->count; ++i) {
        const auto* e = dynamic_cast<const EntityActive*>(g.entityList->entities[i]);
        if (!e || e->pendingRemoval || e == p || e->hidden) continue;
        char glyph = 'i';
        if (e->type == TYPE_OLMEC)
            glyph = 'O';
        else if (e->kind == KIND_MONSTER)
            glyph = 'm';
        else if (e->type == TYPE_ROPE)
            glyph = 'r';
        else if (e->type == TYPE_OLMEC_BLAST)
            glyph = '*';
        else if (e->kind != KIND_ITEM || !e->touchesOthers)
            continue;
        mark(*e, glyph);
        if (glyph != 'i' && std::fabs(e->x - p->x) < kColumns / 2 && std::fabs(e->y - p->y) < kRows / 2)
            near += std::string(" ") +
                    (FindCatalogueEntry(e->type) ? FindCatalogueEntry(e->type)->name : "?") + "(" +
                    std::to_string(e->x).substr(0, 5) + "," + std::to_string(e->y).substr(0, 5) + ")";
    }
    mark(*p, 'P');
    std::printf("         view from column %d, row %d:%s\n", column0, row0, near.c_str());
    for (const std::string& row : rows) std::printf("         %s\n", row.c_str());
}

// A blow to player 0 in a whole run: where, and what stood within two tiles.
void PrintHurt(const Game& g, int step, int32_t before) {
    const EntityPlayer* p = g.players[0];
    if (!p) return;
    std::printf("play: hurt on level %d at step %d (%.2f, %.2f) health %d -> %d; near:", g.levelNumber, step,
                p->x, p->y, before, p->hitPoints);
    for (int32_t i = 0; g.entityList && i < g.entityList->count; ++i) {
        const auto* e = dynamic_cast<const EntityActive*>(g.entityList->entities[i]);
        if (!e || e == p || e->kind == KIND_FLOOR || std::fabs(e->x - p->x) > 2.0f + e->hitboxHalfWidth ||
            std::fabs(e->y - p->y) > 2.0f + e->hitboxUp + e->hitboxDown)
            continue;
        const CatalogueEntry* entry = FindCatalogueEntry(e->type);
        if (e->kind == KIND_MONSTER || e->kind == KIND_EXPLOSION ||
            (e->kind == KIND_ITEM && e->touchesOthers))
            std::printf(" %s (%+.2f, %+.2f)", entry ? entry->name : "?", e->x - p->x, e->y - p->y);
    }
    std::printf("\n");
}

// The traced entities of a type, one line each.
void PrintTraced(const Game& g, int32_t type) {
    if (type <= 0 || !g.entityList) return;
    for (int32_t i = 0; i < g.entityList->count; ++i) {
        const auto* e = dynamic_cast<const EntityActive*>(g.entityList->entities[i]);
        if (!e || e->type != type) continue;
        const auto* item = e->kind == KIND_ITEM ? static_cast<const EntityItem*>(e) : nullptr;
        std::printf(
            "         %s (%6.2f, %6.2f) v (%5.2f, %5.2f) ai %d stage %d a %d b %d c %d value %d frame "
            "%d%s%s\n",
            FindCatalogueEntry(type)->name, e->x, e->y, e->velocityX, e->velocityY, e->aiState,
            item ? item->stage : 0, e->counterA, e->counterB, e->counterC, e->value, e->frame,
            e->onGround ? " ground" : "", e->pendingRemoval ? " removed" : "");
    }
    if (type == TYPE_OLMEC && g.level) {
        const auto* door = AsFloorTile(g.level->GetTileAt(g.level->exitX, g.level->exitY));
        if (door)
            std::printf("         exit door (%.0f, %.0f) open %d\n", g.level->exitX, g.level->exitY,
                        door->doorOpen);
    }
}

// One small picture per state the run passes through, laid out in rows.
class ContactSheet {
public:
    static constexpr int kScale = 4, kColumns = 6;
    // The frame the main loop drew last, shrunk by kScale.
    bool Add(const std::string& label) {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        if (!RenderState::device ||
            !RenderState::device->ReadPixels(RenderState::altSceneTarget, width, height, rgba))
            return false;
        tileW = width / kScale;
        tileH = height / kScale;
        std::vector<uint8_t> tile(size_t(tileW) * tileH * 4);
        for (int y = 0; y < tileH; ++y)
            for (int x = 0; x < tileW; ++x)
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < kScale; ++dy)
                        for (int dx = 0; dx < kScale; ++dx)
                            sum += rgba[(size_t(y * kScale + dy) * width + x * kScale + dx) * 4 + c];
                    tile[(size_t(y) * tileW + x) * 4 + c] = uint8_t(sum / (kScale * kScale));
                }
        tiles.push_back(std::move(tile));
        labels.push_back(label);
        return true;
    }
    bool Write(const std::string& path) const {
        if (tiles.empty()) return false;
        constexpr int kGap = 4;
        const int columns = std::min<int>(kColumns, int(tiles.size()));
        const int rows = (int(tiles.size()) + columns - 1) / columns;
        const int width = columns * (tileW + kGap) + kGap, height = rows * (tileH + kGap) + kGap;
        std::vector<uint8_t> sheet(size_t(width) * height * 4, 40);
        for (size_t i = 3; i < sheet.size(); i += 4) sheet[i] = 255;
        for (size_t n = 0; n < tiles.size(); ++n) {
            const int x0 = kGap + int(n % columns) * (tileW + kGap),
                      y0 = kGap + int(n / columns) * (tileH + kGap);
            for (int y = 0; y < tileH; ++y)
                std::copy_n(&tiles[n][size_t(y) * tileW * 4], size_t(tileW) * 4,
                            &sheet[(size_t(y0 + y) * width + x0) * 4]);
        }
        for (size_t n = 0; n < labels.size(); ++n)
            std::printf("play: sheet %2zu  %s\n", n, labels[n].c_str());
        return platform::SavePng(path, width, height, sheet);
    }

private:
    int tileW = 0, tileH = 0;
    std::vector<std::vector<uint8_t>> tiles;
    std::vector<std::string> labels;
};

// The frame the main loop drew last, as composed before it is presented.
bool WritePlayFrame(const std::string& out) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    return RenderState::device &&
           RenderState::device->ReadPixels(RenderState::altSceneTarget, width, height, rgba) &&
           platform::SavePng(out, width, height, rgba);
}

}  // namespace

int RunPlay(const Args& args) {
    const int steps = std::atoi(Option(args, "--steps", "400").c_str());
    const uint32_t seed =
        static_cast<uint32_t>(std::strtoul(Option(args, "--seed", "1").c_str(), nullptr, 10));
    const int humans = std::clamp(std::atoi(Option(args, "--players", "1").c_str()), 1, kMaxPlayers);
    const int every = std::max(1, std::atoi(Option(args, "--every", "20").c_str()));
    const int exitAt = std::atoi(Option(args, "--exit-at", "-1").c_str());
    const int killAt = std::atoi(Option(args, "--kill-at", "-1").c_str());
    const std::string sheetPath = Option(args, "--sheet", "");
    // A contact sheet needs the frames of the real device.
    const std::string png = sheetPath.empty() ? Option(args, "--png", "") : Option(args, "--png", sheetPath);
    const float ambient = std::strtof(Option(args, "--ambient", "-1").c_str(), nullptr);
    const std::vector<Hold> script = ParseScript(Option(args, "--input", ""));
    const bool camp = Flag(args, "--camp");
    const bool tutorial = Flag(args, "--tutorial") && !camp;
    const int startLevel = std::atoi(Option(args, "--level", "1").c_str());
    const bool whole = Flag(args, "--whole");
    const bool cells = Flag(args, "--cells");
    const int cellsEvery = std::max(1, std::atoi(Option(args, "--cells-every", "1").c_str()));
    // The tutorial's note pages turn only on a drawn frame, as in the game:
    // the whole tutorial draws its frames on the headless device too.
    const bool headlessFrames = cells || (whole && tutorial);
    const std::string traceText = Option(args, "--trace", "");
    const int32_t traced = TracedType(traceText);
    // --view A-B: the cells around the player printed with each printed step from A to B.
    const std::string viewText = Option(args, "--view", "");
    const int viewFrom = viewText.empty() ? -1 : std::atoi(viewText.c_str());
    const int viewTo = viewText.find('-') == std::string::npos
                           ? viewFrom
                           : std::atoi(viewText.c_str() + viewText.find('-') + 1);
    if (traced < 0) {
        std::fprintf(stderr, "play: unknown type %s\n", traceText.c_str());
        return 1;
    }
    if (startLevel < 1 || startLevel > 20) {
        std::fprintf(stderr, "play: --level must be 1..20\n");
        return 1;
    }

    if (!InScratchRoot()) {
        std::fprintf(stderr, "play: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    platform::HeadlessBackend headless;
    std::unique_ptr<platform::Backend> sdl, scripted;
    Config::ResetToBuiltIn();
    if (png.empty()) {
        platform::Install(&headless);
        if (headlessFrames && !census::OpenDrawing(headless)) {
            std::fprintf(stderr, "play: cannot draw on the headless device\n");
            platform::Install(nullptr);
            return 1;
        }
        census::SetFrameEvery(cellsEvery);
    } else {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        sdl = platform::CreateSdlBackend();
        if (!sdl) return 1;
        // The frames come from the real device; the pad stays scripted.
        scripted = std::make_unique<ending_drive::ScriptedInputBackend>(*sdl, headless.input);
        platform::Install(whole ? scripted.get() : sdl.get());
        Config::screenWidth = 1280;
        Config::screenHeight = 720;
        Config::windowed = 1;
        platform::WindowDesc desc;
        desc.title = "tarvtool play";
        RenderState::drawEnabled = 1;
        if (!sdl->GetWindow().Open(desc) || InitDirect3D() != 0 || InitScene() != 0) {
            std::fprintf(stderr, "play: no OpenGL device\n");
            platform::Install(nullptr);
            return 1;
        }
    }
    Config::language = 0;
    std::unique_ptr<CellCensus> cellCensus;
    if (cells) cellCensus = std::make_unique<CellCensus>();
    levelgen::MakeSeededGame(seed);
    Game& g = *gGame;
    levelgen::RunStart start;
    start.seed = seed;
    start.humans = humans;
    start.firstLevel = startLevel;
    start.camp = camp;
    start.tutorial = tutorial;
    start.special = SpecialFlags(args);
    levelgen::HandRunToLoader(g, start);

    std::printf("play: seed %u, %d player(s), %d steps%s\n", seed, humans, steps,
                camp       ? ", from the camp"
                : tutorial ? ", into the tutorial"
                           : "");
    std::unique_ptr<whole_run::Pilot> pilot;
    std::unique_ptr<whole_run::TutorialPilot> tutorialPilot;
    bool toEnding = false;  // a special road goes on past the level after the special one
    if (whole && tutorial) {
        headless.input.PlugPad(0);
        g.inputManager->probePads = 1;
        tutorialPilot = std::make_unique<whole_run::TutorialPilot>(headless.input.Pad(0));
        std::printf("play: the whole tutorial, back to the camp\n");
    } else if (whole) {
        headless.input.PlugPad(0);
        g.inputManager->probePads = 1;
        whole_run::Route route;
        route.hell = Flag(args, "--hell");
        route.revive = Flag(args, "--revive");
        toEnding = Flag(args, "--to-ending");
        const std::string special = Option(args, "--special", "");
        for (const whole_run::SpecialName& entry : whole_run::kSpecialNames)
            if (special == entry.name) route.special = entry.special;
        if (!special.empty() && route.special == whole_run::Special::None) {
            std::fprintf(stderr, "play: --special is one of worm, castle, market, mothership, gold, yeti\n");
            return 1;
        }
        pilot = std::make_unique<whole_run::Pilot>(headless.input.Pad(0), route);
        std::printf("play: a whole run%s%s%s\n", route.hell ? " by level 16's floor exit through hell" : "",
                    route.special != whole_run::Special::None ? " into the special level: " : "",
                    route.special != whole_run::Special::None ? whole_run::NameOf(route.special) : "");
    }
    double stepSeconds = 0.0, stepCpuSeconds = 0.0;
    ContactSheet sheet;
    int32_t sheetState = -1;
    int sheetAt = -1;
    int stepsTaken = 0;
    PadPicture before;
    int32_t lastState = -1;
    for (int step = 0; step < steps; ++step) {
        if (step == exitAt && g.state == STATE_PLAYING) {
            std::printf("       -- the exit door: fade out toward the tunnel\n");
            g.state = STATE_LEVEL_FADE_OUT;
            g.subState = SUB_TO_TUNNEL;
        }
        if (step == killAt) {
            // A blow past any health, as a crushing one is dealt: the body
            // is gone at the end of the step wherever it stood (in a door's
            // walk too), and the play state counts down to the game over.
            std::printf("       -- every player dies\n");
            for (EntityPlayer* p : g.players) {
                if (!p) continue;
                p->vulnerable = 1;
                p->TakeDamage(p->hitPoints + 100, 0, 0, 0.0f, 0.0f);
            }
        }
        if (pilot) {
            if (g.state == STATE_MAINMENU && step > 0) break;  // the run is over
            if (pilot->done && !toEnding) break;               // the special road is over
            if (pilot->over) break;                            // the game over was pressed through
            pilot->BeforeStep(g);
        }
        if (tutorialPilot) {
            if (tutorialPilot->done) break;
            tutorialPilot->BeforeStep(g);
        }
        const int32_t health = g.players[0] ? g.players[0]->hitPoints : 0;
        g.AdvanceTimers(1.0 / 60.0);
        const auto began = std::chrono::steady_clock::now();
        const std::clock_t cpuBegan = std::clock();
        g.Step();
        // A census frame is drawn as the main loop draws one after its step.
        const bool censusFrame = headlessFrames && png.empty() && census::FrameAfterStep();
        if (!censusFrame && (pilot || tutorialPilot || cellCensus) && g.userInterface) {
            // The frame's interface routines with drawing off, as the main
            // loop runs them before a catch-up step: the screens' timelines.
            UserInterface& ui = *g.userInterface;
            const uint8_t drawing = RenderState::drawEnabled;
            RenderState::drawEnabled = 0;
            ui.DrawOverlay();
            ui.EaseCameraZoom();
            ui.EaseFadeOverlay();
            RenderState::drawEnabled = drawing;
        }
        stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        stepCpuSeconds += double(std::clock() - cpuBegan) / CLOCKS_PER_SEC;
        ++stepsTaken;
        if (pilot && g.state == STATE_PLAYING && g.players[0] && g.players[0]->hitPoints < health)
            PrintHurt(g, step, health);
        if (g.state != sheetState) {
            sheetState = g.state;
            sheetAt = step + 30;  // once the change's fade has settled
        }
        const bool sheetFrame = !sheetPath.empty() && step == sheetAt;
        if (headlessFrames && png.empty()) {
            // The census frames keep the eases and rebuild the batches.
        } else if (png.empty()) {
            // Without a device the frame's own eases still keep pace, and the
            // tile batch a frame rebuilds after drawing counts as rebuilt: the
            // next step's tile passes then redo their rebuild work only after
            // a step that changed tiles, as in the game.
            if (g.userInterface) g.userInterface->EaseFadeOverlay();
            g.rebuildTileBatch = 0;
        } else if (!pilot || (sheetAt - step >= 0 && sheetAt - step <= 60) || step == steps - 1) {
            if (step == steps - 1 && ambient >= 0.0f)
                for (float& c : g.ambientLight) c = ambient;
            // Frames hundreds of steps apart: the tile lists are made afresh.
            // Frames drawn far apart (sixty before each picture, as the lights
            // and batches settle over a few frames): the tile lists are made afresh.
            if (pilot) g.rebuildTileLists = 1;
            DrawGameFrame();
            if (sheetFrame)
                sheet.Add(std::string(GameStateName(g.state)) + " level " + std::to_string(g.levelNumber) +
                          " step " + std::to_string(step));
        }
        if (!pilot && !tutorialPilot) {
            const PadPicture now = PictureFor(script, step, g.inputManager->players[0]);
            Apply(g.inputManager->players[0], now, before);
            before = now;
        }
        if (g.state != lastState || step % every == 0 || step == steps - 1) {
            PrintStep(g);
            PrintTraced(g, traced);
            if (step >= viewFrom && step <= viewTo) PrintView(g);
        }
        lastState = g.state;
    }
    if (pilot) {
        std::printf(
            "play: %s after %d steps; Olmec's door opened after %d steps of level 16, King Yama's after %d "
            "of level 20; %d shotgun shots\n",
            GameStateName(g.state), stepsTaken, pilot->olmecSteps, pilot->yamaSteps, pilot->shotsFired);
        if (pilot->revivals)
            std::printf("play: revived on %d steps: not a run a player could have made\n", pilot->revivals);
        if (pilot->deathStep)
            std::printf("play: died on level %d; game over %s\n", pilot->deathLevel,
                        pilot->over ? "pressed through" : "not left");
        for (const auto& [state, step] : pilot->firstSteps)
            std::printf("play: first %s at step %d\n", GameStateName(state), step);
        if (pilot->entranceLevel || pilot->specialLevel) {
            // The road from the entrance's level on, one change of state or level at a time.
            std::string road;
            bool on = false;
            for (const whole_run::Pilot::Passed& p : pilot->road) {
                on = on || (p.state == STATE_PLAYING && p.level == pilot->entranceLevel);
                if (on)
                    road += std::string(road.empty() ? "" : " > ") + GameStateName(p.state) + " " +
                            std::to_string(p.level);
            }
            std::printf("play: road %s\n", road.c_str());
            std::printf("play: special %s: entrance on level %d, special level %d, left into level %d%s\n",
                        whole_run::NameOf(pilot->Destination()), pilot->entranceLevel, pilot->specialLevel,
                        pilot->afterLevel, pilot->done ? "" : " (not reached)");
            std::printf("play: %zu shortcut(s) besides the main road's\n", pilot->shortcuts.size());
        }
    }
    if (tutorialPilot) {
        for (const whole_run::TutorialPilot::Played& played : tutorialPilot->levels)
            std::printf("play: tutorial level %d: %d sign(s) read, %s, %d restart(s)\n", played.level,
                        played.signs, played.exitStep ? "left by its exit" : "its exit not taken",
                        played.restarts);
        std::printf("play: %d note page(s) turned, %d journal page(s) pressed away; %s\n",
                    tutorialPilot->pagesTurned, tutorialPilot->journalPages,
                    tutorialPilot->campStep ? "the tutorial is done" : "the camp not reached");
    }
    std::printf("play: run clock %d:%02d, level clock %d:%02d\n", g.runMinutes, g.runSeconds, g.levelMinutes,
                g.levelSeconds);
    if (stepSeconds > 0.0 && stepCpuSeconds > 0.0)
        std::printf(
            "play: %d steps in %.3f s (%.3f s of processor time): %.0f steps/s, %.0f times real time on "
            "one core\n",
            stepsTaken, stepSeconds, stepCpuSeconds, stepsTaken / stepCpuSeconds,
            stepsTaken / 60.0 / stepCpuSeconds);

    if (cellCensus && Flag(args, "--cells-list")) census::PrintDrawn(*cellCensus);
    if (cellCensus) census::Print(*cellCensus);
    int status = 0;
    if (!sheetPath.empty()) {
        if (sheet.Write(sheetPath)) {
            std::printf("play: contact sheet -> %s\n", sheetPath.c_str());
        } else {
            std::fprintf(stderr, "play: cannot write the contact sheet %s\n", sheetPath.c_str());
            status = 1;
        }
    } else if (!png.empty()) {
        if (WritePlayFrame(png)) {
            std::printf("play: last frame -> %s\n", png.c_str());
        } else {
            std::fprintf(stderr, "play: cannot draw or write %s\n", png.c_str());
            status = 1;
        }
    }
    delete gGame;
    gGame = nullptr;
    delete gCamera;
    gCamera = nullptr;
    cellCensus.reset();
    if (!png.empty()) {
        ReleaseRenderTargets();
        ReleaseSceneResources(true);
    } else if (headlessFrames) {
        census::CloseDrawing();
    }
    platform::Install(nullptr);
    return status;
}

}  // namespace devtool
