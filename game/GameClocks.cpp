// The run and level clocks, which follow wall-clock time frame by frame, and the
// rebuild requests the frame consumes after drawing.
#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/DeviceResources.h"
#include "game/Game.h"
#include "level/LevelBatches.h"

namespace {

constexpr int32_t kClockCapMinutes = 99;

bool AnyPlayerPresent(const Game& game) {
    for (const EntityPlayer* player : game.players)
        if (player) return true;
    return false;
}

void Advance(int32_t& minutes, int32_t& seconds, double& milliseconds, double addMs) {
    if (minutes >= kClockCapMinutes) {
        minutes = kClockCapMinutes;
        seconds = 0;
        milliseconds = 0.0;
        return;
    }
    milliseconds += addMs;
    while (milliseconds >= 1000.0) {
        milliseconds -= 1000.0;
        ++seconds;
    }
    while (seconds >= 60) {
        seconds -= 60;
        ++minutes;
    }
    if (minutes >= kClockCapMinutes) {
        minutes = kClockCapMinutes;
        seconds = 0;
        milliseconds = 0.0;
    }
}

}  // namespace

void Game::AdvanceTimers(double frameSeconds) {
    if (state != STATE_PLAYING && state != STATE_DEATHMATCH) return;
    if (irisRadius <= kIrisClocks || pendingDialog != DIALOG_NONE || !AnyPlayerPresent(*this)) return;
    const double addMs = frameSeconds * 1000.0;
    Advance(runMinutes, runSeconds, runMilliseconds, addMs);
    Advance(levelMinutes, levelSeconds, levelMilliseconds, addMs);
}

// The batches the steps asked for, from the level's grids (once per frame,
// after drawing; nothing while the device is lost).
void Game::RebuildRenderBatches() {
    if (RenderState::deviceLost || !level) return;
    static LevelBatches batches;
    const bool grids = rebuildIndexBuffer || rebuildTileBatch || rebuildBackgroundBatch;
    batches.Gather(*level, entityList, grids);
    RebuildBatches(
        {rebuildIndexBuffer, rebuildTileBatch, rebuildBackgroundBatch, rebuildLiquidBatch, rebuildTileLists},
        batches.Scene(gCamera ? gCamera->x : 0.0f, gCamera ? gCamera->y : 0.0f));
}

void Game::ClampRunTime() {
    constexpr int32_t kShortestRunMs = 90000;
    constexpr int32_t kLongestRunMs = 5940000;
    const int64_t t = (static_cast<int64_t>(runMinutes) * 60 + runSeconds) * 1000;
    if (t >= kShortestRunMs && t <= kLongestRunMs) return;
    runMinutes = 99;
    runSeconds = 0;
    runMilliseconds = 0.0;
}
