// One think step of the four computer players of a deathmatch round on a
// full arena (the loader's build of arena N with four computer seats, the
// round fought for a while first so the bots stand where play took them):
// the nearby scan, the decisions, the mode roll, the path following and a
// path search for every bot (its countdown forced to run out each step).
#include <benchmark/benchmark.h>

#include <string>

#include "creatures/AIBot.h"
#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "level/Level.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/headless/Headless.h"

namespace {

class ArenaRound {
public:
    explicit ArenaRound(int arena) {
        platform::EnterDataRoot();
        platform::Install(&backend);
        Config::ResetToBuiltIn();
        Config::language = 0;
        gCamera = new Camera();
        gGame = new Game();
        Game& game = *gGame;
        game.textureManager->LoadPack();
        game.InitScene();
        // The seats as the character selection leaves them for four computer
        // players, handed to the loader.
        UserInterface& ui = *game.userInterface;
        ui.dmBots = 1;
        for (int n = 0; n < kMaxPlayers; ++n) {
            ui.charSlots[n] = CharSelectSlot{};
            ui.charSlots[n].ready = ui.charSlots[n].bot = 1;
            ui.charSlots[n].character = n;
        }
        game.NewRun(false);
        game.arenaIndex = arena;
        game.fixedBuildSeed = 5;
        game.level->Clear();
        game.entityList->Clear();
        game.subState = SUB_TO_DEATHMATCH;
        game.state = STATE_LOADING;
        game.ApplyArenaTheme();
        game.BuildDestination();
        for (int i = 0; i < 400 && game.state != STATE_DEATHMATCH_RESULTS; ++i) game.Step();
    }
    ~ArenaRound() {
        delete gGame;
        gGame = nullptr;
        delete gCamera;
        gCamera = nullptr;
        platform::Install(nullptr);
    }
    ArenaRound(const ArenaRound&) = delete;
    ArenaRound& operator=(const ArenaRound&) = delete;

    int Bots() const {
        int n = 0;
        for (EntityPlayer* p : gGame->players) n += p && p->bot ? 1 : 0;
        return n;
    }

    platform::HeadlessBackend backend;
};

void BM_FourBotsThinkStep(benchmark::State& state) {
    ArenaRound round(static_cast<int>(state.range(0)));
    if (gGame->state != STATE_DEATHMATCH || round.Bots() != kMaxPlayers) {
        state.SkipWithError(("the round did not start with four computer players: state " +
                             std::to_string(gGame->state) + ", bots " + std::to_string(round.Bots()))
                                .c_str());
        return;
    }
    SeedRandom(77);
    for (auto _ : state) {
        for (EntityPlayer* p : gGame->players) {
            if (!p || !p->bot) continue;
            p->bot->repathCountdown = 0;
            p->bot->Update();
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FourBotsThinkStep)->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);

}  // namespace
