// The think steps of the four computer players of a deathmatch round in play
// (the loader's build of arena N with four computer seats, the countdown run
// out): each iteration is one step of the round, of which only the four
// think steps are timed, in the order and with the path searches the entity
// pass would make; the rest of the step (touches, bodies, items) runs
// untimed with the bots' thinking done. A round that ends is built anew.
// The time is the thread's own (a busy machine's other processes do not
// count). Besides the mean step the benchmark reports the worst one, the
// plans made in it, the step that one in a hundred is slower than, and how
// many path searches a step makes on average.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "creatures/AIBot.h"
#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/SaveFile.h"
#include "interface/UserInterface.h"
#include "level/Level.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/headless/Headless.h"
#include "tools/devtool/DeathmatchDriver.h"

namespace {

// The time this thread has run, in seconds: a step's figure is its own work,
// not the time other processes of a busy machine held the core.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

class ArenaRound {
public:
    explicit ArenaRound(int arena) : arena(arena) {
        // Whatever the rounds unlock is saved in a scratch folder, never the player's.
        saves = std::filesystem::temp_directory_path() / "tarvbench-bot-save";
        std::filesystem::create_directories(saves);
        SetSaveFolder(saves.string());
        platform::EnterDataRoot();
        platform::Install(&backend);
        Config::ResetToBuiltIn();
        Config::language = 0;
        gCamera = new Camera();
        gGame = new Game();
        gGame->textureManager->LoadPack();
        gGame->InitScene();
    }
    ~ArenaRound() {
        delete gGame;
        gGame = nullptr;
        delete gCamera;
        gCamera = nullptr;
        platform::Install(nullptr);
        SetSaveFolder("");
        std::error_code ec;
        std::filesystem::remove_all(saves, ec);
    }
    ArenaRound(const ArenaRound&) = delete;
    ArenaRound& operator=(const ArenaRound&) = delete;

    // A new round of the arena, stepped through its countdown to the fight.
    bool Start(uint32_t seed) {
        Game& game = *gGame;
        // The seats as the character selection leaves them for four
        // computer players, handed to the loader.
        UserInterface& ui = *game.userInterface;
        ui.dmBots = 1;
        for (int n = 0; n < kMaxPlayers; ++n) {
            ui.charSlots[n] = CharSelectSlot{};
            ui.charSlots[n].ready = ui.charSlots[n].bot = 1;
            ui.charSlots[n].character = n;
        }
        game.NewRun(false);
        game.arenaIndex = arena;
        game.fixedBuildSeed = seed;
        game.level->Clear();
        game.entityList->Clear();
        game.subState = SUB_TO_DEATHMATCH;
        game.state = STATE_LOADING;
        game.ApplyArenaTheme();
        game.BuildDestination();
        for (int i = 0; i < 1200 && !Fighting(); ++i) StepWhole();
        return Fighting() && Bots() == kMaxPlayers;
    }

    static bool Fighting() { return gGame->state == STATE_DEATHMATCH && gGame->subState == SUB_NORMAL; }

    static int Bots() {
        int n = 0;
        for (EntityPlayer* p : gGame->players) n += p && p->bot ? 1 : 0;
        return n;
    }

    // A step as the main loop runs it: its frame's clocks, the step and the
    // frame's interface routines (the round's countdown runs on them).
    static void StepWhole() { dm_drive::Step(); }

    // The think steps of the round's step, as the entity pass makes them: in
    // list order, for every player with a bot. Returns the plans made.
    static int Think() {
        const EntityList& list = *gGame->entityList;
        int plans = 0;
        for (int32_t i = 0; i < list.count; ++i) {
            Entity* e = list.entities[i];
            if (!e || e->kind != KIND_PLAYER) continue;
            AIBot* bot = static_cast<EntityPlayer*>(e)->bot;
            if (!bot) continue;
            const int32_t before = bot->repathCountdown;
            bot->Update();
            // A plan sets the countdown to 5 steps; it only counts down otherwise.
            if (bot->repathCountdown == 5 && before != 6) ++plans;
        }
        return plans;
    }

    // The rest of the step with the bots' thinking already done: a bot
    // without its owner skips its think step.
    static void StepWithoutThinking() {
        for (EntityPlayer* player : gGame->players)
            if (player && player->bot) player->bot->owner = nullptr;
        StepWhole();
        // Only the bodies still there get their bots back (a removed body took its bot along).
        const EntityList& list = *gGame->entityList;
        for (int32_t i = 0; i < list.count; ++i) {
            Entity* e = list.entities[i];
            if (!e || e->kind != KIND_PLAYER) continue;
            auto* player = static_cast<EntityPlayer*>(e);
            if (player->bot && !player->bot->owner) player->bot->owner = player;
        }
    }

    const int arena;
    std::filesystem::path saves;
    platform::HeadlessBackend backend;
};

void BM_FourBotsThinkStepInPlay(benchmark::State& state) {
    ArenaRound round(static_cast<int>(state.range(0)));
    uint32_t seed = 5;
    if (!round.Start(seed)) {
        state.SkipWithError(("the round did not start with four computer players: state " +
                             std::to_string(gGame->state) + ", bots " + std::to_string(ArenaRound::Bots()))
                                .c_str());
        return;
    }
    double total = 0.0, worst = 0.0;
    int64_t steps = 0, plans = 0, rounds = 1;
    int worstPlans = 0;
    std::vector<double> times;
    times.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        // The step's collision pass would rebuild the tile-like buckets
        // before the bots think: what the last step removed is gone from them.
        gGame->entityList->BuildTileLikeBuckets();
        const double begin = ThreadSeconds();
        const int made = ArenaRound::Think();
        const double seconds = ThreadSeconds() - begin;
        plans += made;
        if (seconds > worst) worstPlans = made;
        state.SetIterationTime(seconds);
        total += seconds;
        times.push_back(seconds);
        worst = std::max(worst, seconds);
        ++steps;
        ArenaRound::StepWithoutThinking();
        if (!ArenaRound::Fighting()) {
            // The round is over (or its last one standing has won): a new one.
            ++rounds;
            if (!round.Start(++seed)) {
                state.SkipWithError("a new round did not start");
                return;
            }
        }
    }
    state.counters["mean_us"] = steps ? 1e6 * total / static_cast<double>(steps) : 0.0;
    state.counters["worst_us"] = 1e6 * worst;
    // One step in a hundred is slower than this: the worst steps of the
    // bots' own work, beside the single worst, which a busy machine can swell.
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        state.counters["p99_us"] = 1e6 * times[times.size() * 99 / 100];
    }
    state.counters["worst_plans"] = worstPlans;
    state.counters["plans_per_step"] = steps ? static_cast<double>(plans) / static_cast<double>(steps) : 0.0;
    state.counters["rounds"] = static_cast<double>(rounds);
}
// A round in play: 3,600 steps (a minute of play) per arena, in the mines, the
// temple and hell.
BENCHMARK(BM_FourBotsThinkStepInPlay)
    ->Arg(1)
    ->Arg(7)
    ->Arg(31)
    ->Arg(35)
    ->Iterations(3600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
